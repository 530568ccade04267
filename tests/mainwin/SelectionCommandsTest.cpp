/*
 * Drives the selection, find/replace and sort order commands through the real main window and
 * checks the name list, the status bar panel, the category box and the settings file. A test
 * writes the address book and any stored queries first, then calls start(), because the window
 * reads them at that point. Commands open modal dialogs that block the caller, so a handler is
 * armed with whenModal() before the command is triggered, and it fills in and closes the dialog
 * from inside the dialog's own event loop. Message boxes and questions take another path: they go
 * to the scripted dialogs, whose answers are queued beforehand.
 */
#include "MainWindowFixture.h"
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

struct Person {
    const char *name;
    const char *ort = "";
    // Records written without a category are in Privat, so a book made of such records has an
    // empty Kunden view.
    const char *kategorie = "Privat";

    void fill(TAdresse &a) const
    {
        a[fName] = QString::fromUtf8(name);
        a[fOrt] = QString::fromUtf8(ort);
        a[fKategorie] = QString::fromUtf8(kategorie);
    }
};

class SelectionCommandsTest : public MainWindowFixture<Person> {
protected:
    // Each query is one string of parts ended by '|': the description, then field, operator and
    // value, with AND before a further condition. The tests store them before start(), so that a
    // /F: option can find them.
    void storeQueries(const QStringList &queries)
    {
        ASSERT_TRUE(services.settingsFile.edit([&](IniFile &ini) {
            ini.writeItemList(QStringLiteral("Filter"), QStringLiteral("Fil"), queries);
            return ini.save();
        }));
    }

    // The next modal dialog is handled by `fill` once it is up.
    void whenModal(std::function<void(QWidget *)> fill)
    {
        // The zero timer fires only once an event loop runs, which is the loop of the dialog that
        // the following command opens. Arming it after the command would be too late, as the
        // command would not return. `fill` is captured by value because it outlives this call.
        QTimer::singleShot(0, [this, fill] {
            QWidget *dialog = QApplication::activeModalWidget();
            // Without a dialog the failure is recorded and modalsSeen stays as it was, so tests
            // that count dialogs notice it too.
            if (!dialog) {
                ADD_FAILURE() << "no dialog open";
                return;
            }
            ++modalsSeen;
            fill(dialog);
        });
    }

    // Triggering a disabled QAction does nothing, so the state is asserted first. The assertion
    // leaves only this helper, and the calling test goes on.
    void runCommand(const char *name)
    {
        QAction *a = window->command(QLatin1String(name));
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    // A temporary selection with one condition, typed into the query dialog.
    void temporarySelection(const char *field, const char *op, const char *value)
    {
        whenModal([=, this](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), u8("Temporäre Auswahl anzeigen..."));
            EXPECT_EQ(child<QLineEdit>("txtDescribe", d)->text(), u8("Temporäre Auswahl"));
            child<QComboBox>("cboFeld1", d)->setCurrentText(u8(field));
            child<QComboBox>("cboVgl1", d)->setCurrentText(u8(op));
            child<QLineEdit>("txtVglMit1", d)->setText(u8(value));
            child<QPushButton>("bnOK", d)->click();
        });
        runCommand("mnuTempAuswahl");
    }

    // Tab 1 is replace and tab 0 is plain find. The replacement text is entered in both modes, and
    // the click on bnOK ends the dialog so that runCommand can return.
    void find(const char *search, const char *replacement, bool replace)
    {
        whenModal([=, this](QWidget *d) {
            child<QTabBar>("nbFind", d)->setCurrentIndex(replace ? 1 : 0);
            child<QLineEdit>("txtFind", d)->setText(u8(search));
            child<QLineEdit>("txtReplace", d)->setText(u8(replacement));
            child<QPushButton>("bnOK", d)->click();
        });
        runCommand("mnuSuchen");
    }

    void changeSortOrder(const char *field1, const char *field2, bool sorted)
    {
        whenModal([=, this](QWidget *d) {
            // Exactly one list entry must carry the field name. A missing or doubled one fails
            // here instead of leaving another row selected unnoticed.
            auto select = [](QListWidget *list, const char *field) {
                const auto items = list->findItems(u8(field), Qt::MatchExactly);
                ASSERT_EQ(items.size(), 1) << field;
                list->setCurrentItem(items[0]);
            };
            select(child<QListWidget>("lstFilter", d), field1);
            // An empty field2 switches the second column off, and its list is then left untouched.
            child<QCheckBox>("cbPlus", d)->setChecked(*field2 != 0);
            if (*field2)
                select(child<QListWidget>("lbPlus", d), field2);
            child<QCheckBox>("cbSort", d)->setChecked(sorted);
            child<QPushButton>("OKBtn", d)->click();
        });
        runCommand("mnuSortierung");
    }

    QString selectionPanel() { return child<QLabel>("pnAuswahl")->text(); }

    // Closes the window before reading, so the value is the one left in the file after closing. It
    // is read through a new IniFile, and -1 means that the key is missing.
    int closeAndReadShare()
    {
        EXPECT_TRUE(window->close());
        return IniFile(Paths::settingsFile())
            .readInteger(QStringLiteral("Ansicht"), QStringLiteral("Splitter_Relation"), -1);
    }

    int modalsSeen = 0;
};

} // namespace

TEST_F(SelectionCommandsTest, StoredSelectionAppliedAtStart)
{
    writeBook({{"Zorn", "Bonn", "Kunden"}, {"Adler", "Bonn", "Privat + Kunden"},
               {"Berg", "Bonn", "Privat"}, {"Cramer", "Köln", "Kunden"}});
    storeQueries({u8("Privat|Kategorie|=|Privat|"),
                  u8("Kunden in Bonn|Ort|=|bonn|AND|Kategorie|enthält|KUNDEN|")});
    // The option is in lower case and still finds "Kunden in Bonn". Both conditions must hold:
    // Berg is in Bonn but not in Kunden, Cramer is in Kunden but lives in Köln, which leaves Zorn
    // and Adler, listed by name.
    start(QStringLiteral("/F:kunden in bonn"));
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Zorn"}));
    // Index -1 means that no category is chosen, because the list now shows a selection and not a
    // category view.
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentIndex(), -1);
    EXPECT_EQ(selectionPanel(), QStringLiteral(" Kunden in Bonn"));
    EXPECT_EQ(dialogs.shown().size(), 0);
}

TEST_F(SelectionCommandsTest, StartWithAnUnknownOrEmptySelection)
{
    writeBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}});
    storeQueries({u8("Berlin|Ort|=|Berlin|")});
    start(QStringLiteral("/F:Sonstwas"));
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg"}));
    EXPECT_EQ(selectionPanel(), QString());
    EXPECT_EQ(dialogs.shown().size(), 0);

    // A stored selection without a match says so and changes nothing.
    window.reset();
    // This selection exists, but no record has Berlin, so unlike the unknown name above it brings
    // a message. The full list stays in both cases.
    start(QStringLiteral("/F:Berlin"));
    EXPECT_EQ(dialogs.texts(), QStringList{u8("Es wurden keine passenden Adressen gefunden!")});
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg"}));
}

TEST_F(SelectionCommandsTest, TemporarySelectionIsNeverStored)
{
    writeBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}, {"Cramer", "Bonn"}});
    start();
    // Cancelled: nothing changes.
    whenModal([this](QWidget *d) { child<QPushButton>("bnEsc", d)->click(); });
    runCommand("mnuTempAuswahl");
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg", "Cramer"}));

    temporarySelection("Ort", "=", "bonn");
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Cramer"}));
    EXPECT_EQ(selectionPanel(), u8(" Temporäre Auswahl"));
    // The current record must be one of those shown, here the first match.
    EXPECT_EQ(window->book().current()->fields[fName], QStringLiteral("Adler"));

    // No match: the message, and list and selection name stay.
    temporarySelection("Ort", "=", "Berlin");
    EXPECT_EQ(dialogs.texts(), QStringList{u8("Es wurden keine passenden Adressen gefunden!")});
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Cramer"}));
    EXPECT_EQ(selectionPanel(), u8(" Temporäre Auswahl"));
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentIndex(), -1);
    // Three query dialogs: the cancelled one, the one with matches and the one without. The
    // message is not counted, as it goes through the scripted dialogs.
    EXPECT_EQ(modalsSeen, 3);

    EXPECT_TRUE(window->close());
    // None of the three dialogs may leave a Filter section behind, even after the window has
    // closed and written its settings.
    EXPECT_FALSE(IniFile(Paths::settingsFile()).sectionExists(QStringLiteral("Filter")));
}

TEST_F(SelectionCommandsTest, RightButtonOnTheFilterButtonOpensTheTemporarySelection)
{
    writeBook({{"Adler"}});
    // Names the tool buttons and is written before start(), so that bnFilter is on the toolbar and
    // visible for the click.
    dir.write(QStringLiteral("Buttons.dat"), "bnSave\r\nbnFilter\r\nbnFind\r\n");
    start();
    auto *button = child<QToolButton>("bnFilter");
    ASSERT_TRUE(button->isVisible());
    whenModal([this](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), u8("Temporäre Auswahl anzeigen..."));
        child<QPushButton>("bnEsc", d)->click();
    });
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_EQ(modalsSeen, 1);
}

TEST_F(SelectionCommandsTest, StoredSelectionDialogAppliesTheChosenEntry)
{
    writeBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}});
    storeQueries({u8("Ulm|Ort|=|Ulm|"), u8("Bonn|Ort|=|Bonn|")});
    start();
    whenModal([this](QWidget *d) {
        auto *list = child<QListWidget>("List1", d);
        // Ulm was stored first but sits in row 1 of the sorted list, so picking by stored position
        // would apply Bonn instead.
        list->setCurrentRow(1); // sorted: Bonn, Ulm
        child<QPushButton>("bnOK", d)->click();
    });
    runCommand("mnuAuswahl");
    EXPECT_EQ(listedNames(), (QStringList{"Berg"}));
    EXPECT_EQ(selectionPanel(), QStringLiteral(" Ulm"));
    // LastFilter holds 1, the same number as the chosen row. The default of -9 would expose a key
    // that was never written.
    EXPECT_EQ(IniFile(Paths::settingsFile())
                  .readInteger(QStringLiteral("Optionen"), QStringLiteral("LastFilter"), -9),
              1);
}

TEST_F(SelectionCommandsTest, ReplaceAllShowsTheChangedAddresses)
{
    writeBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}, {"Cramer", "Bad Bonn"}, {"Dorn", "bonn"}});
    start();
    dialogs.answer(Dialogs::All);
    find("bonn", "Köln", true);
    EXPECT_EQ(dialogs.shown().size(), 1); // "Alle": no further questions
    // Only the records that were changed are listed. Berg has no match and drops out.
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Cramer", "Dorn"}));
    EXPECT_EQ(selectionPanel(), QStringLiteral(" Suchergebnis"));
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentIndex(), -1);
    const auto &records = window->book().records();
    EXPECT_EQ(records[0][fOrt], u8("Köln"));
    // Just the matching part of a field is replaced, so "Bad Bonn" becomes "Bad Köln". The search
    // ignores case, but the replacement is put in as typed, also for "bonn".
    EXPECT_EQ(records[2][fOrt], u8("Bad Köln"));
    EXPECT_EQ(records[3][fOrt], u8("Köln"));
    EXPECT_TRUE(window->book().isModified());

    // The replacement is proposed the next time.
    whenModal([this](QWidget *d) {
        EXPECT_EQ(child<QLineEdit>("txtReplace", d)->text(), u8("Köln"));
        child<QPushButton>("bnEsc", d)->click();
    });
    runCommand("mnuSuchen");
    EXPECT_EQ(modalsSeen, 2);
}

TEST_F(SelectionCommandsTest, ReplaceCancelledShowsWhatWasFoundSoFar)
{
    writeBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}, {"Cramer", "Bonn"}, {"Dorn", "Bonn"}});
    start();
    // One answer per match in record order, Berg having none: Yes changes Adler, No skips Cramer,
    // Cancel stops at Dorn. The result lists only Adler, so a skipped match does not count as a
    // result.
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::Cancel);
    find("Bonn", "Ulm", true);
    EXPECT_EQ(listedNames(), (QStringList{"Adler"}));
    EXPECT_EQ(selectionPanel(), QStringLiteral(" Suchergebnis"));
    EXPECT_EQ(window->book().records()[2][fOrt], QStringLiteral("Bonn"));
    EXPECT_EQ(window->book().records()[3][fOrt], QStringLiteral("Bonn"));

    // Cancelled before anything was replaced: the list stays, no message.
    dialogs.clearShown();
    // The list shows only Adler, now in Ulm, yet a question appears for "Bonn". The search
    // therefore covers the whole book and not just the addresses on display.
    dialogs.answer(Dialogs::Cancel);
    find("Bonn", "Ulm", true);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(listedNames(), (QStringList{"Adler"}));

    // Nothing found at all says so.
    dialogs.clearShown();
    find("Berlin", "", false);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Es wurde kein passender Text gefunden")});
    EXPECT_EQ(listedNames(), (QStringList{"Adler"}));
}

TEST_F(SelectionCommandsTest, UnsortedListFollowsTheRecordOrder)
{
    writeBook({{"Zorn", "Aachen"}, {"Adler", "Ulm"}, {"Berg", ""}});
    start();
    changeSortOrder("Ort", "Name", false);
    // listedNames() gives the first column, which is now the town. An empty town shows as "-".
    // Unsorted, the rows keep the order of writeBook.
    EXPECT_EQ(listedNames(), (QStringList{"Aachen", "Ulm", "-"}));
    auto *grid = child<QTableView>("sgNames");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ort"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(child<QLineEdit>("txtSuchen")->toolTip(), QStringLiteral("Suchen nach... Ort (Alt+S)"));

    changeSortOrder("Ort", "Name", true);
    // Sorted, the empty town comes first.
    EXPECT_EQ(listedNames(), (QStringList{"-", "Aachen", "Ulm"}));
}

TEST_F(SelectionCommandsTest, SecondColumnAndItsShare)
{
    writeBook({{"Adler", "Ulm"}});
    // Both settings must be in place before start(): a share of 95 and an empty second field,
    // which gives a grid of one column.
    setting(QStringLiteral("Ansicht"), QStringLiteral("Splitter_Relation"), QStringLiteral("95"));
    setting(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter2"), QString());
    start();
    auto *grid = child<QTableView>("sgNames");
    EXPECT_EQ(grid->model()->columnCount(), 1);
    // A second column takes a share above 90 down to 60.
    changeSortOrder("Name", "Ort", true);
    EXPECT_EQ(grid->model()->columnCount(), 2);
    // The share is the truncated percentage plus one, so 239 of 400 pixels gives 59 + 1 = 60. One
    // point either way is allowed for rounding to whole pixels.
    const int share = 100 * grid->horizontalHeader()->sectionSize(0) / grid->width() + 1;
    EXPECT_GE(share, 59);
    EXPECT_LE(share, 61);

    // Without the second column the share stays what it was.
    changeSortOrder("Name", "", true);
    EXPECT_EQ(grid->model()->columnCount(), 1);
    // The file had 95, so 60 shows that the lowered share is kept and written even though the grid
    // is back to one column.
    EXPECT_EQ(closeAndReadShare(), 60);
}

TEST_F(SelectionCommandsTest, SortChangeKeepsTheShownSelection)
{
    writeBook({{"Zorn", "Bonn"}, {"Adler", "Ulm"}, {"Berg", "Aachen"}, {"Cramer", "Bonn"}});
    start();
    temporarySelection("Ort", "<>", "Ulm");
    EXPECT_EQ(listedNames(), (QStringList{"Berg", "Cramer", "Zorn"}));
    changeSortOrder("Ort", "Name", true);
    // The same three addresses as before, Berg, Cramer and Zorn, now shown by town. Adler in Ulm
    // is still left out, so the condition survived the new order.
    EXPECT_EQ(listedNames(), (QStringList{"Aachen", "Bonn", "Bonn"}));
    EXPECT_EQ(selectionPanel(), u8(" Temporäre Auswahl"));

    // After a find result every address is shown.
    find("zorn", "", false);
    // The find matches a name, but the first column is still the town, so Zorn appears as "Bonn".
    EXPECT_EQ(listedNames(), (QStringList{"Bonn"}));
    changeSortOrder("Name", "", true);
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg", "Cramer", "Zorn"}));
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentText(), QStringLiteral("*.* Alle"));
    EXPECT_EQ(selectionPanel(), QString());

    // A category view stays that view.
    child<QComboBox>("cboAnsicht")->setCurrentText(QStringLiteral("Kunden"));
    // Setting the box from code does not emit Qt's activated signal, which is kept for a user's
    // choice. The test calls the handler itself.
    window->mainView().cboAnsichtChange();
    changeSortOrder("Ort", "", true);
    // All four records have the default category, so an empty list proves that the sort change did
    // not fall back to every address.
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentText(), QStringLiteral("Kunden"));
}

TEST_F(SelectionCommandsTest, SortChangeKeepsASelectionWithoutDescription)
{
    // Written by hand: no description, so no selection name shows.
    writeBook({{"Zorn", "Bonn", ""}, {"Adler", "Ulm", ""}, {"Berg", "Bonn", "Kunden"}});
    storeQueries({u8("|Ort|=|Bonn|")});
    start(QStringLiteral("/F:"));
    EXPECT_EQ(listedNames(), (QStringList{"Berg", "Zorn"}));
    changeSortOrder("Name", "", false);
    // Record order puts Zorn before Berg. Adler stays hidden, so the selection holds although it
    // has no name to be recognised by.
    EXPECT_EQ(listedNames(), (QStringList{"Zorn", "Berg"}));
}

TEST_F(SelectionCommandsTest, ClickOnTheSearchLabelOpensTheSortOrder)
{
    writeBook({{"Adler"}});
    start();
    whenModal([this](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), u8("Sortierung ändern..."));
        child<QPushButton>("CancelBtn", d)->click();
    });
    QTest::mouseClick(child<QLabel>("lbSuchen"), Qt::LeftButton);
    EXPECT_EQ(modalsSeen, 1);
    // The cancelled dialog leaves the search field as it was.
    EXPECT_EQ(window->book().searchField1(), QStringLiteral("Name"));
}
