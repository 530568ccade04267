/*
 * Runs the uninstaller against throw-away homes and checks which files go, which stay and which
 * are reported as skipped. A test either installs a small program through the installer or writes
 * the log, and where needed the record, by hand. It then alters the disk and builds an Uninstaller
 * from the path of "Uninstal" in the program folder. The log says what is to be deleted, while the
 * record holds descriptions of the contents written, so most tests put the two at odds with each
 * other or with the disk. Locations come from the TempHome, which therefore has to be constructed
 * first and outlive the uninstaller.
 */
#include "TempHome.h"

#include "data/IniFile.h"
#include "platform/KeyStore.h"
#include "setup/InstallRecord.h"
#include "setup/Installer.h"
#include "setup/SetupScript.h"
#include "setup/Uninstaller.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Entries are numbered from 1 without gaps, so two files give File1= and File2=. The program name
// is fixed, whereas folder and group are separate arguments so that a test can let them name
// different programs.
QByteArray logWith(const QStringList &files, const QByteArray &folder, const QByteArray &group)
{
    QByteArray log = "[General]\r\nName=Velunda\r\n[InstalledFiles]\r\n";
    for (int i = 0; i < files.size(); ++i)
        log += "File" + QByteArray::number(i + 1) + '=' + files[i].toUtf8() + "\r\n";
    return log + "[Group]\r\nName=" + group + "\r\n[StartMenu]\r\nFolder=" + folder + "\r\n";
}

// A small installation made by the installer: two program files, the
// group, both shortcuts and the uninstall entry.
QString installProbe(const TempHome &home, const Locations &l)
{
    const QString source = home.file(QStringLiteral("cd"));
    TempHome::write(source + QStringLiteral("/Setup.lst"),
                    "[General]\r\nName=Velunda\r\n[StartMenu]\r\nFolder=Velunda\r\n[Group]\r\nName=Velunda\r\n"
                    "[programfiles]\r\n1=vld20\r\n2=Vorlagen/Brief.ott\r\n3=uno/velunda_uno.py\r\n[Items]\r\nvld20=Velunda\r\n");
    TempHome::write(source + QStringLiteral("/vld20"), "programm");
    TempHome::write(source + QStringLiteral("/Vorlagen/Brief.ott"), "vorlage");
    TempHome::write(source + QStringLiteral("/uno/velunda_uno.py"), "helfer");
    TempHome::write(source + QStringLiteral("/Setup"), "setup");
    const QString inst = home.file(QStringLiteral("Programme/Velunda"));
    const SetupScript script = SetupScript::read(source + QStringLiteral("/Setup.lst"));
    QStringList made;
    // checkPath fills made, and the installer takes that list in its constructor, so the check has
    // to run first.
    EXPECT_EQ(Installer::checkPath(inst, inst, true, l, script.name, &made), Installer::PathCheck::Ok);
    Installer installer(script, source, QStringLiteral("Setup"), inst, l, made);
    // File numbers start at 1 and include fileCount() itself. All files are put in place before
    // commit(), and the group, the shortcuts and the uninstall entry follow it.
    for (int n = 1; n <= installer.fileCount(); ++n)
        EXPECT_TRUE(installer.installFile(n));
    EXPECT_TRUE(installer.commit());
    installer.createGroup();
    installer.createDesktopShortcut();
    installer.createStartMenuShortcut();
    EXPECT_TRUE(installer.registerUninstall());
    EXPECT_TRUE(installer.finish());
    return inst;
}

// Plays a whole uninstall in a fixed order: files, then entry and shortcuts, then the directory if
// asked for. The skipped lists are copied out at the end because each step can add to them, and u
// is gone once the function returns. The result is the message a user would get for those lists.
QString uninstalled(const QString &inst, const Locations &l, bool withDirectory, Uninstaller::Skipped *skipped)
{
    Uninstaller u(inst + QStringLiteral("/Uninstal"), l);
    for (int i = 0; i < int(u.files().size()); ++i)
        u.deleteFile(i);
    u.removeEntryAndShortcuts();
    if (withDirectory)
        u.removeProgramDirectory();
    *skipped = u.skipped();
    return Uninstaller::skippedMessage(u.skipped());
}

} // namespace

// A log that names files in every place the uninstaller knows: none of them
// goes, each is listed, and what the installation wrote goes.
TEST(Uninstaller, CraftedLogDeletesNothingSetupDidNotWrite)
{
    for (const bool desktopIsHome : {false, true}) {
        SCOPED_TRACE(desktopIsHome ? "desktop folder = home" : "desktop folder of its own");
        TempHome home;
        Locations l = home.locations();
        // Changed before the installation, so that installer and uninstaller both work with the
        // home as desktop. The shortcut then lies directly beside the user's own files.
        if (desktopIsHome)
            l.desktop = home.path(); // what xdg-user-dirs writes for a switched-off desktop
        const QString inst = installProbe(home, l);
        const QString outside = home.file(QStringLiteral("Wichtig"));
        TempHome::write(outside + QStringLiteral("/c.txt"), "eigene Datei");
        ASSERT_TRUE(QFile::link(outside, inst + QStringLiteral("/link")));
        // A second program's uninstall entry. The log below gives "Anderes" as its start menu
        // folder but "Velunda" as its name and group, so this entry would be lost if the folder
        // chose the key.
        KeyStore(l.keyStore).writeString(Installer::uninstallKey(QStringLiteral("Anderes")),
                                         QStringLiteral("DisplayName"), QStringLiteral("Anderes deinstalieren"));
        const QStringList victims = {
            home.file(QStringLiteral(".bashrc")),
            home.file(QStringLiteral("Notizen.txt")),
            l.desktop + QStringLiteral("/Einkauf.txt"),
            l.desktop + QStringLiteral("/andere.desktop"),
            l.applications + QStringLiteral("/andere-anwendung.desktop"),
            l.applications + QStringLiteral("/Velunda/andere.desktop"),
            l.menus + QStringLiteral("/andere.menu"),
            l.windowsDirectory + QStringLiteral("/win.ini"),
        };
        // Written after the installation, so the record made by it cannot describe these contents.
        // This also replaces whatever win.ini held before.
        for (const QString &v : victims)
            TempHome::write(v, "eigene Datei");
        // Taken while both uninstall entries are in the store. The comparison at the end thus
        // proves that the uninstall changed the file, although the log also names the store itself
        // as a file to delete.
        const QByteArray store = TempHome::read(l.keyStore);
        // The order matters for the check of notWritten below: one installed file comes first, the
        // paths to be refused stand in the middle, and the two that belong to the installation
        // come last. The climbing path leaves Programme/Velunda by two levels and so arrives at
        // Wichtig in the home, the same file the link leads to.
        QStringList logged = {inst + QStringLiteral("/vld20")};
        logged += victims;
        logged += {
            l.keyStore,
            inst + QStringLiteral("/link/c.txt"),                      // through a link out
            inst + QStringLiteral("/../../Wichtig/c.txt"),             // climbs out
            QStringLiteral("Wichtig/c.txt"),                           // relative
            inst + QStringLiteral("/Vorlagen/Brief.ott"),
            inst + QStringLiteral("/Uninstal"),
        };
        // Only the log is replaced; the record from the installation stays as it was. The
        // uninstaller reads the forged list against a genuine record.
        TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"), logWith(logged, "Anderes", "Velunda"));

        Uninstaller::Skipped skipped;
        const QString message = uninstalled(inst, l, false, &skipped);
        // Comparing contents rather than mere existence also catches a file that was emptied or
        // rewritten.
        for (const QString &v : victims)
            EXPECT_EQ(TempHome::read(v), QByteArray("eigene Datei")) << qPrintable(v);
        EXPECT_EQ(TempHome::read(outside + QStringLiteral("/c.txt")), QByteArray("eigene Datei"));
        // With 8 victims the log has 1 + 8 + 6 = 15 entries. mid(1, 12) leaves out vld20 at the
        // front and Brief.ott and Uninstal at the end, so exactly the 12 refused paths remain, in
        // log order. An entry added to the list above must keep to that layout or this count
        // changes.
        EXPECT_EQ(skipped.notWritten, logged.mid(1, logged.size() - 3));
        for (const QString &path : skipped.notWritten)
            EXPECT_TRUE(message.contains(path));
        // Another program's entry stays with its value; the store lost only ours.
        EXPECT_EQ(KeyStore(l.keyStore).readString(Installer::uninstallKey(QStringLiteral("Anderes")),
                                                  QStringLiteral("DisplayName")),
                  QStringLiteral("Anderes deinstalieren"));
        EXPECT_FALSE(KeyStore(l.keyStore).keyExists(Installer::uninstallKey(QStringLiteral("Velunda"))));
        EXPECT_NE(TempHome::read(l.keyStore), store);
        // What the installation wrote is gone.
        for (const QString &gone : {inst + QStringLiteral("/vld20"), inst + QStringLiteral("/Vorlagen/Brief.ott"),
                                    l.desktop + QStringLiteral("/Velunda.desktop"),
                                    l.applications + QStringLiteral("/Velunda.desktop"),
                                    l.applications + QStringLiteral("/Velunda/Velunda.desktop"),
                                    l.menus + QStringLiteral("/Velunda.menu"),
                                    l.directories + QStringLiteral("/Velunda.directory")})
            EXPECT_FALSE(QFileInfo::exists(gone)) << qPrintable(gone);
        // The group's folder holds another entry: it stays.
        EXPECT_TRUE(QFileInfo::exists(l.applications + QStringLiteral("/Velunda")));
        EXPECT_TRUE(QFileInfo::exists(home.path()));
    }
}

// Neither a link inside the program folder nor one in place of the group's folder may lead a
// deletion to files elsewhere, even if log and record both name them.
TEST(Uninstaller, FoldersThroughALinkAreNotEmptied)
{
    TempHome home;
    const QString inst = home.file(QStringLiteral("Velunda"));
    const QString outside = home.file(QStringLiteral("Wichtig"));
    TempHome::write(outside + QStringLiteral("/a.txt"), "bleibt");
    TempHome::write(outside + QStringLiteral("/Velunda.desktop"), "[Desktop Entry]\n");
    TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"),
                    logWith({inst + QStringLiteral("/link/a.txt")}, "Velunda", "Velunda"));
    ASSERT_TRUE(QFile::link(outside, inst + QStringLiteral("/link")));
    // The group's folder in the menu, a link to the same place, and a record
    // that names the files there with their right hashes.
    const Locations l = home.locations();
    // QFile::link does not make parent folders, so the applications folder must exist. Its Velunda
    // entry must not, because the link takes that name.
    QDir().mkpath(l.applications);
    ASSERT_TRUE(QFile::link(outside, l.applications + QStringLiteral("/Velunda")));
    InstallRecord record;
    record.directory = inst;
    // The descriptions match the contents on disk, so a comparison of contents alone would let
    // both files go. What has to stop the deletion is the way the path runs through a link.
    record.files.append(InstallRecord::describe(inst + QStringLiteral("/link/a.txt"), "bleibt"));
    record.entries.append(
        InstallRecord::describe(l.applications + QStringLiteral("/Velunda/Velunda.desktop"), "[Desktop Entry]\n"));
    record.folders.append(l.applications + QStringLiteral("/Velunda"));
    ASSERT_TRUE(record.write(inst + QStringLiteral("/INSTALL1.REC"), nullptr));
    // Constructed only now, when log, record and links are all in place.
    Uninstaller u(inst + QStringLiteral("/Uninstal"), l);
    EXPECT_EQ(u.deleteFile(0), Uninstaller::Outcome::Refused);
    // The log's only file lies in inst/link, so the directory derived from it is not the
    // uninstaller's own and the removal is refused.
    EXPECT_FALSE(u.removeProgramDirectory());
    u.removeEntryAndShortcuts();
    EXPECT_EQ(TempHome::read(outside + QStringLiteral("/a.txt")), QByteArray("bleibt"));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/Velunda.desktop")));
}

// A file of the installation that the user changed, a menu entry too: they
// stay and are listed; with the directory the rest of it goes.
TEST(Uninstaller, ChangedFilesStayAndAreListed)
{
    TempHome home;
    const Locations l = home.locations();
    const QString inst = installProbe(home, l);
    // Both changes come after the installation has recorded the original contents; that difference
    // is what makes the files count as changed.
    TempHome::write(inst + QStringLiteral("/Vorlagen/Brief.ott"), "meine Vorlage");
    TempHome::write(l.desktop + QStringLiteral("/Velunda.desktop"), "[Desktop Entry]\nName=Meins\n");
    Uninstaller::Skipped skipped;
    const QString message = uninstalled(inst, l, true, &skipped);
    // The order follows the steps in uninstalled(): program files are handled before the
    // shortcuts. Comparing the whole list also shows that the later removal of the directory does
    // not add the template a second time.
    EXPECT_EQ(skipped.changed, QStringList({inst + QStringLiteral("/Vorlagen/Brief.ott"),
                                            l.desktop + QStringLiteral("/Velunda.desktop")}));
    EXPECT_TRUE(message.contains(QStringLiteral("geändert")));
    EXPECT_EQ(TempHome::read(inst + QStringLiteral("/Vorlagen/Brief.ott")), QByteArray("meine Vorlage"));
    EXPECT_TRUE(QFileInfo::exists(l.desktop + QStringLiteral("/Velunda.desktop")));
    EXPECT_FALSE(QFileInfo::exists(inst + QStringLiteral("/vld20")));
    EXPECT_FALSE(QFileInfo::exists(inst + QStringLiteral("/INSTALL1.LOG")));
    // The changed file is no stranger to the directory: listed once.
    EXPECT_FALSE(skipped.foreign.contains(inst + QStringLiteral("/Vorlagen/Brief.ott")));
}

// Removing the directory: what the program makes goes, anything else stays
// and is listed, links are never followed.
TEST(Uninstaller, DirectoryKeepsWhatNeitherSetupNorTheProgramWrote)
{
    TempHome home;
    const Locations l = home.locations();
    const QString inst = installProbe(home, l);
    const QString outside = home.file(QStringLiteral("Wichtig"));
    TempHome::write(outside + QStringLiteral("/a.txt"), "bleibt");
    // None of these names is in Setup.lst, so the record does not account for them; they have to
    // be recognized as the program's own. The last one lies in a subfolder of a folder Setup made,
    // which checks that the search goes down more than one level.
    const QStringList program = {
        QStringLiteral("VLD20.HDB"), QStringLiteral("VLD20.H~B"), QStringLiteral("vld20.ini"),
        QStringLiteral("Kunden.MAK"), QStringLiteral("Liste.EPF"), QStringLiteral("Buttons.dat"),
        QStringLiteral("VLD20.HDB.tmp"), QStringLiteral("uno/__pycache__/velunda_uno.cpython-311.pyc"),
    };
    for (const QString &f : program)
        TempHome::write(inst + u'/' + f, "vom Programm");
    // One file directly in the program folder and one in a folder Setup never made. The second is
    // listed by its own path, not by that of its folder.
    const QStringList foreign = {inst + QStringLiteral("/Steuer 2025.pdf"), inst + QStringLiteral("/Eigene/x.txt")};
    for (const QString &f : foreign)
        TempHome::write(f, "eigene Datei");
    // A link to a folder and a link to a file. Both are expected in the list under their own paths
    // inside the program folder, and a.txt behind them must keep its contents.
    ASSERT_TRUE(QFile::link(outside, inst + QStringLiteral("/Vorlagen/link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/a.txt"), inst + QStringLiteral("/a-link")));
    IniFile(l.windowsDirectory + QStringLiteral("/win.ini")).writeString(QStringLiteral("VLD20"), QStringLiteral("ProgramDir"), inst);

    Uninstaller::Skipped skipped;
    uninstalled(inst, l, true, &skipped);
    for (const QString &f : program)
        EXPECT_FALSE(QFileInfo::exists(inst + u'/' + f)) << qPrintable(f);
    QStringList expected = foreign + QStringList{inst + QStringLiteral("/a-link"), inst + QStringLiteral("/Vorlagen/link")};
    // Both sides are sorted because the test makes no demand on the order in which the directory
    // is walked. Duplicates would still show, as the lists must be equal in length.
    expected.sort();
    QStringList listed = skipped.foreign;
    listed.sort();
    EXPECT_EQ(listed, expected);
    for (const QString &f : foreign)
        EXPECT_EQ(TempHome::read(f), QByteArray("eigene Datei"));
    EXPECT_EQ(TempHome::read(outside + QStringLiteral("/a.txt")), QByteArray("bleibt"));
    // The folder can only go once velunda_uno.py, the cached file and __pycache__ are all gone, so
    // this covers emptied folders too.
    EXPECT_FALSE(QFileInfo::exists(inst + QStringLiteral("/uno")));
    EXPECT_TRUE(IniFile(l.windowsDirectory + QStringLiteral("/win.ini"))
                    .readString(QStringLiteral("VLD20"), QStringLiteral("ProgramDir"))
                    .isEmpty());
}

// The program directory as a tree: only the uninstaller's own directory,
// never one of the refused folders, never through a link.
TEST(Uninstaller, OnlyItsOwnDirectoryIsOfferedAsATree)
{
    TempHome home;
    const Locations l = home.locations();
    const QString inst = home.file(QStringLiteral("Velunda"));
    const QString outside = home.file(QStringLiteral("Wichtig"));
    TempHome::write(outside + QStringLiteral("/a.txt"), "bleibt");
    TempHome::write(home.file(QStringLiteral(".bashrc")), "bleibt");
    QDir().mkpath(inst);
    ASSERT_TRUE(QFile::link(outside, inst + QStringLiteral("/link")));
    // The folder of the first logged file is taken as the program directory. These five yield the
    // home, a foreign folder, a linked one, a climbing path and the root, and none of them is the
    // folder that holds Uninstal.
    const QStringList firstFiles = {
        home.file(QStringLiteral("vld20")),                // the home
        outside + QStringLiteral("/vld20"),                // elsewhere
        inst + QStringLiteral("/link/vld20"),              // through a link
        inst + QStringLiteral("/../Wichtig/vld20"),        // climbing
        QStringLiteral("/vld20"),
    };
    for (const QString &first : firstFiles) {
        SCOPED_TRACE(first.toStdString());
        TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"), logWith({first}, "Velunda", "Velunda"));
        // A new uninstaller for each round, since the log has just been rewritten.
        Uninstaller u(inst + QStringLiteral("/Uninstal"), l);
        EXPECT_TRUE(u.removableProgramDirectory().isEmpty());
        EXPECT_FALSE(u.removeProgramDirectory());
        // path() only cuts off the file name and resolves neither links nor "..", so the reported
        // directory is the one written in the log: "/vld20" gives "/".
        EXPECT_EQ(u.skipped().directory, QFileInfo(first).path());
    }
    // Installed into the home itself by an older Setup: the home stays.
    TempHome::write(home.file(QStringLiteral("INSTALL1.LOG")), logWith({home.file(QStringLiteral("vld20"))}, "V", "V"));
    // Here the logged folder and the uninstaller's own folder are the same, so the comparison that
    // refuses the cases above does not help. The home must be refused for what it is.
    Uninstaller inHome(home.file(QStringLiteral("Uninstal")), l);
    EXPECT_FALSE(inHome.removeProgramDirectory());
    EXPECT_EQ(TempHome::read(home.file(QStringLiteral(".bashrc"))), QByteArray("bleibt"));
    EXPECT_EQ(TempHome::read(outside + QStringLiteral("/a.txt")), QByteArray("bleibt"));
}

// The directory is removed by a script that outlives the uninstaller. It has to wait for the given
// process and must receive the path as an argument, since a path pasted into shell text would be
// run.
TEST(Uninstaller, RemovalScriptWaitsForTheProcessAndTakesArgumentsNotShellText)
{
    TempHome home;
    // A directory name a shell would read as commands.
    const QString inst = home.file(QStringLiteral("Velunda $(touch x) \"; rm -rf ~"));
    TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"), "[InstalledFiles]\r\n");
    TempHome::write(inst + QStringLiteral("/Uninstal"), "u");
    // Stands for the running uninstaller. It lives for half a second, so the check after 200 ms
    // still falls within its life.
    QProcess waiting;
    waiting.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.5")});
    ASSERT_TRUE(waiting.waitForStarted());
    Uninstaller u(inst + QStringLiteral("/Uninstal"), home.locations());
    ASSERT_TRUE(u.startRemovalScript(waiting.processId()));
    QThread::msleep(200);
    EXPECT_TRUE(QFileInfo::exists(inst + QStringLiteral("/Uninstal"))); // still waiting
    // Leaves Uninstal as the last file in the folder before the process ends.
    QFile::remove(inst + QStringLiteral("/INSTALL1.LOG"));
    waiting.waitForFinished();
    // The script runs on its own and ends at no fixed moment, so the folder is polled every 20 ms
    // for up to 5 seconds rather than after one fixed sleep.
    QDeadlineTimer deadline(5000);
    while (QFileInfo::exists(inst) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(QFileInfo::exists(inst));
    // A file x would be the trace of $(touch x) having run, and a missing home that of rm -rf ~,
    // because HOME points to the test's folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + QStringLiteral("/x")));
    EXPECT_TRUE(QFileInfo::exists(home.path()));
}

// Whether the file goes depends on a lock being held at that moment, not on the file being there.
// The same uninstaller is asked twice, so the lock must be tested anew on each call.
TEST(Uninstaller, LockFileGoesUnlessAProgramHoldsIt)
{
    TempHome home;
    const QString inst = home.file(QStringLiteral("Velunda"));
    TempHome::write(inst + QStringLiteral("/INSTALL1.LOG"), "[InstalledFiles]\r\n");
    TempHome::write(inst + QStringLiteral("/VLD20.LCK"), QByteArray());
    Uninstaller u(inst + QStringLiteral("/Uninstal"), home.locations());
    QProcess holder;
    // flock holds the lock while its command runs, here for 0.6 seconds. waitForStarted() only
    // tells that the process was launched, so the pause of 200 ms gives it time to take the lock.
    holder.start(QStringLiteral("/usr/bin/flock"), {inst + QStringLiteral("/VLD20.LCK"), QStringLiteral("sleep"),
                                                    QStringLiteral("0.6")});
    ASSERT_TRUE(holder.waitForStarted());
    QThread::msleep(200);
    u.removeLockFiles();
    EXPECT_TRUE(QFileInfo::exists(inst + QStringLiteral("/VLD20.LCK")));
    holder.waitForFinished();
    u.removeLockFiles();
    EXPECT_FALSE(QFileInfo::exists(inst + QStringLiteral("/VLD20.LCK")));
}

// What goes of the group and the shortcuts by the names the log gives.
TEST(Uninstaller, GroupAndShortcutsGoByTheLoggedNames)
{
    // The last two columns say what must be gone afterwards. Without a group name nothing goes,
    // not even the shortcuts, although the program name is known.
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
        InstallRecord record;
        record.directory = inst;
        // All five files are recorded with their true contents in every case, so the names in the
        // log are the only thing that differs between the rounds.
        for (const QString &f : group + shortcuts) {
            TempHome::write(f, "[Desktop Entry]\n");
            record.entries.append(InstallRecord::describe(f, "[Desktop Entry]\n"));
        }
        ASSERT_TRUE(record.write(inst + QStringLiteral("/INSTALL1.REC"), nullptr));
        Uninstaller(inst + QStringLiteral("/Uninstal"), l).removeEntryAndShortcuts();
        // EXPECT_NE on two bools means "exists exactly when it should not go". Without a program
        // name groupGoes is true, so the group's files must be missing, while shortcutsGo is false
        // and the shortcuts must still exist.
        for (const QString &f : group)
            EXPECT_NE(QFileInfo::exists(f), c.groupGoes) << qPrintable(f);
        for (const QString &f : shortcuts)
            EXPECT_NE(QFileInfo::exists(f), c.shortcutsGo) << qPrintable(f);
    }
}
