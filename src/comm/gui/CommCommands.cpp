/*
 * Connects the communication menu commands to their dialogs and to the desktop's programs. The
 * handlers fetch the current record or the shown list from the host, and mailAddress and
 * dialAddress also accept a record number from elsewhere. Settings, dialogs and help come from the
 * host's AppServices, and mail and web pages leave through m_desktop. Dialogs run modally, and
 * their widgets are read after exec returns.
 */
#include "comm/gui/CommCommands.h"

#include "comm/MailLists.h"
#include "comm/Mailto.h"
#include "comm/gui/Tf_MailLists.h"
#include "comm/gui/Tf_NewMail.h"
#include "comm/gui/Tfrm_Phone.h"
#include "comm/WebPage.h"
#include "data/AddressBook.h"
#include "data/FileIO.h"
#include "data/IniFile.h"
#include "platform/DesktopLauncher.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "platform/gui/Dialogs.h"
#include "shell/AppServices.h"
#include "shell/RequestGate.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

const QString kBooks = QStringLiteral("eMail-Books");
const QString kTOnline = QStringLiteral("t-Online");

} // namespace

// m_systemDesktop owns the launcher and m_desktop points to it; the code below uses only
// m_desktop, so both constructors behave alike from here on.
CommCommands::CommCommands(CommandHost &host)
    : m_host(host)
    , m_systemDesktop(std::make_unique<SystemDesktopLauncher>())
    , m_desktop(m_systemDesktop.get())
{
    registerCommands();
}

// The launcher passed in is not owned and must outlive this object; m_systemDesktop stays empty.
CommCommands::CommCommands(CommandHost &host, DesktopLauncher &desktop)
    : m_host(host)
    , m_desktop(&desktop)
{
    registerCommands();
}

// Defined here and not in the header, where DesktopLauncher is only declared: unique_ptr needs the
// complete type to delete it.
CommCommands::~CommCommands() = default;

// The lambdas capture this, so the commands must not be triggered once this object is gone.
void CommCommands::registerCommands()
{
    HostCommands &commands = m_host.commands();
    commands.onCommand(QStringLiteral("mnuWaehlen"), [this] { bnDialClick(); });
    commands.onCommand(QStringLiteral("mnuEMail"), [this] { bnMailClick(); });
    commands.onCommand(QStringLiteral("mnuInternet"), [this] { bnInternetClick(); });
    commands.onCommand(QStringLiteral("mnuVerteiler"), [this] { eMailVerteiler1Click(); });
    commands.onCommand(QStringLiteral("mnuTOnline"), [this] { TOnlineMailClick(); });
}

void CommCommands::bnDialClick()
{
    dialAddress(m_host.list().currentRecord());
}

void CommCommands::bnMailClick()
{
    mailAddress(m_host.list().currentRecord());
}

void CommCommands::dialAddress(int record)
{
    AppServices &services = m_host.services();
    // The hold lasts until the function returns, and so covers the whole time the dialog is open
    // and uses the address reference into the book.
    RequestGate::Hold hold(services.gate());
    const AddressBook &book = m_host.book();
    // A record outside the book, such as -1 for no selection, gives a null address. The dialog
    // opens all the same, unlike mailAddress, which returns without a word.
    const TAdresse *address = record >= 0 && record < book.recordCount() ? &book.record(record) : nullptr;
    Tfrm_Phone phone(address, services.settingsFile(), services.dialogs(), services.help(), *m_desktop,
                     m_host.window());
    phone.exec();
}

void CommCommands::mailAddress(int record)
{
    AppServices &services = m_host.services();
    RequestGate::Hold hold(services.gate());
    const AddressBook &book = m_host.book();
    if (record < 0 || record >= book.recordCount())
        return;
    const TAdresse &address = book.record(record);
    // One filled field is enough to go on; only when both are empty does the user get the message.
    if (address[feMail].isEmpty() && address[feMail2].isEmpty()) {
        services.dialogs().inform(QStringLiteral(
            "Das Feld e-Mail muß für diese Funktion eine gültige e-Mail Adresse aufweisen!"));
        return;
    }
    if (!services.settings().values().mailOwnEditor) {
        // The mail program's own window, with the salutation as its text.
        const QString to = address[feMail].isEmpty() ? address[feMail2] : address[feMail];
        if (const int code = Mailto::send(*m_desktop, to, QString(), address[fAnrede]))
            services.dialogs().error(Mailto::failureText(code));
        return;
    }
    Tf_NewMail mail(address, services.programDirectory(), services.settingsFile(), services.dialogs(),
                    services.help(), *m_desktop, m_host.window());
    // The check box is read after the dialog has closed, which works because mail lives until the
    // end of the function. Cancelling never starts the program.
    if (mail.exec() == QDialog::Accepted && mail.cbStartMailProg->isChecked())
        startMailProgram();
}

void CommCommands::startMailProgram()
{
    AppServices &services = m_host.services();
    const QString program = services.settings().values().mailProgram.trimmed();
    if (program.isEmpty()) {
        services.dialogs().inform(QStringLiteral(
            "Sie müssen zunächst unter dem Menü \"Extras\", \"Optionen\" im Register \"e-Mail\" den "
            "benutzen e-Mail Client angeben!"));
        return;
    }
    // The program starts without arguments, in its own folder as the working directory.
    m_desktop->startProgram(program, {}, QFileInfo(program).absolutePath());
}

void CommCommands::bnInternetClick()
{
    AppServices &services = m_host.services();
    const QString browser = services.settings().values().browserProgram.trimmed();
    // The desktop's opener without a program for web pages would hand the
    // page to anything that takes text, a terminal even.
    if (browser.isEmpty()
        || (WebPage::isDesktopOpener(browser) && !m_desktop->hasHandler(QStringLiteral("http")))) {
        services.dialogs().inform(QStringLiteral(
            "Sie müssen zunächst unter dem Menü \"Extras\", \"Optionen\" im Register \"Internet\" den "
            "benutzen Browser angeben!"));
        return;
    }
    const TAdresse *address = m_host.list().current();
    const QString page = address ? (*address)[fInternet].trimmed() : QString();
    if (!page.isEmpty()) {
        m_desktop->startProgram(browser, {WebPage::address(page)});
        return;
    }
    // Without a web address the browser starts with no argument, and only after a yes; no leaves
    // everything as it is.
    if (services.dialogs().askYesNo(QStringLiteral("Die aktuelle Adresse hat keine Angaben über eine "
                                                   "Internetadresse!\n\nBrowser trotzdem starten?"),
                                    0, Dialogs::Icon::Question))
        m_desktop->startProgram(browser, {});
}

void CommCommands::eMailVerteiler1Click()
{
    AppServices &services = m_host.services();
    Tf_eMailVerteiler ask(services.help(), m_host.window());
    if (ask.exec() != QDialog::Accepted)
        return;
    // The list is built after the dialog is accepted, since the check box decides on the
    // parentheses. Cancelling leaves the clipboard untouched.
    const MailLists::DistributionList list =
        MailLists::distributionList(m_host.list(), ask.cbBlindCopy->isChecked());
    QGuiApplication::clipboard()->setText(list.text);
    QApplication::beep();
    services.dialogs().inform(MailLists::distributionMessage(list.count));
}

void CommCommands::TOnlineMailClick()
{
    AppServices &services = m_host.services();
    // The stored folder only serves to prefill the dialog. When locateBook finds no book, the
    // field starts empty and the user has to fill it in.
    const QString stored =
        services.settingsFile().read([](const IniFile &ini) { return ini.readString(kBooks, kTOnline); });
    Tf_TOnline ask(MailLists::locateBook(stored, Paths::winIni()), services.dialogs(), services.help(),
                   m_host.window());
    if (ask.exec() != QDialog::Accepted)
        return;
    const QString folder = ask.edPath->text().trimmed();
    // The folder is stored before the book is touched, so it's remembered even if the update below
    // fails. A failed save is reported but doesn't stop the update.
    services.settingsFile().edit([&](IniFile &ini) {
        ini.writeString(kBooks, kTOnline, folder);
        if (!ini.save())
            services.dialogs().error(ini.errorString());
    });
    const QString path = MailLists::bookFile(folder);
    int added = 0;
    // A nonzero result is an errno, turned into text together with the path. The success message
    // is reached only after the file was written, and its count may be 0 when every address was
    // already there.
    if (const int error = MailLists::updateBookFile(path, MailLists::bookEntries(m_host.list()), &added)) {
        services.dialogs().error(fileErrorText(error, path));
        return;
    }
    QApplication::beep();
    services.dialogs().inform(MailLists::bookMessage(added));
}
