/*
 * Shows one mail template for editing and hands the edited values back. The constructor fills the
 * widgets from the given template, and content() reads them again. Nothing is written to disk
 * here: the caller runs the dialog and decides what to do with the result.
 */
#include "comm/gui/Tf_MailEdit.h"

#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

Tf_MailEdit::Tf_MailEdit(const MailTemplates::Template &content, bool isNew, HelpViewer &help,
                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("f_MailEdit"));
    setWindowTitle(isNew ? QStringLiteral("Neue Mailvorlage erstellen...")
                         : QStringLiteral("Mailvorlage bearbeiten..."));

    // The widgets are children of the dialog, which deletes them; the public pointers are valid
    // only as long as it lives.
    edVorlage = new QLineEdit(content.name, this);
    edVorlage->setObjectName(QStringLiteral("edVorlage"));
    edSubject = new QLineEdit(content.subject, this);
    edSubject->setObjectName(QStringLiteral("edSubject"));
    mNote = new QPlainTextEdit(this);
    mNote->setObjectName(QStringLiteral("mNote"));
    mNote->setPlainText(MailTemplates::shownText(content.text));
    bnOk = FormButton(this, "bnOk", QStringLiteral("OK"));
    bnOk->setDefault(true);
    bnCancel = FormButton(this, "bnCancel", QStringLiteral("Abbrechen"));
    bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Name der Vorlage"), this), 0, 0);
    grid->addWidget(edVorlage, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Betreff"), this), 2, 0);
    grid->addWidget(edSubject, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Text"), this), 4, 0);
    grid->addWidget(mNote, 5, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOk);
    buttons->addWidget(bnCancel);
    buttons->addWidget(bnHelp);
    grid->addLayout(buttons, 6, 0);
    resize(480, 400);

    connect(bnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // help is captured by reference and must outlive the dialog.
    connect(bnHelp, &QPushButton::clicked, this, [&help] { help.showContext(771); });
}

// Reverses the conversion made in the constructor: two lines "a" and "b" come back as "a##b". The
// values follow the member order of Template: name, subject, text.
MailTemplates::Template Tf_MailEdit::content() const
{
    return {edVorlage->text(), edSubject->text(), MailTemplates::storedText(mNote->toPlainText())};
}
