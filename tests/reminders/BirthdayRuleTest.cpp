/*
 * Checks the rule that lists, skips or rejects a birthday, and the reader that takes birthdays and
 * distances out of a data file. decide() judges one pair of texts against a given day, look-ahead
 * and kind of check, and anyDue() asks the same for the start check over a set of records. The
 * days are fixed texts, so the results do not depend on when the tests run. The file contents are
 * built in memory from readable rows, with no file on disk.
 */
#include "reminders/BirthdayRule.h"

#include <gtest/gtest.h>

#include <QByteArray>

using Birthday::Check;
using Kind = Birthday::Decision::Kind;

namespace {

// One row of the table: the inputs of decide() and what it must return. Rows that are not listed
// carry 0 and false as fillers, which are not compared.
struct Case {
    const char *what;
    const char *today; // dd.MM.yyyy
    // The first six characters count, two digits and a dot each for day and month: "15.06.xx" is
    // accepted, "15.3.1960" is Invalid. An empty date is skipped before the distance is looked at,
    // so even "abc" there does no harm.
    const char *geboren;
    // Empty means no distance. Otherwise the whole text has to be a number, so "3x" is Invalid. At
    // start a distance of 3 holds back a birthday in 5 days and lets one in 3 days through; on
    // request it holds nothing back.
    const char *nextRemind;
    // Inclusive: with 10, a birthday in 10 days is listed and one in 11 is not. A larger distance
    // does not widen it: 15 days ahead with distance 20 is still skipped.
    int lookAhead;
    Check check;
    Kind kind;
    // Negative once the day is past: 02.01. seen from 15.06. is day 2 against day 166 of the year,
    // so -164.
    int days;      // when listed
    // A passed birthday is listed when it has a distance, whatever its size, and skipped when it
    // has none.
    bool passed;   // when listed
};

QDate date(const char *text) { return QDate::fromString(QLatin1String(text), u"dd.MM.yyyy"); }

// The birth year is ignored; the day is placed in the current year or the next. From 30.12.2026,
// 02.01. is 3 days ahead. From 01.01.2027, 31.12. is 364 days ahead and not yesterday, so a
// distance does not bring it back as passed. In a common year 29.02. counts as 28.02.: from
// 25.02.2027 it is 3 days away, from 25.02.2028 it is 4.
const Case kCases[] = {
    // The look-ahead and its edges.
    {"today, no distance", "15.06.2026", "15.06.1970", "", 10, Check::AtStart, Kind::List, 0, false},
    {"in 10 of 10 days", "15.06.2026", "25.06.1970", "", 10, Check::AtStart, Kind::List, 10, false},
    {"in 11 of 10 days", "15.06.2026", "26.06.1970", "", 10, Check::OnRequest, Kind::Skip, 0, false},
    {"look-ahead 0, today", "15.06.2026", "15.06.1970", "", 0, Check::AtStart, Kind::List, 0, false},
    {"look-ahead 0, tomorrow", "15.06.2026", "16.06.1970", "", 0, Check::AtStart, Kind::Skip, 0, false},
    {"passed, no distance", "15.06.2026", "14.06.1970", "", 10, Check::OnRequest, Kind::Skip, 0, false},
    // A remind-again distance.
    {"distance 3, in 5 days, start", "15.06.2026", "20.06.1970", "3", 10, Check::AtStart, Kind::Skip, 0, false},
    {"distance 3, in 3 days, start", "15.06.2026", "18.06.1970", "3", 10, Check::AtStart, Kind::List, 3, false},
    {"distance 3, 2 days ago, start", "15.06.2026", "13.06.1970", "3", 10, Check::AtStart, Kind::List, -2, true},
    {"distance 0, tomorrow, start", "15.06.2026", "16.06.1970", "0", 10, Check::AtStart, Kind::Skip, 0, false},
    {"distance 0, today, start", "15.06.2026", "15.06.1970", "0", 10, Check::AtStart, Kind::List, 0, false},
    {"distance 3, in 5 days, request", "15.06.2026", "20.06.1970", "3", 10, Check::OnRequest, Kind::List, 5, false},
    {"distance, months ago, request", "15.06.2026", "02.01.1970", "0", 10, Check::OnRequest, Kind::List, -164, true},
    {"distance, beyond look-ahead", "15.06.2026", "30.06.1970", "20", 10, Check::OnRequest, Kind::Skip, 0, false},
    // The change of the year.
    {"2 January from 30 December", "30.12.2026", "02.01.1970", "", 10, Check::AtStart, Kind::List, 3, false},
    {"1 January from 31 December", "31.12.2026", "01.01.1970", "", 0, Check::AtStart, Kind::Skip, 0, false},
    {"1 January from 31 December, 1 day", "31.12.2026", "01.01.1970", "", 1, Check::AtStart, Kind::List, 1, false},
    {"31 December from 1 January", "01.01.2027", "31.12.1970", "", 10, Check::AtStart, Kind::Skip, 0, false},
    {"31 December from 1 January, distance", "01.01.2027", "31.12.1970", "0", 10, Check::AtStart, Kind::Skip, 0, false},
    {"2 January, distance 0, from 30 December", "30.12.2026", "02.01.1970", "0", 10, Check::AtStart, Kind::Skip, 0, false},
    // 29 February.
    {"29 February, leap year", "25.02.2028", "29.02.1960", "", 10, Check::AtStart, Kind::List, 4, false},
    {"29 February, common year", "25.02.2027", "29.02.1960", "", 10, Check::AtStart, Kind::List, 3, false},
    {"29 February seen on 28th", "28.02.2027", "29.02.1960", "", 0, Check::AtStart, Kind::List, 0, false},
    {"1 March, common year", "28.02.2027", "01.03.1960", "", 0, Check::AtStart, Kind::Skip, 0, false},
    // Unreadable dates and distances.
    {"empty date", "15.06.2026", "", "abc", 10, Check::AtStart, Kind::Skip, 0, false},
    {"one-digit month", "15.06.2026", "15.3.1960", "", 10, Check::AtStart, Kind::Invalid, 0, false},
    {"one-digit day", "15.06.2026", "5.03.1960", "", 10, Check::AtStart, Kind::Invalid, 0, false},
    {"no day of any year", "15.06.2026", "31.04.1960", "", 10, Check::AtStart, Kind::Invalid, 0, false},
    {"month 13", "15.06.2026", "01.13.1960", "", 10, Check::AtStart, Kind::Invalid, 0, false},
    {"too short", "15.06.2026", "15.06", "", 10, Check::AtStart, Kind::Invalid, 0, false},
    {"other separator", "15.06.2026", "15-06-1960", "", 10, Check::AtStart, Kind::Invalid, 0, false},
    {"only the first six count", "15.06.2026", "15.06.xx", "", 10, Check::AtStart, Kind::List, 0, false},
    {"distance no number", "15.06.2026", "15.06.1960", "drei", 10, Check::AtStart, Kind::Invalid, 0, false},
    {"distance half a number", "15.06.2026", "15.06.1960", "3x", 10, Check::OnRequest, Kind::Invalid, 0, false},
    {"distance beyond look-ahead is read", "15.06.2026", "14.06.1960", "999", 10, Check::AtStart, Kind::List, -1, true},
};

} // namespace

TEST(BirthdayRuleTest, DecisionOverAFixedToday)
{
    for (const Case &c : kCases) {
        // All rows share one loop, so a failure needs the row's name to be found.
        SCOPED_TRACE(c.what);
        const Birthday::Decision d =
            Birthday::decide(QString::fromLatin1(c.geboren), QString::fromLatin1(c.nextRemind),
                             date(c.today), c.lookAhead, c.check);
        EXPECT_EQ(d.kind, c.kind);
        // The day count has a meaning for listed birthdays alone.
        if (c.kind == Kind::List) {
            EXPECT_EQ(d.days, c.days);
            EXPECT_EQ(d.passed, c.passed);
        }
    }
}

namespace {

// Joins the parts with CRLF line ends. The "|" in the rows stands for the separator byte 0x01 and
// is replaced throughout, header included, so no test value can contain a real "|".
QByteArray file(const QByteArray &header, const QByteArray &columns, const QByteArray &lines)
{
    QByteArray out = header + "\r\n" + columns + "\r\n" + lines;
    return out.replace('|', '\x01');
}

// Five fields. The cases below vary the tag, the program (second field), the format (fourth) and
// the number of fields.
const QByteArray kHeader = "@qx-VER@|VLD21|3.0|2|Win32";

} // namespace

TEST(BirthdayRuleTest, ReadsOnlyTheTwoColumnsByName)
{
    // The columns stand in an unusual order among others, so a reader going by fixed positions
    // would fail. Berta's line ends before Geboren and the third line has one field.
    const Birthday::ReminderData data = Birthday::readReminderData(
        file(kHeader, "Deleted|NextRemind|ID|Name|Geboren",
             "0|3|1|Adam|15.06.1970\r\n0||2|Berta\r\n0\r\n0|||Cäsar|01.01.1980\r\n"));
    EXPECT_FALSE(data.foreign);
    // Short lines still give a record each, with the missing fields empty.
    ASSERT_EQ(data.records.size(), 4u);
    EXPECT_EQ(data.records[0].geboren, QStringLiteral("15.06.1970"));
    EXPECT_EQ(data.records[0].nextRemind, QStringLiteral("3"));
    EXPECT_EQ(data.records[1].geboren, QString()); // a short line
    EXPECT_EQ(data.records[2].geboren, QString());
    EXPECT_EQ(data.records[3].geboren, QStringLiteral("01.01.1980"));
}

TEST(BirthdayRuleTest, HeadersThatLoadNothingOrEnd)
{
    // foreign marks a well-formed header of another program or a higher format. A malformed header
    // loads nothing either, but is not foreign.
    struct HeaderCase {
        const char *what;
        QByteArray header;
        bool foreign;
        size_t records;
    };
    // Each header is followed by the same columns and one line, so one record means the header was
    // accepted and none that it was turned down.
    const HeaderCase cases[] = {
        {"the program's own", kHeader, false, 1},
        {"format 1", "@qx-VER@|VLD21|3.0|1|Win32", false, 1},
        {"a sixth field", kHeader + "|x", false, 0},
        {"four fields", "@qx-VER@|VLD21|3.0|2", false, 0},
        {"another tag", "@qx-VRR@|VLD21|3.0|2|Win32", false, 0},
        {"another program", "@qx-VER@|VLD30|3.0|2|Win32", true, 0},
        {"a newer format", "@qx-VER@|VLD21|3.0|3|Win32", true, 0},
        {"format 0", "@qx-VER@|VLD21|3.0|0|Win32", false, 0},
        {"format no number", "@qx-VER@|VLD21|3.0|zwei|Win32", false, 0},
        {"an old file without header", "Name|Vorname", false, 0},
    };
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Birthday::ReminderData data =
            Birthday::readReminderData(file(c.header, "Geboren|NextRemind", "15.06.1970|\r\n"));
        EXPECT_EQ(data.foreign, c.foreign);
        EXPECT_EQ(data.records.size(), c.records);
    }
    // No bytes at all, then blank lines alone: both end before a header is found.
    EXPECT_TRUE(Birthday::readReminderData(QByteArray()).records.empty());
    EXPECT_TRUE(Birthday::readReminderData(QByteArray("\r\n\r\n")).records.empty());
}

TEST(BirthdayRuleTest, DueWhenTheStartCheckListsAnyone)
{
    const QDate today = date("15.06.2026");
    using R = Birthday::ReminderRecord;
    EXPECT_FALSE(Birthday::anyDue({}, today, 10));
    // Three reasons for not being due: 5 days ahead with distance 3, an unreadable date, no date.
    // An unreadable record does not count as due.
    EXPECT_FALSE(Birthday::anyDue({R{"20.06.1970", "3"}, R{"15.3.1970", ""}, R{"", ""}}, today, 10));
    // The second record has no distance and is 5 days ahead, within 10. One such record is enough,
    // wherever it stands.
    EXPECT_TRUE(Birthday::anyDue({R{"20.06.1970", "3"}, R{"20.06.1970", ""}}, today, 10));
    // The same birthday as before, now one day outside a look-ahead of 4.
    EXPECT_FALSE(Birthday::anyDue({R{"20.06.1970", ""}}, today, 4));
}
