/*
 * Drives a real main window over a small address book and checks what it shows after a selection,
 * a find or a change of sort order. A test writes the book and any settings first and then calls
 * start(), because the window is to find them there. After that it works through widgets looked up
 * by object name and compares the listed names, the status bar text and the category box. Shared
 * steps reach the window's commands through runCommand(), and modalsSeen tells how many dialogs
 * came up on the way.
 */
#include "MainWindowFixture.h"
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"
#include "selection/SelectionSteps.h"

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

using namespace SelectionSteps;

// How the window shows what the selection group did: the start option,
// the status bar, the category box, the grid. The group's own tests are in
// tests/selection.
class SelectionWindowTest : public Steps<MainWindowFixture<Person>> {
protected:
    // Writes the stored selections as the item list "Fil" of the section "Filter". An entry is the
    // description, then field, operator and value, each closed by a bar, with AND between two
    // conditions. Call it before start(), so that the "/F:" option can find the selection.
    void storeQueries(const QStringList &queries)
    {
        // The lambda hands back the result of save(), so a settings file that could not be written
        // fails here and not later as a wrong list.
        ASSERT_TRUE(services.settingsFile.edit([&](IniFile &ini) {
            ini.writeItemList(QStringLiteral("Filter"), QStringLiteral("Fil"), queries);
            return ini.save();
        }));
    }

    // The shared steps name a command; this override runs it through the window's own action, as a
    // menu click would.
    void runCommand(const char *name) override
    {
        QAction *a = window->command(QLatin1String(name));
        // QAction::trigger() does nothing on a disabled action, so without this check the step
        // would pass in silence.
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    QString selectionPanel() { return child<QLabel>("pnAuswahl")->text(); }

    // The window has to be closed before the file is read, since the test wants the share that
    // closing leaves in the settings. A result of -1 means that the key is missing.
    int closeAndReadShare()
    {
        EXPECT_TRUE(window->close());
        return IniFile(Paths::settingsFile())
            .readInteger(QStringLiteral("Ansicht"), QStringLiteral("Splitter_Relation"), -1);
    }

};

} // namespace

TEST_F(SelectionWindowTest, StoredSelectionAppliedAtStart)
{
    // Zorn and Adler meet both conditions. Adler has two categories in one field, so "enthält"
    // must find one among them; Berg fails on the category and Cramer on the town.
    writeBook({{"Zorn", "Bonn", "Kunden"}, {"Adler", "Bonn", "Privat + Kunden"},
               {"Berg", "Bonn", "Privat"}, {"Cramer", "Köln", "Kunden"}});
    // The description, the town and the category differ in case from the start option and the
    // book, so matching must ignore case at all three places.
    storeQueries({u8("Privat|Kategorie|=|Privat|"),
                  u8("Kunden in Bonn|Ort|=|bonn|AND|Kategorie|enthält|KUNDEN|")});
    start(QStringLiteral("/F:kunden in bonn"));
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Zorn"}));
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentIndex(), -1);
    EXPECT_EQ(selectionPanel(), QStringLiteral(" Kunden in Bonn"));
    EXPECT_EQ(dialogs.shown().size(), 0);
}

// A start option that names no stored selection starts on every address.
TEST_F(SelectionWindowTest, StartWithAnUnknownSelection)
{
    writeBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}});
    storeQueries({u8("Berlin|Ort|=|Berlin|")});
    start(QStringLiteral("/F:Sonstwas"));
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg"}));
    EXPECT_EQ(selectionPanel(), QString());
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentText(), QStringLiteral("*.* Alle"));
    // The unknown name is passed over without a message.
    EXPECT_EQ(dialogs.shown().size(), 0);
}

// A selection shows in the window: its name in the status bar, no
// category in the box.
// "/F:" alone names the stored selection without a description.
TEST_F(SelectionWindowTest, StartWithASelectionWithoutDescription)
{
    writeBook({{"Zorn", "Bonn", ""}, {"Adler", "Ulm", ""}, {"Berg", "Bonn", "Kunden"}});
    storeQueries({u8("|Ort|=|Bonn|")});
    start(QStringLiteral("/F:"));
    EXPECT_EQ(listedNames(), (QStringList{"Berg", "Zorn"}));
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentIndex(), -1);
    // The panel is empty here because the description is. Only the box tells this from a start
    // without a selection: index -1 here, "*.* Alle" there.
    EXPECT_EQ(selectionPanel(), QString());
}

TEST_F(SelectionWindowTest, TemporarySelectionShowsItsName)
{
    writeBook({{"Adler", "Bonn"}, {"Berg", "Ulm"}, {"Cramer", "Bonn"}});
    start();
    temporarySelection("Ort", "=", "bonn");
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Cramer"}));
    EXPECT_EQ(selectionPanel(), u8(" Temporäre Auswahl"));
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentIndex(), -1);
    EXPECT_EQ(modalsSeen, 1);
}

TEST_F(SelectionWindowTest, RightButtonOnTheFilterButtonOpensTheTemporarySelection)
{
    writeBook({{"Adler"}});
    // Written before start(), so that bnFilter is on the toolbar when the window is built; a
    // hidden button could not take the click.
    dir.write(QStringLiteral("Buttons.dat"), "bnSave\r\nbnFilter\r\nbnFind\r\n");
    start();
    auto *button = child<QToolButton>("bnFilter");
    ASSERT_TRUE(button->isVisible());
    // The steps are set before the click, because they must run while the dialog it opens is still
    // up.
    whenModal([this](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), u8("Temporäre Auswahl anzeigen..."));
        child<QPushButton>("bnEsc", d)->click();
    });
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_EQ(modalsSeen, 1);
}

// The name grid and the search box follow the new order.
TEST_F(SelectionWindowTest, GridAndSearchBoxFollowTheSortOrder)
{
    writeBook({{"Zorn", "Aachen"}, {"Adler", "Ulm"}, {"Berg", ""}});
    start();
    changeSortOrder("Ort", "Name", false);
    // Berg has no town: the empty value shows as "-" and sorts behind the filled ones.
    EXPECT_EQ(listedNames(), (QStringList{"Aachen", "Ulm", "-"}));
    auto *grid = child<QTableView>("sgNames");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ort"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(child<QLineEdit>("txtSuchen")->toolTip(), QStringLiteral("Suchen nach... Ort (Alt+S)"));
}

TEST_F(SelectionWindowTest, SecondColumnAndItsShare)
{
    // The stored share is 95 and the second field empty, so the window starts with one column and
    // a share too wide for two.
    writeBook({{"Adler", "Ulm"}});
    setting(QStringLiteral("Ansicht"), QStringLiteral("Splitter_Relation"), QStringLiteral("95"));
    setting(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter2"), QString());
    start();
    auto *grid = child<QTableView>("sgNames");
    EXPECT_EQ(grid->model()->columnCount(), 1);
    // A second column takes a share above 90 down to 60.
    changeSortOrder("Name", "Ort", true);
    EXPECT_EQ(grid->model()->columnCount(), 2);
    // The division drops the fraction, hence the added 1, and the checks below allow one percent
    // either way around 60.
    const int share = 100 * grid->horizontalHeader()->sectionSize(0) / grid->width() + 1;
    EXPECT_GE(share, 59);
    EXPECT_LE(share, 61);

    // Without the second column the share stays what it was.
    changeSortOrder("Name", "", true);
    EXPECT_EQ(grid->model()->columnCount(), 1);
    // The file started with 95, so 60 shows that the narrowed share was kept and saved after the
    // second column had gone.
    EXPECT_EQ(closeAndReadShare(), 60);
}

// A find result gives way to the view of every address in the box; a
// category view stays that view.
TEST_F(SelectionWindowTest, SortChangeKeepsTheCategoryView)
{
    writeBook({{"Zorn", "Bonn"}, {"Adler", "Ulm"}, {"Berg", "Aachen"}, {"Cramer", "Bonn"}});
    start();
    find("zorn", "", false);
    EXPECT_EQ(listedNames(), (QStringList{"Zorn"}));
    EXPECT_EQ(selectionPanel(), QStringLiteral(" Suchergebnis"));
    changeSortOrder("Name", "", true);
    EXPECT_EQ(listedNames(), (QStringList{"Adler", "Berg", "Cramer", "Zorn"}));
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentText(), QStringLiteral("*.* Alle"));
    EXPECT_EQ(selectionPanel(), QString());

    // Setting the text in code does not send activated(), which Qt sends for a user's choice, so
    // the change handler is called by hand.
    child<QComboBox>("cboAnsicht")->setCurrentText(QStringLiteral("Kunden"));
    window->mainView().cboAnsichtChange();
    changeSortOrder("Ort", "", true);
    // Nobody in the book has a category, so the view "Kunden" is empty; a fall back to every
    // address would list four names.
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentText(), QStringLiteral("Kunden"));
}

TEST_F(SelectionWindowTest, ClickOnTheSearchLabelOpensTheSortOrder)
{
    writeBook({{"Adler"}});
    start();
    whenModal([this](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), u8("Sortierung ändern..."));
        child<QPushButton>("CancelBtn", d)->click();
    });
    QTest::mouseClick(child<QLabel>("lbSuchen"), Qt::LeftButton);
    EXPECT_EQ(modalsSeen, 1);
    // Cancel must leave the search field as it was.
    EXPECT_EQ(window->list().searchField1(), QStringLiteral("Name"));
}
