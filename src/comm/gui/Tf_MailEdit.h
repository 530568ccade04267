#pragma once

#include "comm/MailTemplates.h"

#include <QDialog>

class HelpViewer;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Mailvorlagen-Editor": name, subject and text of one template.
class Tf_MailEdit : public QDialog {
    Q_OBJECT
public:
    // The stored text's "##" is shown as line breaks.
    Tf_MailEdit(const MailTemplates::Template &content, bool isNew, HelpViewer &help,
                QWidget *parent = nullptr);

    // As it is to be stored, line breaks as "##".
    MailTemplates::Template content() const;

    QLineEdit *edVorlage;
    QLineEdit *edSubject;
    QPlainTextEdit *mNote;
    QPushButton *bnOk;
    QPushButton *bnCancel;
    QPushButton *bnHelp;
};
