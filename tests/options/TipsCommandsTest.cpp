/*
 * Checks when the tips window opens: at program start, from the menu item, without a tip file, and
 * with the option switched off. The window is modal, so the call that opens it returns only once
 * it is closed; a timer set beforehand reaches it from inside its event loop and presses its
 * button. Texts and settings are then compared after the window has gone.
 */
#include "options/gui/Tf_Tips.h"
#include "options/gui/TipsCommands.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct Person {
    const char *name;
    void fill(TAdresse &a) const { a.set(fName, QString::fromUtf8(name)); }
};

class TipsCommandsTest : public HostFixture<Person> {
protected:
    // Counts the tips windows seen while work runs, confirming each.
    int tipsWindowsDuring(const std::function<void()> &work)
    {
        int seen = 0;
        std::function<void()> look;
        look = [&] {
            if (auto *w = qobject_cast<Tf_Tips *>(QApplication::activeModalWidget())) {
                ++seen;
                // Read before the click, which ends the window; the member keeps the text of the
                // window seen last.
                shownText = w->lbTips->text();
                w->bnOk->click();
            }
        };
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, look);
        timer.start(10);
        work();
        // A window that opens only after work() has returned still gets about five ticks of the
        // timer to be counted and closed.
        QTest::qWait(50);
        return seen;
    }
    QString shownText;
};

} // namespace

TEST_F(TipsCommandsTest, TheHelpMenuAndTheStartShowTheTips)
{
    fillBook({{"Adam"}});
    dir.write(QStringLiteral("TrickTip.Txt"), "Eins^Erster Tip\r\nZwei^Zweiter Tip\r\n");
    TipsCommands tips(host);
    EXPECT_EQ(tipsWindowsDuring([&] { host.start(); }), 1);
    EXPECT_EQ(shownText, QStringLiteral("Tip 1 von 2."));

    QAction *item = host.action(QStringLiteral("mnuTips"));
    ASSERT_TRUE(item->isEnabled());
    // The start confirmed tip 1, so this opening goes on with tip 2 of the same file.
    EXPECT_EQ(tipsWindowsDuring([&] { item->trigger(); }), 1);
    EXPECT_EQ(shownText, QStringLiteral("Tip 2 von 2."));
}

TEST_F(TipsCommandsTest, NoWindowWithoutTheFileOrWhenSwitchedOff)
{
    fillBook({{"Adam"}});
    TipsCommands tips(host);
    EXPECT_EQ(tipsWindowsDuring([&] { host.start(); }), 0);
    EXPECT_EQ(tipsWindowsDuring([&] { host.action(QStringLiteral("mnuTips"))->trigger(); }), 0);

    // The next run, with the file but switched off in the settings.
    dir.write(QStringLiteral("TrickTip.Txt"), "Eins^Erster Tip\r\n");
    setting(QStringLiteral("Optionen"), QStringLiteral("ShowTips"), QStringLiteral("0"));
    // A host of its own reads the settings file afresh, so the 0 comes from the file and not from
    // the first host's memory.
    TestHost next;
    next.testServices.settingsFile.read(
        [&next](const IniFile &ini) { next.testServices.settings.read(ini); });
    TipsCommands again(next);
    EXPECT_EQ(tipsWindowsDuring([&] { next.start(); }), 0);
}

// The window switched off in it stays off for the run and in the file.
TEST_F(TipsCommandsTest, SwitchedOffInTheWindowItStaysOff)
{
    dir.write(QStringLiteral("TrickTip.Txt"), "Eins^Erster Tip\r\nZwei^Zweiter Tip\r\n");
    TipsCommands tips(host);
    ASSERT_TRUE(host.testServices.settings.values().showTips);
    QTimer::singleShot(0, [] {
        auto *w = qobject_cast<Tf_Tips *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->chkTips->setChecked(false);
        w->bnOk->click();
    });
    host.start();
    EXPECT_FALSE(host.testServices.settings.values().showTips);
    // The default is true, so false can only come from a stored value.
    EXPECT_FALSE(IniFile(dir.file(QStringLiteral("vld20.ini")))
                     .readBool(QStringLiteral("Optionen"), QStringLiteral("ShowTips"), true));
    EXPECT_EQ(tipsWindowsDuring([&] { host.start(); }), 0);
}
