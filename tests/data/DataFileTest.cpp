#include "data/DataFile.h"

#include "data/Cp1252.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

const QString kHeader = QStringLiteral("@qx-VER@|VLD21|3.0|2|Win32\n");
const QString kColumns = QStringLiteral(
    "ID|Name|Name2|Vorname|Titel|Geboren|Kategorie|Zusatz|Strasse|Land|PLZ|Ort|Staat|"
    "AnredeKopf|Anrede|Anmerkung1|Anmerkung2|Feld1|Feld2|Feld3|Feld4|Feld5|Feld6|Feld7|"
    "Feld8|Telefon1|Telefon2|Handy|Fax|Fax2|eMail|eMail2|Internet|Stichwort|Info|"
    "CreateTime|LastTime|NextRemind|PicturePath\n");

// A full record line of this version: ID, then 38 values.
QString line(int id, const QString &name, const QString &vorname, const QString &info = {},
             const QString &email = {})
{
    QStringList values(38);
    values[fName] = name;
    values[fVorname] = vorname;
    values[fKategorie] = QStringLiteral("Privat");
    values[fInfo] = info;
    values[feMail] = email;
    values[fCreateTime] = QStringLiteral("20250101120000");
    values[fLastTime] = QStringLiteral("20250102120000");
    return QString::number(id) + u'|' + values.join(u'|') + u'\n';
}

class DataFileTest : public ::testing::Test {
protected:
    DataFile::Location location() const
    {
        return {dir.path(), dir.path()};
    }
    void load()
    {
        DataFile file(location());
        file.load(book);
    }
    bool save()
    {
        DataFile file(location());
        file.setClock([this] { return QDateTime(today, QTime(10, 0)); });
        return file.save(book);
    }
    QStringList loadedNames() const
    {
        QStringList out;
        for (const TAdresse &r : book.records)
            out << r[fName];
        return out;
    }
    static void setModified(const QString &path, const QDateTime &when)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    TempProgramDir dir;
    ScriptedDialogs dialogs;
    AddressBook book;
    QDate today = QDate(2026, 4, 3);
};

} // namespace

TEST_F(DataFileTest, SavedUnchangedFileIsByteForByteTheFileRead)
{
    const QByteArray original = hdb(
        kHeader + kColumns + line(3, QStringLiteral("Müller"), QStringLiteral("Jürgen"),
                                  QStringLiteral("Zeile 1~Zeile 2 €"))
        + line(1, QStringLiteral("Ärzte \u0081GmbH"), QString(), {}, QStringLiteral("a@B.de"))
        + line(7, QStringLiteral("Zander"), QStringLiteral("Öle")));
    dir.write(QStringLiteral("VLD20.HDB"), original);

    load();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(loadedNames(), (QStringList{QStringLiteral("Müller"), QStringLiteral("Ärzte \u0081GmbH"),
                                          QStringLiteral("Zander")}));
    EXPECT_EQ(book.records[0][fInfo], QStringLiteral("Zeile 1\x02Zeile 2 €"));
    EXPECT_EQ(book.highestId, 7);
    EXPECT_FALSE(book.modified);
    EXPECT_TRUE(book.emailDomains.contains(QStringLiteral("b.de")));
    ASSERT_EQ(book.names.count(), 3);
    EXPECT_EQ(book.names.strings(0), QStringLiteral("Ärzte \u0081GmbH"));
    EXPECT_EQ(book.names.strings(1), QStringLiteral("Müller, Jürgen"));

    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), original);
}

TEST_F(DataFileTest, ColumnsArePlacedByNameInAnyOrderAndCase)
{
    dir.write(QStringLiteral("vld20.hdb"),
              hdb(kHeader + QStringLiteral("vorname|NAME|Straße|Unbekannt|ID|ort\n"
                                           "Anna|Berger|Weg 1|x|12|Bonn\n"
                                           "Paul|Kraus|\n"
                                           "Eva|Lenz|Gasse 3|y|13|Köln|überzählig|\n")));
    load();
    ASSERT_EQ(book.records.size(), 3u);
    const TAdresse &a = book.records[0];
    EXPECT_EQ(a[fVorname], QStringLiteral("Anna"));
    EXPECT_EQ(a[fName], QStringLiteral("Berger"));
    EXPECT_EQ(a[fStrasse], QStringLiteral("Weg 1"));
    EXPECT_EQ(a[fOrt], QStringLiteral("Bonn"));
    EXPECT_EQ(a.ID, 12);

    // A short line leaves the rest empty; its missing ID is invalid.
    const TAdresse &b = book.records[1];
    EXPECT_EQ(b[fName], QStringLiteral("Kraus"));
    EXPECT_TRUE(b[fStrasse].isEmpty()) << "a trailing 0x01 starts no empty value";
    EXPECT_EQ(b.ID, 0);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Datenzeile Paul\x01Kraus\x01 ist ungültig!")});
    EXPECT_EQ(book.records[2][fOrt], QStringLiteral("Köln"));
}

TEST_F(DataFileTest, BadIdLineIsReportedAndStillLoaded)
{
    dir.write(QStringLiteral("VLD20.HDB"),
              hdb(kHeader + kColumns + line(1, QStringLiteral("A"), {}) +
                  QStringLiteral("x7|Bad|\n") + line(2, QStringLiteral("C"), {})));
    load();
    ASSERT_EQ(book.records.size(), 3u);
    EXPECT_EQ(book.records[1].ID, 0);
    EXPECT_EQ(book.records[1][fName], QStringLiteral("Bad"));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Datenzeile x7\x01" "Bad\x01 ist ungültig!")});
}

TEST_F(DataFileTest, HeaderChecks)
{
    const QString body = kColumns + line(1, QStringLiteral("A"), {});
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
        dialogs.clearShown();
        dir.write(QStringLiteral("VLD20.HDB"), hdb(c.header + body));
        load();
        EXPECT_EQ(int(book.records.size()), c.records);
        EXPECT_EQ(book.names.count(), c.records);
        EXPECT_EQ(book.modified, c.modified);
        EXPECT_EQ(dialogs.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    EXPECT_EQ(DataFileTexts::olderVersion(),
              QStringLiteral("Sie laden eine frühere Dateiversion des Programmes.  Beim Speichern "
                             "wird Sie mit der aktuellen Dateiversion überschrieben. "));
}

TEST_F(DataFileTest, OldFormatIsUpgradedOnYes)
{
    book.highestId = 0;
    dir.write(QStringLiteral("VLD20.HDB"),
              hdb(QStringLiteral("Name|Vorname|Info|eMail|ID\n"
                                 "Alt|Anna|erste##zweite|a@alt.de|77\n"
                                 "Berg|Bernd||b@berg.de|\n"
                                 "Christ||||\n")));
    dialogs.answer(Dialogs::Yes);
    load();
    ASSERT_EQ(dialogs.texts(), QStringList{DataFileTexts::oldFormatQuestion()});
    EXPECT_EQ(dialogs.shown().first().helpContext, 100);
    ASSERT_EQ(book.records.size(), 3u);
    EXPECT_EQ(book.records[0][fInfo], QStringLiteral("erste\x02zweite"));
    EXPECT_EQ(book.records[0].ID, 1);
    EXPECT_EQ(book.records[1].ID, 2);
    EXPECT_EQ(book.records[2].ID, 3);
    EXPECT_EQ(book.highestId, 3);
    EXPECT_TRUE(book.modified);
    EXPECT_FALSE(book.emailDomains.contains(QStringLiteral("alt.de")));

    // The next save writes the current format.
    ASSERT_TRUE(save());
    book = AddressBook();
    load();
    EXPECT_EQ(book.records.size(), 3u);
    EXPECT_EQ(book.records[0][fInfo], QStringLiteral("erste\x02zweite"));
    EXPECT_FALSE(book.modified);
}

TEST_F(DataFileTest, OldFormatDeclinedOrEmptyFile)
{
    dir.write(QStringLiteral("VLD20.HDB"), hdb(QStringLiteral("Name\nAlt\n")));
    dialogs.answer(Dialogs::No);
    load();
    EXPECT_TRUE(book.records.empty());
    EXPECT_FALSE(book.modified);

    dir.write(QStringLiteral("VLD20.HDB"), QByteArray());
    dialogs.clearShown();
    dialogs.answer(Dialogs::Yes);
    load();
    EXPECT_EQ(dialogs.texts(), QStringList{DataFileTexts::oldFormatQuestion()});
    EXPECT_TRUE(book.records.empty());
}

TEST_F(DataFileTest, SampleFileIsOfferedWhenThereIsNoDataFile)
{
    // Nothing at all: no question, empty book.
    load();
    EXPECT_TRUE(dialogs.shown().isEmpty());

    dir.write(QStringLiteral("Beispiel.HDB"), hdb(kHeader + kColumns + line(5, QStringLiteral("Muster"), {})));
    dialogs.answer(Dialogs::No);
    load();
    EXPECT_EQ(dialogs.texts(), QStringList{DataFileTexts::sampleQuestion()});
    EXPECT_TRUE(book.records.empty());

    dialogs.answer(Dialogs::Yes);
    load();
    ASSERT_EQ(book.records.size(), 1u);
    EXPECT_EQ(book.highestId, 5);
    ASSERT_TRUE(save());
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("VLD20.HDB"))))
        << "the sample addresses go into the data file";
}

TEST_F(DataFileTest, SaveDropsRemovedAddressesAndMarks)
{
    for (const char *n : {"Eins", "Zwei", "Drei"}) {
        TAdresse a;
        a[fName] = QString::fromLatin1(n);
        a.ID = book.allocateId();
        a.Marked = true;
        book.append(a);
    }
    book.records[1].Deleted = 1;
    book.modified = true;
    ASSERT_TRUE(save());
    EXPECT_FALSE(book.modified);

    AddressBook reread;
    DataFile(location()).load(reread);
    ASSERT_EQ(reread.records.size(), 2u);
    EXPECT_EQ(reread.records[1][fName], QStringLiteral("Drei"));
    EXPECT_EQ(reread.records[1].ID, 3);
    EXPECT_FALSE(reread.records[0].Marked);
}

TEST_F(DataFileTest, ValuesThatWouldBreakALineAreCleaned)
{
    TAdresse a;
    a.ID = 1;
    a[fName] = QStringLiteral("Mehr\x01Zeilen\r\nName");
    a[fOrt] = QStringLiteral("A\rB\nC");
    a[fInfo] = QStringLiteral("eins\r\nzwei\ndrei\rvier\x02" "fünf");
    book.append(a);
    ASSERT_TRUE(save());

    const QByteArray bytes = dir.read(QStringLiteral("VLD20.HDB"));
    EXPECT_EQ(bytes.count("\r\n"), 3) << "header, columns, one record";
    AddressBook reread;
    DataFile(location()).load(reread);
    ASSERT_EQ(reread.records.size(), 1u);
    EXPECT_EQ(reread.records[0][fName], QStringLiteral("Mehr Zeilen Name"));
    EXPECT_EQ(reread.records[0][fOrt], QStringLiteral("A B C"));
    EXPECT_EQ(reread.records[0][fInfo], QStringLiteral("eins\x02zwei\x02" "drei\x02vier\x02" "fünf"));
}

TEST_F(DataFileTest, ReadOnlyDataFileIsWrittenAndLeftWritable)
{
    const QString path = dir.file(QStringLiteral("VLD20.HDB"));
    dir.write(QStringLiteral("VLD20.HDB"), hdb(kHeader + kColumns + line(1, QStringLiteral("A"), {})));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    load();
    book.records[0][fName] = QStringLiteral("B");
    ASSERT_TRUE(save());
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadGroup) << "other bits stay";
    EXPECT_TRUE(dir.read(QStringLiteral("VLD20.HDB")).contains("\x01" "B\x01"));
}

TEST_F(DataFileTest, DailyBackupCopy)
{
    const QString data = dir.file(QStringLiteral("VLD20.HDB"));
    const QString backup = dir.file(QStringLiteral("VLD20.H~B"));
    TAdresse a;
    a.ID = 1;
    a[fName] = QStringLiteral("Erste");
    book.append(a);

    // No backup yet: made from the file just written.
    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), dir.read(QStringLiteral("VLD20.HDB")));
    const QByteArray first = dir.read(QStringLiteral("VLD20.HDB"));

    // Backup of the same day of the month (3 March, today 3 April): kept.
    setModified(backup, QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    book.records[0][fName] = QStringLiteral("Zweite");
    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), first);

    // Backup of another day: replaced by the data file before it is written.
    const QByteArray second = dir.read(QStringLiteral("VLD20.HDB"));
    setModified(data, QDateTime(QDate(2026, 4, 2), QTime(18, 30)));
    setModified(backup, QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    book.records[0][fName] = QStringLiteral("Dritte");
    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), second);

    // Saving again the same day keeps the previous day's copy.
    book.records[0][fName] = QStringLiteral("Vierte");
    ASSERT_TRUE(save());
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.H~B")), second) << "at most once a day";
}

TEST_F(DataFileTest, BackupGoesToTheProgramDirectoryWhateverTheDataDirectory)
{
    QDir(dir.path()).mkdir(QStringLiteral("daten"));
    TAdresse a;
    a.ID = 1;
    book.append(a);
    DataFile file({dir.path() + QStringLiteral("daten/"), dir.path()});
    ASSERT_TRUE(file.save(book));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("daten/VLD20.HDB"))));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("VLD20.H~B"))));
}

TEST_F(DataFileTest, DataDirectoryComesFromTheSettings)
{
    DataFile::Location loc = Paths::dataLocation();
    EXPECT_EQ(loc.dataDirectory, dir.path());
    EXPECT_EQ(loc.programDirectory, dir.path());

    IniFile ini(Paths::settingsFile());
    ini.writeString(QStringLiteral("Options"), QStringLiteral("Datenverzeichnis"),
                    dir.path() + QStringLiteral("daten"));
    ASSERT_TRUE(ini.save());
    loc = Paths::dataLocation();
    EXPECT_EQ(loc.dataDirectory, dir.path() + QStringLiteral("daten/"));
    EXPECT_EQ(loc.dataFile(), dir.path() + QStringLiteral("daten/VLD20.HDB"));
}

TEST_F(DataFileTest, FailedSaveKeepsThePreviousFileAndTheUnsavedFlag)
{
    const QByteArray original = hdb(kHeader + kColumns + line(1, QStringLiteral("Alt"), {}));
    dir.write(QStringLiteral("VLD20.HDB"), original);
    dir.write(QStringLiteral("VLD20.H~B"), original);
    load();
    for (int i = 0; i < 200; ++i) {
        TAdresse a;
        a.ID = book.allocateId();
        a[fName] = QStringLiteral("Neu %1").arg(i);
        a[fInfo] = QString(50, u'x');
        book.append(a);
    }
    book.modified = true;

    // A real write failure: the file size limit stops the write part-way.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool saved = save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(book.modified);
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), original);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("E/A-Fehler 27")))
        << dialogs.texts().first().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

TEST_F(DataFileTest, UnreadableDataFileReportsTheError)
{
    QDir(dir.path()).mkdir(QStringLiteral("VLD20.HDB")); // a folder where the file should be
    load();
    EXPECT_TRUE(book.records.empty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().kind, ScriptedDialogs::Kind::Message);
}
