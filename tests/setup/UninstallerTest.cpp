/*
 * Tests the uninstaller on real files in a temporary home. Each test writes an INSTALL1.LOG,
 * constructs an Uninstaller with the path of Uninstal in the same folder, calls removal steps and
 * looks at what is left on disk. The TempHome has to exist first, since locations() reads the
 * environment it sets. Files outside the installation hold "bleibt", so reading that text back
 * shows they were neither deleted nor emptied.
 */
#include "TempHome.h"

#include "platform/KeyStore.h"
#include "setup/Installer.h"
#include "setup/Uninstaller.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Numbers the files from 1 in list order, so {"a", "b"} gives File1=a and File2=b. An empty string
// still takes its number, which keeps list index i at File(i+1). Lines end in CRLF.
QByteArray logWith(const QStringList &files, const QByteArray &folder, const QByteArray &group)
{
    QByteArray log = "[General]\r\nName=Velunda\r\n[InstalledFiles]\r\n";
    for (int i = 0; i < files.size(); ++i)
        log += "File" + QByteArray::number(i + 1) + '=' + files[i].toUtf8() + "\r\n";
    return log + "[Group]\r\nName=" + group + "\r\n[StartMenu]\r\nFolder=" + folder + "\r\n";
}

} // namespace

// A log that names files outside the installation: none of them goes, each
// is reported, and the program directory outside is not offered as a tree.
TEST(Uninstaller, HostileLogDeletesNothingOutside)
{
    TempHome home;
    const QString inst = home.file(QStringLiteral("Velunda"));
    const QString outside = home.file(QStringLiteral("Wichtig"));
    const QStringList victims = {
        outside + QStringLiteral("/a.txt"), outside + QStringLiteral("/b.txt"),
        outside + QStringLiteral("/c.txt"), outside + QStringLiteral("/d.txt"),
    };
    for (const QString &v : victims)
        TempHome::write(v, "bleibt");
    TempHome::write(inst + QStringLiteral("/vld20"), "programm");
    // Gives a path that begins with inst a way out: a check of the path's text alone would take
    // link/c.txt for a file inside.
    ASSERT_TRUE(QFile::link(outside, inst + QStringLiteral("/link")));
    const QStringList logged = {
        outside + QStringLiteral("/a.txt"),                   // absolute, outside
        inst + QStringLiteral("/../Wichtig/b.txt"),           // climbs out
        inst + QStringLiteral("/link/c.txt"),                 // through a link out
        QStringLiteral("Wichtig/d.txt"),                      // relative
        QString(),                                            // empty: skipped
        inst + QStringLiteral("/vld20"),                      // the one inside
    };
    // The folder and group names climb out too, so removeEntryAndShortcuts() below is tried with
    // them as well as deleteFile() with the paths.
    TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"), logWith(logged, "..\\..", "../Wichtig"));
    // Another program's entry beside, and the root of the entries.
    const Locations l = home.locations();
    KeyStore(l.keyStore).writeString(Installer::uninstallKey(QStringLiteral("Anderes")), QStringLiteral("DisplayName"),
                                     QStringLiteral("Anderes deinstalieren"));

    Uninstaller u(inst + QStringLiteral("/Uninstal"), l);
    // The empty entry counts as well, so an index means the same in logged, outcomes and
    // deleteFile(). The loop below relies on that, hence ASSERT.
    ASSERT_EQ(u.files().size(), logged.size());
    using O = Uninstaller::Outcome;
    const O outcomes[] = {O::Refused, O::Refused, O::Refused, O::Refused, O::Empty, O::Deleted};
    for (int i = 0; i < int(logged.size()); ++i)
        EXPECT_EQ(u.deleteFile(i), outcomes[i]) << i;
    // The four refused paths are kept as the log wrote them and in its order; the empty entry is
    // not among them.
    EXPECT_EQ(u.refused(), logged.mid(0, 4));
    u.removeEntryAndShortcuts();
    // The first file lies outside: its directory is no tree to remove.
    EXPECT_EQ(u.programDirectory(), outside);
    EXPECT_FALSE(u.removeProgramDirectory());

    for (const QString &v : victims)
        EXPECT_EQ(TempHome::read(v), QByteArray("bleibt")) << qPrintable(v);
    EXPECT_FALSE(QFileInfo::exists(inst + QStringLiteral("/vld20")));
    // The neighbour's key must outlast the removal of this program's own entry.
    EXPECT_TRUE(KeyStore(l.keyStore).keyExists(Installer::uninstallKey(QStringLiteral("Anderes"))));
}

// The only logged file lies behind a link inside the installation, so both the file and the
// directory it would name as the program's are really outside. The menu folder is a link to the
// same place: there the link goes and its target stays.
TEST(Uninstaller, FoldersThroughALinkAreNotEmptied)
{
    TempHome home;
    const QString inst = home.file(QStringLiteral("Velunda"));
    const QString outside = home.file(QStringLiteral("Wichtig"));
    TempHome::write(outside + QStringLiteral("/a.txt"), "bleibt");
    TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"),
                    logWith({inst + QStringLiteral("/link/a.txt")}, "Velunda", "Velunda"));
    ASSERT_TRUE(QFile::link(outside, inst + QStringLiteral("/link")));
    // The group's folder in the menu, a link to the same place.
    const Locations l = home.locations();
    QDir().mkpath(l.applications);
    ASSERT_TRUE(QFile::link(outside, l.applications + QStringLiteral("/Velunda")));
    Uninstaller u(inst + QStringLiteral("/Uninstal"), l);
    EXPECT_EQ(u.deleteFile(0), Uninstaller::Outcome::Refused);
    EXPECT_FALSE(u.removeProgramDirectory());
    u.removeEntryAndShortcuts();
    // exists() follows links and the target is still there, as the next check shows, so false
    // means the link itself has gone.
    EXPECT_FALSE(QFileInfo::exists(l.applications + QStringLiteral("/Velunda")));
    EXPECT_EQ(TempHome::read(outside + QStringLiteral("/a.txt")), QByteArray("bleibt"));
}

TEST(Uninstaller, TreeRemovalRemovesLinksAndKeepsWhatTheyPointTo)
{
    TempHome home;
    const QString inst = home.file(QStringLiteral("Velunda"));
    const QString outside = home.file(QStringLiteral("Wichtig"));
    TempHome::write(outside + QStringLiteral("/a.txt"), "bleibt");
    TempHome::write(inst + QStringLiteral("/vld20"), "p");
    TempHome::write(inst + QStringLiteral("/Sub/Tief/x.txt"), "x");
    // A hidden file, which a plain directory listing would leave out; one left behind would keep
    // inst from being removed.
    TempHome::write(inst + QStringLiteral("/.versteckt"), "x");
    // One link to a directory in a subfolder and one to a file at the top: each has to be removed
    // as a link, without going into its target.
    ASSERT_TRUE(QFile::link(outside, inst + QStringLiteral("/Sub/link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/a.txt"), inst + QStringLiteral("/a-link")));
    // A read-only file must not stop the removal of the tree.
    QFile::setPermissions(inst + QStringLiteral("/vld20"), QFile::ReadOwner);
    // The first logged file lies directly in inst, which makes inst the program directory to
    // remove.
    TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"), logWith({inst + QStringLiteral("/vld20")}, "V", "V"));
    Uninstaller u(inst + QStringLiteral("/Uninstal"), home.locations());
    EXPECT_TRUE(u.removeProgramDirectory());
    EXPECT_FALSE(QFileInfo::exists(inst));
    EXPECT_EQ(TempHome::read(outside + QStringLiteral("/a.txt")), QByteArray("bleibt"));
}

TEST(Uninstaller, RemovalScriptWaitsForTheProcessAndTakesArgumentsNotShellText)
{
    TempHome home;
    // A directory name a shell would read as commands.
    const QString inst = home.file(QStringLiteral("Velunda $(touch x) \"; rm -rf ~"));
    TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"), "[InstalledFiles]\r\n");
    TempHome::write(inst + QStringLiteral("/Uninstal"), "u");
    // Plays the process the script has to wait for; it lives half a second.
    QProcess waiting;
    waiting.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.5")});
    ASSERT_TRUE(waiting.waitForStarted());
    Uninstaller u(inst + QStringLiteral("/Uninstal"), home.locations());
    ASSERT_TRUE(u.startRemovalScript(waiting.processId()));
    // After 200 ms the sleep still has about 300 ms to run, so a script that did not wait would
    // show itself here.
    QThread::msleep(200);
    EXPECT_TRUE(QFileInfo::exists(inst + QStringLiteral("/Uninstal"))); // still waiting
    // Leaves Uninstal as the only file the test put into the folder.
    QFile::remove(inst + QStringLiteral("/INSTALL1.LOG"));
    waiting.waitForFinished();
    // The script works in a process of its own after the wait, so the test polls for up to five
    // seconds and stops as soon as the folder has gone.
    QDeadlineTimer deadline(5000);
    while (QFileInfo::exists(inst) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(QFileInfo::exists(inst));
    // A shell that expanded the $(touch x) in the name would leave x behind.
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + QStringLiteral("/x")));
    // HOME is the temporary folder, so the ~ in the name would have meant this one.
    EXPECT_TRUE(QFileInfo::exists(home.path()));
}

TEST(Uninstaller, LockFileGoesUnlessAProgramHoldsIt)
{
    TempHome home;
    const QString inst = home.file(QStringLiteral("Velunda"));
    TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"), "[InstalledFiles]\r\n");
    TempHome::write(inst + QStringLiteral("/VLD20.LCK"), QByteArray());
    Uninstaller u(inst + QStringLiteral("/Uninstal"), home.locations());
    QProcess holder;
    // flock takes the lock on the file and holds it while its sleep runs.
    holder.start(QStringLiteral("/usr/bin/flock"), {inst + QStringLiteral("/VLD20.LCK"), QStringLiteral("sleep"),
                                                    QStringLiteral("0.6")});
    ASSERT_TRUE(holder.waitForStarted());
    // waitForStarted() only says the process runs, not that the lock is taken yet. The 200 ms give
    // it time and leave about 400 ms of the sleep for the check.
    QThread::msleep(200);
    u.removeLockFiles();
    EXPECT_TRUE(QFileInfo::exists(inst + QStringLiteral("/VLD20.LCK")));
    holder.waitForFinished();
    // The same object may try again: the lock ended with its holder, so now the file goes.
    u.removeLockFiles();
    EXPECT_FALSE(QFileInfo::exists(inst + QStringLiteral("/VLD20.LCK")));
}

// What goes of the group and the shortcuts by the names the log gives.
TEST(Uninstaller, GroupAndShortcutsGoByTheLoggedNames)
{
    // The group needs only its own name, but the shortcuts go only when both names are there: with
    // either one empty they stay.
    const struct {
        const char *what;
        QByteArray name, group;
        bool groupGoes, shortcutsGo;
    } cases[] = {
        {"both names", "Velunda", "Velunda", true, true},
        {"no program name", "", "Velunda", true, false},
        {"no group", "Velunda", "", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home for each case, so that files left standing by one do not count in the next.
        TempHome home;
        const Locations l = home.locations();
        const QString inst = home.file(QStringLiteral("Velunda"));
        TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"), "[General]\r\nName=" + c.name
                                                                  + "\r\n[Group]\r\nName=" + c.group + "\r\n");
        const QStringList group = {
            l.applications + QStringLiteral("/Velunda/Velunda.desktop"),
            l.menus + QStringLiteral("/Velunda.menu"),
            l.directories + QStringLiteral("/Velunda.directory"),
        };
        const QStringList shortcuts = {
            l.applications + QStringLiteral("/Velunda.desktop"),
            l.desktop + QStringLiteral("/Velunda.desktop"),
        };
        for (const QString &f : group + shortcuts)
            TempHome::write(f, "[Desktop Entry]\n");
        Uninstaller(inst + QStringLiteral("/Uninstal"), l).removeEntryAndShortcuts();
        // A file that goes must not exist afterwards, so the two flags have to differ.
        for (const QString &f : group)
            EXPECT_NE(QFileInfo::exists(f), c.groupGoes) << qPrintable(f);
        for (const QString &f : shortcuts)
            EXPECT_NE(QFileInfo::exists(f), c.shortcutsGo) << qPrintable(f);
    }
}
