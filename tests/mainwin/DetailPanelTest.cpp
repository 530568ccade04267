/*
 * Tests the address detail panel without the main window: a plain widget hosts the panel and its
 * tab bar, and the fixture does what the window otherwise would. Records go into book, view holds
 * the list and the current entry, and select() makes the panel redraw from them. Changes made in
 * the panel land in the same book, and its wishes to edit arrive as a signal collected in
 * requests. Checks that depend on wrapping, row heights or mouse positions call showWindow()
 * first, because the layout is only real once the window is exposed.
 */
#include "mainwin/DetailPanel.h"

#include "platform/gui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

const QColor kRed(220, 30, 30);
const QColor kSilver(0xc0, 0xc0, 0xc0);

class DetailPanelTest : public ::testing::Test {
protected:
    DetailPanelTest() : panel(new DetailPanel(view, dialogs, dir.path(), &window))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        // The tab bar is a widget of its own that the host places; here it ends up beside the
        // panel as a child of the window.
        layout->addWidget(panel->tabSet());
        window.resize(320, 600);
        listen();
    }

    void listen()
    {
        QObject::connect(panel, &DetailPanel::editRequested, panel,
                         [this](const EditFocus &r) { requests.push_back(r); });
    }

    // Adds the address to the records and the name list.
    int add(const TAdresse &address)
    {
        const int index = book.append(address);
        // The view gets the complete list each time, so the indexes of earlier records are kept
        // here.
        listed.push_back(index);
        view.listRecords(listed);
        return index;
    }

    // Makes the entry of the record current and shows it, as the window does.
    void select(int recordIndex)
    {
        view.setCurrentRecord(recordIndex);
        // showAddress() takes no argument and reads the current entry from the view, so the record
        // has to be set first.
        panel->showAddress();
        panel->checkPicture();
    }

    void showWindow()
    {
        // A failed ASSERT in here leaves only this helper; the calling test goes on.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Writes a plain red image, so that one pixel tells picture from background. Without a format
    // QImage chooses it by the file's suffix.
    QString picture(const QString &name, const char *format = nullptr) const
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(kRed);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // Searches from the window, not the panel, and reports a missing name before the caller uses
    // the pointer.
    template <typename T> T *child(const char *name)
    {
        T *widget = window.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QColor pictureCentre()
    {
        // grab() renders the widget even while it is hidden, so this also works when the data page
        // is in front.
        const QImage shot = child<QWidget>("pbBild")->grab().toImage();
        return shot.pixelColor(shot.rect().center());
    }

    bool removeEnabled() { return child<QToolButton>("sbRemovePic")->isEnabled(); }

    void clickTab(int page)
    {
        QTabBar *tabs = panel->tabSet();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    // The order of these members matters: the panel is built from dir, dialogs, view and window,
    // which must exist by then. On the way out the window goes before those others and deletes the
    // panel as its child.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    AddressBook book;
    AddressView view{book};
    std::vector<int> listed;
    QWidget window;
    DetailPanel *panel;
    std::vector<EditFocus> requests;
};

TAdresse named(const QString &name)
{
    TAdresse a;
    a.set(fName, name);
    return a;
}

} // namespace

TEST_F(DetailPanelTest, ShowsTheCurrentAddressAndClearsWithoutOne)
{
    TAdresse anna = named(QStringLiteral("Berger"));
    anna.set(fKategorie, QStringLiteral("Privat"));
    anna.set(fTelefon1, QStringLiteral("0123"));
    anna.set(fInfo, QStringLiteral("Zeile 1") + kInfoLineBreak + QStringLiteral("Zeile 2"));
    add(named(QStringLiteral("Albers")));
    const int berger = add(anna);
    select(berger);

    auto *grid = child<QTableWidget>("sgAdress");
    ASSERT_EQ(grid->rowCount(), kDetailRowCount);
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->columnWidth(0), 31);
    // The expected rows come from the same function the program has for them, so this checks their
    // way into the grid, not their wording.
    const DetailRows expected = buildDetailRows(anna);
    for (int r = 0; r < kDetailRowCount; ++r) {
        EXPECT_EQ(grid->item(r, 0)->text(), expected[size_t(r)].tag) << r;
        EXPECT_EQ(grid->item(r, 1)->text(), expected[size_t(r)].text) << r;
    }
    EXPECT_EQ(child<QPlainTextEdit>("memo1")->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));

    // An empty list leaves no current entry; rows that were separators must return to the normal
    // height as well.
    view.listRecords({});
    panel->showAddress();
    for (int r = 0; r < kDetailRowCount; ++r) {
        EXPECT_TRUE(grid->item(r, 0)->text().isEmpty()) << r;
        EXPECT_TRUE(grid->item(r, 1)->text().isEmpty()) << r;
        EXPECT_EQ(grid->rowHeight(r), 18) << r;
    }
}

TEST_F(DetailPanelTest, InfoLinesAreTheLinesAsShown)
{
    TAdresse a = named(QStringLiteral("Albers"));
    select(add(a));
    // An empty Info gives no lines at all, not one empty line.
    EXPECT_TRUE(panel->infoLines().isEmpty());

    a.set(fInfo, QStringLiteral("Zeile 1") + kInfoLineBreak + QStringLiteral("Zeile 2"));
    select(add(a));
    EXPECT_EQ(panel->infoLines(), (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));

    const QString words = QStringLiteral("eins zwei drei vier fünf sechs sieben acht neun zehn elf "
                                         "zwölf dreizehn vierzehn fünfzehn sechzehn siebzehn");
    a.set(fInfo, words);
    select(add(a));
    showWindow();
    const QStringList lines = panel->infoLines();
    EXPECT_GT(lines.size(), 1) << "a narrow box wraps the text";
    // Joining without a separator gives back the exact text, so the blank at each wrap stays with
    // its line.
    EXPECT_EQ(lines.join(QString()), words);
}

TEST_F(DetailPanelTest, RowHeightsFollowSeparatorsAndWideTexts)
{
    TAdresse a = named(QStringLiteral("Berger"));
    a.set(fKategorie, QStringLiteral("Privat"));
    a.set(fAnrede, QStringLiteral(
        "Sehr geehrte Frau Professorin Dr. Berger-Lüdenscheidt, liebe Anna & Familie,"));
    select(add(a));
    showWindow();

    auto *grid = child<QTableWidget>("sgAdress");
    // A normal row is 18 high, rows 1 and 6 are narrow separators of 4 and 9, and a text wrapped
    // onto two lines takes 2 x 18 = 36.
    EXPECT_EQ(grid->rowHeight(0), 18);
    EXPECT_EQ(grid->rowHeight(1), 4);
    EXPECT_EQ(grid->rowHeight(2), 18);
    EXPECT_EQ(grid->rowHeight(3), 36) << "the salutation does not fit and wraps";
    EXPECT_EQ(grid->rowHeight(6), 9);

    window.resize(2400, 600);
    // The resize reaches the grid through the event loop, so the heights are current only after
    // this.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->rowHeight(3), 18) << "in a wide grid it fits on one line";
}

TEST_F(DetailPanelTest, ClicksAskToEditTheClickedPlace)
{
    TAdresse a = named(QStringLiteral("Berger"));
    a.set(fTelefon1, QStringLiteral("0123"));
    a.set(fTelefon2, QStringLiteral("0456"));
    a.set(fInfo, QStringLiteral("Zeile 1") + kInfoLineBreak + QStringLiteral("Zeile 2"));
    select(add(a));
    showWindow();

    auto *grid = child<QTableWidget>("sgAdress");
    auto *memo = child<QPlainTextEdit>("memo1");
    auto *infoColumn = child<QWidget>("sgDummy");
    auto clickRow = [&](int row) {
        // In a scroll area the viewport receives the mouse events, and visualRect() is in its
        // coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    };

    clickRow(7);
    clickRow(3);
    QTextCursor secondLine(memo->document());
    // "Zeile 1" has 7 characters and the line break takes one, so position 8 is the start of the
    // second line.
    secondLine.setPosition(8);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {},
                      memo->cursorRect(secondLine).center());
    QTest::mouseClick(infoColumn, Qt::LeftButton, {}, QPoint(10, 40));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                      grid->visualRect(grid->model()->index(0, 1)).center());

    // Five clicks, four requests: the right click asks for nothing. The count has to hold before
    // the entries are indexed.
    ASSERT_EQ(requests.size(), 4u);
    // Both numbers share one row, and the request carries the row's whole text.
    EXPECT_EQ(requests[0].focusLine, QStringLiteral("0123     0456"));
    EXPECT_FALSE(requests[0].focusInfo);
    EXPECT_EQ(requests[1].focusLine, QString()) << "an empty row";
    EXPECT_FALSE(requests[1].focusInfo);
    EXPECT_TRUE(requests[2].focusInfo);
    EXPECT_EQ(requests[2].infoCaret, 8);
    EXPECT_TRUE(requests[3].focusInfo);
    // A click in the column beside Info has no text position and puts the caret at the start.
    EXPECT_EQ(requests[3].infoCaret, 0);

    // Without entries there is no address to edit.
    requests.clear();
    view.listRecords({});
    clickRow(0);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(infoColumn, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(requests.empty());
}

TEST_F(DetailPanelTest, PictureIsLoadedOnlyWhileItsPageShows)
{
    TAdresse withPicture = named(QStringLiteral("Albers"));
    withPicture.set(fPicturePath, picture(QStringLiteral("albers.bmp"), "BMP"));
    TAdresse deletedPicture = named(QStringLiteral("Berger"));
    deletedPicture.set(fPicturePath, picture(QStringLiteral("berger.png")));
    const int albers = add(withPicture);
    const int berger = add(deletedPicture);
    select(albers);
    showWindow();
    QSignalSpy switched(panel, &DetailPanel::pageSwitched);

    // The address has a picture, but the data page is in front, so only the background shows.
    EXPECT_EQ(pictureCentre(), kSilver);
    EXPECT_FALSE(removeEnabled());

    clickTab(1);
    EXPECT_EQ(panel->activePage(), 1);
    EXPECT_EQ(switched.count(), 1);
    EXPECT_TRUE(child<QWidget>("memo1")->isVisible()) << "Info stays on the picture page";
    EXPECT_EQ(pictureCentre(), kRed);
    EXPECT_TRUE(removeEnabled());

    // The next address's file is gone: nothing shows, nothing to remove.
    ASSERT_TRUE(QFile::remove(deletedPicture[fPicturePath]));
    // The record still names the file; what counts for the button is that a picture was loaded.
    select(berger);
    EXPECT_EQ(pictureCentre(), kSilver);
    EXPECT_FALSE(removeEnabled());

    select(albers);
    EXPECT_EQ(pictureCentre(), kRed);
    clickTab(0);
    EXPECT_EQ(panel->activePage(), 0);
    EXPECT_EQ(switched.count(), 2);
    EXPECT_EQ(pictureCentre(), kSilver) << "turning to the data page releases the picture";
    EXPECT_FALSE(removeEnabled());
}

TEST_F(DetailPanelTest, RemovingAPictureAsksFirst)
{
    TAdresse a = named(QStringLiteral("Albers"));
    const QString file = picture(QStringLiteral("albers.png"));
    a.set(fPicturePath, file);
    const int albers = add(a);
    select(albers);
    // The page is chosen before the window shows, and the picture must be there all the same.
    panel->setActivePage(1);
    showWindow();
    QSignalSpy modified(panel, &DetailPanel::modified);
    auto *remove = child<QToolButton>("sbRemovePic");

    // The question runs inside the click, so its answer has to be queued beforehand.
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    const ScriptedDialogs::Shown &question = dialogs.shown()[0];
    EXPECT_EQ(question.kind, ScriptedDialogs::Kind::Question);
    EXPECT_EQ(question.text, QStringLiteral("Wollen Sie das Bild wirklich entfernen?"));
    EXPECT_EQ(question.caption, QStringLiteral("Entfernen bestätigen"));
    EXPECT_EQ(question.buttons, Dialogs::Yes | Dialogs::No);
    // After "No" the record, the modified flag, the signal and the picture are all as before.
    EXPECT_EQ(book.records()[size_t(albers)][fPicturePath], file);
    EXPECT_FALSE(book.isModified());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(pictureCentre(), kRed);

    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(book.records()[size_t(albers)][fPicturePath].isEmpty());
    EXPECT_TRUE(book.isModified());
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(pictureCentre(), kSilver);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(QFile::exists(file)) << "the file itself stays";
    // No answer left over and no dialog without one: the panel asked exactly as often as the
    // script expects.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(DetailPanelTest, AddingAPicture)
{
    const int albers = add(named(QStringLiteral("Albers")));
    select(albers);
    panel->setActivePage(1);
    showWindow();
    QSignalSpy modified(panel, &DetailPanel::modified);
    auto *addButton = child<QToolButton>("sbAddPic");

    QFile broken(dir.filePath(QStringLiteral("kaputt.bmp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The content begins like a bitmap but cannot be decoded, so the panel has to try loading the
    // file before it stores the path.
    broken.write("BM kein Bild");
    broken.close();
    dialogs.answerFile(broken.fileName());
    QTest::mouseClick(addButton, Qt::LeftButton);
    dialogs.answerFile(QString());   // cancelled
    QTest::mouseClick(addButton, Qt::LeftButton);
    EXPECT_TRUE(book.records()[size_t(albers)][fPicturePath].isEmpty());
    EXPECT_FALSE(book.isModified());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(removeEnabled());
    // Both entries are the file dialogs themselves; a message would have been a third.
    ASSERT_EQ(dialogs.shown().size(), 2) << "no message about the broken file";
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Bild hinzufügen"));

    const QString file = picture(QStringLiteral("albers.bmp"), "BMP");
    dialogs.answerFile(file);
    QTest::mouseClick(addButton, Qt::LeftButton);
    EXPECT_EQ(book.records()[size_t(albers)][fPicturePath], file);
    EXPECT_TRUE(book.isModified());
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(removeEnabled());
    EXPECT_EQ(pictureCentre(), kRed);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(DetailPanelTest, GridHeightSetBeforeShowingHolds)
{
    select(add(named(QStringLiteral("Albers"))));
    // The height is set before there is any layout and must survive the first one.
    panel->setDetailGridHeight(150);
    EXPECT_EQ(panel->detailGridHeight(), 150);
    showWindow();
    EXPECT_EQ(panel->detailGridHeight(), 150);
    EXPECT_EQ(child<QTableWidget>("sgAdress")->height(), 150);

    // The window grows by 200, none of which may go to the grid.
    window.resize(320, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->detailGridHeight(), 150) << "a taller window gives Info the room";
}

TEST_F(DetailPanelTest, DisablingClearsInfoAndLocksTheNotebook)
{
    TAdresse a = named(QStringLiteral("Albers"));
    a.set(fInfo, QStringLiteral("Notiz"));
    select(add(a));
    auto *memo = child<QPlainTextEdit>("memo1");
    ASSERT_EQ(memo->toPlainText(), QStringLiteral("Notiz"));

    panel->setAddressEnabled(false);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_FALSE(panel->isEnabled());
    // Checked separately because the tab bar is no child of the panel and is not disabled along
    // with it.
    EXPECT_FALSE(panel->tabSet()->isEnabled());

    panel->setAddressEnabled(true);
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(panel->tabSet()->isEnabled());
}
