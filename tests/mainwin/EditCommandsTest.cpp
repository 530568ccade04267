/*
 * Drives the commands that add, duplicate and edit an address through the real main window and its
 * modal dialog. A test usually writes a book, starts the window, queues answers for the expected
 * questions and then passes inDialog a command together with the actions to perform in the dialog.
 * Answers have to be queued before the command runs, because the questions appear while the dialog
 * is being accepted. Afterwards the tests compare the name list, the current record and the book
 * in memory, and where saving matters, a fresh copy read from disk.
 */
#include "MainWindowFixture.h"
#include "data/DataFile.h"
#include "data/ProgramSettings.h"
#include "editing/TfrmAdrWork.h"
#include "mainwin/DetailPanel.h"
#include "mainwin/MainCommands.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// One record for writeBook, reduced to the values the tests vary. The defaults let a test give
// just a name, as in {"Adam"}.
struct Person {
    const char *name;
    const char *vorname = "";
    const char *plz = "";
    const char *kategorie = "Privat";

    void fill(TAdresse &a) const
    {
        a[fName] = QString::fromUtf8(name);
        a[fVorname] = QString::fromUtf8(vorname);
        a[fPLZ] = QString::fromUtf8(plz);
        a[fKategorie] = QString::fromUtf8(kategorie);
        // Street, town, salutation and reminder are the same in every record. Tests rely on them:
        // "Weg 1" is searched for as the clicked line, and the reminder date must survive an edit
        // but not a duplication.
        a[fStrasse] = QStringLiteral("Weg 1");
        a[fOrt] = QStringLiteral("Ort");
        a[fAnrede] = QStringLiteral("Hallo");
        a[fNextRemind] = QStringLiteral("20300101");
    }
};

class EditCommandsTest : public MainWindowFixture<Person> {
protected:
    void withoutCompletenessCheck()
    {
        // The settings are changed in a copy and put back as a whole, so the other values stay as
        // they were. Without the check, a test can accept an address that has nothing but a name.
        ProgramSettings values = services.settings.values();
        values.checkComplete = false;
        services.settings.set(values);
    }
    void TearDown() override { EXPECT_EQ(dialogs.unexpected(), 0); }

    // Runs the command; work() acts in the open dialog. A dialog that is
    // still open afterwards is closed without acceptance.
    void inDialog(const std::function<void()> &command, const std::function<void(TfrmAdrWork &)> &work)
    {
        // Stays false when no address dialog is the active modal widget, so a command that opens
        // nothing fails the test instead of passing with its work skipped.
        bool ran = false;
        // The timer has to be set before the command, since a modal dialog holds command() until
        // it closes. The timer fires inside the dialog's own event loop, where the dialog is
        // already the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<TfrmAdrWork *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            ran = true;
            // Taken before work() runs, so the title can be checked once the dialog is closed.
            caption = dlg->windowTitle();
            work(*dlg);
            // A dialog accepted by work() is already hidden. One that is still open must be closed
            // here, or command() would not return. The qualified call goes straight to QDialog and
            // bypasses any override in TfrmAdrWork; 0 is the rejected result.
            if (dlg->isVisible())
                dlg->QDialog::done(0);
        });
        command();
        EXPECT_TRUE(ran);
    }

    static QLineEdit *edit(TfrmAdrWork &dlg, const char *name)
    {
        return dlg.findChild<QLineEdit *>(QLatin1String(name));
    }
    // Needed for some boxes whose names begin with "txt" too: txtFeld2 is a combo box, so edit()
    // would not find it.
    static QComboBox *combo(TfrmAdrWork &dlg, const char *name)
    {
        return dlg.findChild<QComboBox *>(QLatin1String(name));
    }
    static void click(TfrmAdrWork &dlg, const char *name)
    {
        dlg.findChild<QToolButton *>(QLatin1String(name))->click();
    }

    void trigger(const char *name) { window->command(QLatin1String(name))->trigger(); }

    // Loads the data file into a separate book, so the result shows what has reached the disk and
    // not what the window holds in memory.
    AddressBook savedBook()
    {
        AddressBook saved;
        DataFile(window->services().dataLocation()).load(saved);
        return saved;
    }

    // Title of the dialog opened last; every inDialog call that finds a dialog overwrites it.
    QString caption;
};

} // namespace

TEST_F(EditCommandsTest, NewAddressIsListedCurrentAndSavedWithoutOuterBlanks)
{
    writeBook({{"Adam"}, {"Berta"}});
    start();
    // This one answer serves the whole test. The second new address below is complete and must not
    // ask anything.
    dialogs.answer(Dialogs::Yes); // incomplete: no street
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        combo(dlg, "cboKategorie")->setEditText("Kunden");
        edit(dlg, "txtName")->setText("  Carla ");
        edit(dlg, "txtVorname")->setText("Cora ");
        edit(dlg, "txtPLZ")->setText(" 12345");
        edit(dlg, "txtOrt")->setText("Ort");
        combo(dlg, "cboAnredeText")->setEditText(" Liebe Cora  ");
        combo(dlg, "txtFeld2")->setEditText("  x  ");
        // The final line break counts as an outer blank: it is gone from the stored text, while
        // the inner one is kept as kInfoLineBreak.
        dlg.findChild<QPlainTextEdit *>("txtInfo")->setPlainText("Zeile 1\nZeile 2\n");
        click(dlg, "bnOKSave");
    });
    EXPECT_EQ(caption, QStringLiteral("Neue Adresse hinzufügen"));
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral(
                                   "Anschrift ist nicht vollständig erfaßt!\r\rTrotzdem aufnehmen?")}));
    EXPECT_EQ(listedNames(), QStringList({"Adam", "Berta", "Carla, Cora"}));
    const TAdresse *current = window->book().current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ((*current)[fName], QStringLiteral("Carla"));
    // The two written records have the numbers 1 and 2, so the new one gets 3.
    EXPECT_EQ(current->ID, 3);
    EXPECT_FALSE((*current)[fCreateTime].isEmpty());
    // A new record starts with equal creation and change times; an edit later moves just the
    // change time.
    EXPECT_EQ((*current)[fCreateTime], (*current)[fLastTime]);
    EXPECT_TRUE(window->command("mnuBearbeiten")->isEnabled());

    // Saved at once, every box trimmed, Info with its line break.
    const AddressBook saved = savedBook();
    ASSERT_EQ(saved.records().size(), 3u);
    const TAdresse &c = saved.records()[2];
    EXPECT_EQ(c[fName], QStringLiteral("Carla"));
    EXPECT_EQ(c[fVorname], QStringLiteral("Cora"));
    EXPECT_EQ(c[fPLZ], QStringLiteral("12345"));
    EXPECT_EQ(c[fAnrede], QStringLiteral("Liebe Cora"));
    EXPECT_EQ(c[fFeld2], QStringLiteral("x"));
    EXPECT_EQ(c[fKategorie], QStringLiteral("Kunden"));
    EXPECT_EQ(c[fInfo], QString("Zeile 1") + kInfoLineBreak + "Zeile 2");
    EXPECT_FALSE(window->book().isModified());

    // The saved Info comes back as lines in the dialog.
    QString infoShown;
    // Nothing is clicked here, so inDialog closes the dialog as rejected after the text has been
    // read.
    inDialog([&] { trigger("mnuBearbeiten"); }, [&](TfrmAdrWork &dlg) {
        infoShown = dlg.findChild<QPlainTextEdit *>("txtInfo")->toPlainText();
    });
    EXPECT_EQ(caption, QStringLiteral("Adresse bearbeiten"));
    EXPECT_EQ(infoShown, QStringLiteral("Zeile 1\nZeile 2"));

    // Once given, the save goes with every later acceptance.
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        // The category is left alone on purpose, so the stored value shows what the dialog offered
        // by itself. Street, postcode, town and salutation are filled to keep the completeness
        // question away.
        edit(dlg, "txtName")->setText("Dora");
        edit(dlg, "txtStrasse")->setText("Weg");
        edit(dlg, "txtPLZ")->setText("1");
        edit(dlg, "txtOrt")->setText("Ort");
        combo(dlg, "cboAnredeText")->setEditText("Hallo");
        // This is the plain OK button, not bnOKSave, and yet the file grows to four records.
        click(dlg, "bnOk");
    });
    EXPECT_EQ(savedBook().records().size(), 4u);
    // The last new address's category is offered again.
    EXPECT_EQ(window->book().records()[3][fKategorie], QStringLiteral("Kunden"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(EditCommandsTest, SimilarAddressIsAskedOncePerRecordButNeverForTheCurrentOne)
{
    // The new entry equals records 1 to 3 in name, first name and postcode. Record 1 is current
    // and is skipped, and record 4 differs in the case of "anna", so two questions remain, for
    // records 2 and 3.
    writeBook({{"Berg", "Anna", "12345"}, {"Berg", "Anna", "12345"}, {"Berg", "Anna", "12345"},
               {"Berg", "anna", "12345"}, {"Zorn"}});
    start();
    // The expected number of questions depends on which record is current, so the test stops here
    // if it is another one.
    ASSERT_EQ(window->book().current()->ID, 1);
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        edit(dlg, "txtName")->setText("Berg");
        edit(dlg, "txtVorname")->setText("Anna");
        edit(dlg, "txtStrasse")->setText("Weg 1");
        edit(dlg, "txtPLZ")->setText("12345");
        edit(dlg, "txtOrt")->setText("Ort");
        combo(dlg, "cboAnredeText")->setEditText("Liebe Anna");
        click(dlg, "bnOk");
    });
    const QString similar =
        QStringLiteral("Ein ähnlicher Adressat ist bereits erfaßt!\r\rTrotzdem aufnehmen?");
    EXPECT_EQ(dialogs.texts(), QStringList({similar, similar}));
    EXPECT_EQ(window->book().records().size(), 6u);
    EXPECT_TRUE(window->book().isModified());
    // Not saved without the save button.
    EXPECT_EQ(savedBook().records().size(), 5u);

    // Nein keeps the dialog open and adds nothing.
    dialogs.clearShown();
    // The address just added is now current and is itself exempt. The first similar record brings
    // up the question, and No ends the search there, so one text is shown although more records
    // match.
    dialogs.answer(Dialogs::No);
    inDialog([&] { trigger("mnuDuplizieren"); }, [&](TfrmAdrWork &dlg) {
        click(dlg, "bnOk");
        // The visible dialog is the sign that the refusal did not accept it; inDialog closes it
        // afterwards.
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_EQ(dialogs.texts(), QStringList({similar}));
    EXPECT_EQ(window->book().records().size(), 6u);
}

TEST_F(EditCommandsTest, DuplicateOfJoinedCategoriesNeedsACategory)
{
    // The source is the current record, so its exact copy raises no question about a similar
    // address and the category message stands alone.
    writeBook({{"Adam", "Eva", "1", "Privat + Kunden"}});
    start();
    QString categoryShown;
    inDialog([&] { trigger("mnuDuplizieren"); }, [&](TfrmAdrWork &dlg) {
        categoryShown = combo(dlg, "cboKategorie")->currentText();
        // The joined categories are not carried over to the copy, so the first OK meets an empty
        // category and leaves the dialog open. The second OK, with a category entered, adds the
        // record.
        click(dlg, "bnOk");
        EXPECT_TRUE(dlg.isVisible());
        combo(dlg, "cboKategorie")->setEditText("Kunden");
        click(dlg, "bnOk");
    });
    EXPECT_EQ(caption, QStringLiteral("Adresse duplizieren..."));
    EXPECT_EQ(categoryShown, QString());
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("Sie müssen der Adresse eine Kategorie zuweisen!")}));
    ASSERT_EQ(window->book().records().size(), 2u);
    const TAdresse &copy = window->book().records()[1];
    EXPECT_EQ(copy.ID, 2);
    EXPECT_EQ(copy[fName], QStringLiteral("Adam"));
    EXPECT_EQ(copy[fStrasse], QStringLiteral("Weg 1"));
    EXPECT_EQ(copy[fKategorie], QStringLiteral("Kunden"));
    // The copy takes over name and street but not the reminder, and its creation time is not that
    // of the source.
    EXPECT_EQ(copy[fNextRemind], QString());
    EXPECT_NE(copy[fCreateTime], QStringLiteral("20250113101500"));
    // Compares addresses, not contents: the current record must be the very element stored in the
    // book.
    EXPECT_EQ(window->book().current(), &copy);
    EXPECT_EQ(window->book().records()[0][fKategorie], QStringLiteral("Privat + Kunden"));
}

TEST_F(EditCommandsTest, EditKeepsJoinedCategoriesAndResortsTheEntry)
{
    writeBook({{"Adam", "", "1", "Privat + Kunden"}, {"Berta"}, {"Zorn"}});
    start();
    QString categoryShown;
    QString focused;
    // The command receives a pointer to this request, which has to live until the dialog has
    // closed. Its text equals the street of the record, so the street box is expected to have the
    // focus.
    const EditFocus request{QStringLiteral("Weg 1"), false, 0};
    inDialog([&] { window->mainCommands().edit(&request); }, [&](TfrmAdrWork &dlg) {
        categoryShown = combo(dlg, "cboKategorie")->currentText();
        focused = dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString();
        edit(dlg, "txtName")->setText("Xaver");
        click(dlg, "bnOk");
    });
    // Unlike a duplicate, an edit shows the joined categories and accepts them unchanged.
    EXPECT_EQ(categoryShown, QStringLiteral("Privat + Kunden"));
    EXPECT_EQ(focused, QStringLiteral("txtStrasse"));
    EXPECT_EQ(listedNames(), QStringList({"Berta", "Xaver", "Zorn"}));
    // The list is sorted anew, with Xaver between Berta and Zorn, but the record keeps its place
    // at index 0 of the book. List position and record index must not be mixed up.
    const TAdresse &edited = window->book().records()[0];
    EXPECT_EQ(window->book().current(), &edited);
    EXPECT_EQ(edited[fName], QStringLiteral("Xaver"));
    EXPECT_EQ(edited[fKategorie], QStringLiteral("Privat + Kunden"));
    EXPECT_EQ(edited[fCreateTime], QStringLiteral("20250113101500"));
    EXPECT_NE(edited[fLastTime], QStringLiteral("20250602080000"));
    EXPECT_EQ(edited[fNextRemind], QStringLiteral("20300101"));
    EXPECT_EQ(window->book().records().size(), 3u);
    EXPECT_TRUE(window->book().isModified());

    // Cancelled: nothing changes.
    window->book().setModified(false);
    inDialog([&] { trigger("mnuBearbeiten"); }, [&](TfrmAdrWork &dlg) {
        click(dlg, "bnESC");
    });
    // The accepted edit had set this flag and it was cleared before the second dialog, so false
    // here shows that cancelling did not set it again.
    EXPECT_FALSE(window->book().isModified());
    EXPECT_EQ(listedNames(), QStringList({"Berta", "Xaver", "Zorn"}));
}

TEST_F(EditCommandsTest, FirstAddressOfAnEmptyBookEnablesTheAddressCommands)
{
    // No book is written first, so the window starts without a record and the edit command has
    // nothing to work on.
    start();
    EXPECT_FALSE(window->command("mnuBearbeiten")->isEnabled());
    EXPECT_TRUE(window->command("mnuNeu")->isEnabled());
    // The setting is changed after the start and still takes effect, because no question appears
    // when the dialog is accepted.
    withoutCompletenessCheck();
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        edit(dlg, "txtName")->setText("Erste");
        click(dlg, "bnOk");
    });
    EXPECT_EQ(listedNames(), QStringList({"Erste"}));
    EXPECT_TRUE(window->command("mnuBearbeiten")->isEnabled());
    EXPECT_TRUE(window->command("mnuDuplizieren")->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(EditCommandsTest, DoubleClickOnTheNameListOpensTheEdit)
{
    writeBook({{"Adam"}, {"Berta"}});
    start();
    auto *grid = window->findChild<QAbstractItemView *>("sgNames");
    ASSERT_NE(grid, nullptr);
    // The rectangle of the second row is in viewport coordinates, so the mouse events below go to
    // the viewport and not to the view itself.
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    // The single click selects Berta before the double click, as a real user's first click would.
    // The double click opens the modal dialog and so runs inside inDialog.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QString name;
    inDialog([&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center()); },
             [&](TfrmAdrWork &dlg) { name = edit(dlg, "txtName")->text(); });
    EXPECT_EQ(caption, QStringLiteral("Adresse bearbeiten"));
    EXPECT_EQ(name, QStringLiteral("Berta"));
}

TEST_F(EditCommandsTest, StoredFieldNamesLabelTheDialogFromTheStart)
{
    writeBook({{"Adam"}});
    // Has to be stored before start(), because the labels are checked without any command being
    // run. The names are separated by "#": the first two are Kd-Nr and Branche, and the third is
    // empty, which leaves " &3 :".
    setting("Zusaetze", "Fields", "Kd-Nr#Branche#");
    start();
    const auto label = [this](const char *name) {
        // The dialog is already a child of the window although it has not been opened yet.
        return window->findChild<TfrmAdrWork *>()->findChild<QLabel *>(QLatin1String(name))->text();
    };
    EXPECT_EQ(label("lbFeld1"), QStringLiteral(" &1 Kd-Nr:"));
    EXPECT_EQ(label("lbFeld2"), QStringLiteral(" &2 Branche:"));
    EXPECT_EQ(label("lbFeld3"), QStringLiteral(" &3 :"));
}

TEST_F(EditCommandsTest, NewAddressStartsInTheViewsCategoryAndStaysListedUnderIt)
{
    writeBook({{"Adam", "", "", "Privat"}, {"Berta", "", "", "Kunden"}});
    start();
    auto *view = child<QComboBox>("cboAnsicht");
    // The change handler is called directly after the index is set, and the assertion below makes
    // sure that the list is narrowed to Berta before the real test begins.
    view->setCurrentIndex(view->findText(QStringLiteral("Kunden")));
    window->mainView().cboAnsichtChange();
    ASSERT_EQ(listedNames(), QStringList({"Berta"}));
    const auto viewEntries = [view] {
        QStringList out;
        for (int i = 0; i < view->count(); ++i)
            out << view->itemText(i);
        return out;
    };
    // Kept for comparison: the new category "Verein" must not turn up among the view's entries
    // once the address has been added.
    const QStringList viewBefore = viewEntries();

    withoutCompletenessCheck();
    QString preselected;
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        preselected = combo(dlg, "cboKategorie")->currentText();
        // A name the category list lacks.
        combo(dlg, "cboKategorie")->setEditText("Verein");
        edit(dlg, "txtName")->setText("Carla");
        click(dlg, "bnOk");
    });
    EXPECT_EQ(preselected, QStringLiteral("Kunden"));
    // Listed under the view it does not belong to, until the view is rebuilt.
    EXPECT_EQ(listedNames(), QStringList({"Berta", "Carla"}));
    EXPECT_EQ(window->book().records()[2][fKategorie], QStringLiteral("Verein"));
    EXPECT_EQ(view->currentText(), QStringLiteral("Kunden"));
    EXPECT_EQ(viewEntries(), viewBefore);
    // Choosing the view again filters by category, and Carla, stored under "Verein", drops out of
    // the list for "Kunden".
    window->mainView().cboAnsichtChange();
    EXPECT_EQ(listedNames(), QStringList({"Berta"}));
}
