/*
 * Builds the text lines of list printouts from addresses: names, address blocks, calendar entries
 * and sorted birthdays, plus fitting a text to a given width. The fitting functions measure with
 * the canvas, so the wanted font has to be set before they are called. The others only assemble
 * strings and mostly leave out empty fields, so the number of lines varies from address to
 * address. Extra fields are resolved by name once and then read from each address through the
 * result.
 */
#include "printing/ListLines.h"

#include "printing/Canvas.h"
#include "printing/PageContract.h"

#include <algorithm>

namespace ListLines {

namespace {

const QString kEllipsis = QStringLiteral("...");

// The text cut at its end until it fits with "..." behind it: the longest
// such prefix, found by halving, as a long text would cost a measuring per
// character otherwise.
QString cut(Canvas &canvas, const QString &text, int room)
{
    // Even when the room is too small for the dots they are returned, so the result can be wider
    // than room.
    if (canvas.textWidth(kEllipsis) > room)
        return kEllipsis;
    // The loop keeps two facts: a prefix of length fits has room, one of length over does not. If
    // 5 of 8 characters fit, it tries 4, 6 and 5, and ends with fits 5 and over 6.
    qsizetype fits = 0;
    qsizetype over = text.size();   // text itself is too wide
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        if (canvas.textWidth(text.left(mid) + kEllipsis) > room)
            over = mid;
        else
            fits = mid;
    }
    return text.left(fits) + kEllipsis;
}

} // namespace

QString dotLeader(Canvas &canvas, const QString &text, int room)
{
    if (canvas.textWidth(text) > room)
        return cut(canvas, text, room);
    // Dots until text and two blanks reach the room. Counted from the
    // widths first, then stepped to the exact number: a list of thousands
    // of names must not measure each dot on its own.
    const int dot = canvas.textWidth(QStringLiteral("."));
    const QString blanks = QStringLiteral("  ");
    const auto reaches = [&](int dots) {
        return canvas.textWidth(text + QString(dots, u'.') + blanks) >= room;
    };
    int dots = 0;
    // A dot without width would divide by zero here and keep the second loop below from ending, so
    // no dots are added then.
    if (dot > 0) {
        // Negative when the text fits but the two blanks do not; the count then starts at 0.
        const int free = room - canvas.textWidth(text + blanks);
        dots = std::max(0, free / dot);
        // The estimate can be off because widths are whole numbers. If a dot 9.6 wide counts as
        // 10, 300 free units give 30 dots, and the loops step on to the 32 that are needed.
        while (dots > 0 && reaches(dots - 1))
            --dots;
        while (!reaches(dots))
            ++dots;
    }
    return text + QString(dots, u'.');
}

QString cellFit(Canvas &canvas, const QString &text, int room)
{
    return canvas.textWidth(text) > room ? cut(canvas, text, room) : text;
}

QString phoneName(const TAdresse &a)
{
    QString text = a[fName];
    // The title appears only together with a first name, and stands before it: "Name, Titel,
    // Vorname".
    if (!a[fVorname].isEmpty()) {
        if (!a[fTitel].isEmpty())
            text += QStringLiteral(", ") + a[fTitel];
        text += QStringLiteral(", ") + a[fVorname];
    }
    if (!a[fName2].isEmpty())
        text += QStringLiteral(", ") + a[fName2];
    return text;
}

QString townLine(const TAdresse &a)
{
    // "D", "12345" and "Ulm" give "D- 12345 Ulm". With all three empty the line is empty, and
    // append leaves it out.
    QString line = a[fLand];
    if (!a[fLand].isEmpty())
        line += QStringLiteral("- ");
    line += a[fPLZ];
    if (!a[fOrt].isEmpty())
        line += u' ' + a[fOrt];
    return line;
}

namespace {

void append(QStringList &lines, const QString &line)
{
    if (!line.isEmpty())
        lines.append(line);
}

} // namespace

QStringList addressBlock(const TAdresse &a, bool zusatz)
{
    QStringList lines;
    append(lines, a[fAnredeKopf]);
    append(lines, PageContract::nameLine(a));
    append(lines, a[fName2]);
    if (zusatz)
        append(lines, a[fZusatz]);
    append(lines, a[fStrasse]);
    append(lines, townLine(a));
    return lines;
}

std::vector<NamedField> namedFields(const QStringList &names)
{
    std::vector<NamedField> fields;
    fields.reserve(size_t(names.size()));
    // Looked up once here, so that a long list does not search the field table again for every
    // address.
    for (const QString &name : names)
        fields.push_back({fieldIndex(name), name});
    return fields;
}

QString valueOf(const NamedField &field, const TAdresse &a)
{
    // A negative index marks a name the table lookup did not resolve, which is then read by name.
    // The value is a copy, so replacing line breaks leaves the address untouched.
    QString value = field.index >= 0 ? a[Field(field.index)] : GetField(field.name, a);
    return value.replace(kInfoLineBreak, u' ');
}

QStringList calendarEntry(const TAdresse &a, bool zusatz,
                          const std::vector<NamedField> &printFields, int maxLines)
{
    QStringList lines;
    QString name = a[fName];
    if (!a[fTitel].isEmpty())
        name += QStringLiteral(", ") + a[fTitel];
    if (!a[fVorname].isEmpty())
        name += QStringLiteral(", ") + a[fVorname];
    // A title alone makes no name line; it takes a name or a first name.
    if (!a[fName].isEmpty() || !a[fVorname].isEmpty())
        lines.append(name);
    append(lines, a[fName2]);
    if (zusatz)
        append(lines, a[fZusatz]);
    append(lines, a[fStrasse]);
    append(lines, townLine(a));
    static const struct {
        Field field;
        const char *mark;
    } numbers[] = {
        {fTelefon1, "[T1] "}, {fTelefon2, "[T2] "}, {fHandy, "[HY] "}, {fFax, "[F1] "},
        {fFax2, "[F2] "},     {feMail, "[E1] "},    {feMail2, "[E2] "}, {fInternet, "[I] "},
    };
    // The table's order is the order of the printed lines, and the mark tells the kinds of number
    // apart.
    for (const auto &n : numbers)
        if (!a[n.field].isEmpty())
            lines.append(QLatin1String(n.mark) + a[n.field]);
    for (const NamedField &field : printFields) {
        // Saves looking up fields that would be cut anyway. The fixed lines above are not counted
        // while being added, so the final cut is still needed.
        if (lines.size() >= maxLines)
            break;
        append(lines, valueOf(field, a));
    }
    return lines.mid(0, maxLines);
}

std::vector<BirthdayEntry> birthdayEntries(const RenderContext &context)
{
    std::vector<BirthdayEntry> entries;
    const int size = PageContract::sequenceSize(context);
    for (int p = 1; p <= size; ++p) {
        const TAdresse &a = PageContract::address(context, p);
        if (a.Deleted != 0 || a[fGeboren].isEmpty())
            continue;
        BirthdayEntry e;
        e.born = a[fGeboren];
        // "24.12.1980" gives "1224". Both parts have two digits, so comparing the strings follows
        // the calendar, whatever the year.
        e.key = e.born.mid(3, 2) + e.born.left(2);   // month, then day, of "dd.mm.yyyy"
        QString name = a[fName];
        if (!a[fVorname].isEmpty())
            name += QStringLiteral(", ") + a[fVorname];
        // Date and name come first in every entry; the phone numbers follow only where present, so
        // an entry has two to four parts.
        e.parts << a[fGeboren] << name;
        if (!a[fTelefon1].isEmpty())
            e.parts << QStringLiteral("(1) ") + a[fTelefon1];
        if (!a[fTelefon2].isEmpty())
            e.parts << QStringLiteral("(2) ") + a[fTelefon2];
        entries.push_back(std::move(e));
    }
    // Stable, so people with the same birthday stay in the order of the address sequence.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BirthdayEntry &a, const BirthdayEntry &b) { return a.key < b.key; });
    return entries;
}

QString monthName(const QString &month)
{
    static const char *const names[] = {"Januar", "Februar", "März", "April",
                                        "Mai", "Juni", "Juli", "August",
                                        "September", "Oktober", "November", "Dezember"};
    // The digit test is needed because toInt alone would accept "+5". "03" gives "März"; "00",
    // "13" and "ab" give an empty string.
    if (month.size() != 2 || !month[0].isDigit() || !month[1].isDigit())
        return {};
    const int m = month.toInt();
    if (m < 1 || m > 12)
        return {};
    return QString::fromUtf8(names[m - 1]);
}

} // namespace ListLines
