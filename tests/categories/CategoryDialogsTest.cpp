/*
 * Exercises the category dialogs directly, without a main window: the tick list that assigns
 * categories to an address, and the import step that picks one category and can open the list
 * editor. The helpers find widgets by object name and work them as a user would, while scripted
 * dialogs supply the answers and record the messages. The import tests share a fixture whose
 * settings file, address book and step are wired together before the step is shown.
 */
#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "categories/gui/Tf_AddKat.h"
#include "categories/gui/Tf_MoreKat.h"
#include "categories/gui/Tfrm_Katverw.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A missing button ends only this helper: the failure is recorded, but the calling test goes on.
void click(QWidget *dialog, const char *name)
{
    auto *b = dialog->findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Returns the entries in list order, whatever order they were ticked in.
QStringList ticked(Tf_MoreKat &dialog)
{
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("clbKat"));
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

void tick(Tf_MoreKat &dialog, const QString &entry, bool on = true)
{
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("clbKat"));
    const QList<QListWidgetItem *> items = list->findItems(entry, Qt::MatchExactly);
    // Exactly one match is required, so a misspelt or duplicate entry fails here and not in a
    // later comparison.
    ASSERT_EQ(items.size(), 1) << entry.toStdString();
    items.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Runs the check on the next modal dialog that opens.
void onModal(std::function<void(QWidget *)> check)
{
    // The timer fires only once an event loop runs, which is the loop of the modal dialog itself.
    // onModal() must therefore be called before the click that opens the dialog. The check is
    // copied into the timer's function because it runs after this call has returned; anything it
    // captures by reference must still exist then.
    QTimer::singleShot(0, [check] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        check(modal);
    });
}

const QStringList kList{"EDV", "Kunden", "Privat", "Ärzte"};

} // namespace

// "Privat" is ticked before "Kunden", yet the text reads "Kunden + Privat", as the list has them.
// A second dialog given that text must split it again and tick the same two entries.
TEST(CategoryAssignment, TickedEntriesAreJoinedInListOrderAndTickedAgain)
{
    ScriptedDialogs dialogs;
    Tf_MoreKat first(dialogs);
    first.setCategories(kList, QString());
    EXPECT_EQ(ticked(first), QStringList());
    tick(first, "Privat");
    tick(first, "Kunden");
    first.show();
    click(&first, "bnOk");
    EXPECT_EQ(first.result(), QDialog::Accepted);
    EXPECT_EQ(first.categoryText(), "Kunden + Privat");

    Tf_MoreKat again(dialogs);
    again.setCategories(kList, first.categoryText());
    EXPECT_EQ(ticked(again), QStringList({"Kunden", "Privat"}));
    EXPECT_EQ(dialogs.texts(), QStringList());
}

TEST(CategoryAssignment, UnlistedPartsTickNothingAndOkNeedsOneTicked)
{
    ScriptedDialogs dialogs;
    Tf_MoreKat dialog(dialogs);
    // Neither part is in kList, so nothing is ticked and OK has nothing to assign: it shows the
    // message and leaves the dialog open. After "Ärzte" is ticked, the new text holds that entry
    // alone and the unlisted parts are gone.
    dialog.setCategories(kList, QStringLiteral("Verein + Freunde"));
    dialog.show();
    EXPECT_EQ(ticked(dialog), QStringList());
    click(&dialog, "bnOk");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Sie müssen der Adresse eine Kategorie zuweisen!");
    EXPECT_EQ(dialogs.shown()[0].caption, "Information");
    tick(dialog, QStringLiteral("Ärzte"));
    click(&dialog, "bnOk");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.categoryText(), QStringLiteral("Ärzte"));
}

TEST(CategoryAssignment, CancelKeepsTheText)
{
    ScriptedDialogs dialogs;
    Tf_MoreKat dialog(dialogs);
    // Lower-case "kunden" still ticks "Kunden", so parts are matched without regard to case.
    // Cancel must return the text exactly as given, with its spelling, its unlisted part and
    // without the newly ticked "EDV".
    dialog.setCategories(kList, QStringLiteral("kunden + Verein"));
    EXPECT_EQ(ticked(dialog), QStringList({"Kunden"}));
    dialog.show();
    tick(dialog, "EDV");
    click(&dialog, "bnEsc");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.categoryText(), "kunden + Verein");
}

class ImportStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("vld20.ini"),
                  hdb("[Kategorien]\nNrOf=3\nKat1=Privat\nKat2=Kunden\nKat3=Ärzte\n"));
        step.setSettingsFile(&services.settingsFile);
        step.setAddressBook(&book);
        box = step.findChild<QComboBox *>(QStringLiteral("cboKat"));
        ASSERT_NE(box, nullptr);
    }

    QStringList boxEntries() const
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // The order of these members matters: the step is built from the services and is given a
    // pointer to the book, so both come before it and outlive it. The box belongs to the step and
    // is only looked up in SetUp().
    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    AddressBook book;
    Tf_AddKat step{dialogs, services.help};
    QComboBox *box = nullptr;
};

TEST_F(ImportStepTest, FillsTheBoxSortedAndTakesAFreeTextOnOk)
{
    step.show();
    // The file lists Privat, Kunden, Ärzte; the box sorts them with Ä next to A, and the first
    // entry becomes the current one.
    EXPECT_EQ(boxEntries(), QStringList({"Ärzte", "Kunden", "Privat"}));
    EXPECT_EQ(box->currentText(), QStringLiteral("Ärzte"));
    box->setEditText(QStringLiteral("Messe 2025"));
    click(&step, "bnOk");
    EXPECT_EQ(step.result(), QDialog::Accepted);
    EXPECT_EQ(step.category(), "Messe 2025");
}

TEST_F(ImportStepTest, EmptyBoxGivesAnEmptyCategoryAndEscapeDoesNotClose)
{
    // Emptying the file after SetUp() still takes effect, because the box is filled when the step
    // is shown. No default categories step in for the missing ones.
    dir.write(QStringLiteral("vld20.ini"), QByteArray());
    step.show();
    EXPECT_EQ(box->count(), 0);
    QTest::keyClick(&step, Qt::Key_Escape);
    EXPECT_TRUE(step.isVisible());
    click(&step, "bnOk");
    EXPECT_FALSE(step.isVisible());
    EXPECT_EQ(step.category(), "");
}

// A rename made in the editor has to reach the box and the address book when the editor is opened
// from the import step too.
TEST_F(ImportStepTest, ManagementEditsTheCategoryListAndRefillsTheBox)
{
    TAdresse a;
    a.set(fKategorie, QStringLiteral("Kunden"));
    book.append(a);
    step.show();
    bool seen = false;
    onModal([&](QWidget *modal) {
        auto *editor = qobject_cast<Tfrm_Katverw *>(modal);
        ASSERT_NE(editor, nullptr);
        seen = true;
        EXPECT_EQ(editor->windowTitle(), "Kategorien-Liste verwalten...");
        EXPECT_EQ(editor->entries(), QStringList({"Ärzte", "Kunden", "Privat"}));
        EXPECT_TRUE(editor->findChild<QPushButton *>(QStringLiteral("bnGetKat"))->isVisible());
        // Row 1 is "Kunden" in the sorted entries. The input answers the new name, Yes the
        // question whether existing addresses should follow.
        editor->findChild<QListWidget *>(QStringLiteral("lbKat"))->setCurrentRow(1);
        dialogs.answerInput(QStringLiteral("Kundschaft"));
        dialogs.answer(Dialogs::Yes);
        editor->bnEditClick();
        editor->bnOkClick();
    });
    click(&step, "bnVerwaltung");
    // Without this flag the test could not tell that the checks inside the editor ran to begin
    // with.
    EXPECT_TRUE(seen);
    EXPECT_EQ(boxEntries(), QStringList({"Ärzte", "Kundschaft", "Privat"}));
    // The refilled box is back on its first entry, "Ärzte", and does not follow the renamed one.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(book.records()[0][fKategorie], "Kundschaft");
    EXPECT_TRUE(book.isModified());
    EXPECT_EQ(dialogs.texts().last(), "Es wurde(n) 1 Änderung(en) durchgeführt!");
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}
