/*
 * Tests the tips in two layers: first the plain functions that split the file's bytes and choose
 * the starting index, then the dialog on a temporary directory. The dialog tests go through
 * open(), which runs the modal window, acts in it from a timer and saves the settings file.
 * Consecutive openings in one test share that file, so each starts from what the one before
 * stored.
 */
#include "data/IniFile.h"
#include "options/gui/Tf_Tips.h"
#include "options/Tips.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QByteArray threeTips()
{
    // Covers three cases: # inside a text stands for a line break, the blank line yields no tip,
    // and the single byte 0xFC, not valid UTF-8, has to be read as ü.
    return "Suchen^Tippen Sie los.\r\nMarken^Strg+Klick#Umschalt+Klick\r\n\r\nDrucken^Bogen\xfc\r\n";
}

} // namespace

TEST(Tips, LinesBecomeTitlesAndTextsWithLineBreaks)
{
    const QList<Tips::Tip> tips = Tips::parse(threeTips());
    ASSERT_EQ(tips.size(), 3);
    EXPECT_EQ(tips[0].title, QStringLiteral("Suchen"));
    EXPECT_EQ(tips[1].text, QStringLiteral("Strg+Klick\r\nUmschalt+Klick"));
    EXPECT_EQ(tips[2].text, QStringLiteral("Bogenü"));
    // Only the first "^" splits; a line without one is all title.
    const QList<Tips::Tip> odd = Tips::parse("A^b^c\nohne Text");
    ASSERT_EQ(odd.size(), 2);
    EXPECT_EQ(odd[0].text, QStringLiteral("b^c"));
    EXPECT_EQ(odd[1].title, QStringLiteral("ohne Text"));
    EXPECT_TRUE(odd[1].text.isEmpty());
    EXPECT_TRUE(Tips::parse("").isEmpty());
}

TEST(Tips, EachOpeningContinuesAfterTheTipConfirmedLast)
{
    struct Case { int stored, count, start; };
    // The start is stored + 1 while that stays below count, otherwise 0: stored 1 of 3 gives 2,
    // stored 2 gives 3 and wraps to 0. The -1 fits the same sum; -9 falls back to 0.
    const Case cases[] = {
        {-1, 3, 0}, // first opening
        {0, 3, 1},
        {1, 3, 2},
        {2, 3, 0},  // the last one: round to the first
        {7, 3, 0},  // fewer tips than before
        {-9, 3, 0}, // damaged number
        {-1, 1, 0},
        {0, 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Tips::startIndex(c.stored, c.count), c.start) << c.stored << " of " << c.count;
    EXPECT_EQ(Tips::numberText(0, 12), QStringLiteral("Tip 1 von 12."));
}

class TipsWindowTest : public ::testing::Test {
protected:
    // Opens the window; work() acts in it while it is open.
    bool open(const std::function<void(Tf_Tips &)> &work, bool *showTips = nullptr)
    {
        IniFile ini(dir.file(QStringLiteral("vld20.ini")));
        bool ran = false;
        // Gone with this call, also when no window opened to fire it.
        QTimer inWindow;
        inWindow.setSingleShot(true);
        QObject::connect(&inWindow, &QTimer::timeout, [&] {
            auto *w = qobject_cast<Tf_Tips *>(QApplication::activeModalWidget());
            if (!w)
                return;
            ran = true;
            work(*w);
            // work() may have closed the window itself; if not, OK is pressed here, or ShowTipsDlg
            // would not return.
            if (w->isVisible())
                w->bnOk->click();
        });
        inWindow.start(0);
        const bool opened = ShowTipsDlg(dir.path(), ini, nullptr, showTips);
        // Writes the changes to disk, where the IniFile of the next open() looks for them.
        EXPECT_TRUE(ini.save());
        EXPECT_EQ(opened, ran);
        return opened;
    }

    TempProgramDir dir;
};

TEST_F(TipsWindowTest, ShowsTheNextTipAtEachOpeningAndStoresWhatWasConfirmed)
{
    dir.write(QStringLiteral("tricktip.txt"), threeTips()); // any letter case
    open([](Tf_Tips &w) {
        EXPECT_EQ(w.lbTips->text(), QStringLiteral("Tip 1 von 3."));
        EXPECT_EQ(w.cbTips->count(), 3);
        EXPECT_TRUE(w.chkTips->isChecked());
        EXPECT_TRUE(w.bnNext->isDefault());
        w.bnPrevious->click(); // nothing before the first
        EXPECT_EQ(w.shownIndex(), 0);
        // Moves to index 1, which OK then stores, so the next opening starts at index 2.
        w.bnNext->click();
        EXPECT_EQ(w.mTips->toPlainText(), QStringLiteral("Strg+Klick\nUmschalt+Klick"));
    });
    bool showTips = true;
    open([](Tf_Tips &w) {
        EXPECT_EQ(w.lbTips->text(), QStringLiteral("Tip 3 von 3."));
        w.bnNext->click(); // nothing after the last
        EXPECT_EQ(w.shownIndex(), 2);
        w.chkTips->setChecked(false);
    }, &showTips);
    EXPECT_FALSE(showTips);
    open([](Tf_Tips &w) {
        EXPECT_EQ(w.shownIndex(), 0); // after the last comes the first
        EXPECT_FALSE(w.chkTips->isChecked());
        w.cbTips->setCurrentIndex(1);
        // setCurrentIndex() alone does not emit activated(), which Qt sends only for a user's
        // choice.
        emit w.cbTips->activated(1);
        EXPECT_EQ(w.lbTips->text(), QStringLiteral("Tip 2 von 3."));
    });
    const IniFile ini(dir.file(QStringLiteral("vld20.ini")));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Optionen"), QStringLiteral("Tip-Nr"), -1), 1);
    EXPECT_FALSE(ini.readBool(QStringLiteral("Optionen"), QStringLiteral("ShowTips"), true));
}

TEST_F(TipsWindowTest, NoFileNoWindowAndAnEmptyFileShowsNoTip)
{
    EXPECT_FALSE(open([](Tf_Tips &) {}));
    // An empty file still opens the window, unlike a missing one; index -1 then means that no tip
    // is shown.
    dir.write(QStringLiteral("TrickTip.Txt"), QByteArray());
    EXPECT_TRUE(open([](Tf_Tips &w) {
        EXPECT_EQ(w.shownIndex(), -1);
        EXPECT_TRUE(w.mTips->toPlainText().isEmpty());
        EXPECT_TRUE(w.lbTips->text().isEmpty());
    }));
}
