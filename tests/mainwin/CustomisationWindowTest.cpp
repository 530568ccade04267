/*
 * Opens the shortcut, toolbar and backup dialogs from the main window and checks both the window
 * and the files left in the program directory. Shortcuts pass through vld20.mnu, the toolbar's
 * elements through Buttons.dat and its button size through vld20.ini. A next run is played by
 * window.reset() followed by another start on the same directory. Files that a run is meant to
 * read must therefore be written before start().
 */
#include "options/ShortcutFile.h"
#include "options/gui/Tf_Backup.h"
#include "options/gui/THKeyDefinitionForm.h"
#include "options/gui/Tf_SymbolBar.h"
#include "mainwin/MainWindowFixture.h"
#include "support/ModalSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

struct Person {
    const char *name;
    void fill(TAdresse &a) const { a.set(fName, QString::fromUtf8(name)); }
};

// What the window shows of the shortcut and toolbar groups; their own tests
// are in tests/options.
class CustomisationWindowTest : public MainWindowFixture<Person> {
protected:
    // Puts a one-address book in place before the test body runs; a test that needs other data
    // writes its own over it.
    CustomisationWindowTest() { writeBook({{"Adam"}}); }

    // As the program starts: the groups' start steps once the window shows.
    void startAndRun()
    {
        start();
        window->runStartSteps();
    }

    QAction *menuItem(const char *name) { return child<QAction>(name); }

    // The toolbar elements shown, from the left, with their places.
    QStringList shownElements()
    {
        QWidget *bar = child<QWidget>("pnFunc");
        std::vector<QWidget *> shown;
        // isHidden() tells what was hidden explicitly, whereas isVisible() would also be false for
        // each element while the window itself is not shown.
        for (QWidget *w : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden())
                shown.push_back(w);
        // findChildren() does not return the widgets by position, so the order on screen comes
        // from x.
        std::sort(shown.begin(), shown.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        QStringList out;
        for (QWidget *w : shown)
            out << QStringLiteral("%1@%2").arg(w->objectName()).arg(w->x());
        return out;
    }

    // Rows shift as entries are moved, so a test looks a row up by its text just before using it.
    int rowOf(const Tf_SymbolBar &d, const QString &listName)
    {
        const QList<QListWidgetItem *> found = d.clbButtons->findItems(listName, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << listName.toStdString();
        return found.isEmpty() ? -1 : d.clbButtons->row(found.front());
    }
};

} // namespace

TEST_F(CustomisationWindowTest, StoredShortcutsAreOnTheMenuAfterTheStart)
{
    // F5 leaves "Markiere aktuelle Adresse" for "Speichern"; Alt+X goes to "Beenden".
    ASSERT_TRUE(ShortcutFile::write(dir.file(QStringLiteral("vld20.mnu")),
                                    {{106, 0x74}, {107, 0x8058}, {301, 0}}));
    startAndRun();
    // The pairs written above are item number and key code: 106 with 0x74 arrives as F5, 107 with
    // 0x8058 as Alt+X, where 0x58 is the letter X, and 301 with 0 takes the shortcut away.
    EXPECT_EQ(menuItem("mnuSpeichern")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(menuItem("mnuBeenden")->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
    EXPECT_TRUE(menuItem("mnuMarkiere")->shortcut().isEmpty());
    // "Drucken" is not in the file and keeps its built-in key.
    EXPECT_EQ(menuItem("mnuDrucken")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(CustomisationWindowTest, TheWindowsMenuGoesIntoTheFileAndComesBackTheSame)
{
    start();
    ASSERT_TRUE(withModal<THKeyDefinitionForm>(
        [&] { window->command(QStringLiteral("mnuTastatur"))->trigger(); },
        [](THKeyDefinitionForm &form) {
            form.ListBox1->setCurrentRow(3); // "E&xtras"
            form.ListBox2->setCurrentRow(6); // "&Symbolleiste...", an item without a tag
            // The list shows the caption without its "&" and with a space in front; an assigned
            // key follows in brackets, in German notation.
            EXPECT_EQ(form.ListBox2->currentItem()->text(), QStringLiteral(" Symbolleiste..."));
            QTest::keyClick(form.HotKey1, Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(form.HotKey1->text(), QStringLiteral("Strg+Y"));
            form.Zuweisen->click();
            EXPECT_EQ(form.ListBox2->currentItem()->text(), QStringLiteral(" Symbolleiste... [Strg+Y]"));
            form.bnOK->click();
        }));
    // The open window takes the new key on OK, without a restart.
    EXPECT_EQ(menuItem("Smbolleisten1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));

    // The next run.
    window.reset();
    startAndRun();
    EXPECT_EQ(menuItem("Smbolleisten1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
    // An item left alone in the dialog still has its key after the menu has gone through the file.
    EXPECT_EQ(menuItem("mnuNeu")->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(CustomisationWindowTest, TheToolbarDialogMovesHidesAndResizesButtons)
{
    start();
    // Big buttons advance by 70 from 12, and a bevel has 5 on either side: bnPrint at 82 ends its
    // step at 152, Bevel1 stands at 157 and bnAdd at 162.
    EXPECT_EQ(shownElements(),
              QStringList({"bnSave@12", "bnPrint@82", "Bevel1@157", "bnAdd@162", "bnEdit@232",
                           "bnMin@302", "Bevel2@377", "bnSelect@382", "Bevel3@457", "bnWord@462"}));

    ASSERT_TRUE(withModal<Tf_SymbolBar>(
        [&] { window->command(QStringLiteral("Smbolleisten1"))->trigger(); },
        [&](Tf_SymbolBar &d) {
            // The list also offers elements that are not on the bar. The ten shown ones take rows
            // 0 to 9, so row 10 is the first without a tick.
            ASSERT_EQ(d.clbButtons->count(), 22);
            EXPECT_EQ(d.clbButtons->item(2)->text(), QStringLiteral("Trennbalken1"));
            EXPECT_EQ(d.clbButtons->item(10)->checkState(), Qt::Unchecked);
            EXPECT_TRUE(d.cbBigButtons->isChecked());

            d.clbButtons->setCurrentRow(1); // "Drucken" to the front
            d.sbUpClick();
            d.sbUpClick(); // nothing above the top
            EXPECT_EQ(d.clbButtons->currentRow(), 0);
            d.clbButtons->item(rowOf(d, QStringLiteral("Trennbalken1")))->setCheckState(Qt::Unchecked);
            d.clbButtons->item(rowOf(d, QStringLiteral("E-Mail")))->setCheckState(Qt::Checked);
            // "Winword" goes below "E-Mail", still ticked.
            d.clbButtons->setCurrentRow(rowOf(d, QStringLiteral("Winword")));
            // "Winword" starts in row 9, so twelve steps bring it exactly to the last row, 21.
            for (int i = 0; i < 12; ++i)
                d.sbDownClick();
            EXPECT_EQ(d.clbButtons->currentRow(), 21);
            EXPECT_EQ(d.clbButtons->item(21)->checkState(), Qt::Checked);
            d.cbBigButtons->setChecked(false);
            d.bnOk->click();
        }));

    // Only ticked entries are written, in list order: Bevel1 is missing, and bnMail now stands
    // before bnWord because "Winword" was moved past it.
    EXPECT_EQ(dir.read(QStringLiteral("Buttons.dat")),
              "bnPrint\r\nbnSave\r\nbnAdd\r\nbnEdit\r\nbnMin\r\nBevel2\r\nbnSelect\r\nBevel3\r\n"
              "bnMail\r\nbnWord\r\n");
    // The default is true, so a false result can only come from a stored value.
    EXPECT_FALSE(IniFile(dir.file(QStringLiteral("vld20.ini")))
                     .readBool(QStringLiteral("SymbolBar"), QStringLiteral("BigSize"), true));
    // The same layout with a step of 28 for small buttons: bnMin at 124 ends at 152, Bevel2 stands
    // at 157 and bnSelect at 162.
    EXPECT_EQ(shownElements(),
              QStringList({"bnPrint@12", "bnSave@40", "bnAdd@68", "bnEdit@96", "bnMin@124",
                           "Bevel2@157", "bnSelect@162", "Bevel3@195", "bnMail@200", "bnWord@228"}));
    auto *print = child<QToolButton>("bnPrint");
    EXPECT_EQ(print->size(), QSize(27, 26));
    EXPECT_TRUE(print->text().isEmpty());
}

TEST_F(CustomisationWindowTest, CancellingTheToolbarDialogChangesNothing)
{
    start();
    const QByteArray before = dir.read(QStringLiteral("Buttons.dat"));
    // The file must already exist here, or the comparison after the cancel would prove nothing.
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(withModal<Tf_SymbolBar>(
        [&] { window->command(QStringLiteral("Smbolleisten1"))->trigger(); },
        [](Tf_SymbolBar &d) {
            // One change for each of the two files, so that the cancel has something to drop.
            d.clbButtons->item(0)->setCheckState(Qt::Unchecked);
            d.cbBigButtons->setChecked(false);
            d.bnCancel->click();
        }));
    EXPECT_EQ(dir.read(QStringLiteral("Buttons.dat")), before);
    EXPECT_EQ(child<QToolButton>("bnSave")->size(), QSize(69, 45));
}

TEST_F(CustomisationWindowTest, AnUnknownNameStaysAndAnEmptyChoiceStaysEmpty)
{
    dir.write(QStringLiteral("Buttons.dat"), "bnSave;kept\r\nbnGone\r\n");
    start();
    // A name without an element on the bar is skipped there and takes up no room.
    EXPECT_EQ(shownElements(), QStringList({"bnSave@12"}));
    ASSERT_TRUE(withModal<Tf_SymbolBar>(
        [&] { window->command(QStringLiteral("Smbolleisten1"))->trigger(); },
        [](Tf_SymbolBar &d) {
            // The unknown name has a row with an empty caption and a tick. The tick is what gets
            // it written back on OK, while the text after the ";" is lost.
            EXPECT_EQ(d.clbButtons->item(1)->text(), QString());
            EXPECT_EQ(d.clbButtons->item(1)->checkState(), Qt::Checked);
            d.bnOk->click();
        }));
    EXPECT_EQ(dir.read(QStringLiteral("Buttons.dat")), "bnSave\r\nbnGone\r\n");

    ASSERT_TRUE(withModal<Tf_SymbolBar>(
        [&] { window->command(QStringLiteral("Smbolleisten1"))->trigger(); },
        [](Tf_SymbolBar &d) {
            for (int i = 0; i < d.clbButtons->count(); ++i)
                d.clbButtons->item(i)->setCheckState(Qt::Unchecked);
            d.bnOk->click();
        }));
    EXPECT_EQ(dir.read(QStringLiteral("Buttons.dat")), QByteArray());
    EXPECT_TRUE(shownElements().isEmpty());
    // Reading back nothing does not tell an empty file from a missing one; the restart does, since
    // without a file the default elements would appear.
    window.reset();
    start();
    EXPECT_TRUE(shownElements().isEmpty()) << "the empty file is no missing one";
}

TEST_F(CustomisationWindowTest, ARestoredDataFileEndsTheRunAndIsWhatTheNextStartReads)
{
    writeBook({{"Gestern"}, {"Vorgestern"}});
    QTemporaryDir stick;
    // The copy keeps the older book on the stick before the next writeBook() replaces the file in
    // the program directory.
    ASSERT_TRUE(QFile::copy(dir.file(QStringLiteral("VLD20.HDB")),
                            stick.filePath(QStringLiteral("VLD20.HDB"))));
    const QByteArray restored = dir.read(QStringLiteral("VLD20.HDB"));
    writeBook({{"Heute"}});
    start();
    window->book().setModified(true); // unsaved work that must not win over the restore

    ASSERT_TRUE(withModal<Tf_Backup>(
        [&] { window->command(QStringLiteral("mnu_Repair"))->trigger(); },
        [&](Tf_Backup &d) {
            // Restoring is on the second tab; the steps then choose the folder, tick the first
            // file and start.
            d.tabs->setCurrentIndex(1);
            d.bnNext2->click();
            d.dirlb2->setFolder(stick.path());
            d.bnNext3->click();
            d.restoreBoxes[0]->click();
            d.bnStart->click();
        }));
    // A single message means that nobody was asked about saving the changed book.
    EXPECT_EQ(dialogs.texts(), QStringList({"Kopieren beendet."}));
    EXPECT_FALSE(window->isVisible()) << "the run ends";
    // The bytes equal the restored copy although the book was marked as modified, so closing did
    // not write "Heute" over it.
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), restored);

    window.reset();
    start();
    EXPECT_EQ(listedNames(), QStringList({"Gestern", "Vorgestern"}));
}
