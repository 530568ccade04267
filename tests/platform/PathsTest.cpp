#include "platform/Paths.h"

#include "support/TestSupport.h"
#include "data/FileNames.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(Paths, WithSeparator)
{
    EXPECT_EQ(FileNames::withSeparator(QString()), QString());
    EXPECT_EQ(FileNames::withSeparator(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(FileNames::withSeparator(QStringLiteral("/a/")), QStringLiteral("/a/"));
}

TEST(Paths, FindsFilesWhateverTheirLetterCase)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("vld20.hdb"), "x");
    dir.write(QStringLiteral("TrickTip.TXT"), "x");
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
