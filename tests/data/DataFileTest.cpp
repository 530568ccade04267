/*
 * Tests how an address book is loaded from its data file and written back, on real files in a
 * temporary directory. The fixture holds one book, a sorted view on it and the last result. A test
 * writes bytes, calls load(), changes the book, calls save(), and then checks the files, the
 * messages and the unsaved flag. Questions asked during a load take their answers from a queue,
 * and a fixed clock decides whether a backup is due. Failing writes are produced with a file size
 * limit or a write limit in the file layer. The later tests cover files the book did not take,
 * size limits, ID ranges and files long enough to be read in parts.
 */
#include "data/DataFile.h"

#include "data/AddressView.h"

#include "data/Cp1252.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/FileIO.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <cerrno>
#include <limits>
#include <sys/resource.h>

namespace {

// The fourth value, 2, is the version that loads silently: HeaderChecks expects the older-version
// message for 1 and the newer-version message for 3.
const QString kHeader = QStringLiteral("@qx-VER@|VLD21|3.0|2|Win32\n");
// ID and then 38 names, in the order of the field indexes. line() fills its values by index while
// the loader places them by column name, so a name moved here would send values to the wrong
// field.
const QString kColumns = QStringLiteral(
    "ID|Name|Name2|Vorname|Titel|Geboren|Kategorie|Zusatz|Strasse|Land|PLZ|Ort|Staat|"
    "AnredeKopf|Anrede|Anmerkung1|Anmerkung2|Feld1|Feld2|Feld3|Feld4|Feld5|Feld6|Feld7|"
    "Feld8|Telefon1|Telefon2|Handy|Fax|Fax2|eMail|eMail2|Internet|Stichwort|Info|"
    "CreateTime|LastTime|NextRemind|PicturePath\n");

// A full record line of this version: ID, then 38 values.
QString line(int id, const QString &name, const QString &vorname, const QString &info = {},
             const QString &email = {})
{
    // Must stay as long as the list of names after ID in kColumns. Unset values stay empty but
    // keep their separator, so each record has all its columns.
    QStringList values(38);
    values[fName] = name;
    values[fVorname] = vorname;
    values[fKategorie] = QStringLiteral("Privat");
    values[fInfo] = info;
    values[feMail] = email;
    // Fixed times keep the line the same on every run, which the byte-for-byte comparisons need.
    values[fCreateTime] = QStringLiteral("20250101120000");
    values[fLastTime] = QStringLiteral("20250102120000");
    return QString::number(id) + u'|' + values.join(u'|') + u'\n';
}

class DataFileTest : public ::testing::Test {
protected:
    // The data directory comes first, the program directory with the backup second. Here both are
    // the same. dir.path() ends in a slash, as tests append file names to it directly.
    DataFile::Location location() const
    {
        return {dir.path(), dir.path()};
    }
    // Questions are recorded and answered from `answers` (no when it is empty).
    DataFile::Ask ask()
    {
        // Answers are used up from the front, one per question. The check for an empty list has to
        // come first, because takeFirst() needs an element.
        return [this](const QString &question, int helpContext) {
            questions << question;
            helpContexts << helpContext;
            return !answers.isEmpty() && answers.takeFirst();
        };
    }
    DataFile::Result load()
    {
        // Each load and each save builds its own DataFile, so a save in a test works as in a run
        // where nothing but the book was kept from the load.
        DataFile file(location());
        last = file.load(book, ask());
        return last;
    }
    // A real write failure: the file size limit stops writes past it.
    DataFile::Result saveWithFileSizeLimit(rlim_t bytes)
    {
        // The limit needs a name: an unnamed temporary would be gone before save() starts.
        const FileSizeLimit limit(bytes);
        return save();
    }

    DataFile::Result save()
    {
        DataFile file(location());
        // The backup rule compares days, so the date comes from `today` and not from the system.
        // File times still come from the system, which is why tests that depend on them call
        // setModified().
        file.setClock([this] { return QDateTime(today, QTime(10, 0)); });
        last = file.save(book);
        return last;
    }
    // For results that did not pass through load() or save() of this class, such as a save given
    // its own question callback. The overload without arguments reads `last`.
    static QStringList messages(const DataFile::Result &result)
    {
        QStringList out;
        for (const DataFile::Message &m : result.messages)
            out << m.text;
        return out;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const DataFile::Message &m : last.messages)
            out << m.text;
        return out;
    }
    QStringList loadedNames() const
    {
        QStringList out;
        for (const TAdresse &r : book.records())
            out << r[fName];
        return out;
    }
    QStringList filesInDir() const
    {
        return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    }
    // IDs come from the book, so the new records don't collide with loaded ones. The flag is set
    // at the end so that a test can tell a save that cleared it from one that left it alone.
    void addAddresses(int count, const QString &info = {})
    {
        for (int i = 0; i < count; ++i) {
            TAdresse a;
            a.ID = book.allocateId();
            a.set(fName, QStringLiteral("Neu %1").arg(i));
            a.set(fInfo, info);
            book.append(a);
        }
        book.setModified(true);
    }
    // Returns void because the ASSERT macros leave the function with a plain return. The file must
    // be open for setFileTime(), and ReadWrite is used because WriteOnly alone would empty it.
    static void setModified(const QString &path, const QDateTime &when)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    TempProgramDir dir;
    AddressBook book;
    // Refers to `book`, so it must be declared after it: members are built in this order and
    // destroyed in reverse. Tests that start afresh assign a new AddressBook to `book`, which
    // keeps the object the view refers to.
    AddressView view{book};
    // Overwritten by each load() and save(), so messages() speaks of the latest of the two.
    DataFile::Result last;
    QStringList questions;
    QList<int> helpContexts;
    QList<bool> answers;
    // The day of the month, 3, is what matters: backups dated the 1st count as old, one dated 3
    // March counts as current.
    QDate today = QDate(2026, 4, 3);
};

// Lifts the write limit of the file layer however a test ends.
struct WriteLimit {
    // Unlike the process-wide file size limit, this one makes the file layer report a full disk
    // (ENOSPC). A limit of -1 means none.
    explicit WriteLimit(qint64 bytes) { FileIOTesting::setWriteLimit(bytes); }
    ~WriteLimit() { FileIOTesting::setWriteLimit(-1); }
};

} // namespace

// The IDs 3, 1, 7 are out of order on purpose: records must keep the order of the file, and only
// the view sorts them. The character U+0081 and the Euro sign check that unusual bytes survive the
// way through the code page and back.
TEST_F(DataFileTest, SavedUnchangedFileIsByteForByteTheFileRead)
{
    const QByteArray original = hdb(
        kHeader + kColumns + line(3, QStringLiteral("Müller"), QStringLiteral("Jürgen"),
                                  QStringLiteral("Zeile 1~Zeile 2 €"))
        + line(1, QStringLiteral("Ärzte \u0081GmbH"), QString(), {}, QStringLiteral("a@B.de"))
        + line(7, QStringLiteral("Zander"), QStringLiteral("Öle")));
    dir.write(QStringLiteral("VLD20.HDB"), original);

    load();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(loadedNames(), (QStringList{QStringLiteral("Müller"), QStringLiteral("Ärzte \u0081GmbH"),
                                          QStringLiteral("Zander")}));
    // In the text given to hdb(), `~` stands for the byte 0x02, which separates lines inside a
    // value, as `|` stands for the separator 0x01 between values.
    EXPECT_EQ(book.records()[0][fInfo], QStringLiteral("Zeile 1\x02Zeile 2 €"));
    EXPECT_EQ(book.highestId(), 7);
    EXPECT_FALSE(book.isModified());
    EXPECT_TRUE(book.emailDomains().contains(QStringLiteral("b.de")));
    ASSERT_EQ(view.names().count(), 3);
    // The view sorts Ä with A, so the second record of the file comes first here.
    EXPECT_EQ(view.names().strings(0), QStringLiteral("Ärzte \u0081GmbH"));
    EXPECT_EQ(view.names().strings(1), QStringLiteral("Müller, Jürgen"));

    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), original);
}

TEST_F(DataFileTest, ColumnsArePlacedByNameInAnyOrderAndCase)
{
    // The lower-case file name has to be found too. `Straße` is accepted for the column Strasse,
    // and the values under the unknown column are dropped without a message.
    dir.write(QStringLiteral("vld20.hdb"),
              hdb(kHeader + QStringLiteral("vorname|NAME|Straße|Unbekannt|ID|ort\n"
                                           "Anna|Berger|Weg 1|x|12|Bonn\n"
                                           "Paul|Kraus|\n"
                                           "Eva|Lenz|Gasse 3|y|13|Köln|überzählig|\n")));
    load();
    ASSERT_EQ(book.records().size(), 3u);
    const TAdresse &a = book.records()[0];
    EXPECT_EQ(a[fVorname], QStringLiteral("Anna"));
    EXPECT_EQ(a[fName], QStringLiteral("Berger"));
    EXPECT_EQ(a[fStrasse], QStringLiteral("Weg 1"));
    EXPECT_EQ(a[fOrt], QStringLiteral("Bonn"));
    EXPECT_EQ(a.ID, 12);

    // A short line leaves the rest empty; its missing ID is invalid.
    const TAdresse &b = book.records()[1];
    EXPECT_EQ(b[fName], QStringLiteral("Kraus"));
    EXPECT_TRUE(b[fStrasse].isEmpty()) << "a trailing 0x01 starts no empty value";
    EXPECT_EQ(b.ID, 0);
    // The line has no fifth value, so no ID. It is reported as it stands in the file, separators
    // included, and its record is kept with ID 0.
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Datenzeile Paul\x01Kraus\x01 ist ungültig!")});
    // This line has seven values for six columns. The surplus one is ignored and does not shift
    // the others or make the line invalid.
    EXPECT_EQ(book.records()[2][fOrt], QStringLiteral("Köln"));
}

TEST_F(DataFileTest, BadIdLineIsReportedAndStillLoaded)
{
    dir.write(QStringLiteral("VLD20.HDB"),
              hdb(kHeader + kColumns + line(1, QStringLiteral("A"), {}) +
                  QStringLiteral("x7|Bad|\n") + line(2, QStringLiteral("C"), {})));
    load();
    // The line with the bad ID keeps its place between the records 1 and 2, so a damaged ID loses
    // neither the address nor the order.
    ASSERT_EQ(book.records().size(), 3u);
    EXPECT_EQ(book.records()[1].ID, 0);
    EXPECT_EQ(book.records()[1][fName], QStringLiteral("Bad"));
    // The literal is split after \x01 because B, a and d are hex digits and would otherwise be
    // read as part of the escape.
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Datenzeile x7\x01" "Bad\x01 ist ungültig!")});
    EXPECT_EQ(last.messages.first().kind, DataFile::Message::Kind::Error);
}

TEST_F(DataFileTest, HeaderChecks)
{
    const QString body = kColumns + line(1, QStringLiteral("A"), {});
    // An older version loads but marks the book as modified, as the next save changes the format.
    // A sixth header value is ignored. A version that is no number is treated like a newer one,
    // and a refused file leaves the book empty and unmodified.
    const struct {
        QString header;
        int records;
        bool modified;
        QString message;
    } cases[] = {
        {QStringLiteral("@qx-VER@|VLD21|3.0|1|Win32\n"), 1, true, DataFileTexts::olderVersion()},
        {QStringLiteral("@qx-VER@|VLD21|3.0|2|Win32|mehr\n"), 1, false, QString()},
        {QStringLiteral("@qx-VER@|VLD21|3.0|3|Win32\n"), 0, false, DataFileTexts::newerVersion()},
        {QStringLiteral("@qx-VER@|VLD21|3.0|x|Win32\n"), 0, false, DataFileTexts::newerVersion()},
        {QStringLiteral("@qx-VER@|VLD20|3.0|2|Win32\n"), 0, false, DataFileTexts::wrongTag()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        book.clear();
        dir.write(QStringLiteral("VLD20.HDB"), hdb(c.header + body));
        load();
        EXPECT_EQ(int(book.records().size()), c.records);
        EXPECT_EQ(view.names().count(), c.records);
        EXPECT_EQ(book.isModified(), c.modified);
        // Works as a test for success because the body has exactly one record: 1 means loaded, 0
        // means refused.
        EXPECT_EQ(last.ok, c.records > 0);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_TRUE(questions.isEmpty());
    }
    // The loop compares messages with this same function, so a change of the wording would pass
    // there. Here the text itself is pinned.
    EXPECT_EQ(DataFileTexts::olderVersion(),
              QStringLiteral("Sie laden eine frühere Dateiversion des Programmes.  Beim Speichern "
                             "wird Sie mit der aktuellen Dateiversion überschrieben. "));
}

TEST_F(DataFileTest, OldFormatIsUpgradedOnYes)
{
    // An old file has no version line and starts with the column names. In its values `##` marks a
    // line break, which becomes 0x02 on loading.
    dir.write(QStringLiteral("VLD20.HDB"),
              hdb(QStringLiteral("Name|Vorname|Info|eMail|ID\n"
                                 "Alt|Anna|erste##zweite|a@alt.de|77\n"
                                 "Berg|Bernd||b@berg.de|\n"
                                 "Christ||||\n")));
    answers << true;
    load();
    ASSERT_EQ(questions, QStringList{DataFileTexts::oldFormatQuestion()});
    EXPECT_EQ(helpContexts, QList<int>{100});
    ASSERT_EQ(book.records().size(), 3u);
    EXPECT_EQ(book.records()[0][fInfo], QStringLiteral("erste\x02zweite"));
    // IDs of an old file are not taken over: 77 and the two missing ones become 1, 2 and 3 in file
    // order, without an invalid-line message.
    EXPECT_EQ(book.records()[0].ID, 1);
    EXPECT_EQ(book.records()[1].ID, 2);
    EXPECT_EQ(book.records()[2].ID, 3);
    EXPECT_EQ(book.highestId(), 3);
    EXPECT_TRUE(book.isModified());
    // Converting an old file does not collect its e-mail domains, in contrast to a file in the
    // current format.
    EXPECT_FALSE(book.emailDomains().contains(QStringLiteral("alt.de")));

    // The next save writes the current format.
    ASSERT_TRUE(save());
    // The answer queue is empty by now, so a question would be answered with no and leave the book
    // empty. Three records therefore prove that the file was read as a current one.
    book = AddressBook();
    load();
    EXPECT_EQ(book.records().size(), 3u);
    EXPECT_EQ(book.records()[0][fInfo], QStringLiteral("erste\x02zweite"));
    EXPECT_FALSE(book.isModified());
}

TEST_F(DataFileTest, OldFormatDeclinedOrEmptyFile)
{
    dir.write(QStringLiteral("VLD20.HDB"), hdb(QStringLiteral("Name|Vorname\nAlt|Anna\n")));
    answers << false;
    load();
    EXPECT_EQ(questions, QStringList{DataFileTexts::oldFormatQuestion()});
    // A refused conversion counts as no data, not as a change: the book is empty and has nothing
    // to save.
    EXPECT_TRUE(book.records().empty());
    EXPECT_FALSE(book.isModified());

    dir.write(QStringLiteral("VLD20.HDB"), QByteArray());
    questions.clear();
    // The yes matters for the save below. After a no to an empty file, overwriting is not allowed,
    // as the row "empty file declined" in the table further down shows.
    answers << true;
    load();
    EXPECT_EQ(questions, QStringList{DataFileTexts::oldFormatQuestion()});
    EXPECT_TRUE(book.records().empty());
    // Nothing to lose: an empty file may be written over.
    addAddresses(1);
    EXPECT_TRUE(save());
}

TEST_F(DataFileTest, SampleFileIsOfferedWhenThereIsNoDataFile)
{
    // Nothing at all: no question, empty book.
    load();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages().isEmpty());

    dir.write(QStringLiteral("Beispiel.HDB"), hdb(kHeader + kColumns + line(5, QStringLiteral("Muster"), {})));
    // The sample is only offered while VLD20.HDB is missing. A no writes nothing, so the second
    // load() asks again.
    answers << false;
    load();
    EXPECT_EQ(questions, QStringList{DataFileTexts::sampleQuestion()});
    EXPECT_EQ(helpContexts, QList<int>{100});
    EXPECT_TRUE(book.records().empty());

    answers << true;
    load();
    ASSERT_EQ(book.records().size(), 1u);
    EXPECT_EQ(book.highestId(), 5);
    // The book came from Beispiel.HDB but is saved under the name of the data file, so the sample
    // itself is not the target.
    ASSERT_TRUE(save());
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("VLD20.HDB"))))
        << "the sample addresses go into the data file";
}

TEST_F(DataFileTest, SaveDropsRemovedAddressesAndMarks)
{
    for (const char *n : {"Eins", "Zwei", "Drei"}) {
        TAdresse a;
        a.set(fName, QString::fromLatin1(n));
        a.ID = book.allocateId();
        a.Marked = true;
        // allocateId() counts from 1 in an empty book, so this marks "Zwei" as removed.
        a.Deleted = a.ID == 2 ? 1 : 0;
        book.append(a);
    }
    book.setModified(true);
    ASSERT_TRUE(save());
    EXPECT_FALSE(book.isModified());

    // A second book shows what is really in the file, as `book` still holds its own state after
    // the save.
    AddressBook reread;
    EXPECT_TRUE(DataFile(location()).load(reread));
    ASSERT_EQ(reread.records().size(), 2u);
    EXPECT_EQ(reread.records()[1][fName], QStringLiteral("Drei"));
    // The gap left by the removed record stays: the IDs in the file are 1 and 3, not 1 and 2.
    EXPECT_EQ(reread.records()[1].ID, 3);
    EXPECT_FALSE(reread.records()[0].Marked);
}

TEST_F(DataFileTest, ValuesThatWouldBreakALineAreCleaned)
{
    // In the code page and beyond it (the record is then kept in UTF-16).
    for (const QString &firm : {QStringLiteral("Firma"), QStringLiteral("Łódź")}) {
        book.clear();
        TAdresse a;
        a.ID = 1;
        // 0x01 would start a new value and a line break a new record. In ordinary fields each
        // becomes a space, and \r\n counts as one break, giving "Mehr Zeilen Name".
        a.set(fName, QStringLiteral("Mehr\x01Zeilen\r\nName"));
        a.set(fName2, firm);
        a.set(fOrt, QStringLiteral("A\rB\nC"));
        // The info field may have several lines, so \r\n, \n and \r each become one 0x02 here
        // instead of a space. A 0x02 already present is left as it is.
        a.set(fInfo, QStringLiteral("eins\r\nzwei\ndrei\rvier\x02" "fünf"));
        book.append(a);
        ASSERT_TRUE(save());

        const QByteArray bytes = dir.read(QStringLiteral("VLD20.HDB"));
        // Counted on the raw bytes: one break too many would mean that a value had spilled into a
        // line of its own.
        EXPECT_EQ(bytes.count("\r\n"), 3) << "header, columns, one record";
        AddressBook reread;
        EXPECT_TRUE(DataFile(location()).load(reread));
        ASSERT_EQ(reread.records().size(), 1u);
        EXPECT_EQ(reread.records()[0][fName], QStringLiteral("Mehr Zeilen Name"));
        EXPECT_EQ(reread.records()[0][fOrt], QStringLiteral("A B C"));
        EXPECT_EQ(reread.records()[0][fInfo], QStringLiteral("eins\x02zwei\x02" "drei\x02vier\x02" "fünf"));
    }
}

TEST_F(DataFileTest, ReadOnlyDataFileIsWrittenAndLeftWritable)
{
    const QString path = dir.file(QStringLiteral("VLD20.HDB"));
    dir.write(QStringLiteral("VLD20.HDB"), hdb(kHeader + kColumns + line(1, QStringLiteral("A"), {})));
    // A save puts a renamed temporary file in place of the old one, so the permissions have to be
    // carried over to the new file, with write access for the owner added.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    load();
    book.setField(0, fName, QStringLiteral("B"));
    ASSERT_TRUE(save());
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadGroup) << "other bits stay";
    // The name is the first value after the ID, so it stands between two separators.
    EXPECT_TRUE(dir.read(QStringLiteral("VLD20.HDB")).contains("\x01" "B\x01"));
}

// Four saves with one record, renamed each time, so the name found in the backup tells which save
// it comes from: Erste, Zweite, Dritte or Vierte.
TEST_F(DataFileTest, DailyBackupCopy)
{
    const QString data = dir.file(QStringLiteral("VLD20.HDB"));
    const QString backup = dir.file(QStringLiteral("VLD20.H~B"));
    TAdresse a;
    a.ID = 1;
    a.set(fName, QStringLiteral("Erste"));
    book.append(a);

    // No backup yet: made from the file just written.
    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), dir.read(QStringLiteral("VLD20.HDB")));
    const QByteArray first = dir.read(QStringLiteral("VLD20.HDB"));

    // Backup of the same day of the month (3 March, today 3 April): kept.
    setModified(backup, QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    book.setField(0, fName, QStringLiteral("Zweite"));
    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), first);

    // Backup of another day: replaced by the data file before it is written.
    const QByteArray second = dir.read(QStringLiteral("VLD20.HDB"));
    // The data file is from the 2nd and the backup from the 1st, today is the 3rd. The backup must
    // then receive "Zweite", the content before this save, and not "Dritte". Copying after the
    // write would lose the previous state.
    setModified(data, QDateTime(QDate(2026, 4, 2), QTime(18, 30)));
    setModified(backup, QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    book.setField(0, fName, QStringLiteral("Dritte"));
    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), second);

    // Saving again the same day keeps the previous day's copy.
    book.setField(0, fName, QStringLiteral("Vierte"));
    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), second) << "at most once a day";
}

TEST_F(DataFileTest, BackupGoesToTheProgramDirectoryWhateverTheDataDirectory)
{
    QDir(dir.path()).mkdir(QStringLiteral("daten"));
    TAdresse a;
    a.ID = 1;
    book.append(a);
    // The directories are joined with the file names as they are, so the first one is given with
    // its closing slash.
    DataFile file({dir.path() + QStringLiteral("daten/"), dir.path()});
    ASSERT_TRUE(file.save(book));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("daten/VLD20.HDB"))));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("VLD20.H~B"))));
}

TEST_F(DataFileTest, DataDirectoryComesFromTheSettings)
{
    // Without an entry in the settings the data directory is the program directory.
    DataFile::Location loc = Paths::dataLocation(dir.path(), IniFile(Paths::settingsFile()));
    EXPECT_EQ(loc.dataDirectory, dir.path());
    EXPECT_EQ(loc.programDirectory, dir.path());

    IniFile ini(Paths::settingsFile());
    // Written without a closing slash. dataLocation() has to add it, because dataFile() simply
    // appends the name.
    ini.writeString(QStringLiteral("Options"), QStringLiteral("Datenverzeichnis"),
                    dir.path() + QStringLiteral("daten"));
    ASSERT_TRUE(ini.save());
    loc = Paths::dataLocation(dir.path(), ini);
    EXPECT_EQ(loc.dataDirectory, dir.path() + QStringLiteral("daten/"));
    EXPECT_EQ(loc.dataFile(), dir.path() + QStringLiteral("daten/VLD20.HDB"));
}

TEST_F(DataFileTest, FailedSaveKeepsThePreviousFileAndTheUnsavedFlag)
{
    const QByteArray original = hdb(kHeader + kColumns + line(1, QStringLiteral("Alt"), {}));
    dir.write(QStringLiteral("VLD20.HDB"), original);
    dir.write(QStringLiteral("VLD20.H~B"), original);
    load();
    // Each address takes at least 90 bytes (50 of info text, 38 separators, ID and name), so 200
    // of them need over 18,000 bytes and are sure to pass the limit of 4096. The original file is
    // far below it.
    addAddresses(200, QString(50, u'x'));

    // A real write failure: the file size limit stops the write part-way.
    const bool saved = bool(saveWithFileSizeLimit(4096));

    EXPECT_FALSE(saved);
    // The flag must survive a failed save, or the user could close the book and lose the changes.
    EXPECT_TRUE(book.isModified());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), original);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Datei zu groß")))
        << messages().first().toStdString();
    EXPECT_EQ(filesInDir().size(), 2) << "no temporary file left";
}

TEST_F(DataFileTest, UnreadableDataFileReportsTheError)
{
    // A folder exists under the name but can't be read as a file. That is an error with a message,
    // while a missing file gives a silent empty book.
    QDir(dir.path()).mkdir(QStringLiteral("VLD20.HDB")); // a folder where the file should be
    EXPECT_FALSE(load());
    EXPECT_TRUE(book.records().empty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(last.messages.first().kind, DataFile::Message::Kind::Error);
}

TEST_F(DataFileTest, BackupCopyCutShortKeepsThePreviousCopy)
{
    // A data file bigger than the file size limit: the copy into the backup
    // fails part-way, as on a full disk.
    addAddresses(200, QString(50, u'x'));
    // Writes the data file directly, without the backup step that save() would take. 0 means
    // success.
    ASSERT_EQ(DataFile::writeFile(dir.file(QStringLiteral("VLD20.HDB")), book), 0);
    const QByteArray data = dir.read(QStringLiteral("VLD20.HDB"));
    const QByteArray oldBackup = hdb(kHeader + kColumns + line(1, QStringLiteral("Vorgestern"), {}));
    const QString backup = dir.file(QStringLiteral("VLD20.H~B"));
    dir.write(QStringLiteral("VLD20.H~B"), oldBackup);
    // Day 1 against today's day 3 makes a new backup due, so the save starts by copying the data
    // file, which is larger than the 4096 bytes allowed.
    const QDateTime backupTime(QDate(2026, 4, 1), QTime(9, 0));
    setModified(backup, backupTime);

    const bool saved = bool(saveWithFileSizeLimit(4096));

    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), oldBackup);
    // The time decides whether a backup is due. If the failed attempt had given the old copy
    // today's date, the next save would take it for today's and skip it.
    EXPECT_EQ(QFileInfo(backup).lastModified(), backupTime) << "still the copy of its own day";
    // When the backup can't be made, the data file is not written at all. Otherwise the state
    // before the save would exist nowhere.
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), data);
    EXPECT_EQ(filesInDir(), (QStringList{QStringLiteral("VLD20.HDB"), QStringLiteral("VLD20.H~B")}));
}

TEST_F(DataFileTest, FullDiskIsReportedAsSuchAndKeepsBothFiles)
{
    // Where the disk runs full: while the backup is refreshed from the old
    // data file, or while the bigger new data file is written.
    const QByteArray oldData = hdb(kHeader + kColumns + line(1, QStringLiteral("Gestern"), {}));
    const QByteArray oldBackup = hdb(kHeader + kColumns + line(1, QStringLiteral("Vorgestern"), {}));
    // One byte less than the old data file stops its copy into the backup. With 100 bytes more
    // that copy fits, but the new data file with 50 further addresses, at least 4,500 bytes, does
    // not.
    const struct {
        const char *where;
        qint64 limit;
        QString failedFile;
    } cases[] = {
        {"backup", oldData.size() - 1, QStringLiteral("VLD20.H~B")},
        {"data file", oldData.size() + 100, QStringLiteral("VLD20.HDB")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        dir.write(QStringLiteral("VLD20.HDB"), oldData);
        dir.write(QStringLiteral("VLD20.H~B"), oldBackup);
        setModified(dir.file(QStringLiteral("VLD20.H~B")), QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        book = AddressBook();
        load();
        addAddresses(50, QString(50, u'x'));

        bool saved = false;
        {
            // The block ends the limit right after the save, before the next case sets up its
            // files.
            WriteLimit limit(c.limit);
            saved = bool(save());
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(book.isModified());
        // The message names the file whose write failed, so the two cases must differ here
        // although the error is the same.
        EXPECT_EQ(messages(), QStringList{fileErrorText(ENOSPC, dir.file(c.failedFile))});
        EXPECT_TRUE(messages().value(0).startsWith(QStringLiteral("Disk voll")));
        EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), oldData);
        // The backup is handled first. If it fails, the old copy stays. If only the data file
        // fails, the backup already holds the old data, which is then present twice.
        if (c.failedFile == QStringLiteral("VLD20.H~B"))
            EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), oldBackup);
        else
            EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), oldData) << "refreshed before";
        EXPECT_EQ(filesInDir(), (QStringList{QStringLiteral("VLD20.HDB"), QStringLiteral("VLD20.H~B")}));
    }
}

// The order protects against a crash. The temporary file is synced first, so that the name never
// points to content that has not reached the disk. The rename then swaps it in as one step, and
// syncing the directory makes the rename itself last. The backup goes through all three steps
// before the data file starts.
TEST_F(DataFileTest, SavedFilesAreSyncedThenRenamedThenTheirDirectorySynced)
{
    dir.write(QStringLiteral("VLD20.HDB"), hdb(kHeader + kColumns + line(1, QStringLiteral("A"), {})));
    dir.write(QStringLiteral("VLD20.H~B"), QByteArray("alt"));
    // Makes the backup due. Without it the log would hold only the steps of the data file.
    setModified(dir.file(QStringLiteral("VLD20.H~B")), QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    load();
    addAddresses(1);

    QStringList steps;
    FileIOTesting::setStepLog(&steps);
    const bool saved = bool(save());
    // Taken back before the ASSERT below, which can leave the test while the pointer still refers
    // to the local list.
    FileIOTesting::setStepLog(nullptr);
    ASSERT_TRUE(saved);

    // absolutePath() has no slash at its end, while dir.path() has one.
    const QString dirPath = QDir(dir.path()).absolutePath();
    QStringList expected;
    for (const QString &name : {QStringLiteral("VLD20.H~B"), QStringLiteral("VLD20.HDB")}) {
        const QString file = dir.file(name);
        expected << QStringLiteral("sync ") + temporaryFileFor(file)
                 << QStringLiteral("rename %1 %2").arg(temporaryFileFor(file), file)
                 << QStringLiteral("syncdir ") + dirPath;
    }
    EXPECT_EQ(steps.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

TEST_F(DataFileTest, LeftoversOfAKilledSaveAreRemovedByTheHolderOfTheLock)
{
    // Neither content is an address file, and none is loaded: the cleanup goes by name and touches
    // only the .tmp files.
    dir.write(QStringLiteral("VLD20.HDB"), QByteArray("ganz"));
    dir.write(QStringLiteral("VLD20.HDB.tmp"), QByteArray("halb"));
    dir.write(QStringLiteral("VLD20.H~B.tmp"), QByteArray("halb"));
    DataFile(location()).removeLeftovers();
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("VLD20.HDB")});
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), QByteArray("ganz"));
}

TEST_F(DataFileTest, LeftoversOfAKilledSaveAreRemovedByTheNextSave)
{
    dir.write(QStringLiteral("VLD20.HDB"), hdb(kHeader + kColumns + line(1, QStringLiteral("A"), {})));
    dir.write(QStringLiteral("VLD20.H~B"), QByteArray("heute"));
    // 8:00 on the day of the clock, so no backup is made in this save. Its temporary file has to
    // go all the same.
    setModified(dir.file(QStringLiteral("VLD20.H~B")), QDateTime(today, QTime(8, 0)));
    dir.write(QStringLiteral("VLD20.HDB.tmp"), QByteArray("halb"));
    dir.write(QStringLiteral("VLD20.H~B.tmp"), QByteArray("halb"));

    // Loading leaves them: the reminder program reads the same files while
    // the address book may be saving.
    load();
    // Two real files and two temporary ones.
    EXPECT_EQ(filesInDir().size(), 4);

    addAddresses(1);
    ASSERT_TRUE(save());
    EXPECT_EQ(filesInDir(), (QStringList{QStringLiteral("VLD20.HDB"), QStringLiteral("VLD20.H~B")}));
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), QByteArray("heute")) << "same day, kept";
}

TEST_F(DataFileTest, FilesThatAreNoAddressFilesAreRefusedAndNeverOverwritten)
{
    // A generator with a fixed start value, so a failure can be repeated. The top byte is used
    // because the low bits of such a generator repeat after a short while.
    QByteArray noise(64 * 1024, '\0');
    quint32 x = 12345;
    for (char &b : noise) {
        x = x * 1103515245u + 12345u;
        b = char(x >> 24);
    }
    const QString path = dir.file(QStringLiteral("VLD20.HDB"));
    // Shows where the line runs between an old file and something else. Two known names out of
    // three (Name, Unsinn, Ort) are enough, two out of six are not, and a single name is too few.
    // A 65-character column name or control bytes lead to a refusal even beside known names. A
    // file with a version line is judged by that line, so it gets its own messages.
    const struct {
        const char *what;
        QByteArray bytes;
        QString message; // empty: taken for an old file and asked about
    } cases[] = {
        {"random bytes", noise, DataFileTexts::notAnAddressFile(path)},
        {"text", QByteArray("Liebe Anna,\r\nwie geht es?\r\n"), DataFileTexts::notAnAddressFile(path)},
        {"other separator", hdb(QStringLiteral("Name;Vorname\nA;B\n")), DataFileTexts::notAnAddressFile(path)},
        {"mostly unknown columns", hdb(QStringLiteral("Name|Unsinn|Quatsch|Ort|Mist|Kram\nA|B|C|D|E|F\n")),
         DataFileTexts::notAnAddressFile(path)},
        {"one field name, then a letter", hdb(QStringLiteral("Name\nLiebe Anna,\nwie geht es?\n")),
         DataFileTexts::notAnAddressFile(path)},
        {"one field name twice", hdb(QStringLiteral("Name|Name\nA|B\n")), QString()},
        {"names with control bytes", QByteArray("Name\x01Ort\x01\x05\x06\r\nA\x01" "B\r\n"),
         DataFileTexts::notAnAddressFile(path)},
        {"a long name", hdb(QStringLiteral("Name|Ort|") + QString(65, u'x') + QStringLiteral("\nA|B|C\n")),
         DataFileTexts::notAnAddressFile(path)},
        {"unknown column among field names", hdb(QStringLiteral("Name|Unsinn|Ort\nA|B|C\n")), QString()},
        {"old column Telefon", hdb(QStringLiteral("Name|Vorname|Telefon|Ort\nA|B|123|C\n")), QString()},
        {"empty first line", hdb(QStringLiteral("\nName\nA\n")), DataFileTexts::notAnAddressFile(path)},
        {"short header", hdb(QStringLiteral("@qx-VER@|VLD21|3.0|2\nID|Name\n1|A\n")),
         DataFileTexts::notAnAddressFile(path)},
        {"newer version", hdb(QStringLiteral("@qx-VER@|VLD21|3.0|3|Win32\n") + kColumns),
         DataFileTexts::newerVersion()},
        {"wrong tag", hdb(QStringLiteral("@qx-VER@|VLD99|3.0|2|Win32\n") + kColumns),
         DataFileTexts::wrongTag()},
        {"old columns", hdb(QStringLiteral("name|VORNAME|Straße|ID|\nA|B|C||\n")), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dir.write(QStringLiteral("VLD20.HDB"), c.bytes);
        book = AddressBook();
        questions.clear();
        // Only a file taken for an old one asks, and the yes then loads it. In a refused case the
        // answer stays unused.
        answers = {true};
        load();
        if (c.message.isEmpty()) {
            EXPECT_EQ(questions, QStringList{DataFileTexts::oldFormatQuestion()});
            // Each accepted case has exactly one line after its column names.
            EXPECT_EQ(book.records().size(), 1u);
            continue;
        }
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_FALSE(last.ok);
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_TRUE(book.records().empty());
        EXPECT_FALSE(book.isModified());

        // The book then open is not saved over it.
        addAddresses(1);
        // save() passes no callback here, so nobody can allow the overwriting, and the file is
        // kept.
        EXPECT_FALSE(save());
        EXPECT_EQ(messages(), QStringList{DataFileTexts::notOverwritten(path)});
        EXPECT_TRUE(book.isModified());
        EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), c.bytes);
        // The refusal has to come before the backup step. Otherwise the unknown content could
        // replace a good backup copy.
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("VLD20.H~B"))));
    }
}

namespace {

using Choice = DataFile::Target::Choice;

// A data file the book did not take, met by a save.
struct NotTakenCase {
    // Name of the case, shown in the trace when a check fails.
    const char *what;
    QByteArray atStart;   // empty: no data file at start (with noFileAtStart)
    // Tells a missing file from an empty one, as atStart is empty for both.
    bool noFileAtStart;
    bool convert;         // the answer to the old-format question
    QByteArray putBack;   // written from outside after loading; empty: none
    // A function and not a text, because the question contains the path, which is only known in
    // the test.
    QString (*question)(const QString &path); // nullptr: no question
    // Whether Overwrite is an allowed answer. Where it is false, the file must stay even if the
    // callback returns Overwrite. Rows without a question don't use it.
    bool mayOverwrite;
};

// The missing version line makes this an old file. Each line gives one record, so `count` is also
// the number of records after a conversion.
QByteArray oldFileOf(int count)
{
    QString text = QStringLiteral("Name|Vorname|Ort\n");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Alt %1|Anna|Berlin\n").arg(i);
    return hdb(text);
}

} // namespace

TEST_F(DataFileTest, AFileTheBookDidNotTakeIsWrittenOnlyWhenTheUserSaysSo)
{
    const QByteArray good = hdb(kHeader + kColumns + line(1, QStringLiteral("Gut"), {})
                                + line(2, QStringLiteral("Besser"), {}));
    const QByteArray other = hdb(kHeader + kColumns + line(9, QStringLiteral("Fremd"), {}));
    // 151 is odd, so each run of 256 bytes contains every byte value once, and the content is the
    // same in every run.
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 151 + 7) % 256);
    // What counts is whether the file on disk is still the one the book came from. Equal bytes
    // written again raise no question, so the content decides. A declined old file that is still
    // there can't be overwritten, but once something else has replaced it, the user may choose to.
    const NotTakenCase cases[] = {
        {"old file declined", oldFileOf(100), false, false, {}, DataFileTexts::declinedOldFile, false},
        {"old file converted", oldFileOf(100), false, true, {}, nullptr, true},
        {"empty file declined", QByteArray(), false, false, {}, DataFileTexts::declinedOldFile, false},
        {"empty file converted", QByteArray(), false, true, {}, nullptr, true},
        {"current file unchanged", good, false, false, {}, nullptr, true},
        {"the same bytes written again from outside", good, false, false, good, nullptr, true},
        {"replaced from outside", good, false, false, other, DataFileTexts::changedOnDisk, true},
        {"an old file put over a current one", good, false, false, oldFileOf(3),
         DataFileTexts::changedOnDisk, true},
        {"declined old file replaced from outside", oldFileOf(5), false, false, good,
         DataFileTexts::notTaken, true},
        {"refused at start, then a good book put back", noise, false, false, good,
         DataFileTexts::notTaken, true},
        {"no file at start, then one put there", {}, true, false, good, DataFileTexts::notTaken, true},
    };
    const QString path = dir.file(QStringLiteral("VLD20.HDB"));
    const QString elsewhere = dir.file(QStringLiteral("Anderswo.HDB"));
    for (const NotTakenCase &c : cases) {
        for (const Choice choice : {Choice::Cancel, Choice::Overwrite, Choice::OtherFile}) {
            SCOPED_TRACE(testing::Message() << c.what << ", choice " << int(choice));
            // Each round starts from an empty directory, because a backup or Anderswo.HDB left by
            // the round before would spoil the checks for missing files.
            QDir(dir.path()).removeRecursively();
            QDir().mkpath(dir.path());
            if (!c.noFileAtStart)
                dir.write(QStringLiteral("VLD20.HDB"), c.atStart);
            book = AddressBook();
            answers = {c.convert};
            load();
            if (!c.putBack.isEmpty())
                dir.write(QStringLiteral("VLD20.HDB"), c.putBack);
            const QByteArray before = dir.read(QStringLiteral("VLD20.HDB"));
            // The number of records taken from the file, for example 100 for a converted old file,
            // 0 for a declined one and 2 for the good one. After adding one address, live + 1 must
            // be found wherever the book was saved.
            const int live = int(book.records().size());
            addAddresses(1);

            QStringList asked;
            // Calls DataFile directly because the fixture's save() passes no callback. `last`
            // therefore still belongs to the load, and the result is checked through
            // messages(result).
            const DataFile::Result result = DataFile(location()).save(
                book, [&](const QString &question, bool mayOverwrite) {
                    asked << question;
                    // EXPECT and not ASSERT, since ASSERT can't return from a lambda that has a
                    // value to return.
                    EXPECT_EQ(mayOverwrite, c.mayOverwrite);
                    return DataFile::Target {choice, choice == Choice::OtherFile ? elsewhere : QString()};
                });
            if (!c.question) {
                EXPECT_TRUE(asked.isEmpty());
                EXPECT_TRUE(result.ok);
                AddressBook reread;
                DataFile(location()).load(reread);
                EXPECT_EQ(reread.records().size(), size_t(live + 1));
                break; // the choice is not asked for
            }
            ASSERT_EQ(asked, QStringList{c.question(path)});
            // Choosing Overwrite is not enough where it was not offered.
            const bool overwritten = choice == Choice::Overwrite && c.mayOverwrite;
            EXPECT_EQ(result.ok, choice == Choice::OtherFile || overwritten);
            // Saving to another file clears the flag as well, since the changes are then stored.
            // After a cancel they are not.
            EXPECT_EQ(book.isModified(), !result.ok);
            if (overwritten) {
                EXPECT_NE(dir.read(QStringLiteral("VLD20.HDB")), before);
                continue;
            }
            EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), before) << "byte for byte";
            EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("VLD20.H~B"))))
                << "no backup of the book over the file";
            if (choice == Choice::OtherFile) {
                EXPECT_EQ(messages(result), QStringList{DataFileTexts::savedElsewhere(elsewhere)});
                AddressBook saved;
                // Read from its bytes, because load() looks only for the fixed file name in the
                // data directory.
                DataFile::read(dir.read(QStringLiteral("Anderswo.HDB")), elsewhere, saved, {});
                EXPECT_EQ(saved.records().size(), size_t(live + 1));
            } else {
                // Reached for Cancel and also for an Overwrite that was not allowed.
                EXPECT_TRUE(result.messages.isEmpty()) << "a cancel needs no message";
            }
        }
    }
}

TEST_F(DataFileTest, OwnSavesAndASaveWithoutAnswersNeverAsk)
{
    dir.write(QStringLiteral("VLD20.HDB"), hdb(kHeader + kColumns + line(1, QStringLiteral("A"), {})));
    load();
    // Each save changes the file on disk. The book has to remember what it wrote, or its second
    // save would meet a file that looks changed from outside.
    for (int i = 0; i < 3; ++i) {
        addAddresses(1);
        ASSERT_TRUE(save()) << "a file this book wrote is its own";
    }
    const QByteArray mine = dir.read(QStringLiteral("VLD20.HDB"));
    dir.write(QStringLiteral("VLD20.HDB"), hdb(kHeader + kColumns + line(5, QStringLiteral("B"), {})));
    const QByteArray theirs = dir.read(QStringLiteral("VLD20.HDB"));
    addAddresses(1);
    EXPECT_FALSE(save()) << "without a way to ask, the file is kept";
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), theirs);
    // Makes sure the check before it means something: with equal contents, an overwritten file
    // could not be told from a kept one.
    EXPECT_NE(mine, theirs);

    // Saved under the same file's other name: overwriting, which the declined old file forbids.
    dir.write(QStringLiteral("VLD20.HDB"), oldFileOf(2));
    book = AddressBook();
    answers = {false};
    load();
    addAddresses(1);
    // The path has another spelling but leads to the data file. Comparing the texts of the two
    // paths would miss that and let the answer OtherFile get round the ban on overwriting.
    const DataFile::Result result = DataFile(location()).save(book, [&](const QString &, bool) {
        return DataFile::Target {Choice::OtherFile, dir.path() + QStringLiteral("/./VLD20.HDB")};
    });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), oldFileOf(2));
}

TEST_F(DataFileTest, ALineOver16MiBIsRefused)
{
    const QString path = dir.file(QStringLiteral("VLD20.HDB"));
    const QByteArray head = hdb(kHeader + kColumns);
    // Tests both sides of the bound: a line of exactly kMaxLineBytes is read, one byte more
    // refuses the whole file.
    for (const qsizetype length : {DataFile::kMaxLineBytes, DataFile::kMaxLineBytes + 1}) {
        SCOPED_TRACE(length);
        QByteArray bytes = head + "1\x01";
        // The ID and its separator take two bytes, so length - 2 letters give a line of `length`
        // bytes. The line break is not counted.
        bytes += QByteArray(length - 2, 'a') + "\r\n";
        dir.write(QStringLiteral("VLD20.HDB"), bytes);
        book = AddressBook();
        load();
        if (length == DataFile::kMaxLineBytes) {
            EXPECT_TRUE(messages().isEmpty());
            ASSERT_EQ(book.records().size(), 1u);
            EXPECT_EQ(book.records()[0][fName].size(), length - 2);
        } else {
            EXPECT_EQ(messages(), QStringList{DataFileTexts::lineTooLong(path)});
            EXPECT_TRUE(book.records().empty());
            // A file refused for its length is protected like any other file the book did not
            // take. Its size is compared so that the large content need not be read again.
            addAddresses(1);
            EXPECT_FALSE(save());
            EXPECT_EQ(QFileInfo(path).size(), bytes.size());
        }
    }
}

TEST_F(DataFileTest, ManyInvalidLinesMakeOneMessage)
{
    QString text = kHeader + kColumns;
    QStringList bad;
    for (int i = 0; i < 25; ++i) {
        bad << QStringLiteral("x%1\x01Schlecht").arg(i);
        text += QStringLiteral("x%1|Schlecht\n").arg(i) + line(i + 1, QStringLiteral("Gut"), {});
    }
    // A long line is cut short in the message.
    const QString longLine = QStringLiteral("y\x01") + QString(2000, u'z');
    // Index 3 matches the place in the text, just before x3, so that the long line is among the
    // first ten and appears in the message.
    bad.insert(3, longLine);
    text.insert(text.indexOf(QStringLiteral("x3|")), QStringLiteral("y|") + QString(2000, u'z') + u'\n');
    dir.write(QStringLiteral("VLD20.HDB"), hdb(text));

    load();
    // 25 good lines, 25 bad ones and the long one: invalid lines become records too.
    EXPECT_EQ(book.records().size(), 51u);
    ASSERT_EQ(messages().size(), 1);
    QStringList first = bad.mid(0, 10);
    // The cut is at 500 characters, with the leading y and separator included, followed by an
    // ellipsis.
    first[3] = longLine.left(500) + QStringLiteral("…");
    // Ten lines are listed, but the total of 26 is given, so one message stands for all of them.
    EXPECT_EQ(messages().first(), DataFileTexts::invalidLines(first, 26));
    EXPECT_EQ(messages().first().count(QStringLiteral("ist ungültig!")), 10);
    EXPECT_TRUE(messages().first().endsWith(
        QStringLiteral("Insgesamt 26 ungültige Datenzeilen, die ersten 10 sind oben aufgeführt.")));
}

TEST_F(DataFileTest, IdsAtTheTopOfTheRangeAreRenumbered)
{
    // The largest 32-bit number. Kept as an ID it would leave none for the next new address, as
    // one more would overflow.
    const QString top = QString::number(std::numeric_limits<qint32>::max());
    const QString bound = QString::number(DataFile::kMaxLoadedId);
    dir.write(QStringLiteral("VLD20.HDB"),
              hdb(kHeader + QStringLiteral("ID|Name\n5|A\n") + top + QStringLiteral("|B\n7|C\n")
                  + bound + QStringLiteral("|D\n")));
    load();
    ASSERT_EQ(book.records().size(), 4u);
    EXPECT_EQ(book.records()[0].ID, 5);
    // The new number lies above the highest ID kept from the file. That is the bound, which stands
    // two lines further down, so the renumbering has to wait until all lines are read.
    EXPECT_EQ(book.records()[1].ID, DataFile::kMaxLoadedId + 1);
    EXPECT_EQ(book.records()[2].ID, 7);
    EXPECT_EQ(book.records()[3].ID, DataFile::kMaxLoadedId) << "the bound itself is kept";
    // The line is reported although its record is loaded, since its ID is no longer the one in the
    // file.
    EXPECT_EQ(messages(), QStringList{DataFileTexts::invalidLine(top + QStringLiteral("\x01" "B"))});
    EXPECT_GT(book.allocateId(), DataFile::kMaxLoadedId + 1) << "room to grow";
}

TEST_F(DataFileTest, ReadFromMemoryIsReadFromAFile)
{
    const QByteArray bytes = hdb(kHeader + kColumns + line(3, QStringLiteral("A"), {})
                                 + QStringLiteral("x|B\n"));
    dir.write(QStringLiteral("VLD20.HDB"), bytes);
    load();
    AddressBook fromMemory;
    // The second argument only names the source. The empty last one means that there is nobody to
    // ask.
    const DataFile::Result result = DataFile::read(bytes, QStringLiteral("mem"), fromMemory, {});
    EXPECT_EQ(result.messages.size(), last.messages.size());
    // Comparing the written form covers all records and fields at once.
    EXPECT_EQ(DataFile::toBytes(fromMemory), DataFile::toBytes(book));
}

// A file long enough to be read in parts on several threads gives the book a
// single pass gives: records in file order, the invalid lines of every part
// in one message in file order (the first ten from several parts), IDs above the range renumbered in file order
// above every ID of the file, and the e-mail domains of all parts.
TEST_F(DataFileTest, AFileReadInPartsIsReadAsInOnePass)
{
    // Must stay large enough for the file to be split. With a shorter one the test would still
    // pass but would only check the single pass.
    constexpr int kLines = 40000;
    // The first ID above the range. The sum is done in 64 bits so that it can't overflow.
    const QString tooLarge = QString::number(qint64(DataFile::kMaxLoadedId) + 1);
    QString text = kHeader + kColumns;
    QStringList bad;
    QList<int> renumbered;
    for (int i = 0; i < kLines; ++i) {
        const QString name = QStringLiteral("N%1").arg(i, 5, 10, QChar(u'0'));
        // Hits 14 lines, from 7 up to 39020, spread over the whole file.
        if (i % 3001 == 7) {
            bad << QStringLiteral("x%1\x01").arg(i) + name;
            text += QStringLiteral("x%1|").arg(i) + name + u'\n';
        } else if (i == 100 || i == 20000 || i == 39990) {
            text += tooLarge + u'|' + name + u'\n';
            bad << tooLarge + u'\x01' + name; // reported, and renumbered
            renumbered << i;
        } else {
            // i / 5000 gives the domains 0 to 7, each in its own stretch of the file, so a part
            // whose domains were not merged would be noticed.
            text += line(i + 1, name, {}, {}, QStringLiteral("p@Domain%1.de").arg(i / 5000));
        }
    }
    // ID 40500 stands in the last line, so the renumbered records can only get the right IDs once
    // all parts are known.
    text += line(kLines + 500, QStringLiteral("Z"), {}); // the highest ID is last
    dir.write(QStringLiteral("VLD20.HDB"), hdb(text));

    load();
    ASSERT_EQ(book.records().size(), size_t(kLines + 1));
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(book.records()[size_t(i)][fName], QStringLiteral("N%1").arg(i, 5, 10, QChar(u'0')));
    ASSERT_EQ(messages().size(), 1);
    // `bad` was filled in file order: x7, the large ID at 100, x3008 and so on, up to x21014 as
    // the tenth. Parts merged in the order in which they finish would give another list. The total
    // is 14 + 3 = 17.
    EXPECT_EQ(messages().first(), DataFileTexts::invalidLines(bad.mid(0, 10), int(bad.size())));
    for (qsizetype k = 0; k < renumbered.size(); ++k)
        EXPECT_EQ(book.records()[size_t(renumbered[k])].ID, kLines + 501 + k);
    for (int d = 0; d < 8; ++d)
        EXPECT_TRUE(book.emailDomains().contains(QStringLiteral("domain%1.de").arg(d))) << d;
    // Every line gives a record, including the 14 invalid ones, plus the last line added after the
    // loop.
    EXPECT_EQ(view.names().count(), kLines + 1);
}
