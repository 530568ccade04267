#pragma once

#include "platform/gui/Dialogs.h"

class QWidget;

// The real dialogs: QMessageBox, QInputDialog, QFileDialog with German
// standard buttons (from the Qt translation loaded at start).
class QtDialogs : public Dialogs {
public:
    void message(Icon icon, const QString &text, int helpContext = 0,
                 const QString &caption = QString()) override;
    Button question(Icon icon, const QString &text, Buttons buttons, int helpContext = 0,
                    const QString &caption = QString()) override;
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &value, Echo echo = Echo::Normal) override;
    QString openFileName(const QString &caption, const QString &directory,
                         const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &directory,
                         const QString &filter) override;
    QString directoryName(const QString &caption, const QString &directory) override;

    // "Text|*.txt|Alle|*.*" → "Text (*.txt);;Alle (*.*)"
    static QString qtFilter(const QString &filter);
};
