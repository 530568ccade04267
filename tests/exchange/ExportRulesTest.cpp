/*
 * Checks the text export below the user interface: which fields leave under which column names,
 * how a record becomes a delimited line, how profiles are read and written, and what a failed
 * write leaves behind. The first tests work in memory; they change an ExportAssignment and compare
 * the heading or line built from it, or the pairs from exportedFields. The ExporterTest fixture
 * adds a book, a view in a fixed order and a temporary directory, runs the exporter and reads the
 * bytes back. Its failure tests also run the vCard export and compare messages with fileErrorText
 * for the expected errno.
 */
#include "exchange/ExportAssignment.h"
#include "exchange/ExportProfile.h"
#include "exchange/ExportWriter.h"
#include "exchange/VCard.h"
#include "exchange/VCardExport.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "support/TestSupport.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

// Gives the exported rows as "field=column" in row order, so one comparison covers selection,
// renaming and order together.
QStringList exportedFields(const ExportAssignment &a)
{
    QStringList out;
    for (const auto &r : a.rows())
        if (r.exported())
            out << r.field + u'=' + r.column;
    return out;
}

TEST(ExportAssignment, Presets)
{
    ExportAssignment a;
    // A fresh assignment exports all rows under their own names, so its heading equals the start
    // of kFieldTable. section() counts from 0 and includes both ends: 0 to 33 gives 34 names.
    EXPECT_EQ(ExportLineBuilder(a, u';').heading(),
              QString::fromLatin1(kFieldTable).section(u';', 0, 33));

    a.apply(ExportAssignment::presetOf(QStringLiteral("Serienbriefexport (=Briefkopffelder)")));
    EXPECT_EQ(ExportLineBuilder(a, u';').heading(),
              "Name;Name2;Vorname;Titel;Zusatz;Strasse;Land;PLZ;Ort;Staat;AnredeKopf;Anrede");
    // This preset switches the rows off but does not remove them: hasAny() is false while count()
    // is still 34.
    a.apply(ExportAssignment::presetOf(QStringLiteral("Individuell (=Felder ...)")));
    EXPECT_FALSE(a.hasAny());
    EXPECT_EQ(a.count(), 34);
}

TEST(ExportAssignment, ToggleRenameAndMove)
{
    ExportAssignment a;
    a.apply(ExportAssignment::Preset::Individual);
    // The row number is taken before any move, since moveRow renumbers the rows.
    const int ort = a.rowsOf(QStringLiteral("Ort"))[0];
    a.toggle(ort);
    a.toggle(0);
    a.setColumn(0, QStringLiteral("Nachname"));
    a.moveRow(ort, 0);
    EXPECT_EQ(exportedFields(a), QStringList({"Ort=Ort", "Name=Nachname"}));
    // After the move Ort is row 0 and Name has slid to row 1, so this switches off Ort and the
    // next line clears Name.
    a.toggle(0);
    a.setColumn(1, QString()); // clearing the name removes the field
    EXPECT_FALSE(a.hasAny());
}

TEST(ExportLine, ValuesQuotedOnlyWhenTheyWouldShiftColumns)
{
    // A value is quoted when it holds the separator in use, a quote or a line break. "Müller;
    // Hans" is therefore quoted for ";" but left bare for ",". Inner quotes are doubled: Zur
    // "Post" is written as "Zur ""Post""".
    struct Case {
        const char *value;
        QChar separator;
        const char *written;
    } cases[] = {
        {"Müller", u';', "Müller"},
        {"Müller; Hans", u';', "\"Müller; Hans\""},
        {"Müller; Hans", u',', "Müller; Hans"},
        {"Zur \"Post\"", u';', "\"Zur \"\"Post\"\"\""},
        {"a\r\nb", u'\t', "\"a\r\nb\""},
        {"a,b", u',', "\"a,b\""},
        {"", u';', ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExportLineBuilder::quoted(QString::fromUtf8(c.value), c.separator),
                  QString::fromUtf8(c.written))
            << c.value;
}

TEST(ExportLine, InfoIsFlattenedAndOtherFieldsKept)
{
    ExportAssignment a;
    a.apply(ExportAssignment::Preset::Individual);
    // Info is switched on before Ort yet comes out last, because the line follows the row order
    // and not the order of the toggles.
    for (const char *f : {"Name", "Info", "Ort"})
        a.toggle(a.rowsOf(QLatin1String(f))[0]);
    TAdresse r;
    r.set(fName, QStringLiteral("A;B"));
    // In Info both the \x02 that stands for a line break and the separator become a blank, so
    // "Zeile; 2" ends up with two blanks. The quotes remain, so the value is still quoted. Name
    // keeps its ";" and is quoted instead.
    r.set(fInfo, QStringLiteral("Zeile 1\x02Zeile; 2 \"x\""));
    r.set(fOrt, QStringLiteral("Bonn"));
    EXPECT_EQ(ExportLineBuilder(a, u';').line(r),
              "\"A;B\";Bonn;\"Zeile 1 Zeile  2 \"\"x\"\"\"");
}

TEST(ExportProfile, ReadsBothFormsAndWritesTheCurrentOne)
{
    // After the version mark come the file name, the separator (here a tab), the code page word
    // and then one "field=column" line per field. An empty column as in "Ort=" means not exported,
    // a second "=" ends the column name, and an unknown field is passed over.
    const ExportProfile current = ExportProfile::parse(
        QStringLiteral("[VLD-VER 3.0]\r\n/tmp/out.txt\r\n\t\r\nToAscii\r\nName=Nachname\r\n"
                       "Ort=\r\nPLZ=Postleitzahl=alt\r\nName=Familienname\r\nUnbekannt=x\r\n"));
    EXPECT_EQ(current.fileName, "/tmp/out.txt");
    EXPECT_EQ(current.separator(), QChar(u'\t'));
    EXPECT_EQ(current.toAscii, true);

    ExportAssignment a; // all exported before
    current.applyTo(a);
    // The later line for Name wins; rows the profile leaves out are not exported.
    EXPECT_EQ(exportedFields(a), QStringList({"Name=Familienname", "PLZ=Postleitzahl"}));

    // Without the version mark the first line is already the file name and the fields follow the
    // second line directly. The "|" yields no separator and the code page stays unset, which a
    // caller can tell from a real value. Bare line feeds are accepted too.
    const ExportProfile older = ExportProfile::parse(QStringLiteral("C:\\x.txt\n|\nOrt=Stadt\n"));
    EXPECT_EQ(older.fileName, "C:\\x.txt");
    EXPECT_FALSE(older.separator().has_value());
    EXPECT_FALSE(older.toAscii.has_value());
    // Applying replaces the selection: Name and PLZ from the profile before are gone, not merged
    // with Ort.
    older.applyTo(a);
    EXPECT_EQ(exportedFields(a), QStringList({"Ort=Stadt"}));

    // Rows that are not exported are written as well, with nothing after the "=", hence "Name=".
    // That makes 4 head lines and 34 rows, the 38 line ends counted below. The Ä of the file name
    // becomes the single byte C4.
    const QByteArray bytes = ExportProfile::of(QStringLiteral("Ä.txt"), u';', false, a).toBytes();
    EXPECT_TRUE(bytes.startsWith("[VLD-VER 3.0]\r\n\xC4.txt\r\n;\r\nToAnsi\r\nName=\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nOrt=Stadt\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 38);
}

TEST(ExportProfile, FileNameGetsTheProfileExtension)
{
    // The dot is looked for after the last slash: the one in "/p.d" belongs to the directory, so
    // ".EPF" is appended there. A trailing dot is reused, not doubled.
    const std::pair<const char *, const char *> cases[] = {
        {"/p/a.txt", "/p/a.EPF"},
        {"/p.d/a", "/p.d/a.EPF"},
        {"/p/a.", "/p/a.EPF"},
        {"/p/a.epf", "/p/a.epf"}, // chosen in another letter case: that file is replaced
        {"/p/a.Epf", "/p/a.Epf"},
    };
    for (const auto &[chosen, written] : cases)
        EXPECT_EQ(ExportProfile::withExtension(QLatin1String(chosen)), QLatin1String(written));
}

// Three records listed in an order that is neither alphabetical nor that of the book, one of them
// deleted, with Name as the single exported field. A wrong order or a missed deletion thus shows
// in the bytes written.
class ExporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *names[] = {"Zander", "Ärger", "Weg"};
        for (const char *n : names) {
            TAdresse r;
            r.ID = book.allocateId();
            r.set(fName, QString::fromUtf8(n));
            r.Deleted = r.ID == 3 ? 1 : 0; // deleted yet still listed
            book.append(r);
        }
        // Sorting is switched off first, so that the order given next is kept. The numbers are
        // record indexes, not IDs: the view shows Zander, Weg, Ärger.
        view.setSorted(false);
        view.listRecords({0, 2, 1});
        a.apply(ExportAssignment::Preset::Individual);
        a.toggle(0);
    }

    // Declared ahead of view, which is built from it.
    AddressBook book;

    AddressView view{book};
    ExportAssignment a;
    TempProgramDir dir;
};

TEST_F(ExporterTest, WritesTheListInOrderSkippingDeleted)
{
    const QString path = dir.file(QStringLiteral("out.txt"));
    const Exporter::Result r = Exporter::run(path, view, a, u';', false);
    EXPECT_TRUE(r.outcome);
    // Three rows are listed, but the deleted one is not counted, and neither is the heading.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(dir.read(QStringLiteral("out.txt")), QByteArray("Name\r\nZander\r\n\xC4rger\r\n"));

    Exporter::run(path, view, a, u';', true); // DOS code page, heading unconverted
    EXPECT_EQ(dir.read(QStringLiteral("out.txt")), QByteArray("Name\r\nZander\r\n\x8Erger\r\n"));
}

TEST_F(ExporterTest, FailureIsReported)
{
    EXPECT_FALSE(Exporter::run(dir.file(QStringLiteral("no/dir/x.txt")), view, a, u';', false).outcome);
    // A device is no export file: refused, and left a device.
    const Exporter::Result device = Exporter::run(QStringLiteral("/dev/full"), view, a, u';', false);
    EXPECT_FALSE(device.outcome);
    // EINVAL and not ENOSPC, the error a write to this device gives: the path is refused for what
    // it is.
    EXPECT_EQ(device.outcome.message(), fileErrorText(EINVAL, QStringLiteral("/dev/full")));
    // Putting a finished temporary file in the place of the device would have made it a regular
    // file.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
}

// An export cut short (the file size limit, as on a small file system)
// leaves the export of before whole, and names the cause and the file.
TEST_F(ExporterTest, AWriteCutShortKeepsTheOldFileAndNamesTheCause)
{
    // The names alone exceed the limit set below: 3000 lines of 8 to 11 bytes come to nearly 32 KB
    // against 16 KB. The cards are longer still.
    for (int i = 0; i < 3000; ++i) {
        TAdresse r;
        r.ID = book.allocateId();
        r.set(fName, QStringLiteral("Name %1").arg(i));
        r.set(fInfo, QString(40, u'x'));
        book.append(r);
    }
    // The view still lists the three records of SetUp; without this the text export would be far
    // too short to reach the limit.
    view.rebuildNames();
    const QByteArray old = "Name\r\nAlt\r\n";
    const QString text = dir.file(QStringLiteral("alt.txt"));
    const QString cards = dir.file(QStringLiteral("alt.vcf"));
    dir.write(QStringLiteral("alt.txt"), old);
    dir.write(QStringLiteral("alt.vcf"), old);
    std::vector<int> all;
    for (int i = 0; i < book.recordCount(); ++i)
        all.push_back(i);

    Exporter::Result textResult;
    VCardExport::Result cardResult;
    {
        // The limit ends with this block. The results are declared outside it, so that the checks
        // and their output run without it.
        const FileSizeLimit limit(16 * 1024);
        textResult = Exporter::run(text, view, a, u';', false);
        cardResult = VCardExport::run(cards, book, all, VCardWriter(VCardWriter::Version::V4_0));
    }
    EXPECT_FALSE(textResult.outcome);
    EXPECT_EQ(textResult.outcome.message(), fileErrorText(EFBIG, text));
    EXPECT_TRUE(textResult.outcome.message().startsWith(QStringLiteral("Datei zu groß")));
    EXPECT_FALSE(cardResult.outcome);
    EXPECT_EQ(cardResult.outcome.message(), fileErrorText(EFBIG, cards));
    EXPECT_EQ(dir.read(QStringLiteral("alt.txt")), old);
    EXPECT_EQ(dir.read(QStringLiteral("alt.vcf")), old);
    // Hidden files are listed too, as a temporary name may begin with a dot, and filter() finds
    // ".tmp" anywhere in a name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")),
              QStringList()) << "no temporary file left";
}

// The same on a file system that is full: the cause is the full disk.
TEST_F(ExporterTest, AFullDiskKeepsTheOldFileAndSaysSo)
{
    SmallFileSystem disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "a file system of its own needs root";
    for (int i = 0; i < 3000; ++i) {
        TAdresse r;
        r.ID = book.allocateId();
        r.set(fName, QStringLiteral("Name %1").arg(i));
        book.append(r);
    }
    view.rebuildNames();
    const QByteArray old = "Name\r\nAlt\r\n";
    const QString text = disk.file(QStringLiteral("alt.txt"));
    const QString cards = disk.file(QStringLiteral("alt.vcf"));
    // The old files go in before the disk is filled, since they need room themselves. Each QFile
    // closes at the end of its pass, which writes its data out.
    for (const QString &path : {text, cards}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    disk.fill(8 * 1024);
    std::vector<int> all;
    for (int i = 0; i < book.recordCount(); ++i)
        all.push_back(i);

    const Exporter::Result textResult = Exporter::run(text, view, a, u';', false);
    // Version 3.0 here and 4.0 in the test above, so both card versions meet a failed write.
    const VCardExport::Result cardResult =
        VCardExport::run(cards, book, all, VCardWriter(VCardWriter::Version::V3_0));
    EXPECT_EQ(textResult.outcome.message(), fileErrorText(ENOSPC, text));
    EXPECT_EQ(cardResult.outcome.message(), fileErrorText(ENOSPC, cards));
    for (const QString &path : {text, cards}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old) << path.toStdString();
        // A leftover would also go on taking up room on a disk that has none.
        EXPECT_FALSE(QFileInfo::exists(temporaryFileFor(path)));
    }
}

} // namespace
