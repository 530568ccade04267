#pragma once

#include <QDialog>

class Dialogs;
class HelpViewer;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "e-Mail Verteiler erstellen...": asks before the distribution list is made.
class Tf_eMailVerteiler : public QDialog {
    Q_OBJECT
public:
    Tf_eMailVerteiler(HelpViewer &help, QWidget *parent = nullptr);

    QCheckBox *cbBlindCopy;
    QPushButton *bnOk;
    QPushButton *bnCancel;
    QPushButton *bnHelp;
};

// "eMail-Adressen übertragen...": where "Adressen.dat" of the online service is.
class Tf_TOnline : public QDialog {
    Q_OBJECT
public:
    // Shows the folder found from the stored one or "Win.ini".
    Tf_TOnline(const QString &foundFolder, Dialogs &dialogs, HelpViewer &help,
               QWidget *parent = nullptr);

    QLineEdit *edPath;
    QToolButton *bnSearch;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

    void bnSearchClick();

private:
    Dialogs &m_dialogs;
};
