/*
 * Runs the birthday reminder in the main window, on a book written for each test. A modal window
 * holds up the call that opened it, so timers set beforehand act on it from within its event loop.
 * Birth dates are worked out from the current day, which keeps them due whenever the tests run.
 */
#include "MainWindowFixture.h"
#include "options/gui/Tf_Tips.h"
#include "reminders/gui/Tf_BDays.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

#include <functional>

namespace {

// The birth date may be left out, as for Berta, who then has nothing to be reminded of.
struct Person {
    const char *name;
    QString geboren = {};
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fKategorie, QStringLiteral("Privat"));
        a.set(fGeboren, geboren);
    }
};

// Today's day and month with a fixed year: on 5 March it gives "05.03.1970".
QString todayBorn() { return QDate::currentDate().toString(QStringLiteral("dd.MM.")) + QStringLiteral("1970"); }

class BirthdayWindowTest : public MainWindowFixture<Person> {
protected:
    // The modal windows seen while work runs, in order, each confirmed.
    QStringList windowsDuring(const std::function<void()> &work)
    {
        QStringList seen;
        QTimer timer;
        // Looks for a modal window at each tick and closes the one it finds, so the next tick can
        // meet the one after it. The timer is local, so the lambda cannot run once seen is gone.
        QObject::connect(&timer, &QTimer::timeout, [&seen] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *tips = qobject_cast<Tf_Tips *>(w)) {
                seen << QStringLiteral("Tips");
                tips->bnOk->click();
            } else if (auto *list = qobject_cast<Tf_BDays *>(w)) {
                seen << list->windowTitle();
                list->bnOK->click();
            }
        });
        timer.start(10);
        work();
        // Gives a window that opens only after work has returned the time to be seen and closed.
        QTest::qWait(50);
        return seen;
    }
};

} // namespace

TEST_F(BirthdayWindowTest, TheStartShowsTheTipsThenTheBirthdays)
{
    writeBook({{"Adam", todayBorn()}, {"Berta"}});
    dir.write(QStringLiteral("TrickTip.Txt"), "Eins^Erster Tip\r\n");
    // Set before the window starts; the birthday list is then expected to come up by itself.
    setting(QStringLiteral("Optionen"), QStringLiteral("Erinnerung"), QStringLiteral("1"));
    start();
    EXPECT_EQ(windowsDuring([&] { window->runStartSteps(); }),
              (QStringList{QStringLiteral("Tips"), QStringLiteral("Erinnerung an Geburtstage")}));
    // Confirmed at start on the day: nothing more to remind of, but the
    // book has changed only where a value changed.
    EXPECT_FALSE(window->book().isModified());

    QAction *item = window->command(QStringLiteral("mnuGeburtstage"));
    ASSERT_TRUE(item->isEnabled());
    // The same list, but its title tells a request from the menu from the reminder at start.
    EXPECT_EQ(windowsDuring([&] { item->trigger(); }), QStringList{QStringLiteral("Anstehende Geburtstage")});
    // On request the distance "0" is stored: the book is to be saved.
    EXPECT_TRUE(window->book().isModified());
    EXPECT_TRUE(window->command(QStringLiteral("mnuOptionen"))->isEnabled());
}

TEST_F(BirthdayWindowTest, TheListOffersCallMailAndLetterInTheWindow)
{
    const QString soon = QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.")) + "1970";
    writeBook({{"Adam", soon}});
    start();
    QStringList offered;
    // Queued before the command, since trigger returns only after the list is closed; it fires
    // once the list's event loop runs.
    QTimer::singleShot(0, [&offered] {
        auto *list = qobject_cast<Tf_BDays *>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        auto *model = qobject_cast<QStandardItemModel *>(list->cbAktion->model());
        ASSERT_NE(model, nullptr);
        // Row 0 is passed over. Call, mail and letter must be enabled although Adam has neither a
        // phone number nor a mail address.
        for (int i = 1; i < model->rowCount(); ++i)
            if (model->item(i)->isEnabled())
                offered << model->item(i)->text();
        // Closes the list, which lets trigger return.
        list->bnCancel->click();
    });
    window->command(QStringLiteral("mnuGeburtstage"))->trigger();
    EXPECT_EQ(offered.size(), 3) << offered.join(", ").toStdString();
}
