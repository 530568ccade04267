/*
 * Drives the main window's category and field name commands from the menu action to the stored
 * result. A three-address data file is written into a temporary program directory, a real window
 * starts on it, and the modal dialogs its commands open are operated from a timer. The effects are
 * then read back from the view box, the records in memory and the settings file. start() has to
 * come first in a test, because the window and the box pointer do not exist before it, and answers
 * are queued before the editor step that asks for them.
 */
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "data/Settings.h"
#include "editing/Tf_Fields.h"
#include "categories/Tfrm_Katverw.h"
#include "editing/TfrmAdrWork.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class CategoryCommandsTest : public ::testing::Test {
protected:

    // Adam "Kunden", Berta "Kunden + Privat", Carla "Privat", under the
    // default categories.
    Tfrm_Main &start()
    {
        AddressBook book;
        for (const char *kat : {"Kunden", "Kunden + Privat", "Privat"}) {
            TAdresse a;
            a.ID = book.allocateId();
            // The name is picked by ID, which relies on a fresh book handing out 1, 2, 3: ID 2
            // reads index 1, "Berta".
            a[fName] = QStringList({"Adam", "Berta", "Carla"}).at(a.ID - 1);
            a[fKategorie] = QString::fromUtf8(kat);
            book.append(a);
        }
        EXPECT_EQ(DataFile::writeFile(dir.file("VLD20.HDB"), book), 0);
        // The previous window goes before the settings file is removed, so nothing it may still
        // write ends up in the fresh settings. Without that file the new window comes up with the
        // default categories.
        window.reset();
        QFile::remove(Paths::settingsFile());
        window = std::make_unique<Tfrm_Main>(services);
        window->startUp();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The pointer belongs to this window only, so it is looked up again after every start.
        box = window->findChild<QComboBox *>(QStringLiteral("cboAnsicht"));
        return *window;
    }

    // Runs the steps on the modal dialog the action opens; false when none
    // of the expected kind opened.
    template <typename Dialog>
    bool withModal(const std::function<void()> &action, const std::function<void(Dialog &)> &steps)
    {
        bool seen = false;
        // The timer is armed before the action because a modal dialog blocks inside action() until
        // it closes; the zero timer then fires in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!d) {
                // A modal widget of another kind is closed so that action() can return; seen stays
                // false and the caller's expectation fails instead of the test hanging.
                if (QWidget *other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            seen = true;
            steps(*d);
            // Steps that leave the dialog open get it rejected here, otherwise action() would not
            // return. Steps that want their changes kept must therefore press OK themselves.
            if (d->isVisible())
                d->reject();
        });
        action();
        return seen;
    }

    static void selectEntry(Tfrm_Katverw &editor, const QString &text)
    {
        auto *list = editor.findChild<QListWidget *>(QStringLiteral("lbKat"));
        const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
        // The assertion leaves only this helper: on a miss the calling steps go on with the entry
        // that was current before.
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.first());
    }

    void openCategories(const std::function<void(Tfrm_Katverw &)> &steps)
    {
        EXPECT_TRUE(withModal<Tfrm_Katverw>(
            [this] { window->command(QStringLiteral("mnuKategorien"))->trigger(); }, steps));
    }

    QStringList boxEntries() const
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Taken from the records in memory, in record order, so it shows changes that have not been
    // saved to the data file.
    QStringList categories() const
    {
        QStringList out;
        for (const TAdresse &a : window->book().records())
            out << a[fKategorie];
        return out;
    }
    // Opens the settings file anew on each call, so it sees what has been written to disk and not
    // the window's own state.
    QStringList storedList() const
    {
        return IniFile(Paths::settingsFile()).readItemList("Kategorien", "Kat");
    }

    // Members are destroyed in reverse order: the window goes first, while the services and the
    // program directory it works with still exist.
    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    std::unique_ptr<Tfrm_Main> window;
    QComboBox *box = nullptr;
};

const QString kAsk = QStringLiteral(
    "Sollen alle bereits existierenden Einträge in der Adressendatei entsprechend geändert werden?");

} // namespace

// Yes renames the list entry and the records, No only the list entry, Cancel neither. Only a
// record whose whole category is "Kunden" follows: Adam changes, Berta's "Kunden + Privat" stays,
// hence 1 change in the message.
TEST_F(CategoryCommandsTest, RenamingACategoryFollowsTheAnswer)
{
    const struct {
        Dialogs::Button answer;
        QStringList categories;
        QStringList box;
        QStringList messages;
    } cases[] = {
        {Dialogs::Yes,
         {"Kundschaft", "Kunden + Privat", "Privat"},
         {"*.* Alle", "Ärzte", "EDV", "Kundschaft", "Privat", "Versicherung"},
         {kAsk, "Es wurde(n) 1 Änderung(en) durchgeführt!"}},
        {Dialogs::No,
         {"Kunden", "Kunden + Privat", "Privat"},
         {"*.* Alle", "Ärzte", "EDV", "Kundschaft", "Privat", "Versicherung"},
         {kAsk}},
        {Dialogs::Cancel,
         {"Kunden", "Kunden + Privat", "Privat"},
         {"*.* Alle", "Ärzte", "EDV", "Kunden", "Privat", "Versicherung"},
         {kAsk}},
    };
    for (const auto &c : cases) {
        // Each pass starts from a new data file and new settings, so the rename of the pass before
        // does not carry over.
        start();
        // The services outlive the window, so texts recorded in an earlier pass have to be
        // dropped.
        dialogs.clearShown();
        openCategories([&](Tfrm_Katverw &editor) {
            EXPECT_EQ(editor.windowTitle(), "Kategorien-Liste verwalten...");
            selectEntry(editor, QStringLiteral("Kunden"));
            dialogs.answerInput(QStringLiteral("Kundschaft"));
            dialogs.answer(c.answer);
            editor.bnEditClick();
            editor.bnOkClick();
        });
        EXPECT_EQ(categories(), c.categories) << int(c.answer);
        EXPECT_EQ(boxEntries(), c.box) << int(c.answer);
        // Without the leading "*.* Alle" the box equals the stored list. OK stores it in sorted
        // order even when the rename was cancelled, while the defaults start with "Privat".
        EXPECT_EQ(storedList(), c.box.mid(1)) << int(c.answer);
        EXPECT_EQ(window->book().isModified(), c.answer == Dialogs::Yes);
        // The first recorded text comes before the question and is left out of the comparison.
        EXPECT_EQ(dialogs.texts().mid(1), c.messages) << int(c.answer);
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
}

TEST_F(CategoryCommandsTest, BoxKeepsItsEntryWhileListedAndTheNameListStays)
{
    start();
    box->setCurrentIndex(box->findText(QStringLiteral("Privat")));
    // The test calls the change handler itself, so the name list is filtered before the count is
    // taken: Berta and Carla have "Privat" in their category.
    window->mainView().cboAnsichtChange();
    ASSERT_EQ(window->book().names().count(), 2);

    openCategories([&](Tfrm_Katverw &editor) {
        dialogs.answerInput(QStringLiteral("Verein"));
        editor.bnNeuClick();
        editor.bnOkClick();
    });
    EXPECT_EQ(box->currentText(), "Privat");
    EXPECT_TRUE(boxEntries().contains("Verein"));

    openCategories([&](Tfrm_Katverw &editor) {
        selectEntry(editor, QStringLiteral("Privat"));
        dialogs.answer(Dialogs::Yes);
        editor.bnDeleteClick();
        editor.bnOkClick();
    });
    // The chosen entry no longer exists, so the box falls back to the entry for all addresses.
    EXPECT_EQ(box->currentText(), "*.* Alle");
    EXPECT_FALSE(boxEntries().contains("Privat"));
    // The name list is not filtered again with the box: it still holds the two names and not all
    // three, and the records keep the deleted category.
    EXPECT_EQ(window->book().names().count(), 2);
    EXPECT_EQ(categories(), QStringList({"Kunden", "Kunden + Privat", "Privat"}));
}

TEST_F(CategoryCommandsTest, CancelledEditorLeavesBoxAndFile)
{
    start();
    const QStringList before = boxEntries();
    openCategories([&](Tfrm_Katverw &editor) {
        dialogs.answerInput(QStringLiteral("Verein"));
        editor.bnNeuClick();
        editor.reject();
    });
    EXPECT_EQ(boxEntries(), before);
    // The file was removed in start(), so this list has been written since; its unsorted order is
    // the default one, not the order OK would have stored.
    EXPECT_EQ(storedList(), QStringList({"Privat", "Versicherung", "EDV", "Kunden", "Ärzte"}));
}

TEST_F(CategoryCommandsTest, EditorOffersTheCollectButtonWithTheBooksCategories)
{
    start();
    openCategories([&](Tfrm_Katverw &editor) {
        selectEntry(editor, QStringLiteral("Kunden"));
        dialogs.answer(Dialogs::Yes);
        editor.bnDeleteClick();
        // Collecting adds only what the list lacks: "Kunden" was just deleted and returns,
        // "Privat" is still there, and "Kunden + Privat" does not count as a category of its own.
        // That makes 1.
        editor.bnGetKatClick();
        EXPECT_TRUE(editor.entries().contains("Kunden"));
    });
    EXPECT_EQ(dialogs.texts().last(), "1 Kategorie(n) wurde(n) aus der Datei hinzugefügt!");
}

TEST_F(CategoryCommandsTest, DoubleClickOnTheCategoryLabelOpensTheEditor)
{
    start();
    auto *label = window->findChild<QLabel *>(QStringLiteral("lblKat"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(withModal<Tfrm_Katverw>(
        [&] { QTest::mouseDClick(label, Qt::LeftButton); }, [](Tfrm_Katverw &) {}));
    EXPECT_TRUE(window->command(QStringLiteral("mnuKategorien"))->isEnabled());
}

TEST_F(CategoryCommandsTest, FieldNamesCommandStoresTheNames)
{
    start();
    EXPECT_TRUE(window->command(QStringLiteral("mnuFeldnamen"))->isEnabled());
    EXPECT_TRUE(withModal<Tf_Fields>(
        [this] { window->command(QStringLiteral("mnuFeldnamen"))->trigger(); },
        [&](Tf_Fields &dialog) {
            dialogs.answerInput(QStringLiteral("Kd-Nr"));
            // No row is chosen first, so the edit applies to the entry current on opening, which
            // is the first name.
            dialog.bnEditClick();
            dialog.bnOkClick();
        }));
    EXPECT_EQ(IniFile(Paths::settingsFile()).readString("Zusaetze", "Fields"),
              "Kd-Nr#Feld2#Feld3#Feld4#Feld5#Feld6#Feld7#Feld8#");
    EXPECT_EQ(services.settings.values().userFieldNames.first(), "Kd-Nr");
    // The edit dialog, built at start, shows the new name.
    const auto *label = window->findChild<TfrmAdrWork *>()->findChild<QLabel *>(QStringLiteral("lbFeld1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral(" &1 Kd-Nr:"));

    // The next reader sees them, and the window's own settings saved at
    // close keep them.
    EXPECT_TRUE(withModal<Tf_Fields>(
        [this] { window->command(QStringLiteral("mnuFeldnamen"))->trigger(); },
        [](Tf_Fields &dialog) { EXPECT_EQ(dialog.names().first(), "Kd-Nr"); }));
    EXPECT_TRUE(window->close());
    const IniFile ini(Paths::settingsFile());
    EXPECT_EQ(ini.readString("Zusaetze", "Fields"),
              "Kd-Nr#Feld2#Feld3#Feld4#Feld5#Feld6#Feld7#Feld8#");
    // A window position in the file proves that closing did write the settings, so the field names
    // above survived a real save.
    EXPECT_FALSE(ini.readString("WinPos", "Main").isEmpty());
}
