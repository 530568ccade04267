#pragma once

#include "options/ToolbarLayout.h"

#include <QDialog>

#include <functional>
#include <vector>

class HelpViewer;
class QCheckBox;
class QListWidget;
class QPushButton;
class QToolButton;

// "Symbolleiste...": which toolbar elements show, in which order, and
// whether the buttons are large with their captions.
class Tf_SymbolBar : public QDialog {
    Q_OBJECT
public:
    // listName gives the name an entry shows (empty for no element).
    Tf_SymbolBar(const std::vector<ToolbarLayout::Choice> &choices, bool bigButtons,
                 const std::function<QString(const QString &)> &listName, HelpViewer &help,
                 QWidget *parent = nullptr);

    QListWidget *clbButtons;
    QToolButton *sbUp;
    QToolButton *sbDown;
    QCheckBox *cbBigButtons;
    QPushButton *bnOk;
    QPushButton *bnCancel;
    QPushButton *bnHelp;

    // The ticked entries in list order.
    QStringList shownElements() const;
    bool bigButtons() const;

    void sbUpClick();
    void sbDownClick();

private:
    void swapWith(int offset);
};
