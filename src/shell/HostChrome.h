#pragma once

#include <QString>

class QMenuBar;

// The window's chrome: menus, toolbar, status bar.
class HostChrome {
public:
    virtual ~HostChrome() = default;

    // The menu bar with every menu, for editors of the live menu.
    virtual QMenuBar *menuBar() = 0;
    // Lays out the toolbar again from the toolbar file and the size of the
    // buttons in the settings.
    virtual void arrangeToolbar() = 0;
    // The fonts of the boxes and the name list from the settings, and the
    // window laid out again.
    virtual void applyFontSettings() = 0;
    // The hint line of the status bar; empty clears it.
    virtual void showHint(const QString &text) = 0;
};
