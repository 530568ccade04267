#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Separated lists: a text holding items, each ended by one separator
// character; the last item may lack its separator. Positions are 1-based.
// Used by the data file, window positions, selections, label formats, list
// layouts and many dialogs.

// The items of text as views into it; the rule of all operations here.
QList<QStringView> SplitViews(QChar sep, QStringView text);

// The lines of a text file's content: each ends with LF or CR LF; a last
// line without a line end counts, an empty text has none.
QList<QStringView> SplitLines(QStringView text);

// Number of separators, plus 1 when the text does not end with one; 0 for "".
int CountItems(QChar sep, const QString &text);

// Item n; "" when n is 0 or beyond the count.
QString GetItem(QChar sep, const QString &text, int n);

// The list with item n replaced, rebuilt so that every item is followed by
// the separator. An n outside 1..count replaces nothing but still rebuilds.
QString SetItem(QChar sep, const QString &text, int n, const QString &value);

// Removes item n with one separator; an n outside 1..count changes nothing.
QString DeleteItem(QChar sep, const QString &text, int n);

// Appends all items to list, in order.
void SplitItems(QChar sep, const QString &text, QStringList &list);

// Tag of the SplitItems form that empties the list first.
struct ClearFirst_t {
    explicit ClearFirst_t() = default;
};
inline constexpr ClearFirst_t ClearFirst{};

// Empties list, then fills it with the items; true when it holds at least one.
bool SplitItems(QChar sep, const QString &text, QStringList &list, ClearFirst_t);

// Position of the first item equal to name (case-sensitive), -1 when none.
int FindItem(QChar sep, const QString &text, const QString &name);

// 1-based position of the n-th occurrence of part in text, -1 when there are
// fewer. Occurrences do not overlap: the search goes on behind each one.
int NthPos(const QString &part, const QString &text, int n);

// Every occurrence of search replaced. Text inserted by a replacement is not
// searched again; an empty search changes nothing.
QString ReplaceAll(const QString &text, const QString &search, const QString &replacement);

// The path with the directory separator ("/" on Linux) appended unless it
// already ends with one; "" stays "".
QString WithBackslash(const QString &path);

// Decimal digits with an optional leading minus, nothing else; nullopt for
// any other text and for numbers outside int.
std::optional<int> ParseInteger(QStringView text);
std::optional<int> ParseInteger(QByteArrayView text);

// The text with A-Z lowered and every other character as it is (keywords and
// e-mail domains compare this way).
QString LowerAZ(QStringView text);
