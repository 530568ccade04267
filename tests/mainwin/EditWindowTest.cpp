/*
 * Drives the main window's edit commands and checks what reaches the book, the name list and the
 * files on disk. A test that needs records writes them before start(), because the window loads
 * the data file while it starts. Dialog work goes through inDialog(), which takes one callback to
 * open the dialog and one to work in it, and keeps the dialog's caption for later comparison.
 * After a test body ends, TearDown() fails the test if an unexpected dialog came up.
 */
#include "MainWindowFixture.h"
#include "data/DataFile.h"
#include "data/ProgramSettings.h"
#include "data/IniFile.h"
#include "editing/EditSteps.h"
#include "editing/gui/Tf_Fields.h"
#include "editing/gui/TfrmAdrWork.h"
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

using namespace EditSteps;


// How the window runs the edit group: its own ways to edit, the rules of
// its items, its view and its save. The group's own tests are in
// tests/editing.
class EditWindowTest : public MainWindowFixture<Person> {
protected:
    // The qualified name is needed: inside the class the plain name finds this member, which takes
    // no argument, and the call would not compile.
    void withoutCompletenessCheck() { EditSteps::withoutCompletenessCheck(services.settings); }
    // Runs even when an ASSERT ended the test early, and before the fixture's members are
    // destroyed.
    void TearDown() override { EXPECT_EQ(dialogs.unexpected(), 0); }

    void inDialog(const std::function<void()> &command, const std::function<void(TfrmAdrWork &)> &work)
    {
        caption = EditSteps::inDialog(command, work);
    }

    // A disabled QAction ignores trigger(), so a command that should open a dialog has to be
    // enabled first.
    void trigger(const char *name) { window->command(QLatin1String(name))->trigger(); }

    // Reads the file into a fresh book, so the checks see what was written and not what the window
    // holds in memory. Needs a started window, whose services give the location.
    AddressBook savedBook()
    {
        AddressBook saved;
        DataFile(window->services().dataLocation()).load(saved);
        return saved;
    }

    QString caption;
};

} // namespace

// The window's save behind the dialog's save button: the data file has the
// new address at once.
TEST_F(EditWindowTest, TheSaveButtonWritesTheDataFile)
{
    writeBook({{"Adam"}, {"Berta"}});
    start();
    withoutCompletenessCheck();
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        // The blank at the end must be gone in the saved name.
        edit(dlg, "txtName")->setText("Carla ");
        dlg.findChild<QPlainTextEdit *>("txtInfo")->setPlainText("Zeile 1\nZeile 2\n");
        click(dlg, "bnOKSave");
    });
    EXPECT_TRUE(window->command("mnuBearbeiten")->isEnabled());
    const AddressBook saved = savedBook();
    // Must stop the test here, as the next line indexes the third record.
    ASSERT_EQ(saved.records().size(), 3u);
    const TAdresse &c = saved.records()[2];
    EXPECT_EQ(c[fName], QStringLiteral("Carla"));
    EXPECT_EQ(c[fInfo], QString("Zeile 1") + kInfoLineBreak + "Zeile 2");
    EXPECT_FALSE(window->book().isModified());
}

TEST_F(EditWindowTest, FirstAddressOfAnEmptyBookEnablesTheAddressCommands)
{
    start();
    // With no record there is nothing to edit, but adding must stay possible or an empty book
    // could never be filled.
    EXPECT_FALSE(window->command("mnuBearbeiten")->isEnabled());
    EXPECT_TRUE(window->command("mnuNeu")->isEnabled());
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

TEST_F(EditWindowTest, DoubleClickOnTheNameListOpensTheEdit)
{
    writeBook({{"Adam"}, {"Berta"}});
    start();
    auto *grid = window->findChild<QAbstractItemView *>("sgNames");
    ASSERT_NE(grid, nullptr);
    // visualRect() answers in viewport coordinates, so the clicks go to the viewport and not to
    // the grid itself.
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QString name;
    inDialog([&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center()); },
             [&](TfrmAdrWork &dlg) { name = edit(dlg, "txtName")->text(); });
    EXPECT_EQ(caption, QStringLiteral("Adresse bearbeiten"));
    EXPECT_EQ(name, QStringLiteral("Berta"));
}

TEST_F(EditWindowTest, NewAddressStartsInTheViewsCategoryAndStaysListedUnderIt)
{
    writeBook({{"Adam", "", "", "Privat"}, {"Berta", "", "", "Kunden"}});
    start();
    auto *view = child<QComboBox>("cboAnsicht");
    view->setCurrentIndex(view->findText(QStringLiteral("Kunden")));
    // The handler is called directly, so the list is rebuilt for the new category before the next
    // check.
    window->mainView().cboAnsichtChange();
    ASSERT_EQ(listedNames(), QStringList({"Berta"}));
    const auto viewEntries = [view] {
        QStringList out;
        for (int i = 0; i < view->count(); ++i)
            out << view->itemText(i);
        return out;
    };
    // Taken before the new address, to show that its unknown category adds no entry to the view
    // box.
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
    // Applying the same category again filters by the stored value: "Verein" is not "Kunden", so
    // Carla drops out.
    window->mainView().cboAnsichtChange();
    EXPECT_EQ(listedNames(), QStringList({"Berta"}));
}

// The field names the group stored outlast the window's own settings
// written at close.
TEST_F(EditWindowTest, FieldNamesOutlastTheWindowsSettingsAtClose)
{
    writeBook({{"Adam"}});
    start();
    QAction *fieldNames = window->command(QStringLiteral("mnuFeldnamen"));
    ASSERT_TRUE(fieldNames->isEnabled());
    bool seen = false;
    // Scheduled before trigger(), because the modal dialog's own event loop has to run it. An
    // ASSERT in here leaves only the lambda; the seen flag tells the test whether the dialog was
    // reached.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<Tf_Fields *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // The answer is queued first, since bnEditClick() asks for the new name.
        dialogs.answerInput(QStringLiteral("Kd-Nr"));
        dialog->bnEditClick();
        dialog->bnOkClick();
    });
    fieldNames->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(window->close());
    const IniFile ini(Paths::settingsFile());
    EXPECT_EQ(ini.readString("Zusaetze", "Fields"),
              "Kd-Nr#Feld2#Feld3#Feld4#Feld5#Feld6#Feld7#Feld8#");
    // Shows that the window did write its own settings at close, so the names above really
    // outlasted that write.
    EXPECT_FALSE(ini.readString("WinPos", "Main").isEmpty());
}
