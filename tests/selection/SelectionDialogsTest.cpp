/*
 * Tests the dialogs of the selection group one at a time, without the commands that open them. A
 * dialog gets its start values through the constructor or a setter, its boxes are found by object
 * name and filled or clicked, and the outcome is read from its own accessor. Messages and help
 * calls go to recording objects. The dialog with the stored queries also works on the settings
 * file, so its fixture writes that file beforehand and reads it back afterwards. The last test
 * alone shows the dialogs, because keyboard focus needs an active window.
 */
#include "data/IniFile.h"
#include "data/Settings.h"
#include "platform/gui/RecordingHelpViewer.h"
#include "platform/gui/ScriptedDialogs.h"
#include "selection/gui/Tf_Abfrage.h"
#include "selection/gui/Tf_Auswahl.h"
#include "selection/gui/Tf_Find.h"
#include "selection/gui/Tf_Suchfilter.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Reports a missing widget, or one of another type, under its object name, and still returns the
// null pointer.
template <typename T> T *child(QWidget *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace

TEST(Tf_Abfrage, EditedTextComesBackWithoutWhatTheBoxesDoNotOffer)
{
    ScriptedDialogs dialogs;
    RecordingHelpViewer help;
    Tf_Abfrage dialog(dialogs, help);
    // No field and neither radio button is preselected, so an untouched row can be told from a
    // filled one.
    EXPECT_EQ(child<QComboBox>(&dialog, "cboFeld1")->count(), 36);
    EXPECT_EQ(child<QComboBox>(&dialog, "cboFeld1")->currentIndex(), -1);
    EXPECT_FALSE(child<QRadioButton>(&dialog, "Und1")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&dialog, "Oder1")->isChecked());

    // Farbe is no field of the boxes: that row goes; fields match ignoring case.
    dialog.setForm(Selection::QueryForm::fromText(
        u8("Kunden|Farbe|=|rot|AND|ort|enthält|bonn|OR|[erfaßt]|>|01.01.2020|")));
    // Two apostrophes stand for an empty value: OK turns them into nothing, in the query text and
    // in the box itself.
    child<QLineEdit>(&dialog, "txtVglMit3")->setText(QStringLiteral("''"));
    child<QPushButton>(&dialog, "bnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The Farbe row goes together with the AND behind it, "ort" and "[erfaßt]" take the spelling
    // of the box, and the last value is empty, hence the two bars at the end.
    EXPECT_EQ(dialog.queryText(), u8("Kunden|Ort|enthält|bonn|OR|[Erfaßt]|>||"));
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtVglMit3")->text(), QString());
    EXPECT_EQ(dialogs.shown().size(), 0);
}

TEST(Tf_Abfrage, NeedsADescriptionAndResets)
{
    ScriptedDialogs dialogs;
    RecordingHelpViewer help;
    Tf_Abfrage dialog(dialogs, help);
    dialog.setForm(Selection::QueryForm::fromText(QStringLiteral("|Ort|=|Bonn|AND|PLZ|=|5|")));
    EXPECT_TRUE(child<QRadioButton>(&dialog, "Und1")->isChecked());
    child<QPushButton>(&dialog, "bnOK")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{u8("Abfrage muß eine Beschreibung haben!")});
    // A refused OK leaves the query text empty and the dialog open for correction.
    EXPECT_EQ(dialog.queryText(), QString());
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    child<QPushButton>(&dialog, "bnClear")->click();
    // Clearing must switch off both buttons, not go back to one of them, so that the form equals a
    // new one.
    EXPECT_FALSE(child<QRadioButton>(&dialog, "Und1")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&dialog, "Oder1")->isChecked());
    EXPECT_EQ(child<QComboBox>(&dialog, "cboFeld1")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(&dialog, "cboVgl2")->currentIndex(), -1);
    EXPECT_TRUE(child<QLineEdit>(&dialog, "txtVglMit1")->text().isEmpty());

    child<QLineEdit>(&dialog, "txtDescribe")->setText(QStringLiteral("Leer"));
    child<QPushButton>(&dialog, "bnOK")->click();
    // Without conditions just the description and its bar remain.
    EXPECT_EQ(dialog.queryText(), QStringLiteral("Leer|"));
}

// Reads and writes the settings file directly, so the tests see what the dialog really stored. The
// members depend on their order: the program folder comes first, the services next, and dialogs
// refers into the services.
class Tf_AuswahlTest : public ::testing::Test {
protected:
    // Has to run before the dialog is constructed, which takes its entries and the chosen row from
    // the file.
    void store(const QStringList &queries, int lastFilter)
    {
        IniFile ini(Paths::settingsFile());
        ini.writeItemList(QStringLiteral("Filter"), QStringLiteral("Fil"), queries);
        ini.writeInteger(QStringLiteral("Optionen"), QStringLiteral("LastFilter"), lastFilter);
        ASSERT_TRUE(ini.save());
    }
    QStringList stored()
    {
        return IniFile(Paths::settingsFile())
            .readItemList(QStringLiteral("Filter"), QStringLiteral("Fil"));
    }
    // The default -99 tells a missing key from -1, which is stored when no entry is chosen.
    int lastFilter()
    {
        return IniFile(Paths::settingsFile())
            .readInteger(QStringLiteral("Optionen"), QStringLiteral("LastFilter"), -99);
    }

    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
};

TEST_F(Tf_AuswahlTest, ListsSortedDescriptionsAndStoresEveryChange)
{
    store({u8("Kunden|Ort|=|Bonn|"), u8("Ärzte|Kategorie|=|Ärzte|"),
           u8("Kunden|Ort|=|Aachen|")}, 2);
    Tf_Auswahl dialog(services);
    auto *list = child<QListWidget>(&dialog, "List1");
    // The rows below are accessed by number, so a wrong count has to end the test here.
    ASSERT_EQ(list->count(), 3);
    // Same description twice: told apart by their conditions only.
    EXPECT_EQ(list->item(0)->text(), u8("Ärzte"));
    EXPECT_EQ(list->item(1)->text(), u8("Kunden"));
    EXPECT_EQ(list->item(2)->text(), u8("Kunden"));
    // The stored 2 is a row of the sorted list: Ärzte, Kunden with Aachen, Kunden with Bonn. In
    // the order of the file, row 2 would be the one with Aachen.
    EXPECT_EQ(dialog.chosenQuery(), u8("Kunden|Ort|=|Bonn|"));

    QStringList captions;
    // Takes the place of the query dialog. The first call, for a new entry, returns the Bonn
    // query; the second, for the edit, returns one that sorts last.
    dialog.setQueryEditor([&](const QString &caption, const QString &query) {
        captions << caption + u'/' + query;
        return captions.size() == 1 ? u8("Bonn|Ort|=|Bonn|") : u8("Zahnärzte|Ort|=|Ulm|");
    });
    child<QPushButton>(&dialog, "bnNew")->click();
    EXPECT_EQ(dialog.chosenQuery(), u8("Bonn|Ort|=|Bonn|"));
    // The file already holds the new entry in its sorted place, before OK is clicked.
    EXPECT_EQ(stored(), (QStringList{u8("Ärzte|Kategorie|=|Ärzte|"), u8("Bonn|Ort|=|Bonn|"),
                                     u8("Kunden|Ort|=|Aachen|"), u8("Kunden|Ort|=|Bonn|")}));

    list->setCurrentRow(0);
    child<QPushButton>(&dialog, "bnEdit")->click();
    // The edited entry moves from row 0 to row 3 and stays chosen, so OK stores 3 as the last
    // filter.
    EXPECT_EQ(dialog.chosenQuery(), u8("Zahnärzte|Ort|=|Ulm|"));
    // A new entry starts from an empty query, so nothing follows the slash; an edit hands over the
    // full stored text.
    EXPECT_EQ(captions, (QStringList{u8("Neuen Auswahlfilter erstellen.../"),
                                     u8("Auswahlfilter bearbeiten.../Ärzte|Kategorie|=|Ärzte|")}));
    EXPECT_EQ(stored().last(), u8("Zahnärzte|Ort|=|Ulm|"));

    child<QPushButton>(&dialog, "bnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(lastFilter(), 3);
    EXPECT_EQ(dialogs.shown().size(), 0);
}

TEST_F(Tf_AuswahlTest, DeletingTheLastEntryLeavesNoneChosen)
{
    store({u8("A|Ort|=|Bonn|"), u8("B|Ort|=|Ulm|")}, 7); // beyond the count: the first
    Tf_Auswahl dialog(services);
    EXPECT_EQ(dialog.selectedIndex(), 0);
    child<QListWidget>(&dialog, "List1")->setCurrentRow(1);
    child<QPushButton>(&dialog, "bnDel")->click();
    EXPECT_EQ(dialog.selectedIndex(), 0); // the last one went: now the new last
    child<QPushButton>(&dialog, "bnDel")->click();
    EXPECT_EQ(dialog.selectedIndex(), -1);
    // Edit and delete do nothing on an empty list.
    dialog.setQueryEditor([](const QString &, const QString &) {
        // With no entry chosen, the edit button must return before it calls the editor.
        ADD_FAILURE() << "no entry to edit";
        return QString();
    });
    child<QPushButton>(&dialog, "bnEdit")->click();
    child<QPushButton>(&dialog, "bnDel")->click();
    child<QPushButton>(&dialog, "bnESC")->click();
    EXPECT_EQ(IniFile(Paths::settingsFile())
                  .readInteger(QStringLiteral("Filter"), QStringLiteral("NrOf"), -1),
              0);
    // The file started with 7; after leaving by ESC it holds -1, so the choice does not depend on
    // OK.
    EXPECT_EQ(lastFilter(), -1);
    EXPECT_EQ(dialog.chosenQuery(), QString());
}

TEST(Tf_Find, RequestFromTheBoxes)
{
    RecordingHelpViewer help;
    // The last two arguments are the texts the search and replacement boxes start with.
    Tf_Find dialog(help, {QStringLiteral("Kunden"), QStringLiteral("Privat")},
                   QStringLiteral("Bo"), QStringLiteral("Ulm"));
    EXPECT_EQ(child<QComboBox>(&dialog, "cbKats")->itemText(0), QStringLiteral("Alle Kategorien"));
    EXPECT_EQ(child<QComboBox>(&dialog, "cbFields")->count(), 35);
    // isHidden is asked because the dialog is never shown here: isVisible would be false for its
    // boxes in either state.
    EXPECT_TRUE(child<QLineEdit>(&dialog, "txtReplace")->isHidden());
    Selection::FindRequest r = dialog.request();
    EXPECT_EQ(r.search, QStringLiteral("Bo"));
    // The first entry of each box means no limit and is passed on as an empty string, not as its
    // caption.
    EXPECT_TRUE(r.category.isEmpty());
    EXPECT_TRUE(r.field.isEmpty());
    EXPECT_FALSE(r.replace);

    child<QTabBar>(&dialog, "nbFind")->setCurrentIndex(1);
    EXPECT_FALSE(child<QLineEdit>(&dialog, "txtReplace")->isHidden());
    // Row 0 is "Alle Kategorien", so the categories start at 1 and row 2 is Privat.
    child<QComboBox>(&dialog, "cbKats")->setCurrentIndex(2);
    child<QComboBox>(&dialog, "cbFields")->setCurrentText(QStringLiteral("Ort"));
    r = dialog.request();
    EXPECT_TRUE(r.replace);
    EXPECT_EQ(r.replacement, QStringLiteral("Ulm"));
    EXPECT_EQ(r.category, QStringLiteral("Privat"));
    EXPECT_EQ(r.field, QStringLiteral("Ort"));
}

TEST(Tf_Suchfilter, ChoiceFromTheLists)
{
    // The key field is found ignoring case, and choice() later returns it in the spelling of the
    // list.
    Tf_Suchfilter dialog({QStringLiteral("name"), QString(), false});
    auto *lstFilter = child<QListWidget>(&dialog, "lstFilter");
    auto *lbPlus = child<QListWidget>(&dialog, "lbPlus");
    EXPECT_EQ(lstFilter->count(), 33);
    EXPECT_EQ(lstFilter->currentItem()->text(), QStringLiteral("Name"));
    EXPECT_FALSE(child<QCheckBox>(&dialog, "cbPlus")->isChecked());
    EXPECT_EQ(lbPlus->currentRow(), 0);
    EXPECT_FALSE(child<QCheckBox>(&dialog, "cbSort")->isChecked());
    // Case is ignored when sorting the field names.
    EXPECT_LT(lstFilter->row(lstFilter->findItems(QStringLiteral("eMail"), Qt::MatchExactly)[0]),
              lstFilter->row(lstFilter->findItems(QStringLiteral("Fax"), Qt::MatchExactly)[0]));

    Selection::SortChoice c = dialog.choice();
    EXPECT_EQ(c.searchField1, QStringLiteral("Name"));
    // The second list has a current row even now; it counts only while cbPlus is checked.
    EXPECT_TRUE(c.searchField2.isEmpty());

    lstFilter->setCurrentItem(lstFilter->findItems(QStringLiteral("Ort"), Qt::MatchExactly)[0]);
    child<QCheckBox>(&dialog, "cbPlus")->setChecked(true);
    lbPlus->setCurrentItem(lbPlus->findItems(QStringLiteral("PLZ"), Qt::MatchExactly)[0]);
    child<QCheckBox>(&dialog, "cbSort")->setChecked(true);
    c = dialog.choice();
    EXPECT_EQ(c.searchField1, QStringLiteral("Ort"));
    EXPECT_EQ(c.searchField2, QStringLiteral("PLZ"));
    EXPECT_TRUE(c.sorted);

    // A key field the list does not offer stays as it was.
    Tf_Suchfilter other({QStringLiteral("Info"), QStringLiteral("Ort"), true});
    // Info is not in the list, so the dialog must hand back the value it was given instead of an
    // empty field.
    EXPECT_EQ(other.choice().searchField1, QStringLiteral("Info"));
    EXPECT_EQ(other.choice().searchField2, QStringLiteral("Ort"));
}

TEST(SelectionDialogs, OpenWithTheFocusOnTheirFirstBox)
{
    ScriptedDialogs dialogs;
    RecordingHelpViewer help;
    Tf_Abfrage query(dialogs, help);
    Tf_Find find(help, {}, QStringLiteral("Bo"), QString());
    Tf_Suchfilter sort({QStringLiteral("Ort"), QString(), true});
    const struct {
        QDialog *dialog;
        const char *focused;
    } cases[] = {{&query, "cboFeld1"}, {&find, "txtFind"}, {&sort, "lstFilter"}};
    for (const auto &c : cases) {
        c.dialog->show();
        // As long as no window is active the application has no focus widget, so the wait comes
        // before the check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog)) << c.focused;
        // Ends the test on a null pointer, which the next line would dereference.
        ASSERT_NE(QApplication::focusWidget(), nullptr) << c.focused;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focused));
        // The dialog is hidden so that the next one can become the active window.
        c.dialog->hide();
    }
}
