#pragma once

#include "data/Address.h"

#include <QDate>
#include <QDialog>

class DesktopLauncher;
class Dialogs;
class HelpViewer;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SettingsFile;

// "Neue e-Mail erstellen": a mail to one address from a template, handed to
// the desktop's mail program.
class Tf_NewMail : public QDialog {
    Q_OBJECT
public:
    // Reads "Mail"/"Startprog" and "UseDialog" and the window position now;
    // closing writes them.
    Tf_NewMail(const TAdresse &address, const QString &programDirectory, SettingsFile &settings,
               Dialogs &dialogs, HelpViewer &help, DesktopLauncher &desktop,
               QWidget *parent = nullptr);

    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton3;
    QComboBox *Listbox1;
    QComboBox *cboeMailAdress;
    QLineEdit *edSubject;
    QPlainTextEdit *mNote;
    QCheckBox *cbStartMailProg;
    QCheckBox *cb_MAPI_Dialog;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

    // The day the date placeholders count from (tests fix it).
    void setToday(const QDate &today) { m_today = today; }
    // Path of the chosen template; empty without one.
    QString chosenTemplate() const;

    void rebuildLists();
    void Listbox1Click(int index);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn1Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TAdresse m_address;
    QString m_programDirectory;
    SettingsFile &m_settings;
    Dialogs &m_dialogs;
    HelpViewer &m_help;
    DesktopLauncher &m_desktop;
    QDate m_today = QDate::currentDate();
};
