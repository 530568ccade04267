/*
 * Lets the user write one mail, from a template or by hand, and passes it to the desktop's mail
 * program. The constructor builds the form and restores the two check boxes and the window
 * position; showing it runs rebuildLists(), which fills the template and recipient boxes. Picking
 * a template loads its text with the placeholders already replaced, so what stands in the form is
 * what BitBtn1Click() sends. The template buttons work on the file that chosenTemplate() derives
 * from the current row, so row and button state must be kept in step. Accepting and rejecting both
 * end in done(), which stores the settings.
 */
#include "comm/gui/Tf_NewMail.h"

#include "comm/MailTemplates.h"
#include "comm/Mailto.h"
#include "comm/gui/Tf_MailEdit.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "platform/SettingsFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/WindowGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace {

// Section and key names as they stand in the settings file. The constructor reads them and done()
// writes them, so renaming one makes the stored value fall back to its default.
const QString kMail = QStringLiteral("Mail");
const QString kStartProg = QStringLiteral("Startprog");
const QString kUseDialog = QStringLiteral("UseDialog");
const QString kWinPos = QStringLiteral("Mail-Edit");

// The tool tip is the part of the hint before the bar, without outer blanks: " Vorlage löschen |"
// gives "Vorlage löschen".
QToolButton *speedButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint.section(u'|', 0, 0).trimmed());
    b->setStatusTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The buddy link makes the label's "&" letter a shortcut that moves the focus to the field: Alt+B
// in "&Betreff:" leads to edSubject.
QLabel *buddy(QWidget *parent, const QString &text, QWidget *to)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(to);
    return l;
}

} // namespace

Tf_NewMail::Tf_NewMail(const TAdresse &address, const QString &programDirectory,
                       SettingsFile &settings, Dialogs &dialogs, HelpViewer &help,
                       DesktopLauncher &desktop, QWidget *parent)
    : QDialog(parent)
    , m_address(address)
    , m_programDirectory(programDirectory)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_help(help)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("f_NewMail"));
    setWindowTitle(QStringLiteral("Neue e-Mail erstellen"));
    setSizeGripEnabled(true);

    SpeedButton1 = speedButton(this, "SpeedButton1", QStringLiteral(" Neue Vorlage"),
                               QStringLiteral(" Neue Vorlage erstellen |"));
    SpeedButton2 = speedButton(this, "SpeedButton2", QStringLiteral("Vorlage bearbeiten"),
                               QStringLiteral(" Existierende Vorlage bearbeiten |"));
    SpeedButton3 = speedButton(this, "SpeedButton3", QStringLiteral("Vorlage löschen"),
                               QStringLiteral(" Vorlage löschen |"));
    Listbox1 = new QComboBox(this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    cboeMailAdress = new QComboBox(this);
    cboeMailAdress->setObjectName(QStringLiteral("cboeMailAdress"));
    // Editable, so that a mail can also go to an address that is not stored in the record.
    cboeMailAdress->setEditable(true);
    edSubject = new QLineEdit(this);
    edSubject->setObjectName(QStringLiteral("edSubject"));
    mNote = new QPlainTextEdit(this);
    mNote->setObjectName(QStringLiteral("mNote"));
    mNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cbStartMailProg = new QCheckBox(
        QStringLiteral("Nach Ablage der e-Mail im Postausgangsfach das Mailprogramm starten"), this);
    cbStartMailProg->setObjectName(QStringLiteral("cbStartMailProg"));
    cb_MAPI_Dialog = new QCheckBox(
        QStringLiteral("Daten an den Standard-Eingabe-Dialog (MAPI) weitergeben"), this);
    cb_MAPI_Dialog->setObjectName(QStringLiteral("cb_MAPI_Dialog"));
    BitBtn1 = FormButton(this, "BitBtn1", QStringLiteral("-> &Senden"));
    BitBtn1->setDefault(true);
    BitBtn2 = FormButton(this, "BitBtn2", QStringLiteral("Abbrechen"));
    BitBtn3 = FormButton(this, "BitBtn3", QStringLiteral("&Hilfe"));

    auto *grid = new QGridLayout(this);
    auto *tools = new QHBoxLayout;
    tools->addWidget(SpeedButton1);
    tools->addWidget(SpeedButton2);
    tools->addWidget(SpeedButton3);
    tools->addStretch();
    grid->addLayout(tools, 0, 0, 1, 2);
    grid->addWidget(buddy(this, QStringLiteral("&Vorlage:"), Listbox1), 1, 0);
    grid->addWidget(Listbox1, 1, 1);
    grid->addWidget(buddy(this, QStringLiteral("Ad&ressat:"), cboeMailAdress), 2, 0);
    grid->addWidget(cboeMailAdress, 2, 1);
    grid->addWidget(buddy(this, QStringLiteral("&Betreff:"), edSubject), 3, 0);
    grid->addWidget(edSubject, 3, 1);
    grid->addWidget(buddy(this, QStringLiteral("&Text:"), mNote), 4, 0, Qt::AlignTop);
    grid->addWidget(mNote, 4, 1);
    grid->addWidget(cbStartMailProg, 5, 0, 1, 2);
    grid->addWidget(cb_MAPI_Dialog, 6, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    grid->addLayout(buttons, 7, 0, 1, 2);
    // Extra height goes to the row of the text box and extra width to the column of the fields;
    // the other rows keep their natural height.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    // Both check boxes start unticked when the settings hold no value for them.
    m_settings.read([&](const IniFile &ini) {
        cbStartMailProg->setChecked(ini.readBool(kMail, kStartProg, false));
        cb_MAPI_Dialog->setChecked(ini.readBool(kMail, kUseDialog, false));
        const QSize screen = screenSizeOf(this);
        if (const auto placement = Settings::RestoreWindowPos(ini, kWinPos, screen)) {
            applyPlacement(*placement, this, false);
        } else {
            // Without a stored position the window is centred on the primary screen.
            // rect().center() is half the window's own size: on a free area of 1920 x 1040 at the
            // origin the centres are (959, 519) and (279, 229), so the window goes to (680, 290).
            resize(560, 460);
            if (const QScreen *s = QGuiApplication::primaryScreen())
                move(s->availableGeometry().center() - rect().center());
        }
    });

    // activated is sent for a choice by the user, not for setCurrentIndex(). rebuildLists() can
    // therefore reset the row without loading a template over the text.
    connect(Listbox1, &QComboBox::activated, this, &Tf_NewMail::Listbox1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tf_NewMail::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tf_NewMail::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &Tf_NewMail::SpeedButton3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_NewMail::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { m_help.showContext(770); });
}

// The lists are filled here and not in the constructor, so both boxes are empty until the dialog
// is shown.
void Tf_NewMail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    rebuildLists();
}

// Reads the templates anew and drops the current choice. Subject and text are left alone, but the
// recipient box goes back to the addresses of the record, and a recipient typed by hand is lost.
void Tf_NewMail::rebuildLists()
{
    Listbox1->clear();
    // Only the shown name is drawn; the file name rides along.
    for (const MailTemplates::Entry &entry : MailTemplates::list(m_programDirectory))
        Listbox1->addItem(entry.shown, entry.fileName);
    // A combo box selects the first item added to an empty list by itself. Without this reset a
    // template would look chosen although its text was not loaded.
    Listbox1->setCurrentIndex(-1);

    cboeMailAdress->clear();
    // feMail comes first and so is the preselected recipient; feMail2 moves up when feMail is
    // empty. With neither filled the box stays empty for typing.
    for (Field f : {feMail, feMail2})
        if (!m_address[f].isEmpty())
            cboeMailAdress->addItem(m_address[f]);
    if (cboeMailAdress->count() > 0)
        cboeMailAdress->setCurrentIndex(0);
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
}

// The path is built from the file name kept as item data, not from the shown name. The empty
// result without a choice is what the edit and delete buttons test before they touch a file.
QString Tf_NewMail::chosenTemplate() const
{
    const int index = Listbox1->currentIndex();
    if (index < 0)
        return {};
    return QDir(m_programDirectory).filePath(Listbox1->itemData(index).toString());
}

// Replaces the subject and text in the form by those of the template, including anything typed
// before. The subject is taken as it was read; placeholders are replaced in the text, with m_today
// as the day for dates.
void Tf_NewMail::Listbox1Click(int index)
{
    if (index < 0)
        return;
    // Needed when the method is called directly and not by the signal: chosenTemplate() below goes
    // by the current row, not by index.
    Listbox1->setCurrentIndex(index);
    SpeedButton2->setEnabled(true);
    SpeedButton3->setEnabled(true);
    const MailTemplates::Template content = MailTemplates::read(chosenTemplate());
    edSubject->setText(content.subject);
    // The box shows line breaks as LF; the mail gets CR LF again.
    QString text = MailTemplates::expand(content.text, m_address, m_today);
    mNote->setPlainText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    mNote->setFocus();
}

// The new file's path is asked for after the editor was accepted, so cancelling creates nothing.
// The list is rebuilt in either case, which also clears the current choice.
void Tf_NewMail::SpeedButton1Click()
{
    Tf_MailEdit editor({}, true, m_help, this);
    if (editor.exec() == QDialog::Accepted) {
        QString error;
        if (!MailTemplates::write(MailTemplates::newFilePath(m_programDirectory), editor.content(), &error))
            m_dialogs.error(error);
    }
    rebuildLists();
}

void Tf_NewMail::SpeedButton2Click()
{
    // The path is fixed before the editor opens, so the text is written back to the file it was
    // read from.
    const QString path = chosenTemplate();
    if (path.isEmpty())
        return;
    Tf_MailEdit editor(MailTemplates::read(path), false, m_help, this);
    if (editor.exec() == QDialog::Accepted) {
        QString error;
        if (!MailTemplates::write(path, editor.content(), &error))
            m_dialogs.error(error);
    }
    rebuildLists();
}

// Deletes the file first and the row afterwards. If the file cannot be removed, the row and the
// buttons stay as they were, so list and folder still agree.
void Tf_NewMail::SpeedButton3Click()
{
    const QString path = chosenTemplate();
    if (path.isEmpty())
        return;
    const QString question =
        QStringLiteral("Wollen Sie die aktuelle Vorlage %1 wirklich löschen?").arg(QDir::toNativeSeparators(path));
    if (m_dialogs.question(Dialogs::Icon::Question, question, Dialogs::Buttons(Dialogs::Yes | Dialogs::No), 0,
                           QStringLiteral("Löschen bestätigen"))
        != Dialogs::Yes)
        return;
    QFile file(path);
    if (!file.remove()) {
        m_dialogs.error(file.errorString());
        return;
    }
    // Taking out the one row, instead of calling rebuildLists(), keeps a recipient typed by hand.
    // The combo box would move on to a neighbouring row, hence the reset to no choice.
    Listbox1->removeItem(Listbox1->currentIndex());
    Listbox1->setCurrentIndex(-1);
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
}

void Tf_NewMail::BitBtn1Click()
{
    // Placeholders typed by hand stay as they are.
    const int code = Mailto::send(m_desktop, cboeMailAdress->currentText(), edSubject->text(),
                                  mNote->toPlainText());
    // Code 0 means the mail was handed over; any other code is turned into a message for the user.
    if (code != 0)
        m_dialogs.error(Mailto::failureText(code));
    accept();
}

// QDialog sends accept() and reject() through here, so one place stores the settings for sending,
// cancelling and Escape.
void Tf_NewMail::done(int result)
{
    m_settings.edit([&](IniFile &ini) {
        ini.writeBool(kMail, kStartProg, cbStartMailProg->isChecked());
        ini.writeBool(kMail, kUseDialog, cb_MAPI_Dialog->isChecked());
        // Taken before QDialog::done() hides the window, while its placement is still the one the
        // user sees.
        Settings::SaveWindowPos(ini, kWinPos, placementOf(this));
        if (!ini.save())
            m_dialogs.error(ini.errorString());
    });
    QDialog::done(result);
}
