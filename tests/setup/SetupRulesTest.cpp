/*
 * Checks the rules of the setup program, from file names and typed paths to a whole installation
 * and its rollback. Tests that touch the disk mostly run in a TempHome, whose locations() tell the
 * Installer where the home, the Windows directory and the user folders are. A run goes in a fixed
 * order: checkPath makes the target folder, installFile is called from 1 to fileCount, commit puts
 * the files in place and finish ends it; rollback undoes a failed run. One test reads the actual
 * distribution folder, named by VELUNDA_DIST_DIR.
 */
#include "TempHome.h"

#include "data/IniFile.h"
#include "platform/KeyStore.h"
#include "platform/DesktopEntry.h"
#include "setup/DesktopFiles.h"
#include "data/FileIO.h"
#include "setup/InstallRecord.h"
#include "setup/Installer.h"
#include "setup/SetupScript.h"
#include "setup/Szdd.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(SetupNames, ExtensionTableNamesTheInstalledFiles)
{
    // The underscore gives way to the letter that completes a known extension, in the case of the
    // letter before it: EX_ becomes EXE, Tx_ becomes Txt. Only the part after the last dot counts,
    // and "TX_" without a dot is no extension at all.
    const struct {
        const char *source;
        const char *installed;
    } cases[] = {
        {"VLD20.EX_", "VLD20.EXE"},   {"VLD20.HL_", "VLD20.HLP"},  {"CTL3D.DL_", "CTL3D.DLL"},
        {"GRID.VB_", "GRID.VBX"},     {"LISTE.RP_", "LISTE.RPT"},  {"PR-BRIEF.DO_", "PR-BRIEF.DOT"},
        {"Beispiel.HD_", "Beispiel.HDB"}, {"STANDARD.EP_", "STANDARD.EPF"},
        {"TrickTip.Tx_", "TrickTip.Txt"}, {"liesmich.tx_", "liesmich.txt"},
        // The header's last character plays no part; names outside the
        // table stay as they are.
        {"VLD20.EXE", "VLD20.EXE"},   {"BILD.BM_", "BILD.BM_"},    {"vld20", "vld20"},
        {"Liesmich.txt", "Liesmich.txt"}, {"TX_", "TX_"},        {"a.b.EX_", "a.b.EXE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Szdd::installedName(c.source), QString::fromUtf8(c.installed)) << c.source;
}

TEST(SetupNames, DistributionFolderHoldsWhatTheScriptListsInTheFormTheTableNames)
{
    const QString dist = QStringLiteral(VELUNDA_DIST_DIR "/");
    const SetupScript script = SetupScript::read(dist + SetupNames::kScript);
    // An empty list would let the checks in the loops below pass without looking at anything.
    ASSERT_FALSE(script.programFiles.isEmpty());
    QStringList compressed;
    for (const QString &name : script.programFiles + script.windowsFiles) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = TempHome::read(dist + name);
        // A file that is listed but not in the folder fails here as well, as it reads as empty.
        ASSERT_FALSE(bytes.isEmpty());
        const QString installed = Szdd::installedName(name);
        // A file is stored compressed exactly when its name says so.
        EXPECT_EQ(Szdd::hasSignature(bytes), installed != name);
        if (installed != name) {
            compressed.append(name);
            // The way back has to agree with the table too: TrickTip.Txt must give ".Tx_", the
            // ending of the stored name.
            EXPECT_EQ(Szdd::compressedExtension(installed), name.mid(name.lastIndexOf(u'.')));
        }
    }
    EXPECT_EQ(compressed, QStringList({QStringLiteral("TrickTip.Tx_"), QStringLiteral("Beispiel.HD_")}));
    for (const auto &item : script.items) {
        const QString target = item.first;
        // An item names a file as it is after installation, so the listed names are converted
        // before the comparison. The uninstaller is accepted separately, because it is in neither
        // list: it is the installer's own copy.
        const bool installedHere = target == SetupNames::kUninstaller
            || std::any_of(script.programFiles.begin(), script.programFiles.end(),
                           [&](const QString &f) { return Szdd::installedName(f) == target; });
        EXPECT_TRUE(installedHere) << qPrintable(target);
    }
    // Setup is started straight from this folder, so the execute permission is part of the
    // distribution.
    EXPECT_TRUE(QFileInfo(dist + QStringLiteral("Setup")).isExecutable());
    EXPECT_TRUE(SetupNames::isSetupName(QStringLiteral("Setup")));
    EXPECT_TRUE(SetupNames::isSetupName(QStringLiteral("SETUP.EXE")));
    EXPECT_FALSE(SetupNames::isSetupName(QStringLiteral("Uninstal")));
}

TEST(SetupNames, WrittenPathsAsLinuxPaths)
{
    const QString home = QStringLiteral("/home/anna");
    // A drive letter is dropped, backslashes become slashes and whatever is not absolute goes
    // below the home: "C:\App" ends as App in the home, while "d:\" leaves nothing and so gives
    // the home itself. "/opt/velunda/" only loses its last slash.
    const struct {
        const char *written;
        const char *path;
    } cases[] = {
        {"C:\\App", "/home/anna/App"},         {"~/Velunda", "/home/anna/Velunda"},
        {"Programme\\Velunda", "/home/anna/Programme/Velunda"}, {"/opt/velunda/", "/opt/velunda"},
        {"~", "/home/anna"},                   {"d:\\", "/home/anna"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SetupNames::linuxPath(c.written, home), QString::fromUtf8(c.path)) << c.written;
}

TEST(SetupPaths, RootsRefusedAndMissingFoldersMadeOnlyWhenAllowed)
{
    TempHome home;
    const Locations l = home.locations();
    using Check = Installer::PathCheck;
    // Takes the typed text and the folder derived from it separately, because the two are judged
    // by different rules.
    const auto check = [&l](const QString &typed, const QString &dir, bool create, QStringList *made = nullptr) {
        return Installer::checkPath(typed, dir, create, l, QStringLiteral("Velunda"), made);
    };
    // The typed text is judged first: "C:\" stands for the home folder, yet the answer is TooShort
    // and not Home.
    EXPECT_EQ(check(QStringLiteral("C:\\"), home.path(), true), Check::TooShort);
    EXPECT_EQ(check(QStringLiteral("/"), QStringLiteral("/"), true), Check::TooShort);
    const QString a = home.file(QStringLiteral("A/B"));
    EXPECT_EQ(check(QStringLiteral("C:\\A\\B"), a, false), Check::Missing);
    // Without permission to create, the check must only report and leave the disk as it was.
    EXPECT_FALSE(QFileInfo::exists(a));
    QStringList made;
    EXPECT_EQ(check(QStringLiteral("C:\\A\\B"), a, true, &made), Check::Ok);
    EXPECT_TRUE(QFileInfo(a).isDir());
    // Each level that was made is listed, the outer one first, so that a rollback can remove
    // exactly these folders.
    EXPECT_EQ(made, QStringList({home.file(QStringLiteral("A")), a}));
    TempHome::write(home.file(QStringLiteral("datei")), "x");
    // A regular file stands where a folder is needed, so creating must fail even with permission.
    const QString underFile = home.file(QStringLiteral("datei/sub"));
    EXPECT_EQ(check(underFile, underFile, true), Check::NotCreated);
}

// Folders that hold the user's or the system's files take no installation:
// the uninstaller could not tell its files from theirs.
TEST(SetupPaths, FoldersOfTheUserAndTheSystemAreRefusedByName)
{
    TempHome home;
    Locations l = home.locations();
    // Only Dokumente is added to the list here; Schreibtisch and .config have to be refused
    // without it.
    l.userFolders.append(home.file(QStringLiteral("Dokumente")));
    QDir().mkpath(home.file(QStringLiteral("Schreibtisch")));
    TempHome::write(home.file(QStringLiteral("Fremd/Brief an Oma.odt")), "Brief");
    // Alt and Anders differ in nothing but the name in their log. That name decides whether a
    // folder with files in it counts as an earlier installation of the same program or as foreign.
    TempHome::write(home.file(QStringLiteral("Alt/INSTALL1.LOG")), "[General]\r\nName=Velunda\r\n");
    TempHome::write(home.file(QStringLiteral("Anders/INSTALL1.LOG")), "[General]\r\nName=Anderes\r\n");
    QDir().mkpath(home.file(QStringLiteral("Leer")));
    ASSERT_TRUE(QFile::link(home.path(), home.file(QStringLiteral("Verweis"))));
    using Check = Installer::PathCheck;
    // If the test home lies directly in the temporary folder, that folder contains the home and
    // would give Home instead of System; the table then uses /dev/shm for its row.
    const QString parent = QFileInfo(home.path()).path();
    const struct {
        QString typed;
        Check check;
    } cases[] = {
        {home.path(), Check::Home},
        {QStringLiteral("~/./"), Check::Home},
        {QStringLiteral("C:\\."), Check::Home},
        {home.file(QStringLiteral("Verweis")), Check::Home}, // the home through a link
        {home.file(QStringLiteral("Neu/..")), Check::Home},
        {parent, Check::Home},                               // a folder that holds it
        {QStringLiteral("/usr"), Check::System},
        {QStringLiteral("/etc"), Check::System},
        {QStringLiteral("/var/"), Check::System},
        {QDir::tempPath() == parent ? QStringLiteral("/dev/shm") : QDir::tempPath(), Check::System},
        {QStringLiteral("~/Schreibtisch"), Check::UserFolder},
        {home.file(QStringLiteral("Dokumente")), Check::UserFolder},
        {home.file(QStringLiteral(".config")), Check::UserFolder},
        {home.file(QStringLiteral("Fremd")), Check::NotEmpty},
        {home.file(QStringLiteral("Anders")), Check::NotEmpty},
        {home.file(QStringLiteral("Alt")), Check::Ok},       // its own earlier installation
        {home.file(QStringLiteral("Leer")), Check::Ok},
        {home.file(QStringLiteral("Neu")), Check::Ok},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString dir = SetupNames::linuxPath(c.typed, home.path());
        // Creating is allowed in each case, so a refusal comes from the folder itself and not from
        // a missing permission.
        EXPECT_EQ(Installer::checkPath(c.typed, dir, true, l, QStringLiteral("Velunda")), c.check);
        if (c.check != Check::Ok) {
            // A refusal has to name the folder it is about, since the typed text can lead
            // somewhere unexpected.
            EXPECT_TRUE(Installer::pathMessage(c.check, dir).contains(dir));
            EXPECT_TRUE(Installer::pathMessage(c.check, dir).endsWith(u'!'));
        }
    }
    EXPECT_EQ(TempHome::read(home.file(QStringLiteral("Fremd/Brief an Oma.odt"))), QByteArray("Brief"));
}

TEST(DesktopFiles, ExecQuotedAsDesktopEntriesDemand)
{
    // Two rules apply one after the other. Quoting puts a backslash before a quotation mark,
    // dollar sign, backtick or backslash and doubles a percent sign; the escape for string values
    // then doubles each backslash. A single backslash in the path thus becomes two and finally
    // four.
    const struct {
        const char *path;
        const char *written; // as it stands in the file
    } cases[] = {
        {"/home/anna/Velunda/vld20", R"("/home/anna/Velunda/vld20")"},
        {"/home/anna/Meine Programme/vld20", R"("/home/anna/Meine Programme/vld20")"},
        {"/home/a\"b/vld20", R"("/home/a\\"b/vld20")"},
        {"/home/$HOME/`x`/vld20", R"("/home/\\$HOME/\\`x\\`/vld20")"},
        {"/home/a\\b/vld20", R"("/home/a\\\\b/vld20")"},
        {"/home/100%/vld20", R"("/home/100%%/vld20")"},
    };
    for (const auto &c : cases) {
        // The order matters: the backslashes that quoting adds must themselves go through the
        // value escape.
        const QString line = DesktopEntry::escapeValue(DesktopEntry::quoteArgument(QString::fromUtf8(c.path)));
        EXPECT_EQ(line, QString::fromUtf8(c.written)) << c.path;
    }
}

namespace {

// A distribution folder of its own: two program files (one compressed), one
// file for the Windows directory and the installer.
QString makeSource(const TempHome &home, const QString &group)
{
    const QString source = home.file(QStringLiteral("cd"));
    // The group name is the one part that varies. An empty one leaves "Name=" without a value,
    // which the test of the empty group relies on.
    TempHome::write(source + QStringLiteral("/Setup.lst"),
                    "[General]\r\nName=Probe\r\ndefaultPath=C:\\Probe\r\n[StartMenu]\r\nFolder=ProbeKey\r\n"
                    "[Group]\r\nName="
                        + group.toUtf8()
                        + "\r\n[programfiles]\r\n1=prog\r\n2=Daten.HD_\r\n[Windows]\r\n1=probe.ini\r\n"
                          "[Items]\r\nprog=Probe\r\n");
    TempHome::write(source + QStringLiteral("/prog"), "#!/bin/sh\n");
    // Stored compressed, so that installing has to unpack it: the text "Adressen" is expected
    // again in Daten.HDB.
    TempHome::write(source + QStringLiteral("/Daten.HD_"), Szdd::compress("Adressen", 'B'));
    TempHome::write(source + QStringLiteral("/probe.ini"), "[x]\r\n");
    TempHome::write(source + QStringLiteral("/Setup"), "setup");
    return source;
}

} // namespace

TEST(Installer, LogNumbersBothListsAndTheInstallerCopyWithTheRealPaths)
{
    TempHome home;
    const QString source = makeSource(home, QStringLiteral("Probe"));
    const QString target = home.file(QStringLiteral("Probe Verz"));
    // checkPath is not called in this test, so the target folder is made by hand. The blank in its
    // name checks that paths go into the log unchanged.
    QDir().mkpath(target);
    Installer installer(SetupScript::read(source + QStringLiteral("/Setup.lst")), source,
                        QStringLiteral("Setup"), target, home.locations());
    // Two program files, one file for the Windows directory and the copy of the installer. Files
    // are counted from 1.
    ASSERT_EQ(installer.fileCount(), 4);
    for (int n = 1; n <= 4; ++n)
        ASSERT_TRUE(installer.installFile(n));
    // Nothing is in place before the commit.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/prog")));
    ASSERT_TRUE(installer.commit());
    ASSERT_TRUE(installer.finish());

    const QString windows = home.locations().windowsDirectory;
    // The installed name and the unpacked content belong together; a plain copy would still hold
    // the compressed bytes.
    EXPECT_EQ(TempHome::read(target + QStringLiteral("/Daten.HDB")), QByteArray("Adressen"));
    EXPECT_EQ(TempHome::read(windows + QStringLiteral("/probe.ini")), QByteArray("[x]\r\n"));
    // The installer itself is copied into the target under the name of the uninstaller.
    EXPECT_EQ(TempHome::read(target + QStringLiteral("/Uninstal")), QByteArray("setup"));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/INSTALL1.LOG")));
    const IniFile log(target + QStringLiteral("/INSTALL1.LOG"));
    const QString files = QStringLiteral("InstalledFiles");
    EXPECT_EQ(log.readString(files, QStringLiteral("File1")), target + QStringLiteral("/prog"));
    EXPECT_EQ(log.readString(files, QStringLiteral("File2")), target + QStringLiteral("/Daten.HDB"));
    // The numbering runs on from the program files to the Windows file and the installer copy. The
    // entries are full paths, as the files lie in two different folders.
    EXPECT_EQ(log.readString(files, QStringLiteral("File3")), windows + QStringLiteral("/probe.ini"));
    EXPECT_EQ(log.readString(files, QStringLiteral("File4")), target + QStringLiteral("/Uninstal"));
    // The log does not list itself or the record, only the four files installed.
    EXPECT_EQ(log.sectionKeys(files).size(), 4);
    EXPECT_EQ(log.readString(QStringLiteral("General"), QStringLiteral("Name")), QStringLiteral("Probe"));
    EXPECT_EQ(log.readString(QStringLiteral("StartMenu"), QStringLiteral("Folder")), QStringLiteral("ProbeKey"));
    // The record knows each file by its size and hash.
    const InstallRecord record = InstallRecord::read(target + QStringLiteral("/INSTALL1.REC"));
    EXPECT_EQ(record.directory, target);
    // fileAt is dereferenced further down, so the test stops here if the record is incomplete.
    ASSERT_EQ(record.files.size(), 4);
    for (const InstallRecord::File &f : record.files)
        EXPECT_TRUE(InstallRecord::unchanged(f)) << qPrintable(f.path);
    // The file is changed after the installation, as a user would change it; the record must no
    // longer take it for the installed one.
    TempHome::write(target + QStringLiteral("/Daten.HDB"), "Adressen, geändert");
    EXPECT_FALSE(InstallRecord::unchanged(*record.fileAt(target + QStringLiteral("/Daten.HDB"))));
    // Hidden files are included, so anything the run left over from its preparation would show up
    // here.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Daten.HDB", "INSTALL1.LOG", "INSTALL1.REC", "prog", "Uninstal"}));
}

// A full disk at any file: nothing of the run stays, the folders it made go,
// and an earlier installation is as it was.
TEST(Installer, FullDiskLeavesNoPartialInstallation)
{
    // 64 KB, four times the write limit set below, while the other files of the source stay far
    // under it.
    const QByteArray big(64 * 1024, 'p');
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier installation" : "into a new folder");
        TempHome home;
        const QString source = makeSource(home, QStringLiteral("Probe"));
        TempHome::write(source + QStringLiteral("/prog"), big);
        const SetupScript script = SetupScript::read(source + QStringLiteral("/Setup.lst"));
        const Locations l = home.locations();
        const QString target = home.file(QStringLiteral("Programme/Probe"));
        // Stops at the first step that fails and leaves the rollback to the caller. The group and
        // the shortcut come after commit, once the files they point to are in place.
        const auto installAll = [&](Installer &i) {
            for (int n = 1; n <= i.fileCount(); ++n) {
                if (!i.installFile(n))
                    return false;
            }
            if (!i.commit())
                return false;
            i.createGroup();
            i.createDesktopShortcut();
            return i.registerUninstall() && i.finish();
        };
        QMap<QString, QByteArray> before;
        // Takes a picture of the home folder as path and content, hidden files included. The
        // source is left out, since the test rewrites it itself.
        const auto everything = [&] {
            QMap<QString, QByteArray> files;
            QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                if (!f.startsWith(source))
                    files.insert(f, TempHome::read(f));
            }
            return files;
        };
        if (earlier) {
            // The earlier installation gets a short prog, so that afterwards old content can be
            // told from new.
            TempHome::write(source + QStringLiteral("/prog"), "alte Version");
            QStringList made;
            ASSERT_EQ(Installer::checkPath(target, target, true, l, script.name, &made), Installer::PathCheck::Ok);
            Installer old(script, source, QStringLiteral("Setup"), target, l, made);
            ASSERT_TRUE(installAll(old)) << qPrintable(old.error());
            TempHome::write(source + QStringLiteral("/prog"), big);
        }
        // Taken before checkPath creates any folder, and after the earlier installation is
        // complete.
        before = everything();
        QStringList made;
        ASSERT_EQ(Installer::checkPath(target, target, true, l, script.name, &made), Installer::PathCheck::Ok);
        // Receives the folders checkPath has just made. Over an earlier installation the target is
        // already there, so its folders must survive the rollback.
        Installer installer(script, source, QStringLiteral("Setup"), target, l, made);
        // Acts as the full disk: prog is larger than 16 KB and cannot be written in full.
        FileIOTesting::setWriteLimit(16 * 1024);
        const bool done = installAll(installer);
        // Lifted before the first assertion that could leave the test, because the limit would
        // otherwise go on applying to the rollback and to later tests.
        FileIOTesting::setWriteLimit(-1);
        ASSERT_FALSE(done);
        // The message gives the final path in the target, which is what the user knows, even
        // though the failure comes before that file is in place.
        EXPECT_EQ(installer.error(), QStringLiteral("Die Datei %1/prog kann nicht geschrieben werden: Disk voll.").arg(target));
        installer.rollback();
        EXPECT_EQ(everything(), before);
        // everything() sees files only, so empty folders need this check: Programme must be gone
        // after a new installation and still be there after an earlier one.
        EXPECT_EQ(QFileInfo::exists(home.file(QStringLiteral("Programme"))), earlier);
    }
}

TEST(Installer, EmptyGroupNameMakesNoGroupAndNoEntry)
{
    TempHome home;
    const QString source = makeSource(home, QString());
    const SetupScript script = SetupScript::read(source + QStringLiteral("/Setup.lst"));
    EXPECT_TRUE(script.group.isEmpty());
    Installer installer(script, source, QStringLiteral("Setup"), home.file(QStringLiteral("P")), home.locations());
    // hasGroup is answered from the script alone; no file has to be installed for it.
    EXPECT_FALSE(installer.hasGroup());
}

TEST(KeyStore, DeletingAKeyTakesItsSubkeysAndNothingElse)
{
    TempHome home;
    KeyStore store(home.file(QStringLiteral("reg.ini")));
    const QString root = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Uninstall");
    ASSERT_TRUE(store.writeString(root + QStringLiteral("\\Velunda"), QStringLiteral("DisplayName"), QStringLiteral("a")));
    ASSERT_TRUE(store.writeString(root + QStringLiteral("\\Velunda\\Sub"), QStringLiteral("X"), QStringLiteral("b")));
    // This key merely begins with the same letters. Deleting by a plain prefix, without the
    // separator, would take it along.
    ASSERT_TRUE(store.writeString(root + QStringLiteral("\\VelundaPlus"), QStringLiteral("X"), QStringLiteral("c")));
    // Key and value names are found whatever their case, and a leading backslash plays no part.
    EXPECT_EQ(store.readString(QStringLiteral("\\") + root.toLower() + QStringLiteral("\\velunda"),
                               QStringLiteral("displayname")),
              QStringLiteral("a"));
    EXPECT_TRUE(store.deleteTree(root + QStringLiteral("\\Velunda")));
    EXPECT_FALSE(store.keyExists(root + QStringLiteral("\\Velunda")));
    EXPECT_FALSE(store.keyExists(root + QStringLiteral("\\Velunda\\Sub")));
    EXPECT_EQ(store.readString(root + QStringLiteral("\\VelundaPlus"), QStringLiteral("X")), QStringLiteral("c"));
    // A lone backslash names no key. It has to be refused, because as the root of all keys it
    // would empty the store.
    EXPECT_FALSE(store.deleteTree(QStringLiteral("\\")));
    EXPECT_TRUE(store.keyExists(root + QStringLiteral("\\VelundaPlus")));
}
