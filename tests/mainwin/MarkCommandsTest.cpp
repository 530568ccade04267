/*
 * Drives the main window through real clicks, key presses and menu actions to check marking,
 * deleting, undoing, mark files and the switch that shows only marked addresses. Each test writes
 * a small book first and then starts the window on it, because the start loads that data. Results
 * are compared on two levels: the marks held by the book's records, and what the current view
 * lists and counts. Answers to dialogs have to be prepared before the action that opens them,
 * since that action returns only after its dialog has closed.
 */
#include "MainWindowFixture.h"
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "mainwin/StatusPanel.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Names sort as written; "Privat" is the default category of a person.
struct Person {
    const char *name;
    const char *kategorie = "Privat";

    // The literals are decoded as UTF-8, so names and categories with umlauts would arrive intact.
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fKategorie, QString::fromUtf8(kategorie));
    }
};

class MarkCommandsTest : public MainWindowFixture<Person> {
protected:
    QTableView *grid() { return child<QTableView>("sgNames"); }
    QAction *command(const char *name) { return window->command(QLatin1String(name)); }

    // The entry is a row of the current view, not a record number, so the same number can mean
    // another address once the view changes. The click goes to the viewport because visualRect
    // gives viewport coordinates and that is where a table view receives its mouse events.
    void click(int entry, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect row = grid()->visualRect(grid()->model()->index(entry, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, row.center());
    }

    // The key goes to whichever widget has the focus, so the preceding click or setFocus call
    // decides where the command is tried from.
    void key(int keyCode, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(keyCode), modifiers);
    }

    // Joins the names in view order, so a comparison also checks the sorting.
    QString listed() { return listedNames().join(u' '); }

    // Names of the marked live records, listed or not.
    QString marked()
    {
        // Reads the records directly instead of the view, so marks hidden by a category or
        // selection still show up. Deleted records stay in the book with their flag set and have
        // to be skipped here.
        QStringList out;
        for (const TAdresse &a : window->book().records())
            if (a.Marked && a.Deleted == 0)
                out << a[fName];
        // Sorting makes the expected strings independent of the order of the records.
        out.sort();
        return out.join(u' ');
    }

    // This count covers the listed addresses only, so it can be lower than the number of names
    // from marked(): with B and the unlisted X marked it reads "1 ma".
    QString markedPanel() { return child<StatusPanel>("Panel3D2")->pMarked->text(); }

    // Runs `act` on the modal dialog that the next action opens.
    void onModal(std::function<void(QDialog *)> act)
    {
        // A modal dialog blocks its caller in a nested event loop. The zero timer is queued
        // beforehand and fires inside that loop, when the dialog is already the active modal
        // widget. The function is captured by value because it runs after onModal has returned. It
        // must close the dialog, or the action that opened it would not come back.
        QTimer::singleShot(0, [act] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
    }

    // Answers the deletion dialog with one of its choices, or cancels it.
    void answerDeleteDialog(const char *choice, QString *rb2Text = nullptr)
    {
        // Both pointers are used only once the dialog is open, so the target of rb2Text must still
        // exist then. The choice is the object name of a radio button, or "cancel".
        onModal([choice, rb2Text](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Adresse(n) löschen"));
            auto *rb1 = d->findChild<QRadioButton *>(QStringLiteral("rb1"));
            auto *rb2 = d->findChild<QRadioButton *>(QStringLiteral("rb2"));
            EXPECT_TRUE(rb1->isChecked());
            // The label is read before the dialog is closed, because it contains the number of
            // marked addresses and the caller wants to compare it.
            if (rb2Text)
                *rb2Text = rb2->text();
            if (qstrcmp(choice, "cancel") == 0) {
                auto *cancel = d->findChild<QPushButton *>(QStringLiteral("bnCancel"));
                // The ampersand marks the keyboard mnemonic and is not part of the visible word.
                EXPECT_EQ(cancel->text().remove(u'&'), QStringLiteral("Abbrechen"));
                cancel->click();
                return;
            }
            d->findChild<QRadioButton *>(QLatin1String(choice))->setChecked(true);
            d->findChild<QPushButton *>(QStringLiteral("bnOk"))->click();
        });
    }

};

} // namespace

TEST_F(MarkCommandsTest, ShiftClickInvertsARangeAndCtrlClickOneRow)
{
    writeBook({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}});
    start();
    EXPECT_EQ(markedPanel(), QStringLiteral("0 ma"));
    // The plain click sets the start of the range without marking anything. Shift+click on row 1
    // then inverts rows 1 to 4, which gives B, C, D and E.
    click(4);
    click(1, Qt::ShiftModifier);
    EXPECT_EQ(marked(), QStringLiteral("B C D E"));
    EXPECT_EQ(currentName(), QStringLiteral("B"));
    EXPECT_EQ(grid()->currentIndex().row(), 1);
    EXPECT_EQ(markedPanel(), QStringLiteral("4 ma"));
    // The same range again: all four are marked by now, so inverting clears them.
    click(4);
    click(1, Qt::ShiftModifier);
    EXPECT_EQ(marked(), QString());
    EXPECT_EQ(markedPanel(), QStringLiteral("0 ma"));

    // Ctrl+click works from the search box, which has the focus at start.
    child<QLineEdit>("txtSuchen")->setFocus();
    click(5, Qt::ControlModifier);
    EXPECT_EQ(marked(), QStringLiteral("F"));
    EXPECT_EQ(currentName(), QStringLiteral("F"));
    click(5, Qt::ControlModifier);
    EXPECT_EQ(marked(), QString());
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MarkCommandsTest, MarkingKeys)
{
    writeBook({{"A"}, {"B"}, {"C"}, {"X", "Kunden"}});
    start(QStringLiteral("/K:Privat"));
    // The index counts the book's records, not view rows, so 3 reaches X although the view lists
    // only A, B and C.
    window->book().setMarks({3}, [](bool) { return true; }); // outside the view
    click(1);
    // Each row starts from the marks the row before left behind, with B as the current address. F5
    // marks B, Ctrl+U inverts the listed ones to A and C, Ctrl+A marks all three, F6 unmarks B,
    // and Ctrl+H clears the list. X stays marked throughout because it is not listed, and the
    // panel leaves it out. The last row ends in the state the first began with, so the table can
    // be run a second time.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *marked;
        const char *panel;
    } cases[] = {
        {Qt::Key_F5, {}, "B X", "1 ma"},
        {Qt::Key_U, Qt::ControlModifier, "A C X", "2 ma"},
        {Qt::Key_A, Qt::ControlModifier, "A B C X", "3 ma"},
        {Qt::Key_F6, {}, "A C X", "2 ma"},
        {Qt::Key_H, Qt::ControlModifier, "X", "0 ma"},
    };
    for (const auto &c : cases) {
        key(c.key, c.modifiers);
        EXPECT_EQ(marked(), QLatin1String(c.marked)) << c.key;
        EXPECT_EQ(markedPanel(), QLatin1String(c.panel)) << c.key;
    }
    // None of the marking keys moves the current address.
    EXPECT_EQ(currentName(), QStringLiteral("B"));

    // The marking keys also work while typing in the search box.
    child<QLineEdit>("txtSuchen")->setFocus();
    for (const auto &c : cases) {
        key(c.key, c.modifiers);
        EXPECT_EQ(marked(), QLatin1String(c.marked)) << "search box " << c.key;
    }
}

TEST_F(MarkCommandsTest, DeletesOnlyTheListedMarkedAddressesAndUndoesIt)
{
    writeBook({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"X", "Kunden"}, {"Y", "Kunden"}});
    start();
    // With every category listed, these rows are A, C, E, X and Y.
    for (int entry : {0, 2, 4, 5, 6})
        click(entry, Qt::ControlModifier);
    // Narrowing the view hides X and Y but keeps their marks, so the panel drops from 5 to 3.
    ASSERT_TRUE(window->mainView().SetStartView(QStringLiteral("/K:Privat")));
    EXPECT_EQ(markedPanel(), QStringLiteral("3 ma"));
    EXPECT_FALSE(command("mnuRueckgaengig")->isEnabled());

    // B becomes current without being marked, which shows that the second choice goes by the marks
    // and not by the current address.
    click(1);
    QString rb2;
    answerDeleteDialog("rb2", &rb2);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(rb2, QStringLiteral("Alle markierten (= 3) Adressen löschen"));
    EXPECT_EQ(listed(), QStringLiteral("B D"));
    EXPECT_EQ(marked(), QStringLiteral("X Y"));
    EXPECT_EQ(markedPanel(), QStringLiteral("0 ma"));
    // Position 2 of 2 listed addresses, with 4 left in the whole book: 7 records less the 3
    // deleted ones.
    EXPECT_EQ(child<StatusPanel>("Panel3D2")->IDText->text(), QStringLiteral(" * 2 von 2 / 4"));
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_TRUE(command("mnuRueckgaengig")->isEnabled());

    command("mnuRueckgaengig")->trigger();
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("3 Adresse(n) wurde(n) wieder hergestellt."));
    EXPECT_EQ(listed(), QStringLiteral("A B C D E"));
    EXPECT_EQ(currentName(), QStringLiteral("E"));
    EXPECT_EQ(grid()->currentIndex().row(), 4);
    // Undo brings the marks back together with the addresses.
    EXPECT_EQ(markedPanel(), QStringLiteral("3 ma"));
    // The one deletion has been undone, so there is nothing left to take back.
    EXPECT_FALSE(command("mnuRueckgaengig")->isEnabled());
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MarkCommandsTest, DeleteAsksWithoutMarksAndTheDialogChoosesWithMarks)
{
    writeBook({{"A"}, {"B"}, {"C"}});
    start();
    click(1);
    // No marks: the question; No changes nothing.
    dialogs.answer(Dialogs::No);
    command("mnuLoeschen")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Wollen Sie die aktuelle Adresse wirklich löschen?"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Löschen bestätigen"));
    EXPECT_EQ(listed(), QStringLiteral("A B C"));
    EXPECT_EQ(currentName(), QStringLiteral("B"));
    // A declined question must not leave the book modified.
    EXPECT_FALSE(window->book().isModified());

    // With a mark the dialog: Cancel changes nothing, the first choice takes
    // the current address only, without a question.
    click(0, Qt::ControlModifier);
    click(1);
    answerDeleteDialog("cancel");
    command("mnuLoeschen")->trigger();
    EXPECT_EQ(listed(), QStringLiteral("A B C"));
    answerDeleteDialog("rb1");
    child<QToolButton>("bnMin")->click();
    // A is the marked address and stays; B goes because it was current. The address after it, C,
    // takes over as current.
    EXPECT_EQ(listed(), QStringLiteral("A C"));
    EXPECT_EQ(currentName(), QStringLiteral("C"));
    // Still only the question from the first part, so the deletion through the dialog asked
    // nothing further.
    EXPECT_EQ(dialogs.shown().size(), 1);

    command("mnuRueckgaengig")->trigger();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Eine Adresse wurde wieder hergestellt."));
    EXPECT_EQ(currentName(), QStringLiteral("B"));
    EXPECT_EQ(listed(), QStringLiteral("A B C"));
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MarkCommandsTest, DeletingTheLastAndTheOnlyEntry)
{
    writeBook({{"A"}, {"B"}, {"X", "Kunden"}});
    start(QStringLiteral("/K:Privat"));
    click(1);
    dialogs.answer(Dialogs::Yes);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(listed(), QStringLiteral("A"));
    // No entry follows the deleted last one, so the current address falls back to the one before,
    // and the search box follows it.
    EXPECT_EQ(currentName(), QStringLiteral("A"));
    EXPECT_EQ(child<QLineEdit>("txtSuchen")->text(), QStringLiteral("A"));

    dialogs.answer(Dialogs::Yes);
    command("mnuLoeschen")->trigger();
    EXPECT_EQ(listed(), QString());
    // With an empty list there is no current row, and the commands that need one are disabled.
    EXPECT_EQ(window->list().currentRow(), -1);
    EXPECT_FALSE(command("mnuLoeschen")->isEnabled());
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_TRUE(command("mnuRueckgaengig")->isEnabled());
    // Nothing is listed, but X in the other category still counts as the one address in the book.
    EXPECT_EQ(child<StatusPanel>("Panel3D2")->IDText->text(), QStringLiteral(" * 0 von 0 / 1"));

    // Marking commands do nothing on the empty list.
    command("mnuAlleMarkieren")->trigger();
    EXPECT_EQ(marked(), QString());

    command("mnuRueckgaengig")->trigger();
    // Only the latest deletion is undone: A returns, while B from the deletion before stays away.
    EXPECT_EQ(listed(), QStringLiteral("A"));
    EXPECT_TRUE(command("mnuLoeschen")->isEnabled());
    EXPECT_TRUE(grid()->isEnabled());
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MarkCommandsTest, SavedFileLeavesDeletedOutAndUndoStillRestores)
{
    writeBook({{"A"}, {"B"}, {"C"}});
    start();
    click(1);
    dialogs.answer(Dialogs::Yes);
    command("mnuLoeschen")->trigger();
    command("mnuSpeichern")->trigger();
    EXPECT_FALSE(window->book().isModified());
    // A second book loaded from disk shows what was really written, independently of the deleted
    // record the window still holds for undo.
    AddressBook onDisk;
    DataFile(window->services().dataLocation()).load(onDisk);
    ASSERT_EQ(onDisk.records().size(), 2u);
    EXPECT_EQ(onDisk.records()[1][fName], QStringLiteral("C"));

    command("mnuRueckgaengig")->trigger();
    EXPECT_EQ(listed(), QStringLiteral("A B C"));
    // The restored address is not in the file yet: closing must ask.
    EXPECT_TRUE(window->book().isModified());
    EXPECT_TRUE(child<StatusPanel>("Panel3D2")->IDText->text().startsWith(QStringLiteral(" * ")));
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MarkCommandsTest, MarkFileRestoredAfterRestart)
{
    writeBook({{"A"}, {"B"}, {"C"}, {"X", "Kunden"}, {"Y", "Kunden"}});
    start();
    for (int entry : {0, 2, 3, 4})
        click(entry, Qt::ControlModifier);
    // A deleted marked address does not go into the file.
    click(4);
    answerDeleteDialog("rb1");
    command("mnuLoeschen")->trigger();
    dialogs.answerFile(dir.file(QStringLiteral("auswahl.txt")));
    command("mnuMarkSpeichern")->trigger();
    // The chosen extension is replaced by MAK. The file holds one record number per line, counted
    // from 1: A is 1, C is 3 and X is 4, while the deleted Y would have been 5.
    EXPECT_EQ(dir.read(QStringLiteral("auswahl.MAK")), QByteArray("1\r\n3\r\n4\r\n"));

    // The old window has to be gone before a new one starts on the same data. The marks do not
    // survive this by themselves, as the next check shows.
    window.reset();
    start(QStringLiteral("/K:Privat"));
    EXPECT_EQ(marked(), QString());
    dialogs.answerFile(dir.file(QStringLiteral("auswahl.MAK")));
    command("mnuMarkWiederherstellen")->trigger();
    // The numbers refer to records of the book, so X is marked again although the view does not
    // list it; the panel counts just A and C.
    EXPECT_EQ(marked(), QStringLiteral("A C X"));
    EXPECT_EQ(markedPanel(), QStringLiteral("2 ma"));
    EXPECT_EQ(dialogs.shown().size(), 2); // the two file dialogs, no message
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MarkCommandsTest, MarkFileWithBadLinesAndFileErrors)
{
    writeBook({{"A"}, {"B"}, {"C"}});
    // Four lines, two of them usable: 1 marks A and 3 marks C. The word and the empty line are the
    // two counted as invalid.
    dir.write(QStringLiteral("alt.MAK"), "1\r\nzwei\r\n3\r\n\r\n");
    start();
    dialogs.answerFile(dir.file(QStringLiteral("alt.MAK")));
    command("mnuMarkWiederherstellen")->trigger();
    EXPECT_EQ(marked(), QStringLiteral("A C"));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("In der Markierungsdatei wurden 2 ungültige Zeilen übersprungen."));

    dialogs.clearShown();
    dialogs.answerFile(dir.file(QStringLiteral("fehlt.MAK")));
    command("mnuMarkWiederherstellen")->trigger();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Datei nicht gefunden\n\n") + dir.file(QStringLiteral("fehlt.MAK")));
    // The folder does not exist, so the file cannot be written and the message ends with the full
    // path.
    dialogs.answerFile(dir.file(QStringLiteral("kein/ordner.MAK")));
    command("mnuMarkSpeichern")->trigger();
    EXPECT_TRUE(dialogs.texts().last().endsWith(dir.file(QStringLiteral("kein/ordner.MAK"))));
    // File dialogs are recorded along with messages: one dialog and one message for the failed
    // load, and the same again for the failed save.
    EXPECT_EQ(dialogs.texts().size(), 4);
    // Cancelled dialogs do nothing.
    dialogs.answerFile(QString());
    command("mnuMarkSpeichern")->trigger();
    // One more entry for the cancelled file dialog itself, with no message after it.
    EXPECT_EQ(dialogs.texts().size(), 5);
    EXPECT_EQ(marked(), QStringLiteral("A C"));
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MarkCommandsTest, MarkFilesAlsoFromAnEmptyView)
{
    writeBook({{"A"}, {"B"}, {"C"}});
    dir.write(QStringLiteral("alt.MAK"), "3\r\n");
    // All three addresses have the default category, so this view is empty.
    start(QStringLiteral("/K:Kunden"));
    ASSERT_EQ(listed(), QString());
    window->book().setMarks({0}, [](bool) { return true; });
    dialogs.answerFile(dir.file(QStringLiteral("neu")));
    command("mnuMarkSpeichern")->trigger();
    // A name without an extension gets MAK appended. A is saved although it is not listed.
    EXPECT_EQ(dir.read(QStringLiteral("neu.MAK")), QByteArray("1\r\n"));
    dialogs.answerFile(dir.file(QStringLiteral("alt.MAK")));
    command("mnuMarkWiederherstellen")->trigger();
    // Loading adds to the existing marks: A was marked before, and C comes from the 3 in the file.
    EXPECT_EQ(marked(), QStringLiteral("A C"));
    EXPECT_EQ(markedPanel(), QStringLiteral("0 ma"));
    // Both prepared answers were used, so the file dialogs did open in spite of the empty list.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MarkCommandsTest, OnlyMarkedSwitchOverASelection)
{
    writeBook({{"A"}, {"B", "Kunden"}, {"C"}, {"D", "Kunden"}});
    {
        // The selection has to be in the settings file before the window starts, because the start
        // argument refers to it by name. The block ends the life of the IniFile before that.
        IniFile ini(Paths::settingsFile());
        ini.writeItemList(QStringLiteral("Filter"), QStringLiteral("Fil"),
                          {QStringLiteral("Privat|Kategorie|=|Privat|")});
        ASSERT_TRUE(ini.save());
    }
    start(QStringLiteral("/F:Privat"));
    ASSERT_EQ(listed(), QStringLiteral("A C"));
    window->book().setMarks({1}, [](bool) { return true; }); // outside the selection
    click(0, Qt::ControlModifier);
    auto *bnSelect = child<QToolButton>("bnSelect");
    auto *box = child<QComboBox>("cboAnsicht");

    // No category is shown: the marked addresses of every category.
    bnSelect->click();
    EXPECT_TRUE(bnSelect->isChecked());
    // B was marked outside the selection and appears now, so the switch replaces the selection
    // instead of narrowing it.
    EXPECT_EQ(listed(), QStringLiteral("A B"));
    EXPECT_EQ(box->currentText(), QStringLiteral("*.* Alle"));
    EXPECT_EQ(markedPanel(), QStringLiteral("2 ma"));

    // Released over a selection: every address.
    window->mainView().SetStartView(QStringLiteral("/F:Privat"));
    // A selection matches no entry of the category box, so none is chosen there. The switch is
    // still pressed at this point, and the next click releases it.
    ASSERT_EQ(box->currentIndex(), -1);
    bnSelect->click();
    EXPECT_FALSE(bnSelect->isChecked());
    EXPECT_EQ(listed(), QStringLiteral("A B C D"));
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MarkCommandsTest, OnlyMarkedSwitch)
{
    writeBook({{"A"}, {"B"}, {"C"}, {"X", "Kunden"}});
    start(QStringLiteral("/K:Privat"));
    window->book().setMarks({3}, [](bool) { return true; }); // not in this category
    auto *bnSelect = child<QToolButton>("bnSelect");

    // X is marked but belongs to another category, so nothing could be shown. The switch explains
    // this and springs back, and the list stays as it was.
    bnSelect->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Information"));
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        QStringLiteral("Es sind in dieser Kategorie keine Adressen markiert, die\rangezeigt")));
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith(
        QStringLiteral("Kategorie bzw. die Kategorie \"*.* Alle\".\r\rRufen Sie dann den "
                       "Befehl erneut auf.")));
    EXPECT_FALSE(bnSelect->isChecked());
    EXPECT_EQ(listed(), QStringLiteral("A B C"));

    click(1, Qt::ControlModifier);
    bnSelect->click();
    EXPECT_TRUE(bnSelect->isChecked());
    EXPECT_EQ(listed(), QStringLiteral("B"));
    // Ctrl+M flips the switch back.
    key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(bnSelect->isChecked());
    EXPECT_EQ(listed(), QStringLiteral("A B C"));
    command("mnuZeigeMarkierte")->trigger();
    EXPECT_TRUE(bnSelect->isChecked());
    EXPECT_EQ(listed(), QStringLiteral("B"));

    // Marks gone while only marked ones show: releasing the switch still
    // brings the whole category back.
    command("mnuAufheben")->trigger();
    bnSelect->click();
    EXPECT_FALSE(bnSelect->isChecked());
    EXPECT_EQ(listed(), QStringLiteral("A B C"));
    // Still only the first message: releasing the switch needs no marks and therefore does not
    // complain about missing ones.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.unexpected(), 0);
}
