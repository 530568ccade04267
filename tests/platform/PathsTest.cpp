/*
 * Checks how paths are built and how the program, Windows and data folders are found. The tests
 * that touch the disk start with a TempProgramDir, whose folder Paths then reports as the program
 * folder, so it has to exist before Paths is asked. From there settings are written through
 * IniFile, read back, and turned into the location that DataFile loads from.
 */
#include "platform/Paths.h"

#include "support/TestSupport.h"
#include "data/FileNames.h"
#include "data/IniFile.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(Paths, WithSeparator)
{
    // An empty path stays empty, since a lone separator would name the root folder.
    EXPECT_EQ(FileNames::withSeparator(QString()), QString());
    EXPECT_EQ(FileNames::withSeparator(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(FileNames::withSeparator(QStringLiteral("/a/")), QStringLiteral("/a/"));
}

TEST(Paths, FindsFilesWhateverTheirLetterCase)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("vld20.hdb"), "x");
    dir.write(QStringLiteral("TrickTip.TXT"), "x");
    // The result carries the spelling found on disk: asking for VLD20.HDB gives vld20.hdb.
    EXPECT_EQ(FileNames::findFile(dir.path(), QStringLiteral("VLD20.HDB")), dir.file(QStringLiteral("vld20.hdb")));
    EXPECT_EQ(FileNames::findFile(dir.path(), QStringLiteral("TrickTip.Txt")),
              dir.file(QStringLiteral("TrickTip.TXT")));
    EXPECT_EQ(FileNames::findFile(dir.path(), QStringLiteral("Fehlt.dat")), dir.file(QStringLiteral("Fehlt.dat")))
        << "a missing file keeps the name as given";
}

TEST(Paths, ProgramAndWindowsDirectoryForTests)
{
    TempProgramDir dir;
    EXPECT_EQ(Paths::programDirectory(), dir.path());
    EXPECT_EQ(Paths::windowsDirectory(), dir.path() + QStringLiteral("windows/"));
}

// A folder name goes into "win.ini" and "vld20.ini" and comes back whole,
// whatever its characters, and finds its files.
TEST(Paths, FolderNamesRoundTripThroughBothSettingsFiles)
{
    TempProgramDir dir;
    // The fourth name starts with a four-byte UTF-8 sequence, which QString holds as two units.
    const QString names[] = {
        QStringLiteral("Adressen"),
        QString::fromUtf8("Büro Müller €"),
        QString::fromUtf8("Łódź"),
        QString::fromUtf8("\xF0\x9F\x93\x87 Adressen"),
        QString::fromUtf8("日本"),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = dir.path() + name;
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            IniFile win(Paths::winIni());
            win.writeString(QStringLiteral("VLD20"), QStringLiteral("ProgramDir"), folder);
            ASSERT_TRUE(win.save());
            IniFile settings(Paths::settingsFile());
            settings.writeString(QStringLiteral("Options"), QStringLiteral("Datenverzeichnis"), folder);
            ASSERT_TRUE(settings.save());
        }
        // A new IniFile reads the saved file, so the comparison covers what reached the disk.
        EXPECT_EQ(IniFile(Paths::winIni()).readPath(QStringLiteral("VLD20"), QStringLiteral("ProgramDir")),
                  folder);
        const DataFile::Location location =
            Paths::dataLocation(dir.path(), IniFile(Paths::settingsFile()));
        // The folder was stored without a closing separator; dataLocation adds it.
        EXPECT_EQ(location.dataDirectory, folder + u'/');
        EXPECT_EQ(location.dataFile(), folder + QStringLiteral("/VLD20.HDB"));
    }
}

TEST(Paths, AMissingDataFolderIsNamedNotLoadedAsAnEmptyBook)
{
    TempProgramDir dir;
    const QString missing = dir.path() + QString::fromUtf8("fehlt/Łódź/");
    AddressBook book;
    const DataFile::Result result = DataFile({missing, dir.path()}).load(book);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_EQ(result.messages.first().text, DataFileTexts::missingDataDirectory(missing));
    EXPECT_TRUE(result.messages.first().text.contains(missing));
}
