/*
 * Pins down, byte for byte where it matters, how IniFile reads, edits and saves a file. A test
 * usually seeds the file with raw bytes, works on it through an IniFile object, saves, and
 * compares what is on disk. Reads through the same object see its edits before any save. Inner
 * blocks end an object's life before the file is looked at again, because the destructor also
 * writes pending changes. The later tests make a save fail and check that the old file, the error
 * text and the pending change survive.
 */
#include "data/IniFile.h"

#include "support/TestSupport.h"
#include "data/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

namespace {

QString u8(const char *utf8)
{
    // Expected texts with umlauts pass through here, while bytes on disk are spelled as escapes.
    // Called with a parenthesis, u8 is this function and not the literal prefix.
    return QString::fromUtf8(utf8);
}

// gtest builds a new fixture object for each test, so no test sees the file another one left.
class IniFileTest : public ::testing::Test {
protected:
    TempProgramDir dir;
    // Initialised from dir, so dir must stay declared above it: members are constructed in the
    // order of their declaration.
    QString path = dir.file(QStringLiteral("vld20.ini"));

    // Goes around IniFile, so a test picks the line ends and the encoding itself.
    void put(const QByteArray &bytes) { dir.write(QStringLiteral("vld20.ini"), bytes); }
    QByteArray disk() const { return dir.read(QStringLiteral("vld20.ini")); }
};

} // namespace

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedWithoutChanges)
{
    IniFile ini(path);
    EXPECT_EQ(ini.readString("Start", "Kat", "*.* Alle"), QStringLiteral("*.* Alle"));
    EXPECT_EQ(ini.readInteger("Start", "LastAdrID", 5), 5);
    EXPECT_FALSE(ini.sectionExists("Start"));
    // Reading a missing key hands back the default without storing it. Nothing is pending, so
    // save() reports success and creates no file.
    EXPECT_FALSE(ini.isDirty());
    EXPECT_TRUE(ini.save());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(IniFileTest, NamesAreCaseInsensitiveAndValuesTrimmedOfBlanks)
{
    put("; comment=not a key\r\n"
        "orphan=before any section\r\n"
        "[Ansicht]\r\n"
        "  SUCHFILTER \t=  Name \t\r\n"
        "Filter=Ort = \"Berlin\"\r\n"
        "Leer=\r\n"
        "Nbsp=\xa0x\xa0\r\n"
        "not a key line\r\n"
        "suchfilter=second\r\n"
        "[ansicht]\r\n"
        "Extra=from the duplicate section\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("ansicht", "Suchfilter"), QStringLiteral("Name"));
    // The value starts after the first equals sign; later ones belong to it, and the quotes stay.
    EXPECT_EQ(ini.readString("ANSICHT", "filter"), QStringLiteral("Ort = \"Berlin\""));
    // Present but empty is not missing.
    EXPECT_EQ(ini.readString("Ansicht", "Leer", "def"), QString());
    // Only blanks are trimmed; the no-break space is part of the value.
    EXPECT_EQ(ini.readString("Ansicht", "Nbsp"), u8("\u00a0x\u00a0"));
    // Comments, lines before the first section and the second copy of a
    // section are not read.
    EXPECT_EQ(ini.readString("Ansicht", "; comment", "def"), QStringLiteral("def"));
    // Asking with an empty section name does not reach the line above the first header either.
    EXPECT_EQ(ini.readString(QString(), "orphan", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.readString("Ansicht", "Extra", "def"), QStringLiteral("def"));
    // Names come in file order and in the file's spelling. The second suchfilter adds no entry,
    // and neither does the line without an equals sign, but the empty Leer counts as a key.
    EXPECT_EQ(ini.sectionKeys("ANSICHT"), (QStringList{"SUCHFILTER", "Filter", "Leer", "Nbsp"}));
}

TEST_F(IniFileTest, AcceptsLfAndCrLfLineEnds)
{
    // The last line has no line end at all and still has to be read.
    put("[A]\nx=1\r\ny=2\nz=3");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("A", "x"), QStringLiteral("1"));
    EXPECT_EQ(ini.readString("A", "y"), QStringLiteral("2"));
    EXPECT_EQ(ini.readString("A", "z"), QStringLiteral("3"));
}

TEST_F(IniFileTest, LongValuesReadBackCutTo2047Characters)
{
    IniFile ini(path);
    ini.writeString("Filter", "Fil1", QString(3000, u'q'));
    ini.writeString("Filter", "Fil2", QString(2047, u'r'));
    // The cut happens on reading: 3000 characters come back as 2047, while exactly 2047 come back
    // whole.
    EXPECT_EQ(ini.readString("Filter", "Fil1"), QString(2047, u'q'));
    EXPECT_EQ(ini.readString("Filter", "Fil2"), QString(2047, u'r'));
    // The list length is taken from NrOf, so with 1 the list stops before Fil2 although that key
    // exists.
    ini.writeInteger("Filter", "NrOf", 1);
    EXPECT_EQ(ini.readItemList("Filter", "Fil"), QStringList{QString(2047, u'q')});
    ASSERT_TRUE(ini.save());
    // The file keeps the whole value.
    EXPECT_TRUE(disk().contains(QByteArray(3000, 'q')));
}

TEST_F(IniFileTest, IntegersAndBooleansFallBackToTheDefault)
{
    // Only text that is a whole decimal integer counts: 12abc gives the default 7, not 12, and
    // 99999999999 does too because it does not fit a 32-bit int. A boolean is true for any integer
    // but 0, so 2 and -5 are true, whereas the word true is no integer and leaves the default.
    const struct {
        const char *stored; // nullptr: key missing
        int asInteger;      // read with default 7
        bool boolDefTrue;
        bool boolDefFalse;
    } cases[] = {
        {"1", 1, true, true},
        {"0", 0, false, false},
        {"-5", -5, true, true},
        {"  3 ", 3, true, true},
        {"2", 2, true, true},
        {"", 7, true, false},
        {"abc", 7, true, false},
        {"12abc", 7, true, false},
        {"+1", 7, true, false},
        {"true", 7, true, false},
        {"99999999999", 7, true, false},
        {nullptr, 7, true, false},
    };
    for (const auto &c : cases) {
        QByteArray file = "[Optionen]\r\n";
        if (c.stored)
            file += QByteArray("Wert=") + c.stored + "\r\n";
        put(file);
        const IniFile ini(path);
        // The rows share the same three checks, so the stored text is what tells in a failure
        // which row it was.
        const char *name = c.stored ? c.stored : "(missing)";
        EXPECT_EQ(ini.readInteger("Optionen", "wert", 7), c.asInteger) << name;
        EXPECT_EQ(ini.readBool("Optionen", "wert", true), c.boolDefTrue) << name;
        EXPECT_EQ(ini.readBool("Optionen", "wert", false), c.boolDefFalse) << name;
    }
}

TEST_F(IniFileTest, WritesBooleansAndIntegersAsDigits)
{
    {
        IniFile ini(path);
        ini.writeBool("Font", "Size", true);
        ini.writeBool("Font", "Bold", false);
        ini.writeInteger("Optionen", "Tip-Nr", -1);
        ASSERT_TRUE(ini.save());
    }
    EXPECT_EQ(disk(), QByteArray("[Font]\r\nSize=1\r\nBold=0\r\n[Optionen]\r\nTip-Nr=-1\r\n"));
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLineAsItWas)
{
    put("; Velunda\n"
        "\n"
        "[Start]\r\n"
        "LastAdrID = 12\r\n"
        "kat=Privat\r\n"
        "stray line\r\n"
        "\r\n"
        "; about options\r\n"
        "[Options]\r\n"
        "Datenverzeichnis=  /data  \r\n"
        "\r\n"
        "\r\n"
        "[Mail]\r\n"
        "Profil=MS Exchange-Einstellungen");
    {
        IniFile ini(path);
        // The changed line keeps the file's spelling of the name, not the caller's, but loses the
        // blanks around the equals sign: LastAdrID = 12 becomes LastAdrID=99.
        ini.writeInteger("start", "LASTADRID", 99);         // changed: its own line
        ini.writeString("Start", "Kat", "Privat");           // unchanged value
        // A new key goes right behind the last key of its section, so Last=1 lands above the stray
        // line and not at the section's end.
        ini.writeBool("Start", "Last", true);                // new key of a section
        ini.writeString("Options", "Liste_Sortieren", "1"); // before the blank lines
        ini.writeString("Hilfe", "HelpLine", "0");          // new section at the end
        ASSERT_TRUE(ini.save());
    }
    // A save that does write turns lone LF into CRLF and ends the last line, so that [Hilfe]
    // starts on its own. Blanks inside an untouched line, as around /data, remain.
    EXPECT_EQ(disk(), QByteArray("; Velunda\r\n"
                                 "\r\n"
                                 "[Start]\r\n"
                                 "LastAdrID=99\r\n"
                                 "kat=Privat\r\n"
                                 "Last=1\r\n"
                                 "stray line\r\n"
                                 "\r\n"
                                 "; about options\r\n"
                                 "[Options]\r\n"
                                 "Datenverzeichnis=  /data  \r\n"
                                 "Liste_Sortieren=1\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "[Mail]\r\n"
                                 "Profil=MS Exchange-Einstellungen\r\n"
                                 "[Hilfe]\r\n"
                                 "HelpLine=0\r\n"));
}

TEST_F(IniFileTest, OnlyTheFirstOfDuplicateKeysIsReadAndWritten)
{
    put("[A]\r\nk=first\r\nK=second\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("A", "k"), QStringLiteral("first"));
    ini.writeString("A", "K", "new");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(disk(), QByteArray("[A]\r\nk=new\r\nK=second\r\n"));
}

TEST_F(IniFileTest, SavesOnlyWhenSomethingChanged)
{
    const QByteArray original("[Start]\nKat = Privat \n");
    put(original);
    IniFile ini(path);
    // The comparison uses the trimmed value, so Privat equals the stored text with its blanks and
    // nothing becomes pending.
    ini.writeString("Start", "Kat", "Privat");
    EXPECT_FALSE(ini.isDirty());
    ini.deleteKey("Start", "NoSuchKey");
    ini.eraseSection("NoSuchSection");
    EXPECT_FALSE(ini.isDirty());
    EXPECT_TRUE(ini.save());
    EXPECT_EQ(disk(), original); // LF line ends and blanks untouched

    ini.writeString("Start", "Kat", "EDV");
    EXPECT_TRUE(ini.isDirty());
    EXPECT_TRUE(ini.save());
    EXPECT_FALSE(ini.isDirty());
}

TEST_F(IniFileTest, DestructorSavesPendingChanges)
{
    IniFile::writeSingleBool(path, "Optionen", "ShowTips", false);
    {
        IniFile ini(path);
        // No save() here: leaving the block runs the destructor, and that has to write the change
        // while keeping ShowTips from the call before.
        ini.writeString("Start", "Kat", "EDV");
    }
    const IniFile ini(path);
    EXPECT_FALSE(ini.readBool("Optionen", "ShowTips", true));
    EXPECT_EQ(ini.readString("Start", "Kat"), QStringLiteral("EDV"));
}

TEST_F(IniFileTest, StoresWindows1252)
{
    put("[Kategorien]\r\nKat1=\xe4rzte \x80\r\n");
    {
        IniFile ini(path);
        EXPECT_EQ(ini.readString("Kategorien", "Kat1"), u8("ärzte €"));
        ini.writeString("Kategorien", "Kat2", u8("Ärzte"));
        ini.writeString("Kategorien", "Kat3", u8("Straße"));
        ASSERT_TRUE(ini.save());
    }
    // The literal is split after \xdf because the e that follows is a hex digit and would be taken
    // into the escape.
    EXPECT_EQ(disk(), QByteArray("[Kategorien]\r\nKat1=\xe4rzte \x80\r\nKat2=\xc4rzte\r\nKat3=Stra\xdf" "e\r\n"));
}

TEST_F(IniFileTest, LineBreaksInAValueDoNotSplitTheLine)
{
    IniFile ini(path);
    // CR and LF each turn into one blank, so CRLF leaves two blanks and a lone LF one.
    ini.writeString("A", "k", "one\r\ntwo\nthree");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(disk(), QByteArray("[A]\r\nk=one  two three\r\n"));
}

TEST_F(IniFileTest, DeleteKeyEraseSectionAndSectionExists)
{
    put("[Labels]\r\nNrOf=1\r\nLabel1=x\r\n; note\r\n[Empty]\r\n\r\n[utmp]\r\nFields=a\r\n"
        "[LABELS]\r\nLabel2=y\r\n");
    {
        IniFile ini(path);
        EXPECT_TRUE(ini.sectionExists("labels"));
        EXPECT_FALSE(ini.sectionExists("Empty")); // a header without keys
        EXPECT_FALSE(ini.sectionExists("Nope"));

        // Removing the last key leaves the header line in the file, yet the section no longer
        // exists for sectionExists, which asks for at least one key.
        ini.deleteKey("utmp", "FIELDS");
        EXPECT_FALSE(ini.sectionExists("utmp"));
        EXPECT_EQ(ini.readString("utmp", "Fields", "gone"), QStringLiteral("gone"));

        // Reading looks at the first copy only, but erasing must take both; otherwise Label2 of
        // the second copy would come to light. The note inside the section goes with it.
        ini.eraseSection("Labels"); // every copy of it
        EXPECT_FALSE(ini.sectionExists("Labels"));
        EXPECT_TRUE(ini.sectionKeys("Labels").isEmpty());
        ASSERT_TRUE(ini.save());
    }
    EXPECT_EQ(disk(), QByteArray("[Empty]\r\n\r\n[utmp]\r\n"));
}

TEST_F(IniFileTest, ItemListReadsMissingItemsAsFehler)
{
    put("[Kategorien]\r\nNrOf=3\r\nkat1=Privat\r\n[Filter]\r\nNrOf=zwei\r\nFil1=a\r\n");
    const IniFile ini(path);
    // NrOf promises three items and only kat1 is there, so the gaps are filled and the length
    // stays three. A count that is no number, like zwei, or a missing section gives an empty list.
    EXPECT_EQ(ini.readItemList("kategorien", "Kat"), (QStringList{"Privat", "Fehler", "Fehler"}));
    EXPECT_TRUE(ini.readItemList("Filter", "Fil").isEmpty());
    EXPECT_TRUE(ini.readItemList("Labels", "Label").isEmpty());
}

TEST_F(IniFileTest, ItemListWriteLeavesKeysBeyondTheCount)
{
    put("[Betreff_Liste]\r\nNrOf=3\r\nKat1=a\r\nKat2=b\r\nKat3=c\r\n");
    {
        IniFile ini(path);
        // NrOf drops from 3 to 2, which is enough to hide Kat3 from reading; its line stays in the
        // file.
        ini.writeItemList("Betreff_Liste", "Kat", {"x", "y"});
        EXPECT_EQ(ini.readItemList("Betreff_Liste", "Kat"), (QStringList{"x", "y"}));
        ini.writeItemList("Bezug_Liste", "Kat", {"Ihr Fax vom <Heute>", "z"});
        // An empty list still creates the section with a count of 0.
        ini.writeItemList("Leer", "Kat", {});
        ASSERT_TRUE(ini.save());
    }
    EXPECT_EQ(disk(), QByteArray("[Betreff_Liste]\r\nNrOf=2\r\nKat1=x\r\nKat2=y\r\nKat3=c\r\n"
                                 "[Bezug_Liste]\r\nNrOf=2\r\nKat1=Ihr Fax vom <Heute>\r\nKat2=z\r\n"
                                 "[Leer]\r\nNrOf=0\r\n"));
}

TEST_F(IniFileTest, SaveCreatesTheParentDirectoryAndLeavesNoTemporaryFile)
{
    const QString winIni = dir.file(QStringLiteral("windows/sub/win.ini"));
    ASSERT_TRUE(IniFile::writeSingleBool(winIni, "VLD20", "Flag", true));
    EXPECT_EQ(IniFile(winIni).readString("vld20", "flag"), QStringLiteral("1"));

    IniFile ini(path);
    ini.writeString("A", "k", "v");
    ASSERT_TRUE(ini.save());
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files, QStringList{"vld20.ini"});
}

TEST_F(IniFileTest, SaveFailsWithTheGermanMessageWhenTheFolderCannotBeMade)
{
    // A plain file stands where a folder is needed. That gives ENOTDIR even for root, whom missing
    // permissions would not stop.
    dir.write(QStringLiteral("plain"), "not a folder");
    const QString bad = dir.file(QStringLiteral("plain/vld20.ini"));
    IniFile ini(bad);
    ini.writeBool("Font", "Bold", true);
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(ini.errorString(), QStringLiteral("nach ") + bad
                                     + QStringLiteral(" kann nicht geschrieben werden\n\n")
                                     + fileErrorText(ENOTDIR));
    // The change stays pending after the failure, so a later save can still write it.
    EXPECT_TRUE(ini.isDirty());
    EXPECT_FALSE(IniFile::writeSingleBool(bad, "Font", "Bold", true));
    EXPECT_EQ(dir.read(QStringLiteral("plain")), QByteArray("not a folder"));
}

TEST_F(IniFileTest, FailedSaveLeavesTheOldFileWhole)
{
    const QByteArray original("[Filter]\r\nNrOf=1\r\nFil1=Kunden|Kategorie = \"Kunden\"\r\n");
    put(original);
    IniFile ini(path);
    ini.writeString("Filter", "Fil2", QString(20000, u'x'));

    // Works for root too: the file size limit stops the write halfway.
    bool saved = true;
    {
        // The limit must end with this block, because the last save of the test has to get the
        // whole long value through.
        const FileSizeLimit limit(4096);
        saved = ini.save();
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(ini.errorString(), QStringLiteral("nach ") + path
                                     + QStringLiteral(" kann nicht geschrieben werden\n\n")
                                     + fileErrorText(EFBIG));
    // Neither a half-written file nor a leftover beside it may remain after the failure.
    EXPECT_EQ(disk(), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vld20.ini"});

    // Once the disk takes it again, the same object saves.
    EXPECT_TRUE(ini.save());
    EXPECT_EQ(IniFile(path).readString("Filter", "Fil2").size(), 2047);
}

namespace {

// What the code page holds is written as before; anything else whole, as
// UTF-8 behind a marker; a value in UTF-8 that an editor wrote without the
// marker reads as a path the way the editor meant it.
TEST_F(IniFileTest, ValuesBeyondTheCodePageRoundTripWhole)
{
    // One letter outside Windows-1252, such as Ł, switches the whole value to UTF-8 behind the
    // marker. In the last row the letters ï»¿ are themselves encoded as UTF-8, so they differ from
    // the marker bytes and survive reading.
    const struct {
        const char *what;
        QString value;
        QByteArray onDisk; // empty: marker and UTF-8
    } cases[] = {
        {"plain", u8("/home/anna/Adressen"), "/home/anna/Adressen"},
        {"code page", u8("/home/jürgen/Büro €"), "/home/j\xfcrgen/B\xfcro \x80"},
        {"Polish", u8("/home/Łódź"), {}},
        {"emoji", u8("/daten/\xF0\x9F\x93\x87 Adressen"), {}},
        {"blanks at the ends", u8(" Łódź "), {}},
        {"the marker's own letters", u8("ï»¿Łódź"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the file, so that no row finds the key of the row before.
        put({});
        {
            IniFile ini(path);
            ini.writeString("Options", "Datenverzeichnis", c.value);
            ASSERT_TRUE(ini.save());
        }
        const QByteArray expected = "[Options]\r\nDatenverzeichnis="
            + (c.onDisk.isEmpty() ? "\xEF\xBB\xBF" + c.value.trimmed().toUtf8() : c.onDisk) + "\r\n";
        // The row with outer blanks skips the byte check; for it only the trimmed value read back
        // is compared.
        if (c.value.trimmed() == c.value) {
            EXPECT_EQ(disk(), expected);
        }
        IniFile again(path);
        EXPECT_EQ(again.readString("Options", "Datenverzeichnis"), c.value.trimmed());
        EXPECT_EQ(again.readPath("Options", "Datenverzeichnis"), c.value.trimmed());
        // Writing the same again changes nothing.
        again.writeString("Options", "Datenverzeichnis", c.value);
        EXPECT_FALSE(again.isDirty());
    }

    // By hand, in UTF-8 without the marker.
    put("[Options]\r\nDatenverzeichnis=/home/j\xC3\xBCrgen/\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"
        "Kat=\xC3\xA4" "rzte\r\nAlt=/home/j\xfc" "rgen\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readPath("Options", "Datenverzeichnis"), u8("/home/jürgen/Łódź"));
    // The two bytes C3 A4 are read here as two characters, since only readPath tries UTF-8 without
    // the marker.
    EXPECT_EQ(ini.readString("Options", "Kat"), u8("Ã¤rzte")) << "other values stay Windows-1252";
    // A lone FC byte is not valid UTF-8, so readPath falls back to Windows-1252 and still finds
    // the ü.
    EXPECT_EQ(ini.readPath("Options", "Alt"), u8("/home/jürgen"));
    EXPECT_EQ(ini.readPath("Options", "Fehlt", u8("/vorgabe")), u8("/vorgabe"));
}

TEST_F(IniFileTest, AFailedSaveNamesItsCause)
{
    // The limit is set through a static call and not on the IniFile, so the destructor has to
    // reset it or later saves would meet it too.
    struct WriteLimit {
        WriteLimit() { FileIOTesting::setWriteLimit(3); }
        ~WriteLimit() { FileIOTesting::setWriteLimit(-1); }
    };
    put("[A]\r\nk=alt\r\n");
    IniFile ini(path);
    ini.writeString("A", "k", "neu");
    {
        WriteLimit full;
        EXPECT_FALSE(ini.save());
    }
    EXPECT_EQ(ini.errorString(), QStringLiteral("nach ") + path
                                     + QStringLiteral(" kann nicht geschrieben werden\n\nDisk voll"));
    EXPECT_EQ(disk(), QByteArray("[A]\r\nk=alt\r\n"));
    EXPECT_EQ(fileErrorText(EACCES), QStringLiteral("Dateizugriff verweigert"));
    EXPECT_EQ(fileErrorText(EROFS), QStringLiteral("Dateizugriff verweigert"));
}

} // namespace
