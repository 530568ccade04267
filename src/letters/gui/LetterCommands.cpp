/*
 * Connects the letter, mail-merge and fax commands of the host window to a word processor reached
 * through the WordProcessor interface. Depending on the command, addresses come from the current
 * entry, the name list or the whole book. newLetter opens a template and, for serial letters, goes
 * straight on into runMailMerge, which drives the same m_writer. Functions that drive the writer
 * take a RequestGate::Hold after their first checks, and it lasts until they return.
 */
#include "letters/gui/LetterCommands.h"

#include "data/AddressBook.h"
#include "data/FileIO.h"
#include "data/IniFile.h"
#include "data/NameList.h"
#include "letters/FaxRules.h"
#include "letters/LetterRules.h"
#include "letters/LibreOfficeWriter.h"
#include "letters/MailMerge.h"
#include "letters/gui/Tf_Serie.h"
#include "letters/gui/Tf_Vorlage.h"
#include "letters/gui/Tf_Winfax.h"
#include "letters/gui/Tfrm_winword.h"
#include "platform/Delay.h"
#include "platform/SettingsFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MouseTrigger.h"
#include "platform/gui/WindowGeometry.h"
#include "shell/AppServices.h"
#include "shell/RequestGate.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>

namespace {

const QString kStartWriter = QStringLiteral("Sie müssen zunächst Winword starten!");
const QString kNoWriter = QStringLiteral("Auf Winword konnte nicht zugegriffen werden!\n\n"
                                         "Starten Sie bitte zunächst Winword");

} // namespace

// m_writer is bound to *m_ownWriter, which works because the class declares m_ownWriter first and
// members are initialised in declaration order.
LetterCommands::LetterCommands(CommandHost &host)
    : m_host(host)
    , m_ownWriter(std::make_unique<LibreOfficeWriter>(host.services().programDirectory()))
    , m_writer(*m_ownWriter)
{
    registerCommands();
}

// m_ownWriter stays null here. The caller keeps ownership of the writer and must keep it alive as
// long as this object.
LetterCommands::LetterCommands(CommandHost &host, WordProcessor &writer)
    : m_host(host)
    , m_writer(writer)
{
    registerCommands();
}

// The QPointer is null once the window has destroyed its child dialog, so this either frees the
// dialog or deletes null, which does nothing.
LetterCommands::~LetterCommands() { delete m_insertion.data(); }

// The lambdas hold a bare this pointer, so the host must not run these commands after this object
// is gone.
void LetterCommands::registerCommands()
{
    HostCommands &commands = m_host.commands();
    commands.onCommand(QStringLiteral("mnuWinword"), [this] { mnuWinwordClick(); });
    commands.onCommand(QStringLiteral("mnuNeuerBrief"), [this] { newLetter(false); });
    commands.onCommand(QStringLiteral("mnuSerienbrief"), [this] { newLetter(true); });
    commands.onCommand(QStringLiteral("mnuSerienbriefManager"), [this] { runMailMerge(); });
    commands.onCommand(QStringLiteral("mnuFaxImport"), [this] { mnu_WinfaxClick(); });
    commands.onCommand(QStringLiteral("mnuFaxSenden"), [this] { sendFax(); });
    if (QToolButton *button = commands.toolButton(QStringLiteral("bnWord")))
        MouseTrigger::install(button, MouseTrigger::Gesture::Release, Qt::RightButton,
                              [this] { bnWordRightClick(); });
}

// A null pointer means either first use or a dialog that went down with its parent window.
// Otherwise the same instance serves call after call, so callers must set the address before each
// exec.
Tfrm_winword &LetterCommands::insertionDialog()
{
    if (!m_insertion)
        m_insertion = new Tfrm_winword(m_host.services(), m_host.window());
    return *m_insertion;
}

void LetterCommands::mnuWinwordClick()
{
    const TAdresse *current = m_host.list().current();
    if (!current)
        return;
    AppServices &services = m_host.services();
    Tfrm_winword &dialog = insertionDialog();
    dialog.setAddress(*current);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RequestGate::Hold hold(services.gate());
    const LetterRules::InsertOptions options = dialog.options();
    // The two options are stored before the writer is checked, so they are remembered even when
    // the insertion then fails.
    services.settingsFile().edit([&](IniFile &ini) {
        ini.writeBool(QStringLiteral("Options"), QStringLiteral("CursorToEnd"), options.cursorToEnd);
        ini.writeBool(QStringLiteral("Options"), QStringLiteral("SendOtherFields"),
                      options.otherFields);
    });
    // The word-processor command starts Writer when nothing answers.
    WordProcessor::State state = m_writer.state();
    // The state is asked for again after a successful start, because the first answer is out of
    // date. If the start fails, the state stays NotRunning and ends in the kStartWriter message
    // below.
    if (state == WordProcessor::State::NotRunning && m_writer.start())
        state = m_writer.state();
    if (state == WordProcessor::State::Unavailable) {
        services.dialogs().message(Dialogs::Icon::Error, m_writer.lastError(), 0,
                                   QStringLiteral("Anwendungs-Fehler"));
        return;
    }
    if (state != WordProcessor::State::Ready) {
        services.dialogs().message(Dialogs::Icon::Error, kStartWriter, 0,
                                   QStringLiteral("Anwendungs-Fehler"));
        return;
    }
    LetterRules::insertLetter(m_writer, dialog.parts(), options);
    m_host.window()->showMinimized();
    m_writer.bringToFront(false);
}

// Pastes the current address as a text block without a dialog. It goes through the system
// clipboard, so the block replaces what was there before.
void LetterCommands::bnWordRightClick()
{
    const TAdresse *current = m_host.list().current();
    if (!current || !m_writer.runs())
        return;
    RequestGate::Hold hold(m_host.services().gate());
    QApplication::clipboard()->setText(
        LetterRules::clipboardBlock(LetterParts::fromAddress(*current)));
    m_writer.bringToFront(false);
    // The pause sits between raising the writer and pasting, so that its window has time to come
    // forward before the paste arrives.
    Delay(200, true);
    m_writer.paste();
}

// Takes a record index, not an ID: the range test must come before book.record(), and the view is
// then asked for the record's ID. Deleted records are refused.
void LetterCommands::writeLetterTo(int record)
{
    const AddressBook &book = m_host.book();
    if (record < 0 || record >= book.recordCount() || book.record(record).Deleted != 0)
        return;
    // The view gives way to one that lists the address when it must.
    if (!m_host.view().showAddress(book.record(record).ID))
        return;
    newLetter(false);
}

void LetterCommands::newLetter(bool serialLetter)
{
    AppServices &services = m_host.services();
    const QString path = services.settingsFile().read([](const IniFile &ini) {
        return ini.readString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad"));
    });
    const QString directory = QDir(path).filePath(QStringLiteral("VLDBrief"));
    // The empty path needs its own test: QDir treats an empty path as the current directory, so a
    // VLDBrief folder there would otherwise be accepted.
    if (path.isEmpty() || !QFileInfo(directory).isDir()) {
        services.dialogs().inform(QStringLiteral(
            "Bitte zuvor unter Menü EXTRAS, OPTIONEN, Register \"Textverarbeitung\" das "
            "Vorlagenverzeichnis festlegen!"));
        return;
    }
    Tf_Vorlage dialog(services, directory, serialLetter, m_host.window());
    if (dialog.exec() != QDialog::Accepted || dialog.chosenFile().isEmpty())
        return;
    RequestGate::Hold hold(services.gate());
    WordProcessor::State state = m_writer.state();
    // After a successful start, state still reads NotRunning. That is enough to pass the
    // Unavailable test below and go on to openDocument.
    if (state == WordProcessor::State::NotRunning && !m_writer.start()) {
        services.dialogs().error(m_writer.lastError());
        return;
    }
    // Because of the short circuit, openDocument is not tried on an unavailable writer. Its second
    // argument is true for a new document based on the template and false for opening the template
    // itself.
    if (state == WordProcessor::State::Unavailable
        || !m_writer.openDocument(dialog.chosenFile(), dialog.verb() == Tf_Vorlage::Verb::New)) {
        services.dialogs().error(m_writer.lastError());
        return;
    }
    m_writer.bringToFront(true);
    // runMailMerge takes its own hold while this one is still alive, so the two holds nest.
    if (serialLetter)
        runMailMerge();
}

// Merges the addresses of the name list in list order. They are copied into a vector and handed
// over to the MailMerge.
void LetterCommands::runMailMerge()
{
    AppServices &services = m_host.services();
    if (!m_writer.runs()) {
        services.dialogs().error(kNoWriter);
        return;
    }
    RequestGate::Hold hold(services.gate());
    const AddressBook &book = m_host.book();
    std::vector<TAdresse> addresses;
    // objects(row) gives the record index behind a list row; the row number itself is not an index
    // into the book.
    for (int row = 0; row < m_host.list().names().count(); ++row)
        addresses.push_back(book.record(m_host.list().names().objects(row)));
    MailMerge merge(m_writer, std::move(addresses));
    m_writer.bringToFront(true);
    merge.open();

    QWidget *window = m_host.window();
    const QPoint home = window->pos();
    // The main window is pushed just past the right edge, leaving the screen to the writer and the
    // manager. On a screen 1920 wide it moves to x = 1930 with y unchanged, and it returns to home
    // once the dialog closes.
    window->move(screenSizeOf(window).width() + 10, home.y());
    // The dialog refers to merge, so it is declared after it and destroyed before it.
    Tf_Serie dialog(services, merge, window);
    dialog.exec();
    window->move(home);
}

// Trimming only decides whether the setting counts as blank. A command that is not blank is
// returned untrimmed, while one made only of spaces gives the default.
QString LetterCommands::faxCommand() const
{
    const QString command = m_host.services().settingsFile().read([](const IniFile &ini) {
        return ini.readString(QStringLiteral("Winfax"), QStringLiteral("Faxbefehl"));
    });
    return command.trimmed().isEmpty() ? QString::fromUtf8(FaxRules::kDefaultCommand) : command;
}

void LetterCommands::mnu_WinfaxClick()
{
    AppServices &services = m_host.services();
    QString fileName, version;
    services.settingsFile().read([&](const IniFile &ini) {
        fileName = ini.readString(QStringLiteral("Winfax"), QStringLiteral("Filename"));
        version = ini.readString(QStringLiteral("Winfax"), QStringLiteral("Version"),
                                 QStringLiteral("Winfax8"));
    });
    Tf_Winfax dialog(services.help(), fileName, version, m_host.window());
    if (dialog.exec() != QDialog::Accepted || dialog.fileName().isEmpty())
        return;
    int count = 0;
    const QByteArray bytes = FaxRules::importFile(m_host.book().records(), dialog.layout(), &count);
    if (const Outcome written = writeFile(dialog.fileName(), bytes); !written) {
        // The two-argument arg() replaces both markers in one pass, so a file name such as
        // "a%2.txt" appears unchanged.
        services.dialogs().error(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                                     .arg(dialog.fileName(), fileErrorText(written.cause())));
        return;
    }
    // File name and layout are remembered only after the file has been written, so a failed export
    // leaves the earlier settings alone.
    services.settingsFile().edit([&](IniFile &ini) {
        ini.writeString(QStringLiteral("Winfax"), QStringLiteral("Filename"), dialog.fileName());
        ini.writeString(QStringLiteral("Winfax"), QStringLiteral("Version"),
                        dialog.layout() == FaxRules::Layout::Winfax3 ? QStringLiteral("Winfax3")
                                                                     : QStringLiteral("Winfax8"));
    });
    QApplication::beep();
    services.dialogs().inform(QStringLiteral("Es wurden insgesamt\n\n%1\n\n Adressensätze in die "
                                             "Winfax-Importliste geschrieben!")
                                  .arg(count));
}

// Exports the open document as a PDF and passes it to an external fax program. Writer, program,
// address and fax number are checked first, so nothing is exported when one of them is missing.
void LetterCommands::sendFax()
{
    AppServices &services = m_host.services();
    if (!m_writer.runs()) {
        services.dialogs().error(kStartWriter);
        return;
    }
    const QString command = faxCommand();
    const QStringList words = FaxRules::splitCommand(command);
    const QString program = words.isEmpty() ? QString() : words.first();
    // A program name with a slash is taken as a path and must be executable; a bare name is looked
    // up in the search path.
    const QString found = program.contains(u'/') ? (QFileInfo(program).isExecutable() ? program : QString())
                                                 : QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        services.dialogs().error(
            QStringLiteral("Das Faxprogramm \"%1\" wurde nicht gefunden. Bitte installieren Sie "
                           "es oder legen Sie unter Optionen den Faxbefehl fest.")
                .arg(program));
        return;
    }
    const TAdresse *current = m_host.list().current();
    if (!current)
        return;
    if ((*current)[fFax].isEmpty()) {
        services.dialogs().error(QStringLiteral("Adresse enthält keine Faxnummer!"));
        return;
    }
    RequestGate::Hold hold(services.gate());
    // The folder and the PDF in it are deleted when this function returns, so the fax program has
    // to be done with the file by then.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Fax.pdf"));
    if (!folder.isValid() || !m_writer.exportPdf(pdf)) {
        services.dialogs().error(m_writer.lastError());
        return;
    }
    QStringList arguments = FaxRules::commandArguments(
        command, FaxRules::recipientName((*current)[fName]), (*current)[fFax], pdf);
    // The first element is the program name, which start() receives separately as the resolved
    // path in found.
    arguments.removeFirst();
    QProcess fax;
    fax.setProcessChannelMode(QProcess::MergedChannels);
    fax.start(found, arguments);
    // Blocks for up to 10 seconds for the start and 120 seconds for the end. After a timeout the
    // QProcess destructor kills the program, and since fax is declared after folder, that happens
    // before the PDF is removed.
    const bool finished = fax.waitForStarted(10000) && fax.waitForFinished(120000);
    if (!finished || fax.exitStatus() != QProcess::NormalExit || fax.exitCode() != 0) {
        // With the channels merged, this also contains what the program wrote to standard error.
        const QString output = QString::fromLocal8Bit(fax.readAll()).trimmed();
        services.dialogs().error(QStringLiteral("Das Fax konnte nicht gesendet werden.")
                                 + (output.isEmpty() ? QString() : QStringLiteral("\n\n") + output));
    }
}
