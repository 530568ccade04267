/*
 * Runs the main window over a three-address book and checks how its category box and name list
 * react to changes saved in the category editor. start() writes the data file, builds the window
 * and looks up the box, so it comes before the other helpers, which read both. openCategories()
 * triggers the menu command and passes the modal editor to a callback that plays the user. Answers
 * to the editor's questions are queued in dialogs before the click that asks.
 */
#include "categories/CategorySteps.h"
#include "categories/gui/Tfrm_Katverw.h"
#include "data/DataFile.h"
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

using namespace CategorySteps;

// How the window shows what the category group changed; the group's own
// tests are in tests/categories.
class CategoryWindowTest : public ::testing::Test {
protected:
    // Adam "Kunden", Berta "Kunden + Privat", Carla "Privat", under the
    // default categories.
    Tfrm_Main &start()
    {
        AddressBook book;
        for (const char *kat : {"Kunden", "Kunden + Privat", "Privat"}) {
            TAdresse a;
            a.ID = book.allocateId();
            // The ID picks the name, so this relies on a new book giving out 1, 2 and 3: the
            // second address has ID 2, index 1, "Berta".
            a.set(fName, QStringList({"Adam", "Berta", "Carla"}).at(a.ID - 1));
            a.set(fKategorie, QString::fromUtf8(kat));
            book.append(a);
        }
        EXPECT_EQ(DataFile::writeFile(dir.file("VLD20.HDB"), book), 0);
        // The old window goes before the settings file does, so anything it might store while
        // closing is not read by the new one.
        window.reset();
        QFile::remove(Paths::settingsFile());
        window = std::make_unique<Tfrm_Main>(services);
        window->startUp();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The window owns the box, so this pointer holds only until the window is reset.
        box = window->findChild<QComboBox *>(QStringLiteral("cboAnsicht"));
        return *window;
    }

    void openCategories(const std::function<void(Tfrm_Katverw &)> &steps)
    {
        EXPECT_TRUE(CategorySteps::openEditor(window->command(QStringLiteral("mnuKategorien")), steps));
    }

    QStringList boxEntries() const
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    QStringList categories() const
    {
        QStringList out;
        for (const TAdresse &a : window->book().records())
            out << a[fKategorie];
        return out;
    }

    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    std::unique_ptr<Tfrm_Main> window;
    QComboBox *box = nullptr;
};

} // namespace

TEST_F(CategoryWindowTest, BoxKeepsItsEntryWhileListedAndTheNameListStays)
{
    start();
    box->setCurrentIndex(box->findText(QStringLiteral("Privat")));
    // Setting the index from code does not emit activated() as a user's choice does, so the
    // handler is called directly.
    window->mainView().cboAnsichtChange();
    // "Kunden + Privat" counts under "Privat" too, which gives Berta and Carla.
    ASSERT_EQ(window->list().names().count(), 2);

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
    // The chosen entry is gone and the box falls back to "*.* Alle", yet the list keeps its two
    // names instead of showing three. The addresses keep the deleted category in their own field.
    EXPECT_EQ(box->currentText(), "*.* Alle");
    EXPECT_FALSE(boxEntries().contains("Privat"));
    EXPECT_EQ(window->list().names().count(), 2);
    EXPECT_EQ(categories(), QStringList({"Kunden", "Kunden + Privat", "Privat"}));
}

TEST_F(CategoryWindowTest, DoubleClickOnTheCategoryLabelOpensTheEditor)
{
    start();
    auto *label = window->findChild<QLabel *>(QStringLiteral("lblKat"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(withModal<Tfrm_Katverw>(
        [&] { QTest::mouseDClick(label, Qt::LeftButton); }, [](Tfrm_Katverw &) {}));
    EXPECT_TRUE(window->command(QStringLiteral("mnuKategorien"))->isEnabled());
}
