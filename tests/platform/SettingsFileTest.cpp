#include "platform/SettingsFile.h"

#include "data/FileIO.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <optional>

#include <gtest/gtest.h>

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    QString onDisk(const QString &section, const QString &key)
    {
        const IniFile ini(dir.file(QStringLiteral("vld20.ini")));
        return ini.readString(section, key, QStringLiteral("-"));
    }

    TempProgramDir dir;
    SettingsFile settings{dir.path()};
};

} // namespace

TEST_F(SettingsFileTest, EachGroupSeesTheFileAsItIsNowAndSavesWhatItChanged)
{
    dir.write(QStringLiteral("VLD20.INI"), hdb("[Start]\nKat=EDV\n"));
    EXPECT_EQ(settings.path(), dir.file(QStringLiteral("VLD20.INI")));
    EXPECT_EQ(settings.read([](const IniFile &ini) { return ini.readString("Start", "Kat"); }),
              "EDV");

    // Changed outside the program between two groups: the next one sees it.
    dir.write(QStringLiteral("VLD20.INI"), hdb("[Start]\nKat=Kunden\n"));
    settings.edit([](IniFile &ini) {
        EXPECT_EQ(ini.readString("Start", "Kat"), "Kunden");
        ini.writeString("Start", "Filter", "Privat"); // not saved by the group itself
    });
    const QString file = dir.file(QStringLiteral("VLD20.INI"));
    EXPECT_EQ(IniFile(file).readString("Start", "Filter"), "Privat");
    EXPECT_EQ(IniFile(file).readString("Start", "Kat"), "Kunden");
}

TEST_F(SettingsFileTest, AGroupOpenedInsideAnotherWritesIntoTheSameCopy)
{
    // An outer form holds the file over a dialog that stores settings of its
    // own; with two copies in memory the outer one's save would undo them.
    settings.edit([&](IniFile &outer) {
        outer.writeString("Export", "Filename", "/tmp/a.txt");
        settings.edit([](IniFile &inner) {
            EXPECT_EQ(inner.readString("Export", "Filename"), "/tmp/a.txt");
            inner.writeString("Zusaetze", "Fields", "Kd-Nr#");
            EXPECT_TRUE(inner.save());
        });
        EXPECT_EQ(onDisk("Zusaetze", "Fields"), "Kd-Nr#");
        EXPECT_EQ(outer.readString("Zusaetze", "Fields"), "Kd-Nr#");
        outer.writeInteger("Optionen", "LastFilter", 2);
        EXPECT_TRUE(outer.save());
    });
    EXPECT_EQ(onDisk("Zusaetze", "Fields"), "Kd-Nr#");
    EXPECT_EQ(onDisk("Export", "Filename"), "/tmp/a.txt");
    EXPECT_EQ(onDisk("Optionen", "LastFilter"), "2");

    // The next group reads the file afresh.
    dir.write(QStringLiteral("vld20.ini"), hdb("[Optionen]\nLastFilter=5\n"));
    const int lastFilter = settings.read(
        [](const IniFile &ini) { return ini.readInteger("Optionen", "LastFilter", -1); });
    EXPECT_EQ(lastFilter, 5);
}

TEST_F(SettingsFileTest, AFailedSaveIsTheCallersToReport)
{
    QDir(dir.path()).mkdir(QStringLiteral("vld20.ini"));
    QString error;
    const bool saved = settings.edit([&](IniFile &ini) {
        ini.writeString("Start", "Kat", "EDV");
        const bool ok = ini.save();
        error = ini.errorString();
        return ok;
    });
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    // The group's end tries again quietly; the next group starts clean.
    EXPECT_FALSE(settings.read([](const IniFile &ini) { return ini.isDirty(); }));
}

// What a group leaves unsaved is saved at its end; a failure there reaches
// the run's report with the cause and the file, and the old file stays.
TEST_F(SettingsFileTest, AGroupsOwnSaveThatFailsIsReportedWithItsCause)
{
    struct Case {
        const char *what;
        int cause;
    };
    for (const Case c : {Case{"size limit", EFBIG}, Case{"full disk", ENOSPC}}) {
        SCOPED_TRACE(c.what);
        SmallFileSystem disk(256);
        if (c.cause == ENOSPC && !disk.mounted())
            GTEST_SKIP() << "a file system of its own needs root";
        const QString folder = c.cause == ENOSPC ? disk.path() : dir.path();
        const QByteArray old = "[Start]\r\nKat=Kunden\r\n";
        {
            QFile f(folder + QStringLiteral("/vld20.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        if (c.cause == ENOSPC)
            disk.fill(4096);
        SettingsFile file(folder);
        QStringList reported;
        file.setFailureReport([&](const QString &text) { reported << text; });
        {
            std::optional<FileSizeLimit> limit;
            if (c.cause == EFBIG)
                limit.emplace(4096);
            file.edit([](IniFile &ini) { ini.writeString("Filter", "Fil1", QString(64 * 1024, u'x')); });
        }
        ASSERT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported[0].contains(fileErrorText(c.cause))) << reported[0].toStdString();
        EXPECT_TRUE(reported[0].contains(file.path())) << reported[0].toStdString();
        QFile f(file.path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old);
    }
}
