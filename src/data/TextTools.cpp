/*
 * Handles texts that hold items ended by a separator, and adds searching, replacing and strict
 * number parsing. SplitViews sets the rule for what an item is; the splitting, replacing and
 * finding functions go through it, while counting, fetching and deleting scan the text directly
 * and must keep to the same rule. The functions share no state; results come back as new values or
 * through the list argument.
 */
#include "data/TextTools.h"

#include "data/Cp1252.h"
#include "data/FileNames.h"

#include <limits>

namespace {

// Copies each item, so the list stays valid after text is gone, unlike the views of SplitViews.
QStringList items(QChar sep, const QString &text)
{
    QStringList list;
    for (QStringView item : SplitViews(sep, text))
        list.append(item.toString());
    return list;
}

// Start of item n (1-based) or -1 when there is no such item.
qsizetype itemStart(QChar sep, const QString &text, int n)
{
    if (n < 1)
        return -1;
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype pos = text.indexOf(sep, start);
        if (pos < 0)
            return -1;
        start = pos + 1;
    }
    // A start at the very end means the text closed with a separator: "a^b^" has no item 3. An
    // empty item in the middle still has a start.
    return start < text.size() ? start : -1;
}

} // namespace

QList<QStringView> SplitViews(QChar sep, QStringView text)
{
    // The views point into the caller's text, which must outlive them. Empty items count: "a^^b^"
    // gives "a", "" and "b", and "^" alone gives one empty item.
    QList<QStringView> views;
    qsizetype start = 0;
    // A closing separator ends the last item; it does not open another.
    while (start < text.size()) {
        const qsizetype pos = text.indexOf(sep, start);
        if (pos < 0) {
            views.append(text.mid(start));
            break;
        }
        views.append(text.mid(start, pos - start));
        start = pos + 1;
    }
    return views;
}

QList<QStringView> SplitLines(QStringView text)
{
    // Splitting at LF leaves the CR of a CR LF pair at the end of the line; one CR is cut, and a
    // CR elsewhere stays.
    QList<QStringView> lines = SplitViews(u'\n', text);
    for (QStringView &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

int CountItems(QChar sep, const QString &text)
{
    if (text.isEmpty())
        return 0;
    // "a^b" and "a^b^" both count 2, in step with SplitViews.
    qsizetype n = text.count(sep);
    if (!text.endsWith(sep))
        ++n;
    return int(n);
}

QString GetItem(QChar sep, const QString &text, int n)
{
    const qsizetype start = itemStart(sep, text, n);
    // An empty result can also be an item that is itself empty; CountItems tells the two apart.
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(sep, start);
    // A length of -1 makes mid() run to the end, for a last item without its separator.
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString SetItem(QChar sep, const QString &text, int n, const QString &value)
{
    QStringList list = items(sep, text);
    if (n >= 1 && n <= list.size())
        list[n - 1] = value;
    QString out;
    for (const QString &item : std::as_const(list)) {
        out += item;
        out += sep;
    }
    return out;
}

QString DeleteItem(QChar sep, const QString &text, int n)
{
    const qsizetype start = itemStart(sep, text, n);
    if (start < 0)
        return text;
    // The item goes together with the separator behind it: "a^b^c^" without item 2 is "a^c^". An
    // unclosed last item takes the separator before it instead, so "a^b" becomes "a".
    const qsizetype end = text.indexOf(sep, start);
    QString out = text;
    if (end >= 0)
        out.remove(start, end - start + 1);
    else if (start > 0)
        out.truncate(start - 1); // last item without its own separator
    else
        out.clear();
    return out;
}

void SplitItems(QChar sep, const QString &text, QStringList &list)
{
    list += items(sep, text);
}

bool SplitItems(QChar sep, const QString &text, QStringList &list, ClearFirst_t)
{
    list = items(sep, text);
    return !list.isEmpty();
}

int FindItem(QChar sep, const QString &text, const QString &name)
{
    const QStringList list = items(sep, text);
    const qsizetype i = list.indexOf(name);
    return i < 0 ? -1 : int(i) + 1;
}

int NthPos(const QString &part, const QString &text, int n)
{
    if (part.isEmpty() || n < 1)
        return -1;
    qsizetype from = 0;
    qsizetype pos = -1;
    for (int i = 0; i < n; ++i) {
        pos = text.indexOf(part, from);
        if (pos < 0)
            return -1;
        // Going on behind the whole match keeps occurrences apart: the second "aa" in "aaaa" is at
        // position 3, not 2.
        from = pos + part.size();
    }
    return int(pos) + 1;
}

QString ReplaceAll(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype pos = text.indexOf(search, from);
        if (pos < 0)
            break;
        out += QStringView(text).mid(from, pos - from);
        out += replacement;
        // The search moves through the original text, never through out, so replacing "a" by "aa"
        // ends.
        from = pos + search.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString WithBackslash(const QString &path)
{
    return FileNames::withSeparator(path);
}

namespace {

using Cp1252::unitOf;

// One body for UTF-16 and byte texts; unitOf brings both kinds of element to char16_t.
template <typename View> std::optional<int> parseInteger(View text)
{
    const bool negative = !text.isEmpty() && unitOf(text.front()) == u'-';
    const View digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty())
        return std::nullopt;
    // The negative limit is one larger, so -2147483648 is accepted while 2147483648 is not. It is
    // negated as long long because int cannot hold the result.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long value = 0;
    for (const auto ch : digits) {
        const char16_t c = unitOf(ch);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Checking after each digit stops long before value could overflow long long, however many
        // digits follow. Leading zeros do no harm.
        if (value > limit)
            return std::nullopt;
    }
    return int(negative ? -value : value);
}

} // namespace

std::optional<int> ParseInteger(QStringView text)
{
    return parseInteger(text);
}

std::optional<int> ParseInteger(QByteArrayView text)
{
    return parseInteger(text);
}

QString LowerAZ(QStringView text)
{
    QString out = text.toString();
    // toLower() would also change letters such as "Ä", which must stay as they are here.
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}
