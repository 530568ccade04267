/*
 * Drives the category editor through the host's menu action and compares what it leaves in the
 * window's box, the settings file, the address records and the dialog texts. start() builds a
 * fresh host with three addresses; openCategories() then hands the open editor to a test's steps,
 * and the small read helpers show the result. Answers to dialogs are queued in advance, because
 * the clicks inside the steps use them up.
 */
#include "categories/gui/CategoryCommands.h"
#include "categories/CategoryList.h"
#include "categories/CategorySteps.h"
#include "categories/gui/Tfrm_Katverw.h"
#include "data/IniFile.h"
#include "platform/Paths.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using namespace CategorySteps;

class CategoryCommandsTest : public ::testing::Test {
protected:
    // Adam "Kunden", Berta "Kunden + Privat", Carla "Privat", under the
    // default categories, as the window has them at start.
    void start()
    {
        // The group is built on the host, so it has to go first. Removing the settings file brings
        // back the default categories, which matters where one test calls start() several times.
        group.reset();
        host.reset();
        QFile::remove(Paths::settingsFile());
        host = std::make_unique<TestHost>();
        AddressBook &book = host->addresses;
        for (const char *kat : {"Kunden", "Kunden + Privat", "Privat"}) {
            TAdresse a;
            a.ID = book.allocateId();
            // Relies on a new book giving out IDs from 1: ID 1 picks Adam, ID 3 picks Carla.
            a.set(fName, QStringList({"Adam", "Berta", "Carla"}).at(a.ID - 1));
            a.set(fKategorie, QString::fromUtf8(kat));
            book.append(a);
        }
        host->listed.rebuildNames({}, AddressView::Current::First);
        // The defaults must also reach the file: the cancel test finds them there although its
        // editor saved nothing.
        host->setCategories(host->testServices.settingsFile.edit(
            [](IniFile &ini) { return Categories::readWithDefaults(ini); }));
        group = std::make_unique<CategoryCommands>(*host);
    }

    ScriptedDialogs &dialogs() { return host->testServices.dialogs; }

    void openCategories(const std::function<void(Tfrm_Katverw &)> &steps)
    {
        QAction *item = host->action(QStringLiteral("mnuKategorien"));
        ASSERT_TRUE(item->isEnabled());
        EXPECT_TRUE(CategorySteps::openEditor(item, steps));
    }

    // The category box of the window, made from what the group handed it.
    QStringList boxEntries() const { return Categories::viewEntries(host->categories()); }
    QStringList categories() const
    {
        QStringList out;
        for (const TAdresse &a : host->addresses.records())
            out << a[fKategorie];
        return out;
    }
    QStringList storedList() const
    {
        // Opens the file anew, so the result is what was written and not a list held in memory.
        return IniFile(Paths::settingsFile()).readItemList("Kategorien", "Kat");
    }

    TempProgramDir dir;
    std::unique_ptr<TestHost> host;
    std::unique_ptr<CategoryCommands> group;
};

const QString kAsk = QStringLiteral(
    "Sollen alle bereits existierenden Einträge in der Adressendatei entsprechend geändert werden?");

} // namespace

// Only an address whose whole category text is the old name follows a rename: with Yes, "Kunden"
// becomes "Kundschaft" but "Kunden + Privat" stays, hence 1 change. No renames the list entry
// alone; Cancel drops the rename altogether.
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
        start();
        // start() has just replaced the host, so the reference is fetched in each round. The local
        // name hides the method even in its own initialiser, hence this->.
        ScriptedDialogs &dialogs = this->dialogs();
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
        // mid(1) drops "*.* Alle", which the box shows but the file does not hold. OK stores the
        // list sorted, even when the rename was cancelled.
        EXPECT_EQ(storedList(), c.box.mid(1)) << int(c.answer);
        // Filling the book in start() must not leave it marked as modified, or the No and Cancel
        // rows fail here.
        EXPECT_EQ(host->addresses.isModified(), c.answer == Dialogs::Yes);
        // The renamed addresses are shown anew.
        EXPECT_EQ(host->refreshes, c.answer == Dialogs::Yes ? 1 : 0) << int(c.answer);
        // The first recorded text comes before the question and is left out of the comparison.
        EXPECT_EQ(dialogs.texts().mid(1), c.messages) << int(c.answer);
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
}

TEST_F(CategoryCommandsTest, CancelledEditorLeavesBoxAndFile)
{
    start();
    const QStringList before = boxEntries();
    openCategories([&](Tfrm_Katverw &editor) {
        dialogs().answerInput(QStringLiteral("Verein"));
        editor.bnNeuClick();
        editor.reject();
    });
    EXPECT_EQ(boxEntries(), before);
    // Still the unsorted order of the defaults; a save by the editor would have sorted them and
    // added "Verein".
    EXPECT_EQ(storedList(), QStringList({"Privat", "Versicherung", "EDV", "Kunden", "Ärzte"}));
}

TEST_F(CategoryCommandsTest, EditorOffersTheCollectButtonWithTheBooksCategories)
{
    start();
    openCategories([&](Tfrm_Katverw &editor) {
        selectEntry(editor, QStringLiteral("Kunden"));
        dialogs().answer(Dialogs::Yes);
        editor.bnDeleteClick();
        editor.bnGetKatClick();
        EXPECT_TRUE(editor.entries().contains("Kunden"));
    });
    // The addresses use "Kunden" and "Privat", and "Privat" is still listed, so 1 is added;
    // "Kunden + Privat" does not count as an entry of its own.
    EXPECT_EQ(dialogs().texts().last(), "1 Kategorie(n) wurde(n) aus der Datei hinzugefügt!");
}
