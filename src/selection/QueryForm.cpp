/*
 * Converts between the three rows of the query dialog and the one-line text in which a selection
 * is stored, and looks after the sorted list of such texts. build and fromText must agree on the
 * order of the parts: the description, then field, operator and value, with a conjunction between
 * conditions. The functions in Stored keep the list in order and work out which entry to select.
 */
#include "selection/QueryForm.h"

#include "data/IniFile.h"
#include "data/NameList.h"
#include "data/TextTools.h"

#include <QLocale>

#include <algorithm>

namespace Selection {

QString typedValue(const QString &boxText)
{
    return boxText == QLatin1String("''") ? QString() : boxText;
}

std::optional<QString> QueryForm::build() const
{
    if (description.isEmpty())
        return std::nullopt;
    QString q;
    bool first = true;
    for (const QueryRow &row : rows) {
        if (row.field.isEmpty())
            continue;
        // A conjunction only between two conditions: a query may not begin with one.
        if (!first)
            q += row.join == Conjunction::And ? QStringLiteral("AND|") : QStringLiteral("OR|");
        // Each part ends with a bar, the last one too: description "A" and one row F, =, X give
        // "A|F|=|X|". fromText relies on this when it counts the bars.
        q += row.field + u'|' + row.op + u'|' + typedValue(row.value) + u'|';
        first = false;
    }
    return description + u'|' + q;
}

QueryForm QueryForm::fromText(const QString &text)
{
    const QList<QStringView> items = SplitViews(u'|', text);
    // Counts from 1, and a part beyond the end reads as empty, so a short text still fills the
    // form.
    const auto token = [&items](int n) {
        return n <= items.size() ? items[n - 1].toString() : QString();
    };
    const auto join = [](const QString &t) {
        if (t == QLatin1String("AND"))
            return Conjunction::And;
        if (t == QLatin1String("OR"))
            return Conjunction::Or;
        return Conjunction::None;
    };
    QueryForm f;
    f.description = token(1);
    f.rows[0] = {token(2), token(3), token(4), Conjunction::None};
    // One condition makes 4 bars, two make 8 and three make 12, so the limits 5 and 9 tell them
    // apart. Parts 5 and 9 hold the conjunctions.
    const qsizetype bars = text.count(u'|');
    if (bars > 5)
        f.rows[1] = {token(6), token(7), token(8), join(token(5))};
    if (bars > 9)
        f.rows[2] = {token(10), token(11), token(12), join(token(9))};
    return f;
}

namespace Stored {

QStringList read(const IniFile &ini)
{
    return ini.readItemList(QStringLiteral("Filter"), QStringLiteral("Fil"));
}

void write(IniFile &ini, const QStringList &queries)
{
    ini.writeItemList(QStringLiteral("Filter"), QStringLiteral("Fil"), queries);
}


void sort(QStringList &queries)
{
    SortListEntries(queries);
}

int insertSorted(QStringList &queries, const QString &query)
{
    // The position is right only in a list already in the order that sort gives.
    const int index = ListInsertPosition(queries, query);
    queries.insert(index, query);
    return index;
}

int initialIndex(int lastFilter, int count)
{
    if (count <= 0)
        return -1;
    // A remembered index that no longer fits falls back to the first entry: 5 with 3 entries gives
    // 0.
    return lastFilter >= 0 && lastFilter < count ? lastFilter : 0;
}

int indexAfterRemoval(int removed, int count)
{
    if (count <= 0)
        return -1;
    // The entry that moved up is selected, or the new last one: removing index 4 with 4 left gives
    // 3.
    return std::min(removed, count - 1);
}

} // namespace Stored

} // namespace Selection
