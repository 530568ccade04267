/*
 * Turns the arguments of a vld20 call into one export, import, print or sync and returns an exit
 * code that scripts can test. run() parses first, answers help and usage errors without Qt's
 * application object, then builds a Run that owns the settings, the data file and the filtered
 * list. Each command chains small steps that return 0 to go on or the exit code to stop with.
 * Import and sync claim the data file before they load it; export and print only load it and
 * narrow the list through applyView(). Results go to stdout through printOut(), everything else
 * that is reported goes through say().
 */
#include "cli/CommandLine.h"

#include "categories/CategoryList.h"
#include "cli/Arguments.h"
#include "cli/PrintRequest.h"
#include "cli/StreamDialogs.h"
#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/Cp1252.h"
#include "data/DataFile.h"
#include "data/FileIO.h"
#include "data/FileNames.h"
#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "datafile/OpenDataFile.h"
#include "exchange/ExportProfile.h"
#include "exchange/ExportWriter.h"
#include "exchange/ImportRecord.h"
#include "exchange/ImportText.h"
#include "exchange/VCard.h"
#include "exchange/VCardExport.h"
#include "exchange/VCardImport.h"
#include "sync/SyncEngine.h"
#include "sync/SyncSettings.h"
#include "platform/FileLock.h"
#include "platform/GermanTranslation.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/Printers.h"
#include "printing/PrintKinds.h"
#include "printing/gui/PrintOut.h"
#include "selection/SelectionQuery.h"
#include "shell/AppServices.h"
#include "shell/RequestGate.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace Cli {

namespace {

using Command = Request::Command;

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void say(const QString &text)
{
    StreamDialogs::write(text);
}

// For results only, so that a script can read stdout without messages mixed in. The bytes are
// written as UTF-8 whatever the locale, and flushed at once so they keep their place relative to
// other output.
void printOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Qt needs a display; a run from a script or a service often has none.
void useOffscreenWithoutDisplay()
{
    // All three variables must be empty: a platform the user has set in QT_QPA_PLATFORM is left
    // alone. This has to run before QApplication is constructed, because the constructor picks the
    // platform plugin.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Where the data file is: the settings' data directory, or the one the call names.
DataFile::Location locationFor(const Request &request, SettingsFile &settingsFile)
{
    // Only the directory is replaced; whatever else the location holds still comes from the
    // settings. A relative directory counts from the working directory: "daten" given in /tmp
    // becomes /tmp/daten with a separator at the end.
    DataFile::Location location = settingsFile.dataLocation();
    if (!request.dataDirectory.isEmpty())
        location.dataDirectory = FileNames::withSeparator(QDir(request.dataDirectory).absolutePath());
    return location;
}

// One command on the program's files.
class Run {
public:
    // Loads the settings but not the addresses; each command calls load() itself, since import and
    // sync must claim the file first. The request is kept by reference and has to outlive this
    // object.
    explicit Run(const Request &request)
        : m_request(request)
        , m_programDirectory(Paths::programDirectory())
        , m_settingsFile(m_programDirectory)
        , m_file(locationFor(request, m_settingsFile))
        , m_book(m_file.book())
    {
        // Set ahead of the read below, so that a failure the settings file reports from here on
        // reaches the user as text.
        m_settingsFile.setFailureReport([](const QString &text) { say(text); });
        m_settingsFile.read([this](const IniFile &ini) {
            m_settings.read(ini);
            // The two search fields and the sort flag come from the stored settings, with Name,
            // Ort and sorted as defaults. They have to be in place before applyView() builds the
            // list.
            m_list.setSearchFields(
                ini.readString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter"),
                               QStringLiteral("Name")),
                ini.readString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter2"),
                               QStringLiteral("Ort")));
            m_list.setSorted(
                ini.readBool(QStringLiteral("Options"), QStringLiteral("Liste_Sortieren"), true));
        });
    }

    int exportAddresses();
    int importAddresses();
    int print();
    int syncAddresses();

private:
    // These steps return an exit code, or 0 for success. Callers rely on that zero: "if (const int
    // e = step()) return e;" passes a failure on unchanged and otherwise falls through.
    int load(bool mustExist);
    int save();
    int applyView();
    int exportText();
    int readImport(int &count);
    int addNewCategories();
    int claim(const QString &nothingDone);

    const Request &m_request;
    QString m_programDirectory;
    // The order of the members matters, as they are initialized in the order of declaration:
    // m_file needs the location taken from m_settingsFile, m_book refers into m_file, and m_list
    // is built on m_book.
    SettingsFile m_settingsFile;
    SharedSettings m_settings;
    OpenDataFile m_file;
    AddressBook &m_book;
    // What export and print go through: a category, a selection or all.
    AddressView m_list{m_book};
};

int Run::load(bool mustExist)
{
    const QString path = m_file.path();
    // Export and print pass true, for without a data file they have nothing to work on. Import and
    // sync pass false and leave a missing file to m_file.load().
    if (mustExist && !QFileInfo(path).isFile()) {
        say(QStringLiteral("Die Datendatei %1 gibt es nicht.").arg(quoted(native(path))));
        return Failure;
    }
    // An older data file is converted in memory as the program does; the
    // sample addresses are never taken in its place.
    const DataFile::Result result = m_file.load([](const QString &question, int) {
            return question == DataFileTexts::oldFormatQuestion();
        });
    for (const DataFile::Message &m : result.messages)
        say(m.text);
    return result ? Success : Failure;
}

int Run::save()
{
    // The messages are said on success as well, so a warning that does not stop the save still
    // reaches the user.
    const DataFile::Result saved = m_file.save();
    for (const DataFile::Message &m : saved.messages)
        say(m.text);
    return saved ? Success : Failure;
}

int Run::applyView()
{
    const QString &category = m_request.category;
    const QString &selection = m_request.selection;
    // A stored selection takes precedence: once one is named, this branch returns and the category
    // is not looked at. An unknown name gives Usage rather than Failure, because the call is wrong
    // and not a file.
    if (!selection.isEmpty()) {
        const std::optional<QString> query = m_settingsFile.read(
            [&](const IniFile &ini) { return Selection::findStoredSelection(ini, selection); });
        if (!query) {
            say(QStringLiteral("Eine gespeicherte Auswahl %1 gibt es nicht.").arg(quoted(selection)));
            return Usage;
        }
        m_list.listRecords(Selection::selectRecords(m_book, *query), AddressView::Current::First);
        return Success;
    }
    // No category and the "all" entry mean the same, and the empty filter lets every record
    // through.
    if (category.isEmpty() || category.compare(Categories::allEntry(), Qt::CaseInsensitive) == 0) {
        m_list.rebuildNames({}, AddressView::Current::First);
        return Success;
    }
    // As the category box offers them: the stored list, named in any case.
    QStringList list = m_settingsFile.read([](const IniFile &ini) { return Categories::read(ini); });
    if (list.isEmpty())
        list = Categories::defaults();
    for (const QString &entry : list) {
        if (entry.compare(category, Qt::CaseInsensitive) == 0) {
            // The filter gets the spelling of the stored entry, not the one typed: with "Freunde"
            // in the list, "freunde" on the command line filters by "Freunde". It is captured by
            // value, so the filter does not depend on the local list, which ends with this
            // function.
            m_list.rebuildNames([entry](const TAdresse &a) { return belongsToCategory(a, entry); },
                                AddressView::Current::First);
            return Success;
        }
    }
    say(QStringLiteral("Die Kategorie %1 gibt es nicht. Vorhanden: %2")
            .arg(quoted(category), list.join(QStringLiteral(", "))));
    return Usage;
}

// ---------------------------------------------------------------- export

int Run::exportAddresses()
{
    // The view is built from the loaded book, so load() has to come before applyView().
    if (const int e = load(true))
        return e;
    if (const int e = applyView())
        return e;
    if (m_request.format == QLatin1String("text"))
        return exportText();

    // Carries the view over to the vCard export: the number stored with each name, in list order,
    // tells VCardExport which addresses of m_book to write. Filter and sorting of the list thus
    // hold for the vCard file too.
    std::vector<int> listed;
    const TMyStrList &names = m_list.names();
    listed.reserve(size_t(names.count()));
    for (int i = 0; i < names.count(); ++i)
        listed.push_back(names.objects(i));
    // Text has been dealt with above, so "vcard3" is the only format tested here; anything else
    // that gets this far is written as version 4.0.
    VCardWriter writer(m_request.format == QLatin1String("vcard3") ? VCardWriter::Version::V3_0
                                                                  : VCardWriter::Version::V4_0);
    writer.setUserFieldNames(m_settings.values().userFieldNames);
    const VCardExport::Result result = VCardExport::run(m_request.output, m_book, listed, writer);
    if (!result.outcome) {
        say(result.outcome.message());
        return Failure;
    }
    printOut(QStringLiteral("Insgesamt %1 Adressen exportiert.\n").arg(result.count));
    return Success;
}

int Run::exportText()
{
    // These are the values used when no profile is named: an assignment as constructed,
    // semicolons, no OEM conversion and the file from the command line. A profile replaces them
    // piece by piece below.
    ExportAssignment assignment;
    QChar separator = u';';
    bool toOem = false;
    QString output = m_request.output;
    if (!m_request.profile.isEmpty()) {
        // A bare name is looked for where the export wizard stores them.
        QString path = m_request.profile;
        // The path as given wins, relative to the working directory; the program directory is
        // tried only for a relative name not found there. If neither exists the path stays as
        // typed, and the read error below names what the user wrote.
        if (!QFileInfo::exists(path) && QFileInfo(path).isRelative()
            && QFileInfo::exists(m_programDirectory + path))
            path = m_programDirectory + path;
        QByteArray bytes;
        if (const int error = readWholeFile(path, bytes)) {
            say(fileErrorText(error, path));
            return Failure;
        }
        const ExportProfile profile = ExportProfile::parse(Cp1252::decode(bytes));
        // A profile without a separator keeps the semicolon, and one that says nothing about the
        // character set keeps toOem false.
        if (const std::optional<QChar> s = profile.separator())
            separator = *s;
        toOem = profile.toAscii.value_or(false);
        profile.applyTo(assignment);
        if (!assignment.hasAny()) {
            say(QStringLiteral("Das Exportschema %1 nennt kein Feld.").arg(quoted(native(path))));
            return Failure;
        }
        // The file named on the command line goes before the one stored in the profile. Only when
        // both are empty is the call refused, with Usage, since another option would cure it.
        if (output.isEmpty())
            output = profile.fileName;
        if (output.isEmpty()) {
            say(QStringLiteral("Das Exportschema nennt keine Datei; bitte --ausgabe angeben."));
            return Usage;
        }
    }
    const Exporter::Result result = Exporter::run(output, m_list, assignment, separator, toOem);
    if (!result.outcome) {
        say(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                .arg(quoted(native(output)), fileErrorText(result.outcome.cause())));
        return Failure;
    }
    printOut(QStringLiteral("Insgesamt %1 Adressen exportiert.\n").arg(result.count));
    return Success;
}

// ---------------------------------------------------------------- import

int Run::readImport(int &count)
{
    // Brings the addresses into m_book in memory only; importAddresses() saves them. The count is
    // set just on success, so a caller must not use it after a failure code.
    const QString &path = m_request.input;
    if (!QFileInfo(path).isFile()) {
        say(QStringLiteral("Datei ") + path + QStringLiteral(" nicht gefunden!"));
        return Failure;
    }
    // An explicit format is taken at its word, and the file is examined only when none was given.
    const bool vcard = m_request.format.isEmpty() ? VCardImport::isVCardFile(path)
                                                  : m_request.format == QLatin1String("vcard");
    if (!vcard) {
        const QChar separator = separatorOf(m_request.separator).value_or(u';');
        // Read and checked as a whole first: bad input changes nothing.
        ImportText text;
        if (!text.load(path, separator, false)) {
            say(text.errorText());
            return Failure;
        }
        // Must stay ahead of the assignment, which takes the first record as the line of field
        // names.
        if (text.count() == 0) {
            say(QStringLiteral("Die Datei %1 enthält keine Adressen.").arg(quoted(native(path))));
            return Failure;
        }
        // The first line names the fields, as ">>" in the wizard assigns them.
        ImportAssignment assignment;
        // A first line "Name;Ort" becomes the two columns Name and Ort. assignAll() then matches
        // them to address fields, and a file where not one matches is refused instead of being
        // imported as empty addresses.
        assignment.setColumns(
            ImportText::values(ImportText::trimmed(text.records().first(), separator), separator));
        assignment.assignAll();
        if (!assignment.hasAny()) {
            say(QStringLiteral("Die erste Zeile von %1 nennt kein Feld der Adressen "
                               "(Name, Vorname, Strasse, PLZ, Ort, ...).")
                    .arg(quoted(native(path))));
            return Failure;
        }
        // A category column in the file wins over --kategorie. The option applies only when no
        // column was assigned to that field.
        const QString category =
            assignment.assigned(fKategorie).isEmpty() ? m_request.category : QString();
        const ImportRecordBuilder builder(assignment, ImportFormat::Unbestimmt, category);
        count = Importer::run(m_book, text, separator, true, builder);
        return Success;
    }

    VCardReadResult read = VCardReader::readFile(path);
    if (!read.ok()) {
        // As with a damaged text file: nothing of it is taken.
        say(read.errorText);
        return Failure;
    }
    // Has to run before the import, which takes read over by move; read must not be used after
    // that.
    const QList<VCardImport::Unstorable> replaced = VCardImport::makeStorable(read.addresses);
    if (!replaced.isEmpty())
        say(VCardImport::unstorableText(replaced));
    const VCardImport::Outcome outcome = VCardImport::run(m_book, std::move(read), m_request.category,
                                                          m_file.location().dataDirectory);
    for (const QString &message : outcome.messages)
        say(message);
    count = outcome.count;
    return Success;
}

// The data file is Windows-1252: what it cannot hold is said before it is
// saved, not lost without a word.
void noteUnstorableCharacters(const AddressBook &book, int firstRecord)
{
    // Keeps a large import from flooding the terminal: after 20 lines the remaining values are
    // only counted, so 23 affected values give 20 lines and "und 3 weitere Werte".
    constexpr int kMaxLines = 20;
    QStringList lines;
    int more = 0;
    const QStringList &names = fieldNames();
    for (int i = firstRecord; i < book.recordCount(); ++i) {
        const TAdresse &a = book.record(i);
        // The position in fieldNames() doubles as the Field value, so the names must stay in the
        // order of the enumeration.
        for (int f = 0; f < names.size(); ++f) {
            const QString &value = a[Field(f)];
            if (Cp1252::canEncode(value))
                continue;
            if (lines.size() == kMaxLines) {
                ++more;
                continue;
            }
            // Long values are cut to 60 characters, and the control character 2 is shown as a
            // space. Encoding and decoding the text again shows what the data file would give
            // back.
            QString shown = value.left(60);
            shown.replace(QChar(2), u' ');
            lines << QStringLiteral("  %1 %2 wird zu %3")
                         .arg(names[f], quoted(shown), quoted(Cp1252::decode(Cp1252::encode(shown))));
        }
    }
    if (lines.isEmpty())
        return;
    if (more > 0)
        lines << QStringLiteral("  und %1 weitere Werte").arg(more);
    say(QStringLiteral("Die Datendatei speichert Windows-1252; Zeichen ohne Platz darin "
                       "werden zu „?“:\n")
        + lines.join(u'\n'));
}

int Run::addNewCategories()
{
    // Reading, extending and saving happen within one edit() call. New categories are appended
    // behind the stored ones, whose order stays as it was; with nothing new the list is not
    // rewritten.
    return m_settingsFile.edit([this](IniFile &ini) {
        QStringList list = Categories::readWithDefaults(ini);
        const QStringList added = Categories::collectFromAddresses(m_book, list);
        if (!added.isEmpty())
            ini.writeItemList(Categories::section(), Categories::itemPrefix(), list + added);
        if (!ini.save()) {
            say(ini.errorString());
            return int(Failure);
        }
        return int(Success);
    });
}

// Has to be called before load(): the book read afterwards is then the one this process alone may
// write back. The argument completes the German sentence, as in "es wurde nichts importiert".
int Run::claim(const QString &nothingDone)
{
    // Never two writers: a running copy holds the lock for the whole run
    // and would overwrite the file at its next save.
    switch (m_file.claim()) {
    case FileLock::Result::Locked:
        return Success;
    case FileLock::Result::HeldElsewhere:
        say(QStringLiteral("Velunda läuft mit der Datendatei\n%1\nBitte beenden Sie Velunda "
                           "zuerst; es wurde nichts %2.")
                .arg(native(m_file.path()), nothingDone));
        return DataFileInUse;
    case FileLock::Result::Failed:
        say(m_file.claimError());
        return Failure;
    }
    // Reached only if claim() yields a value the switch does not name; that counts as a failure,
    // so that nothing is written without the lock.
    return Failure;
}

int Run::importAddresses()
{
    // The steps build on each other: the lock, the present addresses, the new ones, the save.
    // Until save() a failure leaves the addresses on disk as they were.
    if (const int e = claim(QStringLiteral("importiert")))
        return e;
    if (const int e = load(false))
        return e;
    int count = 0;
    // Marks where the new records start, which relies on the import appending them: with 120
    // addresses loaded, the character check begins at index 120 and passes over the old ones.
    const int firstNew = m_book.recordCount();
    if (const int e = readImport(count))
        return e;
    noteUnstorableCharacters(m_book, firstNew);
    if (const int e = save())
        return e;
    // Comes after save(), so the category list in the settings grows only once the addresses that
    // use the new categories are stored.
    if (const int e = addNewCategories())
        return e;
    printOut(QStringLiteral("Insgesamt %1 Adressensätze importiert.\n").arg(count));
    return Success;
}

// ---------------------------------------------------------------- sync

int Run::syncAddresses()
{
    if (const int e = claim(QStringLiteral("abgeglichen")))
        return e;
    const SyncSettings settings = m_settingsFile.read([](const IniFile &ini) { return SyncSettings::read(ini); });
    // Checked before the password, so nobody is asked for one when there is no server to send it
    // to.
    if (!settings.configured()) {
        say(QStringLiteral("Für den Abgleich ist kein Server eingestellt (Optionen, Seite „Abgleich“)."));
        return Usage;
    }
    QString password;
    QString why;
    // The stored password is tried first. The prompt goes to stderr to keep stdout for the result
    // line, and it needs the explicit flush because it does not end with a newline.
    if (!Passwords::read(settings.server, settings.user, password, why)) {
        // Never kept anywhere: read for this run only.
        if (!why.isEmpty())
            say(why);
        QTextStream(stderr) << QStringLiteral("Kennwort für %1: ").arg(settings.user) << Qt::flush;
        password = QTextStream(stdin).readLine();
    }
    if (const int e = load(false))
        return e;
    DavClient client({QUrl(settings.addressBook), settings.user, password, settings.certificate});
    SyncEngine engine(client);
    // The engine gets saving as a callback and decides itself when to call it. The comparison with
    // Success is needed: save() returns 0 when it worked, which as a bool would tell the engine
    // the opposite.
    const SyncResult result = engine.sync(m_book, QUrl(settings.addressBook),
                                          SyncState::pathFor(m_file.path()),
                                          [this] { return save() == Success; });
    if (!result.ok) {
        say(result.message);
        return Failure;
    }
    if (result.conflicts > 0)
        if (const int e = addNewCategories())
            return e;
    printOut(QStringLiteral("Abgeglichen: %1 zum Server, %2 vom Server, %3 hier und %4 dort gelöscht, "
                            "%5 Konflikte.\n")
                 .arg(result.uploaded).arg(result.received).arg(result.deletedHere)
                 .arg(result.deletedThere).arg(result.conflicts));
    return Success;
}

// ---------------------------------------------------------------- print

int Run::print()
{
    if (const int e = load(true))
        return e;
    if (const int e = applyView())
        return e;
    // A view without addresses ends here, before the output file is touched.
    if (m_list.names().isEmpty()) {
        say(QStringLiteral("Keine Adressen zu drucken."));
        return Failure;
    }
    QString reason;
    std::optional<TPrintJob> job = m_settingsFile.read([&](const IniFile &ini) {
        return printJobFor(ini, m_settings.values(), m_request, &reason);
    });
    if (!job) {
        say(reason);
        return Usage;
    }
    // Made absolute once, so that the probe, the printer, the removal after an error and the final
    // message all mean the same file.
    const QString output = QFileInfo(m_request.output).absoluteFilePath();
    {
        // Before any page is laid out: the printer could only say it failed.
        QFile probe(output);
        // Opening for writing creates the file or empties an existing one. The block closes it
        // again before the printer writes to the same path.
        if (!probe.open(QIODevice::WriteOnly)) {
            say(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                    .arg(quoted(native(output)), probe.errorString()));
            return Failure;
        }
    }

    StreamDialogs dialogs;
    dialogs.setSaveFileName(output);
    QtPrinters printers(dialogs);
    // Printing always goes to the PDF printer, set to DIN A4 upright. These are the starting
    // values; a kind that takes its page from the printer changes them below.
    printers.setCurrent(Printers::pdfPrinterName());
    printers.setOrientation(Printers::Orientation::Portrait);
    printers.setPaper(QStringLiteral("DIN A4"));
    const PrintKinds::Kind *kind = PrintKinds::find(job->kind);
    // find() may return null for a code without a kind, and then DIN A4 upright stays.
    if (kind && kind->pageFrom == PrintKinds::PageFrom::Printer) {
        // What "Briefformat..." would choose for an envelope.
        printers.setPaper(QStringLiteral("DL"));
        printers.setOrientation(Printers::Orientation::Landscape);
    }
    DesktopHelpViewer help(m_programDirectory, dialogs);
    RequestGate gate;
    AppServices services(dialogs, printers, help, m_settingsFile, m_settings, gate,
                         m_programDirectory, m_file);
    // The objects above are handed on by reference or used by the printout, so they are declared
    // first and outlive it.
    PageState state;
    PrintOut printout(services, *job, m_list, state, m_settings.values().userFieldNames);
    // Both tests are needed: an error may be reported through the dialogs while printPages()
    // itself returns true. The output is then removed, so no incomplete PDF is left to be taken
    // for a result.
    if (!printout.printPages(1, printout.pageCount()) || dialogs.hadError()) {
        QFile::remove(output);
        return Failure;
    }
    const int pages = printout.pageCount();
    const QString count = pages == 1 ? QStringLiteral("1 Seite")
                                     : QString::number(pages) + QStringLiteral(" Seiten");
    printOut(QStringLiteral("%1 gedruckt in %2.\n").arg(count, quoted(native(output))));
    return Success;
}

} // namespace

// Decodes with the local 8-bit encoding, so that umlauts in names and paths arrive as typed. The
// program name stays in front; run() drops it with mid(1).
QStringList argumentsOf(int argc, char **argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

// Parsing comes before anything that needs Qt's application or the program's files, so help and
// usage errors work even where those are not available.
int run(int argc, char **argv)
{
    const Parsed parsed = parse(argumentsOf(argc, argv).mid(1));
    if (!parsed.request) {
        say(parsed.error + QStringLiteral("\nHilfe: vld20 --help"));
        return Usage;
    }
    const Request &request = *parsed.request;
    if (request.command == Command::Help) {
        printOut(request.helpFor ? helpText(*request.helpFor) : helpText());
        return Success;
    }

    useOffscreenWithoutDisplay();
    // Qt sees only the program name: the command's arguments are not its options.
    int qtArgc = 1;
    // QApplication keeps references to argc and argv, so qtArgc has to be a variable that lives as
    // long as app. Run is created after app and therefore destroyed before it.
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunda!"));
    installGermanTranslation(app);

    Run run(request);
    switch (request.command) {
    case Command::Export: return run.exportAddresses();
    case Command::Import: return run.importAddresses();
    case Command::Print: return run.print();
    case Command::Sync: return run.syncAddresses();
    // Help was answered above; the case is listed so that the switch names every command.
    case Command::Help: break;
    }
    return Success;
}

} // namespace Cli
