/*
 * Moves column entries between two places: the sorted list of available entries and the texts of
 * the rows. setColumns() starts a new file by numbering its cells from 1; assign() and assignAll()
 * take entries out of the list, freeLast() and freeAll() put them back at their sorted position. A
 * row's text is the sole record of its assignment, so freeing and columns() parse it again with
 * entriesOf() and columnNumber().
 */
#include "exchange/ImportAssignment.h"

#include "data/Address.h"
#include "data/NameList.h"

// The index of a row is also the index of its field in fieldNames(), which must hold at least
// kRows names.
ImportAssignment::ImportAssignment()
    : m_fields(fieldNames().begin(), fieldNames().begin() + kRows)
    , m_rows(kRows)
{
}

QString ImportAssignment::columnEntry(const QString &cellText, int column)
{
    return cellText + QStringLiteral(" {F") + QString::number(column) + u'}';
}

int ImportAssignment::columnNumber(QStringView entry)
{
    // The last "{F" counts, because the cell text may contain one itself: "a {F9} {F3}" gives 3.
    const qsizetype open = entry.lastIndexOf(u"{F");
    if (open < 0)
        return 0;
    const qsizetype close = entry.indexOf(u'}', open);
    if (close < 0)
        return 0;
    bool ok = false;
    const int n = entry.mid(open + 2, close - open - 2).toInt(&ok);
    // "{F0}" and "{Fx}" both give 0, which columns() takes as no column.
    return ok && n > 0 ? n : 0;
}

QStringList ImportAssignment::entriesOf(const QString &rowText)
{
    QStringList out;
    if (rowText.isEmpty())
        return out;
    qsizetype start = 0;
    // A plus sign inside the cell text does not split: "A+B {F1}+C {F2}" gives "A+B {F1}" and "C
    // {F2}".
    for (qsizetype i = 0; i + 1 < rowText.size(); ++i) {
        if (rowText[i] == u'}' && rowText[i + 1] == u'+') {
            out.append(rowText.mid(start, i + 1 - start));
            start = i + 2;
        }
    }
    out.append(rowText.mid(start));
    return out;
}

void ImportAssignment::setColumns(const QStringList &cells)
{
    for (QString &row : m_rows)
        row.clear();
    m_available.clear();
    for (int n = 0; n < cells.size(); ++n)
        m_available.append(columnEntry(cells[n], n + 1));
    // makeAvailable() looks up an insert position later, which needs a sorted list.
    SortListEntries(m_available);
}

int ImportAssignment::rowOf(const QString &fieldName) const
{
    for (int r = 0; r < kRows; ++r)
        if (m_fields[size_t(r)] == fieldName)
            return r;
    return -1;
}

void ImportAssignment::assign(int entryIndex, int row)
{
    if (entryIndex < 0 || entryIndex >= m_available.size() || row < 0 || row >= kRows)
        return;
    QString &text = m_rows[size_t(row)];
    // Taking the entry out shifts the ones behind it, so indexes a caller noted before are stale.
    const QString entry = m_available.takeAt(entryIndex);
    text = text.isEmpty() ? entry : text + u'+' + entry;
}

void ImportAssignment::makeAvailable(const QString &entry)
{
    m_available.insert(ListInsertPosition(m_available, entry), entry);
}

int ImportAssignment::freeLast(int row)
{
    if (row < 0 || row >= kRows || m_rows[size_t(row)].isEmpty())
        return -1;
    QStringList entries = entriesOf(m_rows[size_t(row)]);
    const QString entry = entries.takeLast();
    m_rows[size_t(row)] = entries.join(u'+');
    makeAvailable(entry);
    // The search by text finds the right entry, as the column number at its end makes each entry
    // different.
    return int(m_available.indexOf(entry));
}

void ImportAssignment::freeAll()
{
    for (QString &row : m_rows) {
        for (const QString &entry : entriesOf(row))
            makeAvailable(entry);
        row.clear();
    }
}

// Rows that hold an entry are passed over, so automatic assignment does not join two columns in
// one field.
int ImportAssignment::freeRowMatching(const QString &upperName, Match match) const
{
    for (int r = 0; r < kRows; ++r) {
        if (!m_rows[size_t(r)].isEmpty())
            continue;
        const QString field = m_fields[size_t(r)].toUpper();
        const bool hit = match == Match::Exact    ? field == upperName
                         : match == Match::Prefix ? field.startsWith(upperName)
                                                  : field.contains(upperName);
        if (hit)
            return r;
    }
    return -1;
}

void ImportAssignment::assignAll()
{
    // Level by level, so that no entry takes by a part of its name the field
    // another entry names exactly; and a name at the start of a field beats
    // one inside it ("Tel" is Telefon1, not Titel).
    for (const Match match : {Match::Exact, Match::Prefix, Match::Contains}) {
        bool assigned = true;
        // An assignment changes the list being walked, so the pass starts again from the first
        // entry. Each round removes one entry, which ends the loop at the latest when none is
        // left.
        while (assigned) {
            assigned = false;
            for (int i = 0; i < m_available.size(); ++i) {
                const QString &entry = m_available[i];
                const qsizetype cut = entry.lastIndexOf(QStringLiteral(" {F"));
                const QString name = entry.left(cut < 0 ? entry.size() : cut).toUpper();
                // An empty cell names no field; "contains" would take the first.
                if (name.isEmpty())
                    continue;
                const int row = freeRowMatching(name, match);
                if (row >= 0) {
                    assign(i, row);
                    assigned = true;
                    break;
                }
            }
        }
    }
}

bool ImportAssignment::hasAny() const
{
    for (const QString &row : m_rows)
        if (!row.isEmpty())
            return true;
    return false;
}

int ImportAssignment::rowForKey(int current, QChar key) const
{
    const QChar wanted = key.toLower();
    // The current row is tried last. From row 33 the first step gives (33 + 1) % 34 = 0, and a
    // current of -1 also starts at row 0.
    for (int step = 1; step <= kRows; ++step) {
        const int r = (current + step) % kRows;
        const QString &field = m_fields[size_t(r)];
        if (!field.isEmpty() && field[0].toLower() == wanted)
            return r;
    }
    return -1;
}

std::vector<std::vector<int>> ImportAssignment::columns() const
{
    // A row without entries keeps an empty list, so that the index still names the field.
    std::vector<std::vector<int>> out(kRows);
    for (int r = 0; r < kRows; ++r)
        for (const QString &entry : entriesOf(m_rows[size_t(r)]))
            if (const int n = columnNumber(entry))
                out[size_t(r)].push_back(n);
    return out;
}
