/*
 * Drives the setup program from its first node to its last and checks the files, menu entries, key
 * store and messages it leaves behind. The first three tests fill a SetupRun with steps keyed by
 * dialog class name, build a Tf_Setup from its environment and call Timer1Timer directly, which
 * runs the whole sequence before it returns. Steps must be set before that call, since a dialog
 * without one is answered with Rejected. Answers to message boxes are queued before the click that
 * needs them, and the texts shown are compared afterwards. The last test needs no steps, because
 * the constructor already reports a missing script.
 */
#include "SetupSteps.h"
#include "TempHome.h"

#include "data/FileIO.h"
#include "data/IniFile.h"
#include "platform/KeyStore.h"
#include "setup/Installer.h"
#include "setup/SetupScript.h"
#include "setup/Szdd.h"
#include "setup/gui/Tf_Aktion.h"
#include "setup/gui/Tf_Setup.h"
#include "setup/gui/Tf_Uninstal.h"
#include "setup/gui/Tf_info.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Ends in a slash, so a file name can be appended directly.
const QString kDist = QStringLiteral(VELUNDA_DIST_DIR "/");

// The name is the Qt object name, not the caption. Callers use the result without a null check, so
// it must belong to a button somewhere below w.
QPushButton *buttonOf(QWidget &w, const char *name)
{
    return w.findChild<QPushButton *>(QString::fromLatin1(name));
}

// Every file below a folder, as paths relative to it.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    // Hidden and System are included so that dot files and dangling links count as leftovers too.
    // Folders are not listed, so an empty folder does not show up in the result.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(dir).relativeFilePath(it.next()));
    // The iterator gives no fixed order. Sorting lets callers compare whole lists with EXPECT_EQ.
    files.sort();
    return files;
}

// Returns an empty string for a valid file, otherwise the tool's output followed by the file name
// in brackets. A missing tool gives a text as well, so the check then fails instead of being
// passed over.
QString validate(const QString &file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        return QStringLiteral("desktop-file-validate is not installed");
    QProcess p;
    // With both channels merged, readAll also picks up what the tool writes to standard error.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, {file});
    p.waitForFinished();
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    // Any output counts as a fault, even with exit code 0, so a mere warning fails the check as
    // well.
    return p.exitCode() == 0 && out.isEmpty() ? QString() : out + QStringLiteral(" (") + file + u')';
}

// The wizard from the welcome page to the copying, with the licence
// accepted and both extra shortcuts chosen.
void walkWizard(SetupRun &run, const QString &installDir)
{
    // Reached from inside the Tf_Aktion step: its click on bnInfo opens this dialog through the
    // same runModal double.
    run.steps["Tf_info"] = [](QDialog &d) {
        d.show(); // reads the file
        d.hide();
        EXPECT_TRUE(static_cast<Tf_info &>(d).text().contains(QStringLiteral("Linux-Desktop")));
        return int(QDialog::Accepted);
    };
    run.steps["Tf_more"] = [](QDialog &d) {
        d.findChild<QCheckBox *>(QStringLiteral("cbDesktop"))->setChecked(true);
        d.findChild<QCheckBox *>(QStringLiteral("cbStartmenu"))->setChecked(true);
        return int(QDialog::Accepted);
    };
    // The folder is captured by value, because the step is kept in run.steps and is called only
    // after walkWizard has returned.
    run.steps["Tf_Aktion"] = [installDir](QDialog &d) {
        auto &w = static_cast<Tf_Aktion &>(d);
        // The cast relies on Tf_Setup being the parent of the wizard. Through it the step can
        // watch the node selection move while the pages turn.
        auto &main = static_cast<Tf_Setup &>(*w.parentWidget());
        QPushButton *next = buttonOf(w, "bnInstal");
        EXPECT_FALSE(buttonOf(w, "bnBack")->isEnabled());
        next->click();
        EXPECT_EQ(main.selectedNode(), QStringLiteral("2. Information"));
        // Opens Tf_info and returns once that step has finished, so the next click continues on
        // the same wizard page.
        buttonOf(w, "bnInfo")->click();
        next->click();
        EXPECT_EQ(w.page(), Tf_Aktion::BGB);
        // The licence page holds the wizard until bnja is pressed; only then does the same button
        // lead on to the path page.
        EXPECT_FALSE(next->isEnabled());
        buttonOf(w, "bnja")->click();
        EXPECT_TRUE(next->isEnabled());
        next->click();
        EXPECT_EQ(w.page(), Tf_Aktion::Path);
        // On the last page the button changes its caption instead of giving way to another one, so
        // the pointer in next stays usable throughout.
        EXPECT_EQ(next->text(), QStringLiteral("&Fertig"));
        auto *path = w.findChild<QLineEdit *>(QStringLiteral("edPathName"));
        // The script proposes a folder in the home.
        EXPECT_EQ(path->text(), QDir::homePath() + QStringLiteral("/Velunda"));
        path->setText(installDir);
        // The click that completes the wizard. The dialog's own result is handed back, so Tf_Setup
        // sees what the buttons set and not a value made up here.
        next->click();
        return w.result();
    };
}

} // namespace

// The distribution folder installed through the wizard into a home of its
// own and removed again.
TEST(SetupWizard, InstallsTheDistributionFolderAndUninstallsExactlyIt)
{
    TempHome home;
    const Locations l = home.locations();
    // The space in the folder name is deliberate test data: the Exec line checked further down has
    // to quote the path.
    const QString installDir = home.file(QStringLiteral("Meine Programme/Velunda"));
    // What the user has besides: none of it may go.
    const QStringList userFiles = {
        home.file(QStringLiteral(".local/share/applications/anderes.desktop")),
        home.file(QStringLiteral("Schreibtisch/Notizen.txt")),
        home.file(QStringLiteral(".config/menus/applications-merged/anderes.menu")),
        home.file(QStringLiteral(".config/velunda/win.ini")),
        home.file(QStringLiteral("Meine Programme/Daneben.txt")),
    };
    // All get the same content, so one comparison after each uninstall shows that they were
    // neither removed nor changed.
    for (const QString &f : userFiles)
        TempHome::write(f, "eigene Datei");

    SetupRun install;
    walkWizard(install, installDir);
    {
        // The script is looked up during construction, so scriptFound can be asked before the run
        // starts. The inner block destroys the window before the results are checked.
        Tf_Setup setup(install.environment(kDist + QStringLiteral("Setup"), home));
        ASSERT_TRUE(setup.scriptFound());
        EXPECT_TRUE(setup.isInstalling());
        EXPECT_EQ(setup.selectedNode(), QStringLiteral("1. Begrüßung"));
        setup.Timer1Timer();
        EXPECT_EQ(setup.selectedNode(), QStringLiteral("ZIEL"));
    }
    // Classes are noted in the order they open: Tf_info comes second because it opens while
    // Tf_Aktion is still being worked.
    EXPECT_EQ(install.shownModal, QStringList({"Tf_Aktion", "Tf_info", "Tf_more"}));
    EXPECT_FALSE(install.ended);
    EXPECT_EQ(install.dialogs.pendingAnswers(), 0);
    ASSERT_EQ(install.dialogs.texts(),
              QStringList({QStringLiteral("Das Programm wurde ordnungsgemäß im Verzeichnis \n\n") + installDir
                           + QStringLiteral("\n\ninstalliert!")}));

    // Every file byte for byte, the compressed ones expanded, and the log.
    const SetupScript script = SetupScript::read(kDist + SetupNames::kScript);
    const IniFile log(installDir + QStringLiteral("/INSTALL1.LOG"));
    // Starts with the files that the script's own list does not supply; the loop adds the
    // installed name of each listed file.
    QStringList expected = {QStringLiteral("INSTALL1.LOG"), QStringLiteral("INSTALL1.REC"), SetupNames::kUninstaller};
    // Counts the script's program files. It is used again for the log's numbering and for the
    // number of pauses during removal.
    int n = 0;
    for (const QString &name : script.programFiles) {
        SCOPED_TRACE(name.toStdString());
        const QString installed = Szdd::installedName(name);
        QByteArray source = TempHome::read(kDist + name);
        // A changed name marks a compressed source, which must be expanded before comparing. With
        // an unchanged name the raw bytes are compared.
        if (installed != name)
            source = Szdd::expand(source, name).data;
        EXPECT_EQ(TempHome::read(installDir + u'/' + installed), source);
        EXPECT_EQ(QFileInfo(installDir + u'/' + installed).isExecutable(), QFileInfo(kDist + name).isExecutable());
        // The counter goes up before it is used, so the keys run File1, File2 and so on in script
        // order.
        EXPECT_EQ(log.readString(QStringLiteral("InstalledFiles"), QStringLiteral("File") + QString::number(++n)),
                  installDir + u'/' + installed);
        expected.append(installed);
    }
    // The uninstaller is a byte copy of Setup under another name. It is logged after the program
    // files: with n files it stands under File(n+1).
    EXPECT_EQ(TempHome::read(installDir + QStringLiteral("/Uninstal")), TempHome::read(kDist + QStringLiteral("Setup")));
    EXPECT_EQ(log.readString(QStringLiteral("InstalledFiles"), QStringLiteral("File") + QString::number(n + 1)),
              installDir + QStringLiteral("/Uninstal"));
    EXPECT_EQ(log.sectionKeys(QStringLiteral("InstalledFiles")).size(), n + 1);
    EXPECT_EQ(log.readString(QStringLiteral("General"), QStringLiteral("Name")), QStringLiteral("Velunda"));
    EXPECT_EQ(log.readString(QStringLiteral("Group"), QStringLiteral("Name")), QStringLiteral("Velunda"));
    EXPECT_EQ(log.readString(QStringLiteral("StartMenu"), QStringLiteral("Folder")), QStringLiteral("Velunda"));
    expected.sort();
    // Equal sorted lists rule out both a missing file and a surplus one.
    EXPECT_EQ(filesBelow(installDir), expected);

    // The installation holds the build's program folder, file by file:
    // what the program needs to run every part of it.
    const QString programFolder = QDir::cleanPath(QStringLiteral(VELUNDA_PROGRAM_FOLDER));
    const QStringList built = filesBelow(programFolder);
    // These two names also guard the loop below: a wrong folder would give an empty list, and the
    // loop would then pass without checking anything.
    EXPECT_TRUE(built.contains(QStringLiteral("uno/velunda_uno.py")));
    EXPECT_TRUE(built.contains(QStringLiteral("Vorlagen/Pr-Brief.ott")));
    for (const QString &f : built) {
        // The installer itself is installed as the uninstaller.
        const QString installed = f == QLatin1String("Setup") ? SetupNames::kUninstaller : f;
        EXPECT_EQ(TempHome::read(installDir + u'/' + installed), TempHome::read(programFolder + u'/' + f))
            << qPrintable(f);
    }
    const QStringList onlyInstalled = {QStringLiteral("INSTALL1.LOG"), QStringLiteral("INSTALL1.REC"),
                                       SetupNames::kUninstaller, QStringLiteral("vld20.png"),
                                       QStringLiteral("Liesmich.txt")};
    // The reverse direction of the loop above: whatever is installed must come from the build
    // folder or be one of the named extras.
    for (const QString &f : filesBelow(installDir))
        EXPECT_TRUE(built.contains(f) || onlyInstalled.contains(f)) << qPrintable(f);

    // The menu, the shortcuts and the uninstall entry.
    const QStringList shortcuts = {
        l.applications + QStringLiteral("/Velunda/Velunda.desktop"),
        l.applications + QStringLiteral("/Velunda/Velunda Erinnerung.desktop"),
        l.applications + QStringLiteral("/Velunda/Velunda entfernen.desktop"),
        l.applications + QStringLiteral("/Velunda.desktop"),
        l.desktop + QStringLiteral("/Velunda.desktop"),
    };
    // The .directory file uses the same key file format as the shortcuts, so the same tool checks
    // it.
    for (const QString &f : shortcuts + QStringList{l.directories + QStringLiteral("/Velunda.directory")})
    {
        const QString fault = validate(f);
        EXPECT_TRUE(fault.isEmpty()) << qPrintable(fault);
    }
    const QString entry = QString::fromUtf8(TempHome::read(shortcuts.first()));
    // The leading line break ties the key to the start of a line, and the closing quote with its
    // line break shows that no argument follows. Path and Icon take the folder unquoted, despite
    // its space.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"") + installDir + QStringLiteral("/vld20\"\n"))) << qPrintable(entry);
    EXPECT_TRUE(entry.contains(QStringLiteral("\nPath=") + installDir + u'\n'));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=") + installDir + QStringLiteral("/vld20.png\n")));
    // Indexes 3 and 4 are the entry directly in the applications folder and the one on the
    // desktop, so the order of the list above matters.
    EXPECT_EQ(TempHome::read(shortcuts[3]), TempHome::read(shortcuts[4]));
    const QString menu = QString::fromUtf8(TempHome::read(l.menus + QStringLiteral("/Velunda.menu")));
    // A desktop file ID is the path below the applications folder with slashes turned into
    // hyphens: Velunda/Velunda.desktop becomes Velunda-Velunda.desktop.
    for (const char *id : {"Velunda-Velunda.desktop", "Velunda-Velunda Erinnerung.desktop",
                           "Velunda-Velunda entfernen.desktop"})
        EXPECT_TRUE(menu.contains(QStringLiteral("<Filename>") + QString::fromUtf8(id) + QStringLiteral("</Filename>")));
    EXPECT_TRUE(menu.contains(QStringLiteral("<Directory>Velunda.directory</Directory>")));
    // The document type of the desktop's menu format, with its DTD of version 1.0.
    EXPECT_TRUE(menu.startsWith(QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"")));
    // The second part runs on into the root element, so nothing but a line break may stand between
    // the document type and the Menu tag.
    EXPECT_TRUE(menu.contains(QStringLiteral("/standards/menu-")) && menu.contains(QStringLiteral("/menu-1.0.dtd\">\n<Menu>")))
        << qPrintable(menu);
    const QString key = Installer::uninstallKey(QStringLiteral("Velunda"));
    const KeyStore store(l.keyStore);
    EXPECT_EQ(store.readString(key, QStringLiteral("DisplayName")), QStringLiteral("Velunda deinstalieren"));
    EXPECT_EQ(store.readString(key, QStringLiteral("UninstallString")), installDir + QStringLiteral("/Uninstal"));

    // What the program makes beside its files while it runs.
    TempHome::write(installDir + QStringLiteral("/VLD20.LCK"), QByteArray());
    // Not in the log and in a subfolder of its own: this file has to survive both uninstall runs
    // below.
    TempHome::write(installDir + QStringLiteral("/Eigene/Adressen.txt"), "meine");

    // Uninstalling, the program directory kept: exactly the logged files go.
    SetupRun keep;
    // Three answers serve two clicks. The first click takes the No and removes nothing; the second
    // takes the Yes, and the last No answers the question about the directory.
    keep.steps["Tf_Uninstal"] = [&keep](QDialog &d) {
        keep.dialogs.answer(Dialogs::No); // not sure after all
        keep.dialogs.answer(Dialogs::Yes);
        keep.dialogs.answer(Dialogs::No); // keep the directory
        static_cast<Tf_Uninstal &>(d).Button1Click();
        static_cast<Tf_Uninstal &>(d).Button1Click();
        return d.result();
    };
    {
        // The same window class does both jobs. Given the installed Uninstal as its program file,
        // it comes up in removal mode with other nodes.
        Tf_Setup setup(keep.environment(installDir + QStringLiteral("/Uninstal"), home));
        ASSERT_TRUE(setup.scriptFound());
        EXPECT_FALSE(setup.isInstalling());
        EXPECT_EQ(setup.windowTitle(), QStringLiteral("Deinstallation"));
        EXPECT_EQ(setup.nodes(), QStringList({"START", "1. Sicherheitsabfrage", "2. Programmdateien löschen",
                                              "3. Abfrage Daten löschen", "ZIEL"}));
        setup.Timer1Timer();
        EXPECT_EQ(setup.selectedNode(), QStringLiteral("ZIEL"));
    }
    EXPECT_EQ(keep.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(keep.dialogs.texts().last(), QStringLiteral("Das Programm wurde deinstalliert!"));
    // Index 2, because the confirmation was asked twice, once for each click, before this
    // question.
    EXPECT_EQ(keep.dialogs.texts()[2], QStringLiteral("Soll das Programmverzeichnis \n\n") + installDir
                                           + QStringLiteral("\n\nvollständig, d.h. mit evtl. von Ihnen angelegten "
                                                            "Unterverzeichnissen und Dateien, gelöscht werden?"));
    // One pause for each log entry, the n program files and the uninstaller. The double only
    // counts, so the run loses no time here.
    EXPECT_EQ(keep.pauses, n + 1);
    // VLD20.LCK is gone although the log does not name it. The uninstaller stays although it is
    // logged, and the second run below starts from it and the two INSTALL1 files.
    EXPECT_EQ(filesBelow(installDir),
              QStringList({QStringLiteral("Eigene/Adressen.txt"), QStringLiteral("INSTALL1.LOG"),
                           QStringLiteral("INSTALL1.REC"), SetupNames::kUninstaller}));
    for (const QString &f : shortcuts)
        EXPECT_FALSE(QFileInfo::exists(f)) << qPrintable(f);
    EXPECT_FALSE(QFileInfo::exists(l.applications + QStringLiteral("/Velunda")));
    EXPECT_FALSE(QFileInfo::exists(l.menus + QStringLiteral("/Velunda.menu")));
    EXPECT_FALSE(QFileInfo::exists(l.directories + QStringLiteral("/Velunda.directory")));
    // The store is opened anew, so the answer cannot come from entries read before the removal.
    EXPECT_FALSE(KeyStore(l.keyStore).keyExists(key));
    for (const QString &f : userFiles)
        EXPECT_EQ(TempHome::read(f), QByteArray("eigene Datei")) << qPrintable(f);

    // Run again, with the directory: the program's own files go with it;
    // a file the user put there stays, and is named.
    TempHome::write(installDir + QStringLiteral("/VLD20.HDB"), "Adressen");
    TempHome::write(installDir + QStringLiteral("/VLD20.H~B"), "Adressen");
    // Neither logged nor named after the program, yet it must go too: the final list holds only
    // the file in Eigene.
    TempHome::write(installDir + QStringLiteral("/Kunden.MAK"), "1");
    SetupRun all;
    // One click is enough this time: the first Yes confirms the removal, the second gives up the
    // directory.
    all.steps["Tf_Uninstal"] = [&all](QDialog &d) {
        all.dialogs.answer(Dialogs::Yes);
        all.dialogs.answer(Dialogs::Yes);
        static_cast<Tf_Uninstal &>(d).Button1Click();
        return d.result();
    };
    {
        Tf_Setup setup(all.environment(installDir + QStringLiteral("/Uninstal"), home));
        setup.Timer1Timer();
    }
    EXPECT_EQ(all.dialogs.pendingAnswers(), 0);
    ASSERT_EQ(all.dialogs.texts().size(), 4);
    // The message after the two questions names the file that was left standing.
    EXPECT_TRUE(all.dialogs.texts()[2].contains(installDir + QStringLiteral("/Eigene/Adressen.txt")));
    // The uninstaller is deleted by a separate process that can outlast the window, so the test
    // polls every 20 ms for up to 10 seconds. If time runs out, the comparison after the loop
    // fails.
    QDeadlineTimer deadline(10000);
    while (QFileInfo::exists(installDir + QStringLiteral("/Uninstal")) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(filesBelow(installDir), QStringList(QStringLiteral("Eigene/Adressen.txt")));
    for (const QString &f : userFiles)
        EXPECT_EQ(TempHome::read(f), QByteArray("eigene Datei")) << qPrintable(f);
}

// Walks back and forth through the wizard, then tries folders that must be refused. Each refusal
// has to leave the wizard on the path page, and the exact sequence of messages is compared at the
// end.
TEST(SetupWizard, PagesGoBackAndTheLicenceStaysAccepted)
{
    TempHome home;
    SetupRun run;
    run.steps["Tf_Aktion"] = [&run, &home](QDialog &d) {
        auto &w = static_cast<Tf_Aktion &>(d);
        QPushButton *next = buttonOf(w, "bnInstal");
        QPushButton *back = buttonOf(w, "bnBack");
        next->click();
        next->click();
        buttonOf(w, "bnja")->click();
        next->click();
        // From the path page back to the licence, which was accepted before: Next must be usable
        // at once and bnja must no longer be offered.
        back->click();
        EXPECT_EQ(w.page(), Tf_Aktion::BGB);
        EXPECT_TRUE(next->isEnabled());
        // The double never shows the dialog, so isVisible would be false for every button.
        // isVisibleTo tells whether the button would appear if the dialog did.
        EXPECT_FALSE(buttonOf(w, "bnja")->isVisibleTo(&w));
        // One page further back and forward again, so the licence page is also entered from the
        // front with the acceptance kept.
        back->click();
        next->click();
        EXPECT_TRUE(next->isEnabled());
        EXPECT_FALSE(buttonOf(w, "bnja")->isVisibleTo(&w));
        next->click();
        EXPECT_EQ(w.page(), Tf_Aktion::Path);

        // Refused folders keep the page.
        auto *path = w.findChild<QLineEdit *>(QStringLiteral("edPathName"));
        // Unticked, a missing folder leads to a question first. The box is ticked again for the
        // last three paths, which therefore add no such question.
        w.findChild<QCheckBox *>(QStringLiteral("cbMakePath"))->setChecked(false);
        // Refused as a root directory without any question, so no answer is queued for it.
        path->setText(QStringLiteral("C:\\"));
        next->click();
        path->setText(home.file(QStringLiteral("neu")));
        run.dialogs.answer(Dialogs::No);
        next->click();
        EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("neu"))));
        // A plain file stands where a parent folder would be needed, so creating datei/neu fails
        // even though the question is answered with Yes.
        TempHome::write(home.file(QStringLiteral("datei")), "x");
        path->setText(home.file(QStringLiteral("datei/neu")));
        run.dialogs.answer(Dialogs::Yes);
        next->click();
        EXPECT_EQ(w.page(), Tf_Aktion::Path);
        // The home folder and a folder of the user's, whatever way typed.
        w.findChild<QCheckBox *>(QStringLiteral("cbMakePath"))->setChecked(true);
        for (const QString &typed : {QStringLiteral("~/./"), QStringLiteral("C:\\."), home.file(QStringLiteral("Schreibtisch"))}) {
            path->setText(typed);
            next->click();
            EXPECT_EQ(w.page(), Tf_Aktion::Path);
        }
        // Leaves the wizard from the path page without installing; this is what sets run.ended.
        buttonOf(w, "bnEnd")->click();
        return w.result();
    };
    {
        Tf_Setup setup(run.environment(kDist + QStringLiteral("Setup"), home));
        setup.Timer1Timer();
    }
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.dialogs.pendingAnswers(), 0);
    // Seven texts in the order of the attempts: one for C:\, one for neu, two for datei/neu (the
    // question and the failure), then one for each of the three typed paths.
    EXPECT_EQ(run.dialogs.texts(),
              QStringList({QStringLiteral("Das Programm kann nicht in einem Hauptverzeichnis installiert werden. "
                                          "Geben Sie bitte einen Namen für ein Unterverzeichnis an!"),
                           QStringLiteral("Verzeichnis existiert nicht!\n\nErstellen?"),
                           QStringLiteral("Verzeichnis existiert nicht!\n\nErstellen?"),
                           QStringLiteral("Konnte Verzeichnis nicht erstellen!?"),
                           Installer::pathMessage(Installer::PathCheck::Home, home.path()),
                           Installer::pathMessage(Installer::PathCheck::Home, home.path()),
                           Installer::pathMessage(Installer::PathCheck::UserFolder,
                                                  home.file(QStringLiteral("Schreibtisch")))}));
}

// A disk that fills during the copying: no success, the cause is named,
// nothing of the installation is left and no menu entry points at it.
TEST(SetupWizard, FullDiskIsNamedAndLeavesNothing)
{
    TempHome home;
    const Locations l = home.locations();
    const QString installDir = home.file(QStringLiteral("Programme/Velunda"));
    SetupRun run;
    walkWizard(run, installDir);
    // Caps writing at 65536 bytes. The limit belongs to no object here, so it would carry over
    // into later tests; it is set back before the first ASSERT that could leave the test early.
    FileIOTesting::setWriteLimit(64 * 1024);
    {
        Tf_Setup setup(run.environment(kDist + QStringLiteral("Setup"), home));
        setup.Timer1Timer();
    }
    FileIOTesting::setWriteLimit(-1);
    EXPECT_TRUE(run.ended);
    // Exactly one message: the error must not be followed by the success text.
    ASSERT_EQ(run.dialogs.texts().size(), 1);
    const QString text = run.dialogs.texts().first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei ") + installDir + QStringLiteral("/vld20 kann nicht "
                                                                                         "geschrieben werden: Disk voll.")))
        << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("ordnungsgemäß")));
    // Checks the parent of the install folder. The test never created it, so the failed run has to
    // clear away that level as well.
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("Programme"))));
    // Also holds if the applications folder does not exist, since the listing is then empty.
    EXPECT_TRUE(filesBelow(l.applications).isEmpty());
    EXPECT_FALSE(KeyStore(l.keyStore).keyExists(Installer::uninstallKey(QStringLiteral("Velunda"))));
}

// The name of the program file decides what is looked for: Setup needs its script, Uninstal the
// log. Both cases use a folder that exists but is empty.
TEST(SetupWizard, MissingScriptOrLogIsNamedAndEnds)
{
    TempHome home;
    const QString dir = home.file(QStringLiteral("leer"));
    QDir().mkpath(dir);
    const struct {
        const char *program;
        const char *text;
    } cases[] = {
        {"Setup", "Datei Setup.lst nicht gefunden: %1/Setup.lst"},
        {"Uninstal", "Datei install1.log nicht gefunden: %1/install1.log"},
    };
    for (const auto &c : cases) {
        // A new run for each case, so texts and the ended flag from the first cannot satisfy the
        // second.
        SetupRun run;
        // Construction alone must report the missing file and quit; Timer1Timer is not called.
        Tf_Setup setup(run.environment(dir + u'/' + QString::fromLatin1(c.program), home));
        EXPECT_FALSE(setup.scriptFound());
        EXPECT_TRUE(run.ended);
        // The placeholder %1 is filled with the folder, so the message must give the full path of
        // the missing file.
        EXPECT_EQ(run.dialogs.texts(), QStringList(QString::fromUtf8(c.text).arg(dir)));
    }
}
