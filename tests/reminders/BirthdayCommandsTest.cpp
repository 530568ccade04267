/*
 * Checks the birthday reminder, both on request from the menu and at program start, with the clock
 * fixed to 15 June 2026. A test fills the address book and starts the check, which blocks in the
 * modal list; the steps handed over run meanwhile, and afterwards the stored distances or the
 * recorded actions are compared. The distance kept with an address links the runs: confirming
 * writes it, and the next check reads it to decide who is listed.
 */
#include "data/Deletion.h"
#include "reminders/gui/BirthdayCommands.h"
#include "reminders/gui/Tf_BDays.h"
#include "support/HostFixture.h"
#include "support/ModalSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

namespace {

// One address per entry. The first name is fixed, so the list shows for example "Emil Vorname";
// fields left out are set to empty text.
struct Person {
    const char *name;
    const char *geboren = "";
    const char *nextRemind = "";
    const char *telefon1 = "";
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fVorname, QStringLiteral("Vorname"));
        a.set(fGeboren, QString::fromLatin1(geboren));
        a.set(fNextRemind, QString::fromLatin1(nextRemind));
        a.set(fTelefon1, QString::fromLatin1(telefon1));
    }
};

// What the list showed when it opened.
struct Seen {
    QString caption;
    QString today;
    QStringList lines; // remind, ID, date, name, telephone
    // -1 remains if the list never opened, so it cannot be taken for a distance of 0.
    int spin = -1;
    bool opened = false;
};

class BirthdayCommandsTest : public HostFixture<Person> {
protected:
    BirthdayCommandsTest()
    {
        // groups is a member and thus already built when this body runs. The fixed day keeps the
        // expected lists independent of the real date.
        groups.setClock([] { return QDate(2026, 6, 15); });
    }

    // Runs the check, reads the list and does the steps on it.
    Seen check(bool atStart, const std::function<void(Tf_BDays &)> &steps = {})
    {
        Seen seen;
        seen.opened = withModal<Tf_BDays>(
            [&] {
                if (atStart)
                    host.start();
                else
                    host.action(QStringLiteral("mnuGeburtstage"))->trigger();
            },
            [&](Tf_BDays &d) {
                seen.caption = d.windowTitle();
                seen.today = d.lbToday->text();
                for (const BirthdayLine &l : d.lines())
                    seen.lines << l.remind + u'|' + QString::number(l.id) + u'|' + l.geboren + u'|'
                                      + l.name + u'|' + l.phone;
                seen.spin = d.seNextRemind->value();
                // The steps come last, so the result holds the state at opening and not their
                // changes.
                if (steps)
                    steps(d);
            });
        return seen;
    }

    // Whether the check opens the list at all (closed at once when it does).
    bool opens(bool atStart)
    {
        bool seen = false;
        // The list may not appear at all, so a repeating timer looks for it rather than waiting
        // for it. If it does open, reject ends its loop, and the blocked start or trigger returns.
        // The timer is destroyed before the flag its handler writes to.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<Tf_BDays *>(QApplication::activeModalWidget())) {
                seen = true;
                d->reject();
            }
        });
        timer.start(5);
        if (atStart)
            host.start();
        else
            host.action(QStringLiteral("mnuGeburtstage"))->trigger();
        return seen;
    }

    // Records count from 0, while the IDs in the list count from 1: record 2 is shown with ID 3.
    QString remind(int record) { return host.addresses.record(record)[fNextRemind]; }

    // Writing the keys alone is not enough; readSettings makes the running program take them over,
    // so a test can switch the reminder between two starts.
    void remindAtStart(bool on, int days = 10)
    {
        setting(QStringLiteral("Optionen"), QStringLiteral("Erinnerung"), on ? QStringLiteral("1") : QStringLiteral("0"));
        setting(QStringLiteral("Optionen"), QStringLiteral("Erinnerungs-Tage"), QString::number(days));
        readSettings();
    }

    // The actions only note the record they were called with. The lists stand before groups, whose
    // callbacks write to them, and the third action is left empty to see its entry disabled.
    QList<int> called, mailed, written;
    BirthdayCommands groups{host, BirthdayActions{[this](int r) { called << r; },
                                                  [this](int r) { mailed << r; }, {}}};
};

} // namespace

// Lines are ordered by day, and for the same day by record, so Emil with ID 1 precedes Fritz with
// ID 6. Carl is 11 days ahead and left out. A passed birthday is listed only if a distance is
// stored, and an unreadable date is reported instead of listed.
TEST_F(BirthdayCommandsTest, OnRequestListsByDayWithPassedOnesMarked)
{
    fillBook({{"Emil", "20.06.1980", "", "0711 1"},
              {"Anna", "15.06.1970", "", "030 2"},
              {"Bodo", "01.06.1960", "5"},       // passed, with a distance
              {"Carl", "26.06.1990"},            // beyond the look-ahead
              {"Dora", "15.3.1960"},             // unreadable
              {"Fritz", "20.06.1985", "7"},      // same day as Emil, later record
              {"Gust", "01.06.1961"}});          // passed, no distance
    const Seen seen = check(false);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.caption, QStringLiteral("Anstehende Geburtstage"));
    EXPECT_EQ(seen.today, QStringLiteral("Heute: 15.06.2026"));
    EXPECT_EQ(seen.lines,
              (QStringList{QStringLiteral("5|3|01.06.1960|(!) Bodo Vorname|Tel:  "),
                           QStringLiteral("0|2|15.06.1970|Anna Vorname|Tel: 030 2 "),
                           QStringLiteral("0|1|20.06.1980|Emil Vorname|Tel: 0711 1 "),
                           QStringLiteral("7|6|20.06.1985|Fritz Vorname|Tel:  ")}));
    EXPECT_EQ(seen.spin, 5); // the first line's distance
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Dora Vorname enthält eine ungültiges Datumsformat für Geburtstage.")});
}

// Anna's birthday is far off and Bodo has none. The missing date brings no message about its
// format, and at start the empty result is not mentioned either.
TEST_F(BirthdayCommandsTest, NothingToListSaysSoOnlyOnRequest)
{
    fillBook({{"Anna", "01.01.1970"}, {"Bodo"}});
    remindAtStart(true);
    EXPECT_FALSE(opens(true));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(opens(false));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Keine anstehenden Geburtstage!")});
}

TEST_F(BirthdayCommandsTest, StartCheckOnlyWhenSwitchedOn)
{
    fillBook({{"Anna", "15.06.1970"}});
    remindAtStart(false);
    EXPECT_FALSE(opens(true));
    remindAtStart(true);
    const Seen seen = check(true);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.caption, QStringLiteral("Erinnerung an Geburtstage"));
}

TEST_F(BirthdayCommandsTest, OkStoresTheDistancesAndMarksTheBookChanged)
{
    fillBook({{"Anna", "18.06.1970"}, {"Bodo", "20.06.1970", "9"}});
    // Cleared after filling, so that a set flag at the end can come only from the confirmed list.
    host.addresses.setModified(false);
    // The arrows of the second line; selecting a line loads its value
    // without writing it back.
    check(false, [](Tf_BDays &d) {
        d.lbBDays->setCurrentRow(1);
        EXPECT_EQ(d.seNextRemind->value(), 9);
        // 9 becomes 8 on the second line. Going back to the first line must load its own 0 and
        // leave the 8 with Bodo.
        d.seNextRemind->stepDown();
        d.lbBDays->setCurrentRow(0);
        EXPECT_EQ(d.seNextRemind->value(), 0);
        d.bnOK->click();
    });
    // Anna's distance was empty and was not touched, yet OK stores the 0 shown for it.
    EXPECT_EQ(remind(0), QStringLiteral("0"));
    EXPECT_EQ(remind(1), QStringLiteral("8"));
    EXPECT_TRUE(host.addresses.isModified());
}

// Both a distance and an action are changed before cancelling: the field stays empty rather than
// becoming 1, and no call is made.
TEST_F(BirthdayCommandsTest, CancelStoresNothing)
{
    fillBook({{"Anna", "18.06.1970"}});
    host.addresses.setModified(false);
    check(false, [](Tf_BDays &d) {
        d.seNextRemind->stepUp();
        d.cbAktion->setCurrentIndex(1);
        d.bnCancel->click();
    });
    EXPECT_EQ(remind(0), QString());
    EXPECT_FALSE(host.addresses.isModified());
    EXPECT_TRUE(called.isEmpty());
}

// Empty and "0" differ here. Without a stored distance Carl is listed at start five days ahead;
// the "0" written on confirming keeps him out of the start check until his birthday. Reached and
// passed birthdays are cleared to empty.
TEST_F(BirthdayCommandsTest, ConfirmingAtStartClearsWhatIsReachedAndSilencesTheRest)
{
    remindAtStart(true);
    fillBook({{"Anna", "15.06.1970"},        // today
              {"Bodo", "12.06.1970", "3"},   // passed
              {"Carl", "20.06.1970"}});      // coming
    const Seen seen = check(true, [](Tf_BDays &d) { d.bnOK->click(); });
    EXPECT_EQ(seen.lines.size(), 3);
    EXPECT_EQ(remind(0), QString());
    EXPECT_EQ(remind(1), QString());
    EXPECT_EQ(remind(2), QStringLiteral("0"));
    // The next start, the day after, before Carl's birthday stays silent.
    groups.setClock([] { return QDate(2026, 6, 16); });
    EXPECT_FALSE(opens(true));
    // On request he is still listed, and confirming never clears.
    check(false, [](Tf_BDays &d) { d.bnOK->click(); });
    EXPECT_EQ(remind(2), QStringLiteral("0"));
}

TEST_F(BirthdayCommandsTest, TheActionRunsOnTheSelectedPersonShownCurrent)
{
    fillBook({{"Anna", "16.06.1970"}, {"Bodo", "17.06.1970"}});
    check(false, [](Tf_BDays &d) {
        // Single entries of a combo box can be disabled only in its model, so their state is read
        // there.
        auto *model = qobject_cast<QStandardItemModel *>(d.cbAktion->model());
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->item(1)->isEnabled());
        EXPECT_TRUE(model->item(2)->isEnabled());
        EXPECT_FALSE(model->item(3)->isEnabled()); // no letters given
        EXPECT_EQ(d.cbAktion->currentText(), QStringLiteral("Keine"));
        d.lbBDays->setCurrentRow(1);
        d.cbAktion->setCurrentIndex(2);
        d.bnOK->click();
    });
    EXPECT_TRUE(called.isEmpty());
    // The action receives the record, counted from 0, of the line selected when OK is clicked;
    // that address also becomes the current one.
    EXPECT_EQ(mailed, QList<int>{1});
    EXPECT_EQ(currentName(), QStringLiteral("Bodo"));
}

TEST_F(BirthdayCommandsTest, HelpAndDeletedAddresses)
{
    fillBook({{"Anna", "16.06.1970"}, {"Bodo", "17.06.1970"}});
    ASSERT_TRUE(Deletion(host.listed).deleteCurrent());
    EXPECT_TRUE(host.action(QStringLiteral("mnuGeburtstage"))->isEnabled());
    const Seen seen = check(false, [](Tf_BDays &d) { d.bnHelp->click(); });
    // The deleted address is gone from the list, and Bodo keeps ID 2 rather than moving up to 1.
    EXPECT_EQ(seen.lines, QStringList{QStringLiteral("0|2|17.06.1970|Bodo Vorname|Tel:  ")});
    EXPECT_EQ(host.testServices.help.anchors(), QStringList{QStringLiteral("ctx3335")});
}
