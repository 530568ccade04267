/*
 * Decides which addresses the name list shows, finds entries in it by prefix, keyword or key, and
 * builds the texts shown around it. The searches return a row index, or -1 for no result, and
 * leave moving the current row to the caller; fill() is the function that changes the view.
 * LiveCount keeps a cached number between calls, so its owner has to report changes through
 * added() or invalidate() before asking for value() again.
 */
#include "mainwin/NameListView.h"

#include "data/TextTools.h"
#include "categories/CategoryList.h"

#include <algorithm>

namespace NameListView {

void fill(AddressView &view, const QString &category, bool onlyMarked, AddressView::Current current)
{
    const bool all = category == Categories::allEntry();
    // The full list needs no test per address, so an empty function is passed instead of one that
    // returns true each time.
    if (all && !onlyMarked) {
        view.rebuildNames({}, current);
        return;
    }
    // Kept by the view for addresses added later: it owns what it reads.
    view.rebuildNames([category, all, onlyMarked](const TAdresse &a) {
        if (onlyMarked)
            return a.Marked && (all || belongsToCategory(a, category));
        return all || belongsToCategory(a, category);
    }, current);
}

int findPrefix(const TMyStrList &names, const QString &typed)
{
    // An empty text begins every name; without this test the first entry would count as found.
    if (typed.isEmpty())
        return -1;
    const QString wanted = typed.toLower();
    const qsizetype n = typed.size();
    int from = 0;
    int to = names.count();
    if (names.sorted()) {
        // A name that begins with the text sorts at or after it and before the
        // text followed by U+FFFF, which the collation weighs above every
        // character. Only that range can hold it, and its first match is the
        // first from the top. Names do not hold U+FFFF: the data file's code
        // page has no such character.
        names.find(wanted, from);
        names.find(wanted + QChar(0xFFFF), to);
    }
    // The range is half-open. With the sorted names Maier, Meier, Meister, Müller and "Mei" typed,
    // from is 1 and to is 3, and row 1 is returned. An unsorted list is walked from 0 to its end.
    for (int i = from; i < to; ++i) {
        const QString &text = names.strings(i);
        if (text.size() < n)
            continue;
        // Cheap case-insensitive test first, the exact lower-case rule after.
        if (QStringView(text).left(n).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (text.left(n).toLower() == wanted)
            return i;
    }
    return -1;
}

namespace {

// The term must already be lowered with LowerAZ(): a capital A-Z left in it could never match the
// lowered field.
bool beginsWith(QStringView text, const QString &lowerTerm)
{
    return LowerAZ(text).startsWith(lowerTerm);
}

} // namespace

bool keywordMatches(QStringView keywords, QStringView term)
{
    // An empty field matches nothing, not even an empty term, which any other field would match.
    if (keywords.isEmpty())
        return false;
    const QString t = LowerAZ(term);
    if (!keywords.contains(u','))
        return beginsWith(keywords, t);
    for (QStringView part : keywords.split(u','))
        if (beginsWith(part.trimmed(), t))
            return true;
    return false;
}

QString keywordTerm(const QString &searchText)
{
    // The first character is dropped unseen, so the caller must have found the colon: ":sport"
    // gives "sport", a lone ":" gives an empty term.
    return searchText.mid(1, 100);
}

int keywordSearch(const AddressView &view, const QString &term, int from, int to)
{
    const int n = view.names().count();
    // This also catches the empty list, so n - 1 below is at least 0 and the bounds of std::clamp
    // stay in order.
    if (from < 0 || from >= n)
        return -1;
    to = std::clamp(to, 0, n - 1);
    const int step = to < from ? -1 : 1;
    // The end is tested after the entry, so both ends are searched: from 5 to 2 looks at 5, 4, 3,
    // 2.
    for (int i = from;; i += step) {
        const TAdresse &a = view.records()[size_t(view.names().objects(i))];
        if (keywordMatches(a[fStichwort], term))
            return i;
        if (i == to)
            break;
    }
    return -1;
}

int typeAhead(const TMyStrList &names, int current, QChar key)
{
    const QChar k = key.toLower();
    auto beginsWithKey = [&](int i) {
        const QString &s = names.strings(i);
        return !s.isEmpty() && s.at(0).toLower() == k;
    };
    const int n = names.count();
    // Repeating a key steps through neighbours: in Abel, Adler, Bauer the key "a" leads from row 0
    // to 1, then back to 0 through the loop below.
    if (current >= 0 && current + 1 < n && beginsWithKey(current) && beginsWithKey(current + 1))
        return current + 1;
    for (int i = 0; i < n; ++i)
        if (beginsWithKey(i))
            return i == current ? -1 : i;
    return -1;
}

QString shortened(const QString &text, int columnWidth,
                  const std::function<int(const QString &)> &textWidth)
{
    if (columnWidth >= textWidth(text + QStringLiteral("  ")))
        return text;
    const QString dots = QStringLiteral("...");
    QString s = text;
    // If each character is 10 wide, "Hamburg" in a column of 64 becomes "Ham...", 60 wide. When
    // nothing fits, the dots alone remain.
    while (!s.isEmpty() && textWidth(s + dots) > columnWidth - 4)
        s.chop(1);
    return s + dots;
}

int LiveCount::value(const AddressView &view)
{
    // Records appended without a word (loading) are counted too.
    if (m_count < 0 || m_records != view.book().recordCount()) {
        m_count = int(std::count_if(view.records().begin(), view.records().end(),
                                    [](const TAdresse &a) { return a.Deleted == 0; }));
        m_records = view.book().recordCount();
    }
    return m_count;
}

void LiveCount::added()
{
    // Both numbers rise together, otherwise the next value() would see a different list size and
    // count again. An invalid count stays invalid.
    if (m_count >= 0) {
        ++m_count;
        ++m_records;
    }
}

StatusTexts statusTexts(const AddressView &view, int live, const QString &selectionName)
{
    StatusTexts t;
    t.idText = (view.book().isModified() ? QStringLiteral(" * ") : QStringLiteral(" "))
        + QString::number(view.currentRow() + 1) + QStringLiteral(" von ")
        + QString::number(view.names().count()) + QStringLiteral(" / ") + QString::number(live);
    t.auswahl = selectionName.isEmpty() ? QString() : u' ' + selectionName;
    if (view.currentRecord() >= 0 && size_t(view.currentRecord()) < view.records().size()) {
        const TAdresse &a = view.records()[size_t(view.currentRecord())];
        t.dates1 = QStringLiteral("Erfaßt ") + timeStampDate(a[fCreateTime]);
        // Equal stamps leave dates2 empty; stamps that differ within the same day give a single
        // blank.
        if (a[fCreateTime] != a[fLastTime]) {
            const QString created = timeStampDate(a[fCreateTime]);
            const QString changed = timeStampDate(a[fLastTime]);
            t.dates2 = created != changed ? QStringLiteral("Geändert ") + changed
                                          : QStringLiteral(" ");
        }
    }
    return t;
}

} // namespace NameListView
