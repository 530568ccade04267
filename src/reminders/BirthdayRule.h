#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// When a birthday is announced. Shared by the address book's own check and
// the reminder program run at logon, so that the one starts the other exactly
// when there is something to show. No widgets.
namespace Birthday {

// On request every address with a remind-again distance is listed; at start
// only those whose distance is reached.
enum class Check { OnRequest, AtStart };

// Day and month from the first six characters of a "dd.mm.yyyy" date;
// nullopt when they are not two digits, a point, two digits, a point, or
// name no day of any year.
struct DayMonth {
    int day;
    int month;
};
std::optional<DayMonth> dayMonth(const QString &geboren);

// The birthday in that year; 29 February falls on 28 February in a year
// without it.
QDate inYear(DayMonth birthday, int year);

// Days from today to the birthday: this year's, negative once it has
// passed, unless next year's lies within the look-ahead (so early January is
// seen in late December). nullopt for an unreadable date.
std::optional<int> daysUntil(const QString &geboren, const QDate &today, int lookAhead);

// A remind-again distance: empty means none (nullopt inside), otherwise a
// whole number; false when it is no number.
bool readDistance(const QString &nextRemind, std::optional<int> &distance);

struct Decision {
    enum class Kind { Skip, List, Invalid };
    Kind kind = Kind::Skip;
    int days = 0;        // as daysUntil, when listed
    bool passed = false; // listed although this year's birthday has passed
};

Decision decide(const QString &geboren, const QString &nextRemind, const QDate &today,
                int lookAhead, Check check);

// ---- what the reminder program reads of a data file

struct ReminderRecord {
    QString geboren;
    QString nextRemind;
};

struct ReminderData {
    // The file is of another program or of a newer format: end at once.
    bool foreign = false;
    std::vector<ReminderRecord> records;
};

// Only the columns "Geboren" and "NextRemind", found by name in the column
// line. A header that is not the program's loads nothing; damaged lines give
// what they hold.
ReminderData readReminderData(QByteArrayView bytes);

// Whether the check at start of the address book will list anyone.
bool anyDue(const std::vector<ReminderRecord> &records, const QDate &today, int lookAhead);

} // namespace Birthday
