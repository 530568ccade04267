/*
 * Checks the installer's rules that need no window: how file names, written paths and Exec lines
 * are converted, which install folders are accepted, what the installer logs and how a key with
 * its subkeys is deleted. The conversion tests run tables of input and expected output through one
 * function. The Installer tests build a small distribution folder with makeSource, read its
 * Setup.lst into a SetupScript and hand both to an Installer. Tests that write files do so inside
 * a TempHome, from which their expected paths are built.
 */
#include "TempHome.h"

#include "data/IniFile.h"
#include "platform/KeyStore.h"
#include "platform/DesktopEntry.h"
#include "setup/DesktopFiles.h"
#include "setup/Installer.h"
#include "setup/SetupScript.h"
#include "setup/Szdd.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(SetupNames, ExtensionTableNamesTheInstalledFiles)
{
    // The restored character follows the case of the one before it: Tx_ gives Txt, EX_ gives EXE.
    // The part after the last dot decides, so a.b.EX_ becomes a.b.EXE, while TX_ has no dot and
    // stays as it is.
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
    // With an empty list the loops below would check nothing and still pass.
    ASSERT_FALSE(script.programFiles.isEmpty());
    QStringList compressed;
    for (const QString &name : script.programFiles + script.windowsFiles) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = TempHome::read(dist + name);
        ASSERT_FALSE(bytes.isEmpty());
        const QString installed = Szdd::installedName(name);
        // A file is stored compressed exactly when its name says so.
        EXPECT_EQ(Szdd::hasSignature(bytes), installed != name);
        if (installed != name) {
            compressed.append(name);
            // The table must also work backwards: Beispiel.HDB has to lead to ".HD_", the end of
            // the stored name with its dot.
            EXPECT_EQ(Szdd::compressedExtension(installed), name.mid(name.lastIndexOf(u'.')));
        }
    }
    // Pins which files are stored compressed, in the order in which the script lists them; packing
    // another file or reordering the script means changing this list.
    EXPECT_EQ(compressed, QStringList({QStringLiteral("TrickTip.Tx_"), QStringLiteral("Beispiel.HD_")}));
    for (const auto &item : script.items) {
        const QString target = item.first;
        // A menu item names its target by the installed name, so the script's stored names are
        // converted before comparing. The uninstaller is accepted separately because it is a copy
        // of the installer and stands in no file list.
        const bool installedHere = target == SetupNames::kUninstaller
            || std::any_of(script.programFiles.begin(), script.programFiles.end(),
                           [&](const QString &f) { return Szdd::installedName(f) == target; });
        EXPECT_TRUE(installedHere) << qPrintable(target);
    }
    EXPECT_TRUE(QFileInfo(dist + QStringLiteral("Setup")).isExecutable());
    EXPECT_TRUE(SetupNames::isSetupName(QStringLiteral("Setup")));
    EXPECT_TRUE(SetupNames::isSetupName(QStringLiteral("SETUP.EXE")));
    EXPECT_FALSE(SetupNames::isSetupName(QStringLiteral("Uninstal")));
}

TEST(SetupNames, WrittenPathsAsLinuxPaths)
{
    // A drive letter stands for the home folder, whichever letter it is, and a path without a root
    // is placed below the home as well. An absolute Linux path is kept, less its closing slash.
    const QString home = QStringLiteral("/home/anna");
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
    using Check = Installer::PathCheck;
    // The real folder passed here exists and is deep enough, so the refusal has to come from the
    // path as the user wrote it. The next call covers the root given as a Linux path.
    EXPECT_EQ(Installer::checkPath(QStringLiteral("C:\\"), home.path(), true), Check::TooShort);
    EXPECT_EQ(Installer::checkPath(QStringLiteral("/"), QStringLiteral("/"), true), Check::TooShort);
    const QString a = home.file(QStringLiteral("A/B"));
    // The same folder is checked twice, first without leave to create it. That call must report
    // Missing and leave the disk untouched, or the second could not show that both levels, A and
    // B, are made.
    EXPECT_EQ(Installer::checkPath(QStringLiteral("C:\\A\\B"), a, false), Check::Missing);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(Installer::checkPath(QStringLiteral("C:\\A\\B"), a, true), Check::Ok);
    EXPECT_TRUE(QFileInfo(a).isDir());
    TempHome::write(home.file(QStringLiteral("datei")), "x");
    // A regular file stands where a parent folder would be needed, so creation fails even though
    // it is allowed.
    const QString underFile = home.file(QStringLiteral("datei/sub"));
    EXPECT_EQ(Installer::checkPath(underFile, underFile, true), Check::NotCreated);
}

TEST(DesktopFiles, ExecQuotedAsDesktopEntriesDemand)
{
    // Two layers of escaping add up. A quote in the path becomes \" as a quoted argument, and the
    // value layer then doubles the backslash, giving \\". A backslash is doubled twice and ends up
    // as four. The percent sign is doubled because a single one starts a field code in an Exec
    // line.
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
    // The start menu folder is ProbeKey while the group is named by the caller, so a test can tell
    // which section a value came from. The names prog and Daten.HD_ are listed in the form in
    // which they are stored.
    TempHome::write(source + QStringLiteral("/Setup.lst"),
                    "[General]\r\nName=Probe\r\ndefaultPath=C:\\Probe\r\n[StartMenu]\r\nFolder=ProbeKey\r\n"
                    "[Group]\r\nName="
                        + group.toUtf8()
                        + "\r\n[programfiles]\r\n1=prog\r\n2=Daten.HD_\r\n[Windows]\r\n1=probe.ini\r\n"
                          "[Items]\r\nprog=Probe\r\n");
    TempHome::write(source + QStringLiteral("/prog"), "#!/bin/sh\n");
    // The content is packed for real, so an installed Daten.HDB that reads "Adressen" proves that
    // it was expanded and not merely renamed.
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
    // Differs from the script's default path and contains a blank, so the log entries below can
    // match only if the chosen folder is used.
    const QString target = home.file(QStringLiteral("Probe Verz"));
    QDir().mkpath(target);
    Installer installer(SetupScript::read(source + QStringLiteral("/Setup.lst")), source,
                        QStringLiteral("Setup"), target, home.locations());
    // Two program files, one Windows file and the copy of the installer make four. File numbers
    // start at 1 and run through the lists in that order, which is also the order of the File
    // entries in the log.
    ASSERT_EQ(installer.fileCount(), 4);
    for (int n = 1; n <= 4; ++n)
        ASSERT_TRUE(installer.installFile(n));

    const QString windows = home.locations().windowsDirectory;
    EXPECT_EQ(TempHome::read(target + QStringLiteral("/Daten.HDB")), QByteArray("Adressen"));
    EXPECT_EQ(TempHome::read(windows + QStringLiteral("/probe.ini")), QByteArray("[x]\r\n"));
    EXPECT_EQ(TempHome::read(target + QStringLiteral("/Uninstal")), QByteArray("setup"));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/INSTALL1.LOG")));
    const IniFile log(target + QStringLiteral("/INSTALL1.LOG"));
    const QString files = QStringLiteral("InstalledFiles");
    EXPECT_EQ(log.readString(files, QStringLiteral("File1")), target + QStringLiteral("/prog"));
    // The log holds the name after expansion, since that is the file an uninstall has to find.
    EXPECT_EQ(log.readString(files, QStringLiteral("File2")), target + QStringLiteral("/Daten.HDB"));
    EXPECT_EQ(log.readString(files, QStringLiteral("File3")), windows + QStringLiteral("/probe.ini"));
    EXPECT_EQ(log.readString(files, QStringLiteral("File4")), target + QStringLiteral("/Uninstal"));
    // Guards against extra entries that the four lookups above would not notice.
    EXPECT_EQ(log.sectionKeys(files).size(), 4);
    EXPECT_EQ(log.readString(QStringLiteral("General"), QStringLiteral("Name")), QStringLiteral("Probe"));
    EXPECT_EQ(log.readString(QStringLiteral("StartMenu"), QStringLiteral("Folder")), QStringLiteral("ProbeKey"));
}

TEST(Installer, EmptyGroupNameMakesNoGroupAndNoEntry)
{
    TempHome home;
    const QString source = makeSource(home, QString());
    const SetupScript script = SetupScript::read(source + QStringLiteral("/Setup.lst"));
    EXPECT_TRUE(script.group.isEmpty());
    Installer installer(script, source, QStringLiteral("Setup"), home.file(QStringLiteral("P")), home.locations());
    // No file is installed here: the decision is already settled by the script handed to the
    // constructor.
    EXPECT_FALSE(installer.hasGroup());
}

TEST(KeyStore, DeletingAKeyTakesItsSubkeysAndNothingElse)
{
    TempHome home;
    KeyStore store(home.file(QStringLiteral("reg.ini")));
    const QString root = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Uninstall");
    ASSERT_TRUE(store.writeString(root + QStringLiteral("\\Velunda"), QStringLiteral("DisplayName"), QStringLiteral("a")));
    ASSERT_TRUE(store.writeString(root + QStringLiteral("\\Velunda\\Sub"), QStringLiteral("X"), QStringLiteral("b")));
    // Begins with the same letters as the key to be deleted but is a sibling of it. A plain prefix
    // comparison would take it along.
    ASSERT_TRUE(store.writeString(root + QStringLiteral("\\VelundaPlus"), QStringLiteral("X"), QStringLiteral("c")));
    // Key and value names are found regardless of case, and a leading backslash makes no
    // difference.
    EXPECT_EQ(store.readString(QStringLiteral("\\") + root.toLower() + QStringLiteral("\\velunda"),
                               QStringLiteral("displayname")),
              QStringLiteral("a"));
    EXPECT_TRUE(store.deleteTree(root + QStringLiteral("\\Velunda")));
    EXPECT_FALSE(store.keyExists(root + QStringLiteral("\\Velunda")));
    EXPECT_FALSE(store.keyExists(root + QStringLiteral("\\Velunda\\Sub")));
    EXPECT_EQ(store.readString(root + QStringLiteral("\\VelundaPlus"), QStringLiteral("X")), QStringLiteral("c"));
    // A path without a key name is refused, otherwise one call could empty the whole store.
    EXPECT_FALSE(store.deleteTree(QStringLiteral("\\")));
    EXPECT_TRUE(store.keyExists(root + QStringLiteral("\\VelundaPlus")));
}
