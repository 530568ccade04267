/*
 * Finds a text in the live addresses of a book and, when asked to, replaces it. findAndReplace
 * lowers the search text once, settles which fields to go through and walks the records inside
 * changeRecords. For each field matchIn gives the position of the hit, replaceQuestion words the
 * prompt for the caller's callback, and replaceAt builds the value that is written back. The
 * record indices collected on the way form the result.
 */
#include "selection/FindReplace.h"

#include "data/AddressBook.h"
#include "selection/SelectionQuery.h"

namespace Selection {

QStringList findFieldNames()
{
    // fInfo is an index, so one is added to turn it into a count that takes in that field too.
    return fieldNames().mid(0, fInfo + 1);
}

namespace {

template <typename View>
qsizetype matchIn(View value, const QString &lowerSearch, QString &scratch)
{
    // An empty text would be found at 0 in every value. Only empty values may match it, so that a
    // replacement can fill blank fields without touching filled ones.
    if (lowerSearch.isEmpty())
        return value.isEmpty() ? 0 : -1;
    // Spares the lowering of values that are too short to hold the text.
    if (value.size() < lowerSearch.size())
        return -1;
    // Same length as the value, so the position holds in the value too.
    lowerInto(value, scratch);
    return scratch.indexOf(lowerSearch);
}

} // namespace

qsizetype matchPosition(QStringView value, const QString &lowerSearch, QString &scratch)
{
    return matchIn(value, lowerSearch, scratch);
}

QString replaceAt(const QString &value, qsizetype pos, qsizetype searchLength,
                  const QString &replacement)
{
    QString out = value;
    return out.replace(pos, searchLength, replacement);
}

QString replaceQuestion(const QString &field, const QString &value, const QString &search,
                        const QString &replacement)
{
    // Info's line breaks shown as lines.
    QString shown = value;
    shown.replace(kInfoLineBreak, u'\r');
    return QStringLiteral("Soll im Feld \" ") + field + QStringLiteral(" \" mit dem Inhalt ")
        + QStringLiteral("\r\r") + shown + QStringLiteral("\r\r")
        + QStringLiteral("der Begriff \" ") + search + QStringLiteral(" \" durch den Begriff \"")
        + replacement + QStringLiteral(" \" ersetzt werden?");
}

FindResult findAndReplace(AddressBook &book, const FindRequest &request, const AskReplace &ask)
{
    FindResult result;
    const QString s = lower(request.search);
    std::vector<int> fields;
    // A name fieldIndex does not know leaves the list empty, so no record can match.
    if (request.field.isEmpty()) {
        for (int f = fName; f <= fInfo; ++f)
            fields.push_back(f);
    } else if (const int f = fieldIndex(request.field); f >= 0) {
        fields.push_back(f);
    }
    const QStringList &names = fieldNames();
    QString scratch;
    bool all = false;
    bool stopped = false;
    // The book hears of the replacements once, when the walk is through.
    book.changeRecords([&](int i, TAdresse &a) {
        // Once stopped is set, the remaining records are passed over unchanged.
        if (stopped || a.Deleted != 0
            || (!request.category.isEmpty() && !belongsToCategory(a, request.category)))
            return false;
        bool found = false;
        bool replaced = false;
        for (int f : fields) {
            // Tested where the record keeps it: a find passes every record.
            const qsizetype p = a.visit(f, [&](auto v) { return matchIn(v, s, scratch); });
            if (p < 0)
                continue;
            const QString value = a.value(f);
            if (!request.replace) {
                found = true;
                break;
            }
            if (!all) {
                const ReplaceAnswer answer =
                    ask(replaceQuestion(names[f], value, request.search, request.replacement));
                // Leaves the field loop only: replacements already made in this record stay, and
                // it is still listed and reported as changed.
                if (answer == ReplaceAnswer::Cancel) {
                    result.cancelled = true;
                    stopped = true;
                    break;
                }
                // A record whose questions are all answered with No does not get into the result.
                if (answer == ReplaceAnswer::No)
                    continue;
                // Declared outside the walk, so "All" also covers the records that follow.
                all = answer == ReplaceAnswer::All;
            }
            // Replaces the first hit of the field: "Anna" with search "N" and replacement "m" has
            // p = 1 and becomes "Amna".
            a.set(f, replaceAt(value, p, request.search.size(), request.replacement));
            replaced = true;
            found = true;
        }
        if (found)
            result.found.push_back(i);
        return replaced;
    });
    return result;
}

} // namespace Selection
