/*
 * Checks when the tips window opens, at the start steps and from the help menu, and which tip it
 * shows. The window is modal and blocks its caller, so a repeating timer looks for it during the
 * work, notes its text and confirms it.
 */
#include "MainWindowFixture.h"

#include "options/Tf_Tips.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

struct Person {
    const char *name;
    void fill(TAdresse &a) const { a[fName] = QString::fromUtf8(name); }
};

class TipsCommandsTest : public MainWindowFixture<Person> {
protected:
    // Counts the tips windows seen while work runs, confirming each.
    int tipsWindowsDuring(const std::function<void()> &work)
    {
        int seen = 0;
        std::function<void()> look;
        // Runs inside the dialog's own event loop. Without the click on bnOk, work() would never
        // return.
        look = [&] {
            if (auto *w = qobject_cast<Tf_Tips *>(QApplication::activeModalWidget())) {
                ++seen;
                shownText = w->lbTips->text();
                w->bnOk->click();
            }
        };
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, look);
        timer.start(10);
        work();
        // Gives a window that opens late, after work() has returned, time to be counted and
        // closed.
        QTest::qWait(50);
        return seen;
    }
    QString shownText;
};

} // namespace

// A command group that only registered with the window: its menu item is
// built and enabled, and its start step runs once the window shows.
TEST_F(TipsCommandsTest, TheHelpMenuAndTheStartShowTheTips)
{
    writeBook({{"Adam"}});
    dir.write(QStringLiteral("TrickTip.Txt"), "Eins^Erster Tip\r\nZwei^Zweiter Tip\r\n");
    start();
    EXPECT_EQ(tipsWindowsDuring([&] { window->runStartSteps(); }), 1);
    EXPECT_EQ(shownText, QStringLiteral("Tip 1 von 2."));

    QAction *tips = window->command(QStringLiteral("mnuTips"));
    ASSERT_TRUE(tips->isEnabled());
    EXPECT_EQ(tipsWindowsDuring([&] { tips->trigger(); }), 1);
    // The menu goes on to the second tip, so the position moved on after the first showing.
    EXPECT_EQ(shownText, QStringLiteral("Tip 2 von 2."));
}

TEST_F(TipsCommandsTest, NoWindowWithoutTheFileOrWhenSwitchedOff)
{
    writeBook({{"Adam"}});
    start();
    EXPECT_EQ(tipsWindowsDuring([&] { window->runStartSteps(); }), 0);
    EXPECT_EQ(tipsWindowsDuring([&] { window->command(QStringLiteral("mnuTips"))->trigger(); }), 0);

    // The file now exists, so only the setting can keep the window away.
    dir.write(QStringLiteral("TrickTip.Txt"), "Eins^Erster Tip\r\n");
    setting(QStringLiteral("Optionen"), QStringLiteral("ShowTips"), QStringLiteral("0"));
    start();
    EXPECT_EQ(tipsWindowsDuring([&] { window->runStartSteps(); }), 0);
}
