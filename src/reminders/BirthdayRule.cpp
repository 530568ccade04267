/*
 * Decides from a stored date, a stored distance and today's date whether a birthday is listed, and
 * reads those two texts from the raw bytes of a data file. The path through the rule is dayMonth,
 * inYear, daysUntil and then decide, which also brings in readDistance. anyDue puts the records
 * from readReminderData through the same decide, so both users of the rule come to the same
 * answer. Nothing here keeps state between calls.
 */
#include "reminders/BirthdayRule.h"

#include "data/Cp1252.h"

#include <QByteArray>
#include <QList>

namespace Birthday {

namespace {

// Plain 0 to 9; QChar::isDigit would also accept the digits of other scripts.
bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

std::optional<DayMonth> dayMonth(const QString &geboren)
{
    // The length test comes first because the index accesses after it rely on it. The year is not
    // looked at, so "24.12." is enough.
    if (geboren.size() < 6 || !digit(geboren[0]) || !digit(geboren[1]) || geboren[2] != u'.'
        || !digit(geboren[3]) || !digit(geboren[4]) || geboren[5] != u'.')
        return std::nullopt;
    const DayMonth dm{geboren.left(2).toInt(), geboren.mid(3, 2).toInt()};
    // 2000 is a leap year: every day of any year is valid in it.
    if (!QDate::isValid(2000, dm.month, dm.day))
        return std::nullopt;
    return dm;
}

QDate inYear(DayMonth birthday, int year)
{
    if (birthday.month == 2 && birthday.day == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, birthday.month, birthday.day);
}

std::optional<int> daysUntil(const QString &geboren, const QDate &today, int lookAhead)
{
    const std::optional<DayMonth> dm = dayMonth(geboren);
    if (!dm)
        return std::nullopt;
    const int days = int(today.daysTo(inYear(*dm, today.year())));
    if (days >= 0)
        return days;
    // With today 28 December of a common year, 3 January is -359 days away this year and 6 days
    // away next year. A look-ahead of 14 gives 6, a look-ahead of 5 leaves -359.
    const int nextYear = int(today.daysTo(inYear(*dm, today.year() + 1)));
    return nextYear <= lookAhead ? nextYear : days;
}

// The return value tells readable from unreadable, the optional tells whether there is a distance.
// " 7 " reads as 7, while a text of blanks alone is not empty and counts as unreadable.
bool readDistance(const QString &nextRemind, std::optional<int> &distance)
{
    distance.reset();
    if (nextRemind.isEmpty())
        return true;
    bool ok = false;
    const int n = nextRemind.trimmed().toInt(&ok);
    if (!ok)
        return false;
    distance = n;
    return true;
}

Decision decide(const QString &geboren, const QString &nextRemind, const QDate &today,
                int lookAhead, Check check)
{
    Decision out;
    if (geboren.isEmpty())
        return out;
    const std::optional<int> days = daysUntil(geboren, today, lookAhead);
    std::optional<int> distance;
    // Tested before the look-ahead, so an unreadable distance is reported even when the birthday
    // is months away.
    if (!days || !readDistance(nextRemind, distance)) {
        out.kind = Decision::Kind::Invalid;
        return out;
    }
    out.days = *days;
    // The look-ahead limits both kinds of check: a distance of 30 does not bring a birthday
    // forward when the look-ahead is 14.
    if (*days > lookAhead)
        return out;
    bool listed;
    // Without a distance a passed birthday drops out. With distance 3 at start, 5 days to go is
    // not listed, 3 days is, and so is -2, marked as passed.
    if (!distance)
        listed = *days >= 0;
    else
        listed = check == Check::OnRequest || *days <= *distance;
    if (listed) {
        out.kind = Decision::Kind::List;
        out.passed = *days < 0;
    }
    return out;
}

ReminderData readReminderData(QByteArrayView bytes)
{
    ReminderData data;
    QList<QByteArrayView> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // Views into the caller's bytes, nothing copied yet; the last line may lack its line
        // break.
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line;
        start = end + 1;
    }
    if (lines.isEmpty())
        return data;

    const QList<QByteArray> header = lines[0].toByteArray().split('\x01');
    if (header.size() != 5 || header[0] != "@qx-VER@")
        return data;
    bool numeric = false;
    const int format = header[3].trimmed().toInt(&numeric);
    // A different mark or a number above 2 makes the file foreign. An unreadable number under the
    // right mark just yields no records.
    if (header[1] != "VLD21" || (numeric && format > 2)) {
        data.foreign = true;
        return data;
    }
    if (!numeric || (format != 1 && format != 2) || lines.size() < 2)
        return data;

    // -1 stands for a column the file lacks; its field then stays empty in every record, as does
    // one beyond the end of a short line.
    qsizetype geborenAt = -1;
    qsizetype remindAt = -1;
    const QList<QByteArray> columns = lines[1].toByteArray().split('\x01');
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i] == "Geboren")
            geborenAt = i;
        else if (columns[i] == "NextRemind")
            remindAt = i;
    }
    for (qsizetype l = 2; l < lines.size(); ++l) {
        // The file ends with a line break; an empty last piece is no address.
        if (l == lines.size() - 1 && lines[l].isEmpty())
            break;
        const QList<QByteArray> fields = lines[l].toByteArray().split('\x01');
        ReminderRecord r;
        if (geborenAt >= 0 && geborenAt < fields.size())
            r.geboren = Cp1252::decode(fields[geborenAt]);
        if (remindAt >= 0 && remindAt < fields.size())
            r.nextRemind = Cp1252::decode(fields[remindAt]);
        data.records.push_back(std::move(r));
    }
    return data;
}

bool anyDue(const std::vector<ReminderRecord> &records, const QDate &today, int lookAhead)
{
    // Unreadable entries do not count as due, and the first hit ends the search.
    for (const ReminderRecord &r : records) {
        if (decide(r.geboren, r.nextRemind, today, lookAhead, Check::AtStart).kind
            == Decision::Kind::List)
            return true;
    }
    return false;
}

} // namespace Birthday
