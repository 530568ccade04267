/*
 * Turns the address book into the sorted lines of the birthday dialog and writes the edited
 * distances back. The rule itself lies in Birthday::decide; run adds the texts and the order,
 * store the clearing of distances that are used up. Both need the same date, look-ahead and kind
 * of check, or store would judge a line differently from the way it was listed.
 */
#include "reminders/BirthdayList.h"

#include "data/AddressBook.h"

#include <algorithm>

QString invalidBirthdayMessage(const QString &name, const QString &firstName)
{
    return name + u' ' + firstName
        + QStringLiteral(" enthält eine ungültiges Datumsformat für Geburtstage.");
}

BirthdayCheck BirthdayCheck::run(const AddressBook &book, const QDate &today, int lookAhead,
                                 Birthday::Check check)
{
    BirthdayCheck out;
    QList<Birthday::DayMonth> order;
    for (const TAdresse &a : book.records()) {
        if (a.Deleted != 0 || a[fGeboren].isEmpty())
            continue;
        const Birthday::Decision d =
            Birthday::decide(a[fGeboren], a[fNextRemind], today, lookAhead, check);
        if (d.kind == Birthday::Decision::Kind::Invalid) {
            out.invalid << invalidBirthdayMessage(a[fName], a[fVorname]);
            continue;
        }
        if (d.kind != Birthday::Decision::Kind::List)
            continue;
        BirthdayLine line;
        // At start the old distance has done its work, so the line offers 0 afresh; on request the
        // stored one is shown, and a missing one becomes 0.
        line.remind = check == Birthday::Check::AtStart || a[fNextRemind].isEmpty()
            ? QStringLiteral("0")
            : a[fNextRemind];
        line.id = a.ID;
        line.geboren = a[fGeboren];
        line.name = (d.passed ? QStringLiteral("(!) ") : QString()) + a[fName] + u' ' + a[fVorname];
        line.phone = QStringLiteral("Tel: ") + a[fTelefon1] + u' ' + a[fTelefon2];
        // The optional holds a value here, because decide gives List only for a date that dayMonth
        // can read. On 28 December a birthday on 3 January gets month 13 and so sorts behind 30
        // December.
        Birthday::DayMonth dm = *Birthday::dayMonth(a[fGeboren]);
        // Early January seen in late December comes after December.
        if (d.days >= 0 && Birthday::inYear(dm, today.year()) < today)
            dm.month += 12;
        // Behind every line of the same day, so equal dates keep record order.
        const auto at = std::upper_bound(order.begin(), order.end(), dm,
                                         [](const Birthday::DayMonth &x, const Birthday::DayMonth &y) {
                                             return x.month != y.month ? x.month < y.month
                                                                       : x.day < y.day;
                                         });
        // The same index goes into both lists, which keeps order[i] the sort key of out.lines[i].
        const qsizetype index = at - order.begin();
        order.insert(index, dm);
        out.lines.insert(index, line);
    }
    return out;
}

int BirthdayCheck::store(AddressBook &book, const QList<BirthdayLine> &lines, const QDate &today,
                         int lookAhead, Birthday::Check check)
{
    int changed = 0;
    for (const BirthdayLine &line : lines) {
        // Found by ID and not by a remembered index; a line whose address is no longer live is
        // dropped.
        const int record = book.liveRecordWithId(line.id);
        if (record < 0)
            continue;
        const TAdresse &a = book.record(record);
        const std::optional<int> days = Birthday::daysUntil(a[fGeboren], today, lookAhead);
        QString value = line.remind;
        // Confirming at start on or after the day empties the distance, so a passed birthday is
        // not listed again at the next start. With 5 days still to go, the chosen distance is
        // stored instead.
        if (check == Birthday::Check::AtStart && days && *days <= 0)
            value.clear();
        // Skipping equal values keeps an unchanged book from being marked as modified.
        if (a[fNextRemind] == value)
            continue;
        book.setField(record, fNextRemind, value);
        ++changed;
    }
    return changed;
}
