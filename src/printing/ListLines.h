#pragma once

#include "data/Address.h"

#include <QString>
#include <QStringList>

#include <limits>
#include <vector>

class Canvas;
struct RenderContext;

// The texts the list and calendar printouts are made of, and the fitting
// of a text into a column.
namespace ListLines {

// A name led by dots up to the room, or cut with "..." when too wide.
QString dotLeader(Canvas &canvas, const QString &text, int room);
// The text as it is when it fits, else cut with "...".
QString cellFit(Canvas &canvas, const QString &text, int room);

// "Name, Titel, Vorname, Name2" as the phone list names an address.
QString phoneName(const TAdresse &a);
// Land, "- " and PLZ, " " and Ort.
QString townLine(const TAdresse &a);
// A field named in a layout or the settings, looked up once for a page
// rather than once for each address.
struct NamedField {
    int index = -1;   // in the field table; -1: GetField makes of the name what it can
    QString name;
};
std::vector<NamedField> namedFields(const QStringList &names);
// The value on one line: Info's breaks become blanks.
QString valueOf(const NamedField &field, const TAdresse &a);

// Address lists: salutation, name, Name2, Zusatz, street, town.
QStringList addressBlock(const TAdresse &a, bool zusatz);
// Calendars: name, Name2, Zusatz, street, town, the numbers with their
// marks and the further fields named in printFields; at most maxLines of
// them, as no panel holds more.
QStringList calendarEntry(const TAdresse &a, bool zusatz,
                          const std::vector<NamedField> &printFields,
                          int maxLines = std::numeric_limits<int>::max());

// One line of the birthday list: Geboren, the name and up to two numbers.
struct BirthdayEntry {
    QString born;
    QString key;         // sort key: month and day
    QStringList parts;   // Geboren first; left-out parts leave no gap
};
// Every live address of the sequence with a birthday, in month and day
// order; equal days keep the order of the sequence.
std::vector<BirthdayEntry> birthdayEntries(const RenderContext &context);
// "Januar" … "Dezember" for "01" … "12"; empty for anything else.
QString monthName(const QString &month);

} // namespace ListLines
