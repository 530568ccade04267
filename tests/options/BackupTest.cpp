/*
 * Checks how the program's files are copied to a backup folder and back, mostly through the dialog
 * behind the menu item mnu_Repair and in places by calling the Backup functions directly. The
 * fixture fills the program directory with five files that belong to a backup and one that does
 * not. A typical test backs them up to a temporary folder, changes one side, restores or backs up
 * again and then compares bytes, messages and the host's quit requests. The failure tests limit
 * the file size, use a full file system or remove a file, and expect the old files whole and no
 * *.tmp file left. Messages pile up in dialogs, so tests clear them between two runs.
 */
#include "data/DataFile.h"
#include "data/FileIO.h"
#include "options/gui/BackupCommands.h"
#include "options/BackupCopy.h"
#include "options/gui/Tf_Backup.h"
#include "support/HostFixture.h"
#include "support/ModalSteps.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// One row of a test address book. It keeps the bare pointer, so the text must outlive the row, as
// the string literals in the tests do.
struct Person {
    const char *name;
    void fill(TAdresse &a) const { a.set(fName, QString::fromUtf8(name)); }
};

// A file that cannot be opened gives "<missing>" instead of empty bytes, so a lost file never
// compares equal to an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces the whole file. It returns void because the fatal ASSERT macros of GoogleTest need
// that.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Gives the bytes of a genuine data file, which DataFile can load again; tests that only need size
// or content write plain filler instead.
QByteArray dataFileOf(std::initializer_list<Person> people)
{
    return DataFile::toBytes(peopleBook(people));
}

// Every byte value once, so that nothing on the way may change a byte.
QByteArray allBytes(const char *head)
{
    // The head is read up to its terminating zero, and the 256 values follow it. A three-letter
    // head therefore gives 3 + 256 = 259 bytes, the size the space test counts on.
    QByteArray b(head);
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

// Writes past the limit fail as on a full medium.
class BackupTest : public HostFixture<Person> {
protected:
    // Lays out the program directory anew for each test. The data file holds two people, which the
    // restore test counts after loading.
    BackupTest()
    {
        dir.write(QStringLiteral("VLD20.HDB"), dataFileOf({{"Adam"}, {"Berta"}}));
        dir.write(QStringLiteral("vld20.ini"), "[Start]\r\nLast=1\r\n");
        dir.write(QStringLiteral("Kunden.MAK"), allBytes("mak"));
        dir.write(QStringLiteral("Brief.epf"), allBytes("epf"));
        dir.write(QStringLiteral("Standard.Abl"), allBytes("abl"));
        // Belongs to no kind of backup file, so it must neither be listed nor copied.
        dir.write(QStringLiteral("Notiz.txt"), "not listed");
    }

    // The files a full backup must carry, without Notiz.txt.
    QStringList programFiles() const
    {
        return {QStringLiteral("VLD20.HDB"), QStringLiteral("vld20.ini"), QStringLiteral("Kunden.MAK"),
                QStringLiteral("Brief.epf"), QStringLiteral("Standard.Abl")};
    }

    // Runs the steps in the dialog the menu item opens.
    bool inDialog(const std::function<void(Tf_Backup &)> &steps)
    {
        // The trigger opens the dialog and the steps run on it while it is up. Values a test needs
        // afterwards, such as whether the dialog is still visible, must be taken inside the steps.
        return withModal<Tf_Backup>([&] { host.action(QStringLiteral("mnu_Repair"))->trigger(); },
                                    steps);
    }

    // click() toggles, so this ticks the boxes only while they are still clear, as in a dialog
    // just opened.
    static void tickAll(const std::array<QCheckBox *, 5> &boxes)
    {
        for (QCheckBox *box : boxes)
            box->click();
    }

    // Backs every kind of file up into the folder.
    void backUpAll(const QString &folder)
    {
        // The order follows the pages: the kinds are ticked on the first, and bnNext1 leads to the
        // one with the folder. A failed ASSERT leaves just this helper, so the tests still check
        // the files and messages themselves.
        ASSERT_TRUE(inDialog([&](Tf_Backup &d) {
            tickAll(d.backupBoxes);
            d.bnNext1->click();
            d.dirlb1->setFolder(folder);
            d.bnSave->click();
        }));
    }

    // On the page "Restore3" with the folder's files listed.
    static void toRestoreList(Tf_Backup &d, const QString &folder)
    {
        // Tab 1 is the restore side. The first step goes to the page with the folder, and the
        // folder must be set before bnNext3, which leads to the list of its files.
        d.tabs->setCurrentIndex(1);
        d.bnNext2->click();
        d.dirlb2->setFolder(folder);
        d.bnNext3->click();
        ASSERT_EQ(d.nbRestore->currentWidget()->objectName(), QStringLiteral("Restore3"));
    }

    // Names the temporary files a copy left in the folder; an empty list means that it cleaned up
    // after itself, on success and on failure alike.
    QStringList leftovers(const QString &folder) const
    {
        return QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    }

    // Must exist before a test triggers mnu_Repair. The host belongs to the base class, so it is
    // built earlier and destroyed later than this object, which refers to it.
    BackupCommands backup{host};
    QTemporaryDir stick;
};

} // namespace

TEST(BackupRules, SpaceNeededIsShownInBytesUpTo1024)
{
    // The limit itself still shows in bytes; one more gives 1025 / 1024 = 1 kb. Kilobytes are
    // rounded down, so 5000 shows as 4, and a negative total is shown as it is.
    const struct {
        qint64 total;
        const char *text;
    } cases[] = {
        {-1, "Die Sicherung benötigt: -1 bytes."},
        {1024, "Die Sicherung benötigt: 1024 bytes."},
        {1025, "Die Sicherung benötigt: 1 kb."},
        {5000, "Die Sicherung benötigt: 4 kb."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Backup::needText(c.total), QString::fromUtf8(c.text)) << c.total;
}

TEST(BackupRules, KindsMatchByNameOrExtensionInAnyCase)
{
    using K = Backup::Kind;
    // The data file and the settings file match by their whole name, the other kinds by extension.
    // The extension must end the name: "kunden.makx" and "Standard.Abl.txt" do not match.
    const struct {
        K kind;
        const char *entry;
        bool matches;
    } cases[] = {
        {K::DataFile, "VLD20.HDB", true},  {K::DataFile, "vld20.hdb", true},
        {K::DataFile, "Beispiel.HDB", false}, {K::Settings, "Vld20.Ini", true},
        {K::Settings, "other.ini", false}, {K::Marks, "kunden.mak", true},
        {K::Marks, "kunden.makx", false},  {K::ExportProfiles, "A.EPF", true},
        {K::Layouts, "Standard.Abl", true}, {K::Layouts, "Standard.Abl.txt", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Backup::matches(c.kind, QLatin1String(c.entry)), c.matches) << c.entry;
}

TEST_F(BackupTest, TheListsShowTheProgramsFilesAndTheSpaceTheBoxesSelect)
{
    ASSERT_TRUE(inDialog([&](Tf_Backup &d) {
        QStringList listed;
        for (int i = 0; i < d.flb1->count(); ++i)
            listed << d.flb1->item(i)->text();
        EXPECT_EQ(listed, QStringList({"Brief.epf", "Kunden.MAK", "Standard.Abl", "VLD20.HDB",
                                       "vld20.ini"}));
        d.backupBoxes[2]->click(); // *.MAK
        EXPECT_EQ(Tf_Backup::selectedEntries(d.flb1), QStringList({"Kunden.MAK"}));
        // Kunden.MAK has 3 bytes of head and 256 values, 259 in all.
        EXPECT_EQ(d.lbNeed->text(), Backup::needText(259));
        // A second click takes the files of this kind out of the selection again.
        d.backupBoxes[2]->click();
        EXPECT_TRUE(Tf_Backup::selectedEntries(d.flb1).isEmpty());
        EXPECT_EQ(d.lbPathDir->text(), QStringLiteral("Datenverzeichnis für vld20.hdb: ") + dir.path());
    }));
}

TEST_F(BackupTest, DataFileInAnotherDirectoryIsListedWithItsSize)
{
    QTemporaryDir data;
    // Moved, not copied: the program directory has no data file any more, so the list can take it
    // only from the configured directory. The next line fills it with 3000 bytes of a known size.
    QFile::rename(dir.file(QStringLiteral("VLD20.HDB")), data.filePath(QStringLiteral("VLD20.HDB")));
    writeBytes(data.filePath(QStringLiteral("VLD20.HDB")), QByteArray(3000, 'x'));
    setting(QStringLiteral("Options"), QStringLiteral("Datenverzeichnis"), data.path() + u'/');
    // A run that starts with this data directory.
    TestHost started;
    // The fixture's own host was built before the setting was written, so the test needs a second
    // host and commands bound to that one.
    BackupCommands startedBackup{started};
    ASSERT_TRUE(withModal<Tf_Backup>([&] { started.action(QStringLiteral("mnu_Repair"))->trigger(); },
                                     [&](Tf_Backup &d) {
        // The entry reads in lower case although the file is VLD20.HDB; the copy checked at the
        // end still lands under the upper-case name.
        ASSERT_FALSE(d.flb1->findItems(QStringLiteral("vld20.hdb"), Qt::MatchExactly).isEmpty());
        d.backupBoxes[0]->click();
        // 3000 / 1024 gives 2, rounded down.
        EXPECT_EQ(d.lbNeed->text(), QString::fromUtf8("Die Sicherung benötigt: 2 kb."));
        d.bnNext1->click();
        d.dirlb1->setFolder(stick.path());
        d.bnSave->click();
    }));
    EXPECT_EQ(bytesOf(stick.filePath(QStringLiteral("VLD20.HDB"))), QByteArray(3000, 'x'));
}

TEST_F(BackupTest, EveryKindOfFileGoesOutAndComesBackByteForByte)
{
    backUpAll(stick.path());
    EXPECT_EQ(dialogs.texts(), QStringList({"Dateien wurden gesichert."}));
    for (const QString &name : programFiles())
        EXPECT_EQ(bytesOf(stick.filePath(name)), dir.read(name)) << name.toStdString();
    EXPECT_FALSE(QFile::exists(stick.filePath(QStringLiteral("Notiz.txt"))));

    // The program's files change; the restore brings the backup back.
    QHash<QString, QByteArray> saved;
    for (const QString &name : programFiles()) {
        // Kept before the file is overwritten, as the bytes the restore has to bring back.
        saved.insert(name, dir.read(name));
        dir.write(name, "changed since");
    }
    // Drops the message of the backup, so that the list below holds those of the restore alone.
    dialogs.clearShown();
    // Starts as the opposite of what is expected, so steps that never reach the end cannot pass
    // for a closed dialog.
    bool open = true;
    ASSERT_TRUE(inDialog([&](Tf_Backup &d) {
        toRestoreList(d, stick.path());
        tickAll(d.restoreBoxes);
        EXPECT_EQ(Tf_Backup::selectedEntries(d.flb2).size(), 5);
        d.bnStart->click();
        open = d.isVisible();
    }));
    EXPECT_FALSE(open);
    EXPECT_EQ(dialogs.texts(), QStringList({"Kopieren beendet."}));
    for (const QString &name : programFiles())
        EXPECT_EQ(dir.read(name), saved.value(name)) << name.toStdString();
    // A restore that includes the data file and the settings asks the host to quit exactly once,
    // with Discard. Restoring mark files alone asks for nothing.
    EXPECT_EQ(host.quits, std::vector<HostRun::Quit>({HostRun::Quit::Discard}));
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());

    // The next start reads what was restored.
    AddressBook next;
    // Loading proves that the restored file is still a readable address file; the count of 2
    // stands for Adam and Berta.
    ASSERT_TRUE(DataFile(host.services().dataLocation()).load(next));
    EXPECT_EQ(next.recordCount(), 2);
}

TEST_F(BackupTest, AFullMediumLeavesThePreviousBackupWholeAndNamesTheFile)
{
    // This complete first backup is the one that must survive the failure below.
    backUpAll(stick.path());
    QHash<QString, QByteArray> previous;
    for (const QString &name : programFiles())
        previous.insert(name, bytesOf(stick.filePath(name)));

    // The data file, copied first, fits; the settings file does not.
    dir.write(QStringLiteral("VLD20.HDB"), dataFileOf({{"Carla"}}));
    // 64 KiB against a limit of 16 KiB, so the copy breaks at the second file, after the first has
    // gone through.
    dir.write(QStringLiteral("vld20.ini"), QByteArray(64 * 1024, 'i'));
    dialogs.clearShown();
    {
        // The limit holds for the inner block only, so that the checks after it run without it.
        FileSizeLimit limit(16 * 1024);
        backUpAll(stick.path());
    }
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(
        QStringLiteral("Es ist ein Fehler aufgetreten oder Benutzer hat abgebrochen.")));
    // The message names the file on the medium, not its source.
    EXPECT_TRUE(dialogs.texts()[0].contains(stick.filePath(QStringLiteral("vld20.ini"))));
    // This includes VLD20.HDB, whose new copy did fit: nothing of the old backup is replaced
    // unless the whole set could be written.
    for (const QString &name : programFiles())
        EXPECT_EQ(bytesOf(stick.filePath(name)), previous.value(name)) << name.toStdString();
    EXPECT_TRUE(leftovers(stick.path()).isEmpty());
}

TEST_F(BackupTest, AMediumThatIsFullKeepsThePreviousBackupAndSaysDiskFull)
{
    SmallFileSystem medium(512);
    // Mounting a file system may not be permitted, and then the test is skipped rather than
    // failed.
    if (!medium.mounted())
        GTEST_SKIP() << "a file system of its own needs root";
    backUpAll(medium.path());
    QHash<QString, QByteArray> previous;
    for (const QString &name : programFiles())
        previous.insert(name, bytesOf(medium.file(name)));
    // The new data file has 200 KiB, too much for what fill() leaves on the medium.
    dir.write(QStringLiteral("VLD20.HDB"), QByteArray(200 * 1024, 'd'));
    medium.fill(64 * 1024);
    dialogs.clearShown();
    backUpAll(medium.path());
    ASSERT_EQ(dialogs.texts().size(), 1);
    // Unlike the size limit above, the cause is a real ENOSPC, so the message must carry the text
    // for that error together with the target file.
    EXPECT_TRUE(dialogs.texts()[0].contains(fileErrorText(ENOSPC, medium.file(QStringLiteral("VLD20.HDB")))))
        << dialogs.texts()[0].toStdString();
    for (const QString &name : programFiles())
        EXPECT_EQ(bytesOf(medium.file(name)), previous.value(name)) << name.toStdString();
    EXPECT_TRUE(leftovers(medium.path()).isEmpty());
}

TEST_F(BackupTest, AFileGoneFromTheBackupRestoresNothing)
{
    backUpAll(stick.path());
    // With the same short text in each file, a single restored one would stand out.
    for (const QString &name : programFiles())
        dir.write(name, "kept");
    dialogs.clearShown();
    bool open = false;
    ASSERT_TRUE(inDialog([&](Tf_Backup &d) {
        toRestoreList(d, stick.path());
        tickAll(d.restoreBoxes);
        // The medium loses a file after the list was read.
        QFile::remove(stick.filePath(QStringLiteral("Standard.Abl")));
        // Standard.Abl is still ticked in the list although its source is gone, so the copy meets
        // the loss only now.
        d.bnStart->click();
        open = d.isVisible();
    }));
    EXPECT_TRUE(open) << "stays for another try";
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains(stick.filePath(QStringLiteral("Standard.Abl"))));
    // The other four files were readable, yet they must not be restored either: it is the whole
    // set or nothing.
    for (const QString &name : programFiles())
        EXPECT_EQ(dir.read(name), QByteArray("kept")) << name.toStdString();
    EXPECT_TRUE(host.quits.empty());
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

TEST_F(BackupTest, RestoringOnlyMarkFilesKeepsTheProgramRunning)
{
    backUpAll(stick.path());
    dir.write(QStringLiteral("Kunden.MAK"), "changed");
    // Changed as well but not ticked, so it must keep this text after the restore.
    dir.write(QStringLiteral("Standard.Abl"), "kept");
    dialogs.clearShown();
    bool open = false;
    ASSERT_TRUE(inDialog([&](Tf_Backup &d) {
        toRestoreList(d, stick.path());
        d.restoreBoxes[2]->click(); // *.MAK
        d.bnStart->click();
        open = d.isVisible();
    }));
    EXPECT_TRUE(open);
    EXPECT_EQ(dialogs.texts(), QStringList({"Kopieren beendet."}));
    EXPECT_EQ(dir.read(QStringLiteral("Kunden.MAK")), allBytes("mak"));
    EXPECT_EQ(dir.read(QStringLiteral("Standard.Abl")), QByteArray("kept"));
    // Marks can be replaced while the program runs, so there is no quit request and the dialog
    // stays open.
    EXPECT_TRUE(host.quits.empty());
}

TEST_F(BackupTest, LayoutBoxOnTheRestorePageSelectsInTheRestoreList)
{
    // Lies only in the backup folder and has its extension in capitals, so the box must ignore
    // case and search the list of that folder.
    writeBytes(stick.filePath(QStringLiteral("Alterna1.ABL")), "x");
    ASSERT_TRUE(inDialog([&](Tf_Backup &d) {
        toRestoreList(d, stick.path());
        d.restoreBoxes[4]->click(); // *.ABL
        EXPECT_EQ(Tf_Backup::selectedEntries(d.flb2), QStringList({"Alterna1.ABL"}));
        // The box of the restore side must leave the list of the backup side alone.
        EXPECT_TRUE(Tf_Backup::selectedEntries(d.flb1).isEmpty());
    }));
}

TEST_F(BackupTest, TheDailyCopyReplacesTheDataFileOnlyWhenItIsOne)
{
    // Restores the copy of the day before through the page "LastFile" and tells whether the dialog
    // is still open afterwards: true when nothing was copied, false after success. The messages
    // are cleared on each call, so the checks see one run at a time.
    auto restoreDaily = [&] {
        dialogs.clearShown();
        bool open = false;
        EXPECT_TRUE(inDialog([&](Tf_Backup &d) {
            d.tabs->setCurrentIndex(1);
            d.rbLastFile->click();
            d.bnNext2->click();
            EXPECT_EQ(d.nbRestore->currentWidget()->objectName(), QStringLiteral("LastFile"));
            d.bnStartLast->click();
            open = d.isVisible();
        }));
        return open;
    };
    // The reference for the refused attempts, after which the data file must still hold these
    // bytes.
    const QByteArray today = dir.read(QStringLiteral("VLD20.HDB"));

    EXPECT_TRUE(restoreDaily());
    EXPECT_EQ(dialogs.texts(), QStringList({"Eine Datei vom Vortag (VLD20.H~B) existiert nicht!"}));

    // The file exists now but is not an address file, so it must be refused before it touches the
    // data file.
    dir.write(QStringLiteral("VLD20.H~B"), "no address file\r\n");
    EXPECT_TRUE(restoreDaily());
    EXPECT_EQ(dialogs.texts(),
              QStringList({DataFileTexts::notAnAddressFile(dir.file(QStringLiteral("VLD20.H~B")))}));
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), today);
    EXPECT_TRUE(host.quits.empty());

    // Three people instead of two, so these bytes differ from today's and the comparison can show
    // that the copy took place.
    const QByteArray yesterday = dataFileOf({{"Adam"}, {"Berta"}, {"Carla"}});
    dir.write(QStringLiteral("VLD20.H~B"), yesterday);
    EXPECT_FALSE(restoreDaily());
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Datei " + dir.file("VLD20.H~B") + " nach \r" + dir.file("VLD20.HDB")
                           + " kopiert!"}));
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), yesterday);
    // One entry over three runs: the two refused attempts added none.
    EXPECT_EQ(host.quits, std::vector<HostRun::Quit>({HostRun::Quit::Discard}));
}

TEST_F(BackupTest, PagesMoveAsTheButtonsSay)
{
    ASSERT_TRUE(inDialog([&](Tf_Backup &d) {
        auto page = [](QStackedWidget *book) { return book->currentWidget()->objectName(); };
        EXPECT_EQ(page(d.nbBackup), QStringLiteral("Files"));
        d.bnNext1->click();
        EXPECT_EQ(page(d.nbBackup), QStringLiteral("Path"));
        d.bnBack1->click();
        EXPECT_EQ(page(d.nbBackup), QStringLiteral("Files"));
        // This preset sends bnNext2 to the page Restore2; with rbLastFile ticked the same button
        // leads to "LastFile".
        EXPECT_TRUE(d.rbRestore->isChecked());
        d.bnNext2->click();
        EXPECT_EQ(page(d.nbRestore), QStringLiteral("Restore2"));
        d.bnBack2->click();
        EXPECT_EQ(page(d.nbRestore), QStringLiteral("Restore1"));
        d.bnNext2->click();
        d.bnNext3->click();
        EXPECT_EQ(page(d.nbRestore), QStringLiteral("Restore3"));
        d.bnBack3->click();
        EXPECT_EQ(page(d.nbRestore), QStringLiteral("Restore2"));
    }));
}

TEST(BackupFolderList, BrowsesBelowItsPlaceOnly)
{
    QTemporaryDir place;
    QDir(place.path()).mkpath(QStringLiteral("Sicherung/2026"));
    FolderList list;
    // The place ends in a slash and the folder set below does not; both must count as the same
    // directory, and folder() answers with the slash.
    list.setPlaces({{QStringLiteral("Stick"), place.path() + u'/'}});
    list.setFolder(place.path());
    ASSERT_EQ(list.count(), 1);
    // Sent by hand in place of a double click or the Enter key on the entry.
    emit list.itemActivated(list.item(0));
    EXPECT_EQ(list.folder(), place.path() + QStringLiteral("/Sicherung/"));
    ASSERT_EQ(list.item(0)->text(), QStringLiteral("[..]"));
    // Entering the folder filled the list anew, so item(0) is fetched again; it is now the way up.
    emit list.itemActivated(list.item(0));
    EXPECT_EQ(list.folder(), place.path() + u'/');
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Sicherung")) << "no way above the place";
}

TEST_F(BackupTest, LargeSetsShowTheirProgress)
{
    dir.write(QStringLiteral("VLD20.HDB"), QByteArray(5 * 1024 * 1024, 'x'));
    // Built once and used for both sizes below: the copies name files, whose content is read when
    // copyFiles() runs.
    const std::vector<Backup::Copy> copies = Backup::backupCopies(
        true, false, {}, host.services().dataLocation(), stick.path());
    const ProgressSink sink = host.progressSink();
    ASSERT_TRUE(Backup::copyFiles(copies, &sink));
    // Progress counts in steps of 1024 bytes, so 5 MiB make 5 * 1024 = 5120.
    EXPECT_EQ(host.progress.count, 5 * 1024);
    EXPECT_TRUE(host.progress.finished);
    EXPECT_EQ(QFileInfo(stick.filePath(QStringLiteral("VLD20.HDB"))).size(), 5 * 1024 * 1024);

    // Small ones do not.
    host.progress = {};
    dir.write(QStringLiteral("VLD20.HDB"), "small");
    ASSERT_TRUE(Backup::copyFiles(copies, &sink));
    // The count stays at -1 in the fresh record when the copy reports no progress.
    EXPECT_EQ(host.progress.count, -1);
}
