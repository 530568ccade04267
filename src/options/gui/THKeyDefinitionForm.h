#pragma once

#include <QDialog>
#include <QLineEdit>

class HelpViewer;
class Dialogs;
class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

// A box that takes one key with its modifiers as a stored shortcut value;
// "Entf" or the backspace key alone clears it.
class HotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HotKeyEdit(QWidget *parent = nullptr);

    quint16 value() const { return m_value; }
    void setValue(quint16 value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    quint16 m_value = 0;
};

// "Tastenkürzel bearbeiten...": the shortcuts of the live menu's direct
// items. An assignment takes effect at once; whoever opened the dialog
// writes the file when it closes, however it closes.
class THKeyDefinitionForm : public QDialog {
    Q_OBJECT
public:
    THKeyDefinitionForm(QMenuBar &bar, Dialogs &dialogs, HelpViewer &help,
                        QWidget *parent = nullptr);

    QListWidget *ListBox1;
    QListWidget *ListBox2;
    HotKeyEdit *HotKey1;
    QPushButton *Zuweisen;
    QPushButton *bnOK;
    QPushButton *bnEsc;
    QPushButton *bnHelp;

    void ListBox1Click();
    void ListBox2Click();
    void ZuweisenClick();

private:
    QMenu *chosenMenu() const;
    QAction *chosenItem() const;
    void fillCommands(int keepRow);

    QList<QMenu *> m_menus;
    Dialogs &m_dialogs;
};
