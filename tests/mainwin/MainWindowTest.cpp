/*
 * Runs the whole main window on a temporary program folder and checks what a user meets:
 * searching, the name grid, the category view, status bar, toolbar, help and closing. Tests put
 * the book and any settings in place before start(), which reads both. They then send key, mouse
 * and window events or call the view's handlers directly, and compare the widgets, the book in
 * memory or the files in the folder. Replies to the window's questions are queued in the scripted
 * dialogs before the step that asks.
 */
#include "MainWindowFixture.h"
#include "data/Cp1252.h"
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "mainwin/StatusPanel.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/gui/RecordingHelpViewer.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// One address of a test book. Fields left out at the end take the defaults, so {"Adam"} has no
// town, the category "Privat" and no keywords. The order counts: to give a keyword, a test has to
// fill in town and category too.
struct Person {
    const char *name;
    const char *ort = "";
    const char *kategorie = "Privat";
    const char *stichwort = "";

    // The texts are decoded as UTF-8; read as Latin-1, a name such as "Müller" would turn its
    // umlaut into two wrong characters.
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fOrt, QString::fromUtf8(ort));
        a.set(fKategorie, QString::fromUtf8(kategorie));
        a.set(fStichwort, QString::fromUtf8(stichwort));
    }
};

class MainWindowTest : public MainWindowFixture<Person> {
protected:
    // Replaces the search text and types the new one character by character, because the
    // incremental search is meant to react to each key. sendEvent() delivers at once, so one
    // character has been handled before the next goes out.
    void typeInSearch(const QString &text)
    {
        auto *search = child<QLineEdit>("txtSuchen");
        search->setFocus();
        search->clear();
        // QTest's key helpers know ASCII only; umlauts go as plain text events.
        for (QChar c : text) {
            // The line edit inserts the event's text, so the unknown key code does not matter.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(search, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(search, &release);
        }
    }

};

} // namespace

TEST_F(MainWindowTest, IncrementalSearchFindsUmlauts)
{
    writeBook({{"Maier"}, {"Müller"}, {"Mueller"}, {"Ärger"}, {"Zorn"}, {"Albers"}});
    start();
    // The lower-case input has to find the capitalised name and must not land on "Mueller", which
    // is in the book to tell the two spellings apart.
    typeInSearch(QStringLiteral("mü"));
    EXPECT_EQ(currentName(), QStringLiteral("Müller"));
    typeInSearch(QStringLiteral("ä"));
    EXPECT_EQ(currentName(), QStringLiteral("Ärger"));
    // Nothing begins with it: the entry stays.
    typeInSearch(QStringLiteral("Zx"));
    // The Z alone moves the list from "Ärger" to "Zorn"; the x after it matches nothing and must
    // not move it on.
    EXPECT_EQ(currentName(), QStringLiteral("Zorn"));
    // The grid row follows.
    EXPECT_EQ(child<QTableView>("sgNames")->currentIndex().row(), window->list().currentRow());
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MainWindowTest, KeywordSearchWithUpAndDown)
{
    // "ho" matches the start of a keyword in any position and in either case: "Hobby" for Adler,
    // "hockey" as Cramer's second keyword, "Holz" for Eck. Bauer and Dorn have none and must be
    // skipped.
    writeBook({{"Adler", "", "Privat", "Hobby, Tennis"}, {"Bauer", "", "Privat", "Garten"},
               {"Cramer", "", "Privat", "Tennis, hockey"}, {"Dorn"}, {"Eck", "", "Privat", "Holz"}});
    start();
    auto *search = child<QLineEdit>("txtSuchen");
    typeInSearch(QStringLiteral(":ho"));
    EXPECT_EQ(currentName(), QStringLiteral("Adler"));
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(currentName(), QStringLiteral("Cramer"));
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(currentName(), QStringLiteral("Eck"));
    QTest::keyClick(search, Qt::Key_Down); // no further match
    EXPECT_EQ(currentName(), QStringLiteral("Eck"));
    // The failed step down left Eck as the current entry, so one step up reaches Cramer and passes
    // over Dorn.
    QTest::keyClick(search, Qt::Key_Up);
    EXPECT_EQ(currentName(), QStringLiteral("Cramer"));
    QTest::keyClick(search, Qt::Key_Up);
    EXPECT_EQ(currentName(), QStringLiteral("Adler"));
    // The search text stays while stepping.
    EXPECT_EQ(search->text(), QStringLiteral(":ho"));

    // Without the colon the arrows move to the next entry and show its name.
    typeInSearch(QStringLiteral("Bau"));
    // From Bauer the next row is Cramer, whether or not its name begins with the typed text.
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(currentName(), QStringLiteral("Cramer"));
    EXPECT_EQ(search->text(), QStringLiteral("Cramer"));
    // With the whole name selected, the next typed character replaces it and begins a new search.
    EXPECT_EQ(search->selectedText(), QStringLiteral("Cramer"));
}

TEST_F(MainWindowTest, KeywordSearchWithASingleEntry)
{
    // The only entry is also the current one, so the search has no other row to move to and must
    // stay on it.
    writeBook({{"Solo", "", "Privat", "Hof"}});
    start();
    typeInSearch(QStringLiteral(":ho"));
    EXPECT_EQ(currentName(), QStringLiteral("Solo"));
}

TEST_F(MainWindowTest, TypeAheadInTheGridStepsThroughOneLetter)
{
    writeBook({{"Adam"}, {"Mai"}, {"Mann"}, {"Meier"}, {"Moll"}, {"Otto"}});
    start();
    auto *grid = child<QTableView>("sgNames");
    grid->setFocus();
    QStringList seen;
    // Four names begin with M, so the fifth key press has to wrap from "Moll" to "Mai"; "Adam" and
    // "Otto" must not turn up.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(grid, Qt::Key_M);
        seen << currentName();
    }
    EXPECT_EQ(seen, QStringList({"Mai", "Mann", "Meier", "Moll", "Mai"}));
    QTest::keyClick(grid, Qt::Key_S); // no entry: nothing changes, focus stays
    EXPECT_EQ(currentName(), QStringLiteral("Mai"));
    EXPECT_TRUE(grid->hasFocus());
    // Alt+S goes to the search box.
    QTest::keyClick(grid, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(child<QLineEdit>("txtSuchen")->hasFocus());
}

TEST_F(MainWindowTest, ClickAndKeyboardInTheGridShowTheAddress)
{
    writeBook({{"Adam", "Aachen"}, {"Berta", "Bonn"}, {"Carla", "Celle"}});
    start();
    auto *grid = child<QTableView>("sgNames");
    // Model rows count from 0 without the heading, so index 2 is Carla. The rectangle is in
    // viewport coordinates, hence the click on the viewport.
    const QRect row2 = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row2.center());
    EXPECT_EQ(currentName(), QStringLiteral("Carla"));
    EXPECT_EQ(child<QLineEdit>("txtSuchen")->text(), QStringLiteral("Carla"));
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(currentName(), QStringLiteral("Berta"));
    // Position in the list, number of addresses listed, number in the book. Berta is second of
    // three listed, out of three in all.
    EXPECT_EQ(child<QLabel>("IDText")->text(), QStringLiteral(" 2 von 3 / 3"));
    // Two columns: the second shows the town.
    EXPECT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("Bonn"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ort"));
}

TEST_F(MainWindowTest, EmptyCategoryDisablesTheAddressCommands)
{
    writeBook({{"Adam", "", "Privat"}, {"Berta", "", "Kunden"}, {"Carla", "", "Privat"}});
    start();
    auto *category = child<QComboBox>("cboAnsicht");
    EXPECT_EQ(category->itemText(0), QStringLiteral("*.* Alle"));
    EXPECT_TRUE(window->command("mnuAlleAnzeigen")->isEnabled());

    // "EDV" is one of the default categories but no address here has it, so the choice is valid
    // and the list empty.
    category->setCurrentIndex(category->findText(QStringLiteral("EDV")));
    window->mainView().cboAnsichtChange();
    EXPECT_TRUE(listedNames().isEmpty());
    // The menu bar and the popup menu have separate commands for this, and both must follow the
    // view.
    EXPECT_FALSE(window->command("mnuAlleAnzeigen")->isEnabled());
    EXPECT_FALSE(window->command("popAlleAnzeigen")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("txtSuchen")->isEnabled());
    EXPECT_FALSE(child<QTableView>("sgNames")->isEnabled());
    EXPECT_EQ(child<QTableView>("sgNames")->model()->rowCount(), 0);
    // What needs records only stays on.
    EXPECT_TRUE(window->command("mnuSpeichern")->isEnabled());
    // If the box went off as well, the user could not leave the empty category.
    EXPECT_TRUE(category->isEnabled());

    category->setCurrentIndex(category->findText(QStringLiteral("Privat")));
    window->mainView().cboAnsichtChange();
    EXPECT_EQ(listedNames(), QStringList({"Adam", "Carla"}));
    typeInSearch(QStringLiteral("Ca"));
    // A click on "Kategorie:" shows everything and keeps the search text.
    QTest::mouseClick(child<QLabel>("lblKat"), Qt::LeftButton);
    EXPECT_EQ(listedNames(), QStringList({"Adam", "Berta", "Carla"}));
    EXPECT_EQ(category->currentText(), QStringLiteral("*.* Alle"));
    EXPECT_EQ(child<QLineEdit>("txtSuchen")->text(), QStringLiteral("Ca"));
    // Carla moves from the second row to the third when Berta joins the list; the current entry
    // has to follow the address and not the row number.
    EXPECT_EQ(currentName(), QStringLiteral("Carla"));
    EXPECT_TRUE(window->command("mnuAlleAnzeigen")->isEnabled());
}

TEST_F(MainWindowTest, StatusBarTexts)
{
    writeBook({{"Adam"}, {"Berta"}, {"Carla", "", "Kunden"}});
    start();
    EXPECT_EQ(child<QLabel>("IDText")->text(), QStringLiteral(" 1 von 3 / 3"));
    // The dates can be fixed texts because writeBook() gives the records fixed time stamps.
    EXPECT_EQ(child<QLabel>("lbDates1")->text(), QStringLiteral("Erfaßt 13.01.2025"));
    EXPECT_EQ(child<QLabel>("lbDates2")->text(), QStringLiteral("Geändert 02.06.2025"));
    EXPECT_EQ(child<QLabel>("pMarked")->text(), QStringLiteral("0 ma"));
    auto *category = child<QComboBox>("cboAnsicht");
    category->setCurrentIndex(category->findText(QStringLiteral("Privat")));
    window->mainView().cboAnsichtChange();
    window->book().setModified(true);
    // Called by hand so that the panel takes up the flag set just before.
    window->mainView().updateStatusBar();
    // The star stands for unsaved changes. Adam and Berta are in "Privat", so 2 of the book's 3
    // addresses are listed.
    EXPECT_EQ(child<QLabel>("IDText")->text(), QStringLiteral(" * 1 von 2 / 3"));

    // A hint replaces the panels, lime on black.
    QStatusTipEvent tip(QStringLiteral("Speichert Ihre Adressen auf Festplatte."));
    // Qt sends this event itself when the mouse enters a menu item or button with a status tip; an
    // empty tip, as sent further down, ends the hint.
    QCoreApplication::sendEvent(window.get(), &tip);
    auto *bar = child<StatusPanel>("Panel3D2");
    EXPECT_TRUE(bar->hintShown());
    EXPECT_EQ(bar->hintText(), QStringLiteral("   Speichert Ihre Adressen auf Festplatte."));
    EXPECT_FALSE(child<QLabel>("IDText")->isVisible());
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(Qt::black));
    QStatusTipEvent none{QString()};
    QCoreApplication::sendEvent(window.get(), &none);
    EXPECT_FALSE(bar->hintShown());
    EXPECT_TRUE(child<QLabel>("IDText")->isVisible());
}

TEST_F(MainWindowTest, StartViewFromTheCommandLineIgnoresCase)
{
    // Carla's field names two categories, so she must be listed under either of them.
    writeBook({{"Adam", "", "Privat"}, {"Berta", "", "Kunden"}, {"Carla", "", "Kunden + Privat"}});
    setting("Start", "Kat", "Kunden");
    // The argument has to win over the category in the settings, with both the switch and the name
    // in lower case.
    start(QStringLiteral("/k:privat"));
    EXPECT_EQ(child<QComboBox>("cboAnsicht")->currentText(), QStringLiteral("Privat"));
    EXPECT_EQ(listedNames(), QStringList({"Adam", "Carla"}));
}

TEST_F(MainWindowTest, UnknownStartCategoryAppliesNothing)
{
    writeBook({{"Adam", "", "Privat"}, {"Berta", "", "Kunden"}});
    setting("Start", "Kat", "Kunden");
    start(QStringLiteral("/K:Gibtsnicht"));
    // The setting "Kunden" does not step in for the unknown name: all addresses are listed, not
    // Berta alone.
    EXPECT_EQ(listedNames(), QStringList({"Adam", "Berta"}));
}

TEST_F(MainWindowTest, StartViewFromTheSettingsAndTheLastAddress)
{
    writeBook({{"Adam", "", "Privat"}, {"Berta", "", "Kunden"}, {"Carla", "", "Kunden"}});
    setting("Start", "Kat", "Kunden");
    // This is a record ID and not a row. writeBook() numbers from 1, so ID 3 is Carla, who is in
    // the second row of the "Kunden" view.
    setting("Start", "LastAdrID", "3");
    start();
    EXPECT_EQ(listedNames(), QStringList({"Berta", "Carla"}));
    EXPECT_EQ(currentName(), QStringLiteral("Carla"));
    EXPECT_EQ(child<QLineEdit>("txtSuchen")->text(), QStringLiteral("Carla"));
}

TEST_F(MainWindowTest, EmptyBookHasOnlyTheHeadingAndNoAddressCommands)
{
    // No book is written, so the window starts without a data file.
    start();
    EXPECT_EQ(child<QTableView>("sgNames")->model()->rowCount(), 0);
    for (const char *name : {"mnuSpeichern", "mnuAlleAnzeigen", "mnuBearbeiten", "mnuDrucken"})
        EXPECT_FALSE(window->command(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(window->command("mnuBeenden")->isEnabled());
    EXPECT_FALSE(child<QComboBox>("cboAnsicht")->isEnabled());
    // The default categories were written on the way.
    IniFile ini(Paths::settingsFile());
    EXPECT_EQ(ini.readItemList(QStringLiteral("Kategorien"), QStringLiteral("Kat")),
              QStringList({"Privat", "Versicherung", "EDV", "Kunden", "Ärzte"}));
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAsks)
{
    writeBook({{"Adam"}, {"Berta"}});
    start();
    window->book().setModified(true);
    // Read after start(), because starting can write settings too; the comparison below is about
    // the cancelled close alone.
    const QByteArray settingsBefore = dir.read("vld20.ini");

    dialogs.answer(Dialogs::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dir.read("vld20.ini"), settingsBefore);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Letze Änderungen noch nicht gesichert.\r\rJetzt sichern?"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Velunda"));
    EXPECT_EQ(dialogs.shown()[0].buttons, Dialogs::Yes | Dialogs::No | Dialogs::Cancel);

    // Yes saves, then closes and writes the view settings.
    window->book().setField(0, fName, QStringLiteral("Adam-Neu"));
    dialogs.answer(Dialogs::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->book().isModified());
    // The data file is in code page 1252, so its bytes are decoded before the search.
    EXPECT_TRUE(Cp1252::decode(dir.read("VLD20.HDB")).contains(QStringLiteral("Adam-Neu")));
    IniFile ini(Paths::settingsFile());
    EXPECT_EQ(ini.readString(QStringLiteral("Start"), QStringLiteral("LastKat"), {}),
              QStringLiteral("*.* Alle"));
    // Adam's ID; changing the name does not change it.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Start"), QStringLiteral("LastAdrID"), 0), 1);
    EXPECT_TRUE(ini.readString(QStringLiteral("WinPos"), QStringLiteral("Main"), {}).endsWith(u'^'));
    // Both queued replies were used, so the question came up at both attempts to close.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(MainWindowTest, ClosingWithNoDoesNotSave)
{
    writeBook({{"Adam"}});
    start();
    // Taken before the change, so that equal bytes after closing show the edit was dropped.
    const QByteArray data = dir.read("VLD20.HDB");
    window->book().setField(0, fName, QStringLiteral("Geändert"));
    window->book().setModified(true);
    dialogs.answer(Dialogs::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dir.read("VLD20.HDB"), data);
}

TEST_F(MainWindowTest, ColumnShareIsWrittenAtClose)
{
    writeBook({{"Adam"}});
    start();
    auto *grid = child<QTableView>("sgNames");
    // The user drags the column border to 52 % of the grid.
    grid->horizontalHeader()->resizeSection(0, grid->width() * 52 / 100);
    // Worked out from the width the header really has. Whole-number division loses up to one
    // percent and the 1 makes up for it: a grid 310 wide gives a column of 161, then 16100 / 310 =
    // 51, plus 1 = 52, while a width of 300 gives 156, 52 and 53. Hence the range checked at the
    // end.
    const int share = 100 * grid->horizontalHeader()->sectionSize(0) / grid->width() + 1;
    EXPECT_TRUE(window->close());
    IniFile ini(Paths::settingsFile());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Ansicht"), QStringLiteral("Splitter_Relation"), 0),
              share);
    EXPECT_GE(share, 52);
    EXPECT_LE(share, 53);
}

TEST_F(MainWindowTest, StartWritesTheProgramDirectoryAndLaysOutTheToolbar)
{
    writeBook({{"Adam"}});
    start();
    IniFile win(Paths::winIni());
    QString programDir = dir.path();
    programDir.chop(1);
    EXPECT_EQ(win.readString(QStringLiteral("VLD20"), QStringLiteral("ProgramDir"), {}), programDir);

    // Without Buttons.dat: the default buttons, large with captions, and the file.
    auto *save = child<QToolButton>("bnSave");
    auto *print = child<QToolButton>("bnPrint");
    EXPECT_TRUE(save->isVisible());
    EXPECT_EQ(save->geometry(), QRect(12, 1, 69, 45));
    // The save button ends at 12 + 69 = 81, which leaves one pixel between the two.
    EXPECT_EQ(print->x(), 82);
    EXPECT_EQ(save->text(), QStringLiteral("Speichern"));
    // The button exists, or child() would fail, but the default layout does not show it.
    EXPECT_FALSE(child<QToolButton>("bnDial")->isVisible());
    EXPECT_TRUE(dir.read("Buttons.dat").startsWith("bnSave\r\nbnPrint\r\nBevel1\r\n"));
    // The button runs its menu item: saving clears the unsaved flag.
    window->book().setModified(true);
    save->click();
    EXPECT_FALSE(window->book().isModified());
}

TEST_F(MainWindowTest, HelpCommandsOpenTheirPlaceInTheHelp)
{
    writeBook({{"Adam"}});
    start();
    RecordingHelpViewer &help = services.help;
    for (const char *name : {"mnuInhalt", "mnuSchluesselwort", "mnuHilfeBenutzen", "mnuService"})
        window->command(QLatin1String(name))->trigger();
    // The viewer records the places instead of opening them, in the order the commands ran.
    EXPECT_EQ(help.anchors(), QStringList({"ctx10", "index", "help-on-help", "ctx600"}));
    // F1 on a highlighted menu item opens its help context.
    help.clear();
    auto *menu = child<QMenu>("MNU_Datei");
    // popup() returns at once, unlike exec(), so the test can go on to send keys to the open menu.
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    menu->setActiveAction(window->command("mnuSpeichern"));
    // Without this stop, F1 could be tested on another item or on none.
    ASSERT_EQ(menu->activeAction(), window->command("mnuSpeichern"));
    QTest::keyClick(menu, Qt::Key_F1);
    EXPECT_EQ(help.anchors(), QStringList({"ctx140"}));
    EXPECT_FALSE(menu->isVisible());
    // Every item carries its tag and help context.
    EXPECT_EQ(window->command("mnuDrucken")->property("tag").toInt(), 103);
    EXPECT_EQ(window->command("mnuDrucken")->property("helpContext").toInt(), 130);
    EXPECT_EQ(window->command("mnuDrucken")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(window->command("mnuBeenden")->statusTip(), QStringLiteral("Beendet das Programm."));
}

TEST_F(MainWindowTest, GridDrawsMarkedAddressesRedAndShortensLongNames)
{
    writeBook({{"Adam"}, {"Bertram von und zu Hohenlohe-Langenburg-Schillingsfürst"}});
    start();
    // Marks the record at index 0, Adam, and leaves the long name unmarked for comparison.
    window->book().setMarks({0}, [](bool) { return true; });
    auto *grid = child<QTableView>("sgNames");
    grid->horizontalHeader()->resizeSection(0, 120);
    grid->viewport()->update();
    // grab() paints the viewport into a picture right away, with no need to wait for a repaint.
    const QImage image = grid->viewport()->grab().toImage();
    // Looks for one clearly red pixel in the name cell of a row. White fails the test on its green
    // and blue parts, and so do pale pixels at the edges of letters, so only strongly red text or
    // ground counts.
    const auto hasRed = [&](int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    };
    // Row 0 is selected, but a marked address stays red there too.
    EXPECT_TRUE(hasRed(0));
    EXPECT_FALSE(hasRed(1));
    // The model holds the whole name; the delegate shortens it to the column.
    EXPECT_TRUE(grid->model()->index(1, 0).data().toString().endsWith(QStringLiteral("fürst")));
}

TEST_F(MainWindowTest, WindowPositionIsRestored)
{
    writeBook({{"Adam"}});
    // The first four numbers are left, top, right and bottom, not a size: 700 - 40 = 660 wide and
    // 530 - 30 = 500 high.
    setting("WinPos", "Main", "40^30^700^530^1^"); // fits the 800 × 600 test screen
    start();
    EXPECT_EQ(window->geometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(window->size(), QSize(660, 500));
}

TEST_F(MainWindowTest, FailedSaveOnClosingKeepsTheWindowOpen)
{
    writeBook({{"Adam"}});
    start();
    window->book().setModified(true);
    // A folder where the data file should go: the save cannot succeed.
    ASSERT_TRUE(QFile::remove(dir.file("VLD20.HDB")));
    // Done only after start(), which needs the real data file to load Adam.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("VLD20.HDB")));
    dialogs.answer(Dialogs::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->book().isModified());
    // Must stop the test if the error is missing, since the next line reads the second entry.
    ASSERT_EQ(dialogs.shown().size(), 2); // the question, then the error
    EXPECT_EQ(dialogs.shown()[1].kind, ScriptedDialogs::Kind::Message);
    // The failed save left the book modified, so closing asks again; No lets the window go without
    // another try.
    dialogs.answer(Dialogs::No);
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, CategoryBoxOpensItsListWhenEntered)
{
    writeBook({{"Adam"}});
    start();
    window->activateWindow();
    // Widgets get keyboard focus only in an active window, so the focus change below has to wait
    // for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *category = child<QComboBox>("cboAnsicht");
    category->setFocus(Qt::TabFocusReason);
    // Waits up to a second, as the list need not be open when setFocus() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return category->view()->isVisible(); }, 1000));
    category->hidePopup();
}

TEST_F(MainWindowTest, MenuItemHintsShowWhileHighlighted)
{
    writeBook({{"Adam"}});
    start();
    auto *bar = child<StatusPanel>("Panel3D2");
    auto *menu = child<QMenu>("MNU_Datei");
    window->menuBar()->setActiveAction(menu->menuAction()); // opened from the menu bar
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 1000));
    menu->setActiveAction(window->command("mnuSpeichern"));
    EXPECT_EQ(bar->hintText(), QStringLiteral("   Speichert Ihre Adressen auf Festplatte."));
    menu->hide();
    // The hint may go a moment after the menu is hidden, so this waits instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->hintShown(); }, 1000));
    EXPECT_TRUE(child<QLabel>("IDText")->isVisible());
}
