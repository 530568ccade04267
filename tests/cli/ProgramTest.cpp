// vld20 run as a script runs it: as a process, without a display, on a
// program folder of its own.
#include "data/AddressBook.h"
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "platform/FileLock.h"
#include "../printing/PdfText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// What a run of the program left behind. exitCode stays -1 when the process did not start, did not
// end in time or crashed, so it can't be taken for one of the codes 0 to 3 that the tests expect.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

struct Person {
    const char *name;
    const char *first;
    const char *category;
};
// The names are in alphabetical order, which the vCard round trip relies on when it compares
// records by position. Kunden and Privat each apply to three of the five, as Christiansen carries
// both. The umlauts make wrong encodings visible in the output.
const Person kPeople[] = {
    {"Achenbach", "Jürgen", "Kunden"},
    {"Brandt", "Maren", "Privat"},
    {"Christiansen", "Lena", "Kunden + Privat"},
    {"Dörfler", "Karl", "Privat"},
    {"Ebert", "Öztürk", "Kunden"},
};

// Gives each test a program folder of its own with a data file, settings and a runtime folder, and
// removes it afterwards. Tests prepare files with write and ini, start the program with run, and
// compare exit code, outputs and file contents. Nothing is called inside the program; just what a
// script could see is checked.
class CliProgram : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can take the data
    // file and settings as given.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        AddressBook book;
        for (const Person &p : kPeople) {
            TAdresse a;
            a.ID = book.allocateId();
            a.set(fName, QString::fromUtf8(p.name));
            a.set(fVorname, QString::fromUtf8(p.first));
            a.set(fKategorie, QString::fromUtf8(p.category));
            a.set(fStrasse, QStringLiteral("Lindenweg 3"));
            a.set(fPLZ, QStringLiteral("34117"));
            a.set(fOrt, QStringLiteral("Kassel"));
            a.set(fTelefon1, QStringLiteral("0561 1234"));
            a.set(fGeboren, QStringLiteral("14.03.1962"));
            a.set(feMail, QString::fromUtf8(p.name).toLower() + QStringLiteral("@example.de"));
            // Comma, semicolon and line break have a meaning of their own in vCards or separated
            // text, so an export has to escape or quote them for the import to get the same text
            // back.
            a.set(fInfo, QStringLiteral("Erste Zeile; mit Komma, Semikolon") + kInfoLineBreak
                       + QStringLiteral("zweite Zeile"));
            a.set(fFeld1, QStringLiteral("KD-20417"));
            a.set(fStichwort, QStringLiteral("Schulfreund"));
            book.append(a);
        }
        // writeFile reports success as 0.
        ASSERT_EQ(DataFile::writeFile(file("VLD20.HDB"), book), 0);
        IniFile ini(file("vld20.ini"));
        ini.writeItemList(QStringLiteral("Kategorien"), QStringLiteral("Kat"),
                          {QStringLiteral("Kunden"), QStringLiteral("Privat")});
        ini.writeString(QStringLiteral("Filter"), QStringLiteral("NrOf"), QStringLiteral("1"));
        // The stored selection Nur Brandt matches one of the five addresses. Tests name it in
        // lower case to show that case does not matter.
        ini.writeString(QStringLiteral("Filter"), QStringLiteral("Fil1"),
                        QStringLiteral("Nur Brandt|Name|=|Brandt|"));
        ASSERT_TRUE(ini.save());
        QDir(dir.path()).mkdir(QStringLiteral("run"));
        // A runtime folder has to belong to its owner alone. Qt complains on the error output
        // about wider permissions, which would break the tests that compare that output word for
        // word.
        QFile::setPermissions(file("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QProcessEnvironment environment() const
    {
        // The rest of the environment is passed on; the variables set below replace inherited
        // ones, so the user's own settings folder and session are not touched.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display: the program has to find its way without one.
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(v));
        env.insert(QStringLiteral("VELUNDA_PROGRAM_DIR"), dir.path());
        env.insert(QStringLiteral("VELUNDA_WINDIR"), file("windows"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file("run"));
        // run decodes both outputs as UTF-8. As the locale is not a German one, the German
        // messages must come from the program whatever the system's language is.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

    // Changes one key and saves at once, because the program reads the file in another process.
    // Arguments are taken as Latin-1, so an umlaut in a UTF-8 literal would be stored wrongly.
    void ini(const char *section, const char *key, const char *value) const
    {
        IniFile ini(file("vld20.ini"));
        ini.writeString(QLatin1String(section), QLatin1String(key), QLatin1String(value));
        ASSERT_TRUE(ini.save());
    }

    // Runs the program to its end and collects what it wrote. The arguments go to the process as a
    // list, without a shell, so blanks and quotes in them need no escaping.
    Outcome run(const QStringList &args) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral(VELUNDA_PROGRAM), args);
        Outcome o;
        // A crashed process has finished too, so the exit status is checked as well. On a return
        // from here, the destructor of QProcess kills a process that still runs.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return o;
        o.exitCode = p.exitCode();
        o.out = QString::fromUtf8(p.readAllStandardOutput());
        o.err = QString::fromUtf8(p.readAllStandardError());
        return o;
    }

    // A file that can't be read gives the same empty result as an empty file. Two missing files
    // would therefore compare equal, so a test that relies on the content should make sure that it
    // is there.
    QByteArray bytes(const char *name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void write(const char *name, const QByteArray &content) const
    {
        // Opening for writing empties an existing file, and leaving the function closes it, so the
        // content is on disk before the program is started.
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(CliProgram, PrintsTheLabelsOfACategoryIntoAPdf)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed; ./dev installs them";
    // Taken before the run, to be compared byte for byte at the end.
    const QByteArray settings = bytes("vld20.ini");
    const QString pdf = file("kunden.pdf");
    // The category is given in lower case although it is stored as Kunden. Row and column choose
    // the label on the sheet where printing starts.
    const Outcome o = run({QStringLiteral("drucken"), QStringLiteral("--art"), QStringLiteral("etiketten"),
                           QStringLiteral("--kategorie"), QStringLiteral("kunden"),
                           QStringLiteral("--etikettenformat"), QStringLiteral("Standard2"),
                           QStringLiteral("--zeile"), QStringLiteral("2"), QStringLiteral("--spalte"),
                           QStringLiteral("3"), QStringLiteral("--ausgabe"), pdf});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_EQ(o.err, QString());
    EXPECT_EQ(o.out, QStringLiteral("1 Seite gedruckt in „%1“.\n").arg(pdf));
    EXPECT_EQ(PdfText::pages(pdf), 1);
    const QString info = PdfText::run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       595 x 842 pts (A4)"))) << info.toStdString();
    const QString text = PdfText::pageTexts(pdf).join(u'\n');
    // A combined category counts: Achenbach, Christiansen and Ebert have to be on the sheet,
    // Brandt and Dörfler must not be.
    for (const Person &p : kPeople) {
        const bool kunde = QString::fromUtf8(p.category).contains(QLatin1String("Kunden"));
        EXPECT_EQ(text.contains(QString::fromUtf8(p.name)), kunde) << p.name;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Öztürk Ebert"))) << text.toStdString();
    // Printed from a script: the sheet's next start stays as it was stored.
    EXPECT_EQ(bytes("vld20.ini"), settings);
}

TEST_F(CliProgram, PrintsEveryKindOfAStoredSelection)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed; ./dev installs them";
    // The names serve twice: as the value for --art and, with .pdf added, as the name of the
    // output file.
    const char *kinds[] = {"umschlaege", "karteikarte-a4", "karteikarte-a5", "telefonliste-a4",
                           "telefonliste-a5", "anschriftenliste-a4", "anschriftenliste-a5",
                           "geburtstagsliste", "taschenkalender-kurz", "taschenkalender-lang",
                           "zeitplaner-1", "zeitplaner-2", "benutzerliste"};
    {
        // The list has to be saved before the first run. Its three values go together by position:
        // Name is headed Nachname with 50, Ort is headed Wohnort with 40.
        IniFile ini(file("vld20.ini"));
        ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("Bezeichnung"), QStringLiteral("Kurz"));
        ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("Fields"), QStringLiteral("Name@Ort@"));
        ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("FieldNames"),
                        QStringLiteral("Nachname@Wohnort@"));
        ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("FieldWidth"), QStringLiteral("50@40@"));
        ASSERT_TRUE(ini.save());
    }
    for (const char *kind : kinds) {
        SCOPED_TRACE(kind);
        const QString pdf = file(kind) + QStringLiteral(".pdf");
        const Outcome o = run({QStringLiteral("drucken"), QStringLiteral("--art"), QLatin1String(kind),
                               QStringLiteral("--auswahl"), QStringLiteral("nur brandt"),
                               QStringLiteral("--ausgabe"), pdf});
        // Ends the whole test at the first kind that fails, since the checks below need the PDF;
        // the trace tells which kind it was.
        ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
        EXPECT_GE(PdfText::pages(pdf), 1);
        const QString text = PdfText::pageTexts(pdf).join(u'\n');
        EXPECT_TRUE(text.contains(QStringLiteral("Brandt"))) << text.toStdString();
        // Finding Brandt alone would also pass if the selection were ignored and every address
        // printed.
        EXPECT_FALSE(text.contains(QStringLiteral("Achenbach")));
    }
    // Reads the envelopes left by the first round of the loop.
    const QString info = PdfText::run(QStringLiteral("pdfinfo"), {file("umschlaege.pdf")});
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       624 x 312 pts"))) << info.toStdString();
}

TEST_F(CliProgram, WrongCallsGiveTheirMessageAndExitCode)
{
    struct Case {
        QStringList args;
        int exitCode;
        QString err;
        const char *untouched;   // no such file afterwards
    };
    // The folder is never created. The cases that use it name the folder itself as untouched, so
    // the program must not create it on the way either.
    const QString nowhere = file("fehlt/x.pdf");
    // Code 2 stands for a call that asks for something unknown, such as a format, category or
    // selection; code 1 for a file that can't be written or isn't there. Printing and exporting
    // word the missing folder differently, so each text is spelled out. The folder leer does not
    // exist, so the last case has no data file to read.
    const Case cases[] = {
        {{QStringLiteral("drucken"), QStringLiteral("--art"), QStringLiteral("etiketten"),
          QStringLiteral("--etikettenformat"), QStringLiteral("Zweckform 3475"),
          QStringLiteral("--ausgabe"), file("a.pdf")},
         2,
         QStringLiteral("Das Etikettenformat „Zweckform 3475“ gibt es nicht. Vorhanden: Standard1, "
                        "Standard2\n"),
         "a.pdf"},
        {{QStringLiteral("exportieren"), QStringLiteral("--format"), QStringLiteral("ldif"),
          QStringLiteral("--ausgabe"), file("a.ldif")},
         2,
         QStringLiteral("Unbekanntes Format „ldif“: möglich sind vcard, vcard3 und text.\n"
                        "Hilfe: vld20 --help\n"),
         "a.ldif"},
        {{QStringLiteral("drucken"), QStringLiteral("--art"), QStringLiteral("etiketten"),
          QStringLiteral("--ausgabe"), nowhere},
         1,
         QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: Die Datei oder das "
                        "Verzeichnis konnte nicht gefunden werden\n")
             .arg(nowhere),
         "fehlt"},
        {{QStringLiteral("exportieren"), QStringLiteral("--format"), QStringLiteral("text"),
          QStringLiteral("--ausgabe"), file("fehlt/x.txt")},
         1,
         QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: Datei nicht gefunden\n")
             .arg(file("fehlt/x.txt")),
         "fehlt"},
        {{QStringLiteral("drucken"), QStringLiteral("--art"), QStringLiteral("etiketten"),
          QStringLiteral("--kategorie"), QStringLiteral("Lieferanten"), QStringLiteral("--ausgabe"),
          file("a.pdf")},
         2,
         QStringLiteral("Die Kategorie „Lieferanten“ gibt es nicht. Vorhanden: Kunden, Privat\n"),
         "a.pdf"},
        {{QStringLiteral("exportieren"), QStringLiteral("--format"), QStringLiteral("vcard"),
          QStringLiteral("--auswahl"), QStringLiteral("Keine"), QStringLiteral("--ausgabe"),
          file("a.vcf")},
         2,
         QStringLiteral("Eine gespeicherte Auswahl „Keine“ gibt es nicht.\n"),
         "a.vcf"},
        {{QStringLiteral("exportieren"), QStringLiteral("--format"), QStringLiteral("vcard"),
          QStringLiteral("--datenverzeichnis"), file("leer"), QStringLiteral("--ausgabe"),
          file("a.vcf")},
         1,
         QStringLiteral("Die Datendatei „%1“ gibt es nicht.\n").arg(file("leer/VLD20.HDB")),
         "a.vcf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Outcome o = run(c.args);
        // The message has to be on the error output alone: a script that redirects the normal
        // output must not find it among its data.
        EXPECT_EQ(o.exitCode, c.exitCode);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.out, QString());
        EXPECT_FALSE(QFileInfo::exists(file(c.untouched)));
    }
}

TEST_F(CliProgram, ALockedDataFileIsReadButNeverWritten)
{
    const QByteArray data = bytes("VLD20.HDB");
    write("karte.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Neumann;Nora;;;\r\nFN:Nora Neumann\r\nEND:VCARD\r\n");

    // The test process holds the lock itself and so plays the part of a running window. The lock
    // is a file beside the data file, not the data file itself.
    FileLock running(file("VLD20.LCK"));
    ASSERT_EQ(running.tryLock(), FileLock::Result::Locked);
    const Outcome refused = run({QStringLiteral("importieren"), file("karte.vcf")});
    // Code 3 is kept for a data file in use, so a script can tell it from a wrong call (2) or a
    // file problem (1) and try again later.
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_EQ(refused.err, QStringLiteral("Velunda läuft mit der Datendatei\n%1\nBitte beenden Sie "
                                          "Velunda zuerst; es wurde nichts importiert.\n")
                               .arg(file("VLD20.HDB")));
    EXPECT_EQ(bytes("VLD20.HDB"), data);

    // Reading needs no lock and leaves the running copy's alone.
    const Outcome read = run({QStringLiteral("exportieren"), QStringLiteral("--format"),
                              QStringLiteral("vcard3"), QStringLiteral("--ausgabe"), file("alle.vcf")});
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, QStringLiteral("Insgesamt 5 Adressen exportiert.\n"));
    EXPECT_EQ(bytes("alle.vcf").count("BEGIN:VCARD"), 5);
    EXPECT_TRUE(bytes("alle.vcf").contains("VERSION:3.0"));
    // The export must not take over or remove a lock that belongs to another process.
    EXPECT_TRUE(running.isLocked());

    // The import is repeated with the same card, so the lock is the one thing that differs between
    // being refused and going through.
    running.unlock();
    const Outcome done = run({QStringLiteral("importieren"), file("karte.vcf")});
    EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
    EXPECT_EQ(done.out, QStringLiteral("Insgesamt 1 Adressensätze importiert.\n"));
    // The command gave its lock back when it ended.
    EXPECT_EQ(running.tryLock(), FileLock::Result::Locked);
}

TEST_F(CliProgram, ImportsCardsAndTextIntoANewDataFileWithTheirCategories)
{
    // The folder exists but holds no data file. An export from such a folder fails, whereas the
    // import has to create the file.
    QDir(dir.path()).mkdir(QStringLiteral("neu"));
    // Two cards of different versions, and just the first has a category of its own. ä is written
    // as its UTF-8 bytes C3 A4, and Ő as C5 90.
    write("telefon.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kr\xC3\xA4mer;Ute \xC5\x90.;;;\r\nFN:Ute Kr\xC3\xA4mer\r\n"
                "CATEGORIES:Verein\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Lang;Otto;;;\r\nFN:Otto Lang\r\n"
                "TEL;TYPE=home:0561 999\r\nEND:VCARD\r\n");
    // The first line names the fields. The quotes keep the comma in "Schulz, jun." from being
    // taken as a separator.
    write("liste.txt", "Name,Vorname,Ort\r\nMeier,Anna,Kassel\r\n\"Schulz, jun.\",Paul,Fulda\r\n");

    const QString target = file("neu");
    Outcome o = run({QStringLiteral("importieren"), QStringLiteral("--kategorie"), QStringLiteral("Neu"),
                     QStringLiteral("--datenverzeichnis"), target, file("telefon.vcf")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_EQ(o.out, QStringLiteral("Insgesamt 2 Adressensätze importiert.\n"));
    // What Windows-1252 cannot hold is named before it is stored.
    // The same list as the import wizard shows.
    EXPECT_EQ(o.err, QStringLiteral("Diese Zeichen der vCards kann Velunda nicht speichern; sie "
                                    "werden beim Import ersetzt:\n\nŐ (U+0150) wird zu \"?\" (in 1 "
                                    "Adresse)\n"));
    // Goes into the data file that the first import created, so its two records have to be kept: 2
    // + 2 makes the 4 checked below.
    o = run({QStringLiteral("importieren"), QStringLiteral("--trennzeichen"), QStringLiteral(","),
             QStringLiteral("--kategorie"), QStringLiteral("Kunden"), QStringLiteral("--datenverzeichnis"),
             target, file("liste.txt")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_EQ(o.out, QStringLiteral("Insgesamt 2 Adressensätze importiert.\n"));

    AddressBook book;
    // Both folders are handed over with a slash at the end, which dir.path() does not have by
    // itself.
    ASSERT_TRUE(DataFile({target + u'/', dir.path() + u'/'}).load(book));
    ASSERT_EQ(book.recordCount(), 4);
    const auto &r = book.records();
    EXPECT_EQ(r[0][fName], QStringLiteral("Krämer"));
    // The card's own category wins over --kategorie, which fills in just where there is none:
    // Lang, below, becomes Neu.
    EXPECT_EQ(r[0][fKategorie], QStringLiteral("Verein"));
    // The ? stands where the card had Ő, as the warning announced.
    EXPECT_EQ(r[0][fVorname], QStringLiteral("Ute ?."));
    EXPECT_EQ(r[1][fName], QStringLiteral("Lang"));
    EXPECT_EQ(r[1][fKategorie], QStringLiteral("Neu"));
    EXPECT_EQ(r[2][fName], QStringLiteral("Meier"));
    EXPECT_EQ(r[3][fName], QStringLiteral("Schulz, jun."));
    EXPECT_EQ(r[3][fOrt], QStringLiteral("Fulda"));
    EXPECT_EQ(r[3][fKategorie], QStringLiteral("Kunden"));
    // A set drops duplicates, so 4 ids for 4 records show that the second import went on numbering
    // and did not start over.
    QSet<qint32> ids;
    for (const TAdresse &a : r) {
        EXPECT_GT(a.ID, 0);
        ids.insert(a.ID);
        EXPECT_FALSE(a[fCreateTime].isEmpty());
    }
    EXPECT_EQ(ids.size(), 4);
    // The categories the list lacked were added after the stored ones.
    const IniFile ini(file("vld20.ini"));
    // New names go to the end instead of being sorted in, and Kunden, used by the second import,
    // is not added twice. The list is in the settings of the program folder although the addresses
    // are in neu.
    EXPECT_EQ(ini.readItemList(QStringLiteral("Kategorien"), QStringLiteral("Kat")),
              (QStringList{QStringLiteral("Kunden"), QStringLiteral("Privat"), QStringLiteral("Verein"),
                           QStringLiteral("Neu")}));

    // A damaged file takes nothing in.
    write("kaputt.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Gut\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:"
                            + QByteArray(5 * 1024 * 1024, 'x'));
    // The broken file starts with a complete card, followed by one whose 5 MiB value never ends.
    // The unchanged bytes show that the import takes all or nothing and does not keep the good
    // card.
    const QByteArray before = bytes("neu/VLD20.HDB");
    // Without this, an unreadable file would make the comparison at the end pass with two empty
    // results.
    ASSERT_FALSE(before.isEmpty());
    o = run({QStringLiteral("importieren"), QStringLiteral("--datenverzeichnis"), target, file("kaputt.vcf")});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_FALSE(o.err.isEmpty());
    EXPECT_EQ(o.out, QString());
    EXPECT_EQ(bytes("neu/VLD20.HDB"), before);
}

TEST_F(CliProgram, ExportsACategoryThroughAnExportProfile)
{
    // The profile names the output file, the separator and the columns, each with its heading:
    // Name=Nachname puts the field Name under Nachname.
    write("Kurz.EPF", "[VLD-VER 3.0]\r\n" + file("aus Schema.txt").toUtf8()
                          + "\r\n,\r\nToAnsi\r\nName=Nachname\r\nOrt=Stadt\r\n");
    // A bare name is found beside the program, the output named by the profile.
    const Outcome o = run({QStringLiteral("exportieren"), QStringLiteral("--format"), QStringLiteral("text"),
                           QStringLiteral("--kategorie"), QStringLiteral("Privat"),
                           QStringLiteral("--profil"), QStringLiteral("Kurz.EPF")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_EQ(o.out, QStringLiteral("Insgesamt 3 Adressen exportiert.\n"));
    // ToAnsi shows in the ö of Dörfler, which is the single byte F6 and not a UTF-8 pair.
    // Christiansen is in the list because Privat is one part of the combined category.
    EXPECT_EQ(bytes("aus Schema.txt"), QByteArray("Nachname,Stadt\r\nBrandt,Kassel\r\n"
                                                  "Christiansen,Kassel\r\nD\xF6rfler,Kassel\r\n"));
}

TEST_F(CliProgram, HelpInGerman)
{
    const Outcome o = run({QStringLiteral("--help")});
    // Help that was asked for is a result: code 0 and normal output. The hint to it after a wrong
    // call goes to the error output with code 2.
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_TRUE(o.out.startsWith(QStringLiteral("Velunda ohne Fenster: Adressen exportieren, "
                                                "importieren und drucken.\n")));
    EXPECT_TRUE(o.out.contains(QStringLiteral("Rückgabewerte")));
    EXPECT_EQ(o.err, QString());
    const Outcome wrong = run({QStringLiteral("drucken"), QStringLiteral("--ausgabe")});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.err, QStringLiteral("Die Option „--ausgabe“ braucht einen Wert.\nHilfe: vld20 --help\n"));
}

TEST_F(CliProgram, WhatOneRunExportsAsVCardTheNextImportsFieldForField)
{
    QDir(dir.path()).mkdir(QStringLiteral("zurueck"));
    for (const char *format : {"vcard", "vcard3"}) {
        SCOPED_TRACE(format);
        const QString cards = file(format) + QStringLiteral(".vcf");
        Outcome o = run({QStringLiteral("exportieren"), QStringLiteral("--format"), QLatin1String(format),
                         QStringLiteral("--ausgabe"), cards});
        ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
        // A folder for each format, so that the second import does not add to the records of the
        // first.
        const QString target = file("zurueck") + u'/' + QLatin1String(format);
        QDir().mkpath(target);
        o = run({QStringLiteral("importieren"), QStringLiteral("--datenverzeichnis"), target, cards});
        ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();

        AddressBook original, back;
        ASSERT_TRUE(DataFile({dir.path() + u'/', dir.path() + u'/'}).load(original));
        ASSERT_TRUE(DataFile({target + u'/', dir.path() + u'/'}).load(back));
        // Must hold before the loop, which reads both books by the same index.
        ASSERT_EQ(back.recordCount(), original.recordCount());
        // Exported in the name list's order, which is the order of the names here.
        for (int i = 0; i < original.recordCount(); ++i) {
            // A Field value serves as the position in fieldNames(), so the loop also covers fields
            // added later.
            for (int f = 0; f < int(fieldNames().size()); ++f) {
                // These two are not expected to come back: an import stamps the time of creation
                // itself.
                if (Field(f) == fCreateTime || Field(f) == fLastTime)
                    continue;
                EXPECT_EQ(back.record(i)[Field(f)], original.record(i)[Field(f)])
                    << fieldNames()[f].toStdString() << " of " << original.record(i)[fName].toStdString();
            }
        }
    }
}

// A window runs on the data file; the command line names the same file by
// another path: a folder whose data file is a symbolic link to it, a link
// to its folder, or a spelling with "..".
TEST_F(CliProgram, ARunningWindowKeepsEveryWriterOffWhateverPathLeadsToItsFile)
{
    // sub is needed for the spelling with "..": a path can't lead through a folder that does not
    // exist.
    QDir(dir.path()).mkpath(QStringLiteral("daten/sub"));
    ASSERT_TRUE(QFile::rename(file("VLD20.HDB"), file("daten/VLD20.HDB")));
    ASSERT_TRUE(QFile::link(file("daten"), file("verweis")));
    QDir(dir.path()).mkdir(QStringLiteral("zeiger"));
    ASSERT_TRUE(QFile::link(file("daten/VLD20.HDB"), file("zeiger/VLD20.HDB")));
    write("karte.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Neumann;Nora;;;\r\nFN:Nora Neumann\r\nEND:VCARD\r\n");
    // Sets the data folder for processes started from now on; the window that already runs keeps
    // the file it has opened.
    const auto dataDirectory = [this](const QString &path) {
        IniFile ini(file("vld20.ini"));
        ini.writeString(QStringLiteral("Options"), QStringLiteral("Datenverzeichnis"), path);
        ASSERT_TRUE(ini.save());
    };
    dataDirectory(file("daten/"));
    ini("Optionen", "ShowTips", "0");

    QProcess window;
    QProcessEnvironment env = environment();
    // environment() took the platform setting out, and a window without a display needs one that
    // draws to memory.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    window.setProcessEnvironment(env);
    window.start(QStringLiteral(VELUNDA_PROGRAM), {});
    // It listens once it holds the data file.
    const QString socket = file("run/velunda/vld20.socket");
    // Waits at most 300 times 50 ms, 15 seconds, and goes on as soon as the socket appears. It
    // lies in the runtime folder that environment() sets.
    for (int i = 0; i < 300 && !QFileInfo::exists(socket); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(socket)) << "the window did not start";
    // Taken after the start, so that anything the window writes while starting does not count as a
    // change by the calls below.
    const QByteArray data = bytes("daten/VLD20.HDB");

    // Each path leads to the same file, so a lock that went by the spelling or by the folder of
    // the link would let these calls through.
    for (const QString &spelling : {file("zeiger/"), file("verweis/"), file("daten/sub/../")}) {
        SCOPED_TRACE(spelling.toStdString());
        dataDirectory(spelling);
        const Outcome imported = run({QStringLiteral("importieren"), file("karte.vcf")});
        EXPECT_EQ(imported.exitCode, 3) << imported.err.toStdString();
        // Just the end of the message is compared; the path it names differs from round to round.
        EXPECT_TRUE(imported.err.endsWith(QStringLiteral("es wurde nichts importiert.\n")))
            << imported.err.toStdString();
        // Synchronizing writes to the data file as well and has to be refused in the same way.
        const Outcome synced = run({QStringLiteral("--abgleichen")});
        EXPECT_EQ(synced.exitCode, 3) << synced.err.toStdString();
        EXPECT_TRUE(synced.err.endsWith(QStringLiteral("es wurde nichts abgeglichen.\n")))
            << synced.err.toStdString();
        EXPECT_EQ(bytes("daten/VLD20.HDB"), data);
    }

    // A second window in the same session brings the first to the front and ends.
    QProcess second;
    // The same environment means the same runtime folder, which is how the second process can find
    // the first.
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VELUNDA_PROGRAM), {});
    EXPECT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    // Code 0 would also fit if the second had replaced the first, so the first must still be
    // running.
    EXPECT_NE(window.state(), QProcess::NotRunning);
    EXPECT_EQ(bytes("daten/VLD20.HDB"), data);

    // kill gives the window no chance to tidy up, so whatever it leaves behind must not keep
    // others off. Waiting for its end matters: until then it may still hold the data file.
    window.kill();
    window.waitForFinished(10000);
    // With the window gone the same call goes through.
    const Outcome done = run({QStringLiteral("importieren"), file("karte.vcf")});
    EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
    EXPECT_NE(bytes("daten/VLD20.HDB"), data);
}

// A shell's file size limit (ulimit -f) cuts the export short: the program
// says why, the export of before stays whole and nothing is left beside it.
TEST_F(CliProgram, AnExportCutShortByTheFileSizeLimitKeepsTheOldFile)
{
    // Text and vCards are both tried, since each has to keep the old file.
    for (const char *format : {"text", "vcard"}) {
        SCOPED_TRACE(format);
        write("alt.exp", "altes Export\r\n");
        QProcess p;
        p.setProcessEnvironment(environment());
        // run can't be used, as the limit has to be set by a shell first. The argument after the
        // script becomes $0, here the program, and the rest becomes $@; exec puts the program in
        // the shell's place, so exit code and signal are its own. One block is less than the five
        // addresses need.
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("ulimit -f 1; exec \"$0\" \"$@\""),
                 QStringLiteral(VELUNDA_PROGRAM), QStringLiteral("exportieren"),
                 QStringLiteral("--format"), QString::fromLatin1(format),
                 QStringLiteral("--ausgabe"), file("alt.exp")});
        ASSERT_TRUE(p.waitForFinished(60000));
        // By default the system ends a process that exceeds the limit with this signal. The
        // program has to survive it, so that the write fails with an error it can report.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "not killed by SIGXFSZ";
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Datei zu groß")));
        // The old text can survive just if the new one is written somewhere else until it is
        // complete.
        EXPECT_EQ(bytes("alt.exp"), QByteArray("altes Export\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
    }
}
