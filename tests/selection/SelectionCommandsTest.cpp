/*
 * Runs the selection commands as the menu, the toolbar and the program start do, against a test
 * host. SelectionCommands is built on the host; a test fills the book, stores queries if it needs
 * them and then triggers an action, while steps queued with whenModal fill in the dialog that
 * opens. A step has to be queued before its command, since it runs from a timer once the dialog is
 * up. Results are read from the list, the selection name, the shown category, the recorded
 * messages and the settings file.
 */
#include "data/IniFile.h"
#include "platform/Paths.h"
#include "selection/gui/SelectionCommands.h"
#include "selection/SelectionSteps.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using namespace SelectionSteps;

// Supplies the runCommand that the shared steps call, by way of the host's menu actions. Person
// gives an address its Name, Ort and Kategorie.
class SelectionCommandsTest : public Steps<HostFixture<Person>> {
protected:
    // The category view of every address, as the window starts.
    SelectionCommandsTest() { host.category = QStringLiteral("*.* Alle"); }

    // Each entry is a description followed by field, operator and value, with AND or OR between
    // conditions and a closing bar. The entries must be in the file before the command that reads
    // them runs. A failed ASSERT leaves this helper only, not the calling test.
    void storeQueries(const QStringList &queries)
    {
        ASSERT_TRUE(host.testServices.settingsFile.edit([&](IniFile &ini) {
            ini.writeItemList(QStringLiteral("Filter"), QStringLiteral("Fil"), queries);
            return ini.save();
        }));
    }

    void runCommand(const char *name) override
    {
        QAction *a = host.action(QLatin1String(name));
        // Triggering a disabled action does nothing in Qt, so without this check the failure would
        // show up later and less clearly.
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    // The name of the start option "/F:" as the window hands it on, in
    // capitals.
    bool startWithSelection(const QString &name)
    {
        EXPECT_TRUE(host.storedSelection);
        // EXPECT_TRUE does not end the function, so the callback is tested again before it is
        // called; if none is set the result is false.
        return host.storedSelection && host.storedSelection(name);
    }

    // Being a member of the derived class, it is built after the host it refers to and destroyed
    // before it.
    SelectionCommands selection{host};
};

} // namespace

TEST_F(SelectionCommandsTest, StoredSelectionAppliedAtStart)
{
    fillBook({{"Zorn", "Bonn", "Kunden"}, {"Adler", "Bonn", "Privat + Kunden"},
              {"Berg", "Bonn", "Privat"}, {"Cramer", "Köln", "Kunden"}});
    storeQueries({u8("Privat|Kategorie|=|Privat|"),
                  u8("Kunden in Bonn|Ort|=|bonn|AND|Kategorie|enthält|KUNDEN|")});
    // The name arrives in capitals and still finds "Kunden in Bonn". Record 2 fails on the
    // category and record 3 on the Ort, which leaves records 1 and 0 in sorted order. The
    // selection name then shows the stored spelling, not the capitals.
    EXPECT_TRUE(startWithSelection(QStringLiteral("KUNDEN IN BONN")));
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Zorn"}));
    // A selection takes the place of the category view, so no category is shown.
    EXPECT_EQ(host.shownCategory(), QString());
    EXPECT_EQ(host.selectionName, QStringLiteral("Kunden in Bonn"));
    EXPECT_EQ(dialogs.shown().size(), 0);
}

TEST_F(SelectionCommandsTest, StartWithAnUnknownOrEmptySelection)
{
    fillBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}});
    storeQueries({u8("Berlin|Ort|=|Berlin|")});
    // An unknown name is refused without a message, unlike a known selection that matches nobody.
    EXPECT_FALSE(startWithSelection(QStringLiteral("SONSTWAS")));
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg"}));
    EXPECT_EQ(host.selectionName, QString());
    EXPECT_EQ(host.shownCategory(), QStringLiteral("*.* Alle"));
    EXPECT_EQ(dialogs.shown().size(), 0);

    // A stored selection without a match says so and changes nothing.
    EXPECT_FALSE(startWithSelection(QStringLiteral("BERLIN")));
    EXPECT_EQ(dialogs.texts(), QStringList{u8("Es wurden keine passenden Adressen gefunden!")});
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg"}));
    EXPECT_EQ(host.shownCategory(), QStringLiteral("*.* Alle"));
}

TEST_F(SelectionCommandsTest, TemporarySelectionIsNeverStored)
{
    fillBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}, {"Cramer", "Bonn"}});
    // Cancelled: nothing changes.
    whenModal([](QWidget *d) { child<QPushButton>("bnEsc", d)->click(); });
    runCommand("mnuTempAuswahl");
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg", "Cramer"}));

    temporarySelection("Ort", "=", "bonn");
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Cramer"}));
    EXPECT_EQ(host.selectionName, u8("Temporäre Auswahl"));
    // The current address moves along with the list: it is the first one of the selection.
    EXPECT_EQ(host.listed.current()->value(fName), QStringLiteral("Adler"));

    // No match: the message, and list and selection name stay.
    temporarySelection("Ort", "=", "Berlin");
    EXPECT_EQ(dialogs.texts(), QStringList{u8("Es wurden keine passenden Adressen gefunden!")});
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Cramer"}));
    EXPECT_EQ(host.selectionName, u8("Temporäre Auswahl"));
    EXPECT_EQ(host.shownCategory(), QString());
    // One cancelled dialog and two that were filled in.
    EXPECT_EQ(modalsSeen, 3);

    // The settings file is read after closing, so that a section written at that point would be
    // noticed too.
    host.close();
    EXPECT_FALSE(IniFile(Paths::settingsFile()).sectionExists(QStringLiteral("Filter")));
}

TEST_F(SelectionCommandsTest, RightButtonOnTheLetterButtonsOpensTheTemporarySelection)
{
    fillBook({{"Adler"}});
    for (const char *name : {"bnFilter", "bnNewLetter", "bnFax", "bnSerBrief"}) {
        SCOPED_TRACE(name);
        // Both records add up over the passes, so they start afresh for each button.
        host.ran.clear();
        modalsSeen = 0;
        whenModal([](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), u8("Temporäre Auswahl anzeigen..."));
            child<QPushButton>("bnEsc", d)->click();
        });
        QTest::mouseClick(host.toolButton(name), Qt::RightButton);
        EXPECT_EQ(modalsSeen, 1);
        // The click has to run the command under its menu name, not merely open the same dialog.
        EXPECT_EQ(host.ran, QStringList({"mnuTempAuswahl"}));
    }
    // Not the left button, not another button.
    host.ran.clear();
    QTest::mouseClick(host.toolButton("bnFilter"), Qt::LeftButton);
    QTest::mouseClick(host.toolButton("bnPrint"), Qt::RightButton);
    EXPECT_TRUE(host.ran.isEmpty());
}

TEST_F(SelectionCommandsTest, StoredSelectionDialogAppliesTheChosenEntry)
{
    fillBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}});
    storeQueries({u8("Ulm|Ort|=|Ulm|"), u8("Bonn|Ort|=|Bonn|")});
    whenModal([](QWidget *d) {
        auto *list = child<QListWidget>("List1", d);
        list->setCurrentRow(1); // sorted: Bonn, Ulm
        child<QPushButton>("bnOK", d)->click();
    });
    runCommand("mnuAuswahl");
    EXPECT_EQ(listedNames(), (QStringList{"Berg"}));
    EXPECT_EQ(host.selectionName, QStringLiteral("Ulm"));
    // LastFilter counts rows of the sorted list: Ulm was stored first but is row 1. The default -9
    // is no row, so a missing key fails the test.
    EXPECT_EQ(IniFile(Paths::settingsFile())
                  .readInteger(QStringLiteral("Optionen"), QStringLiteral("LastFilter"), -9),
              1);
}

TEST_F(SelectionCommandsTest, ReplaceAllShowsTheChangedAddresses)
{
    fillBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}, {"Cramer", "Bad Bonn"}, {"Dorn", "bonn"}});
    dialogs.answer(Dialogs::All);
    find("bonn", "Köln", true);
    EXPECT_EQ(dialogs.shown().size(), 1); // "Alle": no further questions
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Cramer", "Dorn"}));
    EXPECT_EQ(host.selectionName, QStringLiteral("Suchergebnis"));
    EXPECT_EQ(host.shownCategory(), QString());
    const auto &records = host.addresses.records();
    // Records keep the order in which they were filled in; record 1 has no match and is therefore
    // not looked at.
    EXPECT_EQ(records[0][fOrt], u8("Köln"));
    EXPECT_EQ(records[2][fOrt], u8("Bad Köln"));
    EXPECT_EQ(records[3][fOrt], u8("Köln"));
    EXPECT_TRUE(host.addresses.isModified());

    // The replacement is proposed the next time.
    whenModal([](QWidget *d) {
        EXPECT_EQ(child<QLineEdit>("txtReplace", d)->text(), u8("Köln"));
        child<QPushButton>("bnEsc", d)->click();
    });
    runCommand("mnuSuchen");
    EXPECT_EQ(modalsSeen, 2);
}

TEST_F(SelectionCommandsTest, ReplaceCancelledShowsWhatWasFoundSoFar)
{
    fillBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}, {"Cramer", "Bonn"}, {"Dorn", "Bonn"}});
    // The three answers meet records 0, 2 and 3 in turn, as record 1 does not contain the text.
    // Only record 0 is replaced and listed.
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::Cancel);
    find("Bonn", "Ulm", true);
    EXPECT_EQ(listedNames(), (QStringList{"Adler"}));
    EXPECT_EQ(host.selectionName, QStringLiteral("Suchergebnis"));
    EXPECT_EQ(host.addresses.records()[2][fOrt], QStringLiteral("Bonn"));
    EXPECT_EQ(host.addresses.records()[3][fOrt], QStringLiteral("Bonn"));

    // Cancelled before anything was replaced: the list stays, no message,
    // the current address shown anew.
    dialogs.clearShown();
    // Record 0 now holds Ulm, so this Cancel already answers the question for record 2.
    dialogs.answer(Dialogs::Cancel);
    // The searches above may have refreshed the view as well; counting starts again for this one.
    host.refreshes = 0;
    find("Bonn", "Ulm", true);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(listedNames(), (QStringList{"Adler"}));
    EXPECT_EQ(host.refreshes, 1);

    // Nothing found at all says so.
    dialogs.clearShown();
    find("Berlin", "", false);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Es wurde kein passender Text gefunden")});
    EXPECT_EQ(listedNames(), (QStringList{"Adler"}));
}

TEST_F(SelectionCommandsTest, UnsortedListFollowsTheRecordOrder)
{
    fillBook({{"Zorn", "Aachen"}, {"Adler", "Ulm"}, {"Berg", ""}});
    changeSortOrder("Ort", "Name", false);
    // The list shows the key field, here Ort, and "-" where it is empty. Unsorted, the entries
    // follow the records.
    EXPECT_EQ(listedNames(), (QStringList{"Aachen", "Ulm", "-"}));
    EXPECT_EQ(host.listed.searchField1(), QStringLiteral("Ort"));
    EXPECT_EQ(host.listed.searchField2(), QStringLiteral("Name"));
    EXPECT_FALSE(host.listed.names().sorted());

    changeSortOrder("Ort", "Name", true);
    EXPECT_EQ(listedNames(), (QStringList{"-", "Aachen", "Ulm"}));
    EXPECT_TRUE(host.listed.names().sorted());
}

TEST_F(SelectionCommandsTest, SortChangeKeepsTheShownSelection)
{
    fillBook({{"Zorn", "Bonn"}, {"Adler", "Ulm"}, {"Berg", "Aachen"}, {"Cramer", "Bonn"}});
    temporarySelection("Ort", "<>", "Ulm");
    EXPECT_EQ(listedNames(), (QStringList{"Berg", "Cramer", "Zorn"}));
    changeSortOrder("Ort", "Name", true);
    // The entries are now the places of the same three addresses. Ulm is missing, so the condition
    // still holds after the list was rebuilt.
    EXPECT_EQ(listedNames(), (QStringList{"Aachen", "Bonn", "Bonn"}));
    EXPECT_EQ(host.selectionName, u8("Temporäre Auswahl"));

    // After a find result every address is shown.
    find("zorn", "", false);
    // One address, shown by its Ort because that is still the key field.
    EXPECT_EQ(listedNames(), (QStringList{"Bonn"}));
    changeSortOrder("Name", "", true);
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg", "Cramer", "Zorn"}));
    // A find result is not carried over to the new order: the category view returns and the name
    // "Suchergebnis" goes.
    EXPECT_FALSE(host.shownCategory().isEmpty());
    EXPECT_EQ(host.selectionName, QString());
}

TEST_F(SelectionCommandsTest, SortChangeKeepsASelectionWithoutDescription)
{
    // Written by hand: no description, so no selection name shows.
    fillBook({{"Zorn", "Bonn", ""}, {"Adler", "Ulm", ""}, {"Berg", "Bonn", "Kunden"}});
    storeQueries({u8("|Ort|=|Bonn|")});
    // An empty name picks the stored entry whose description is empty.
    EXPECT_TRUE(startWithSelection(QString()));
    EXPECT_EQ(listedNames(), (QStringList{"Berg", "Zorn"}));
    changeSortOrder("Name", "", false);
    // Record 1 is still left out although no selection name is set, so an empty name must not be
    // taken to mean that no selection is active.
    EXPECT_EQ(listedNames(), (QStringList{"Zorn", "Berg"}));
}
