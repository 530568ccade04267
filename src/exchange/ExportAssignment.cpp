/*
 * Keeps the ordered rows that decide which address fields are exported and under which column
 * names. A preset rebuilds the rows, then toggling, renaming and moving change them in place. An
 * empty column name is the only mark of a row left out, so there is no separate flag to keep in
 * step.
 */
#include "exchange/ExportAssignment.h"

#include "data/Address.h"

#include <algorithm>

ExportAssignment::Preset ExportAssignment::presetOf(const QString &choiceText)
{
    if (choiceText.contains(QStringLiteral("Datenbank")))
        return Preset::Database;
    if (choiceText.contains(QStringLiteral("Serienbrief")))
        return Preset::SerialLetter;
    return Preset::Individual;
}

void ExportAssignment::apply(Preset preset)
{
    // These constants are compared with the row index i, so they must match the positions in
    // fieldNames().
    static const int letterHead[] = {fName, fName2, fVorname, fTitel, fZusatz, fStrasse,
                                     fLand, fPLZ, fOrt, fStaat, fAnredeKopf, fAnrede};
    m_rows.assign(kRows, Row());
    for (int i = 0; i < kRows; ++i) {
        Row &r = m_rows[size_t(i)];
        r.field = fieldNames()[i];
        const bool exported =
            preset == Preset::Database
            || (preset == Preset::SerialLetter
                && std::find(std::begin(letterHead), std::end(letterHead), i)
                       != std::end(letterHead));
        if (exported)
            r.column = r.field;
    }
}

void ExportAssignment::toggle(int row)
{
    Row &r = m_rows[size_t(row)];
    // A column name set by hand is lost when switched off; switching on again brings back the
    // field name.
    r.column = r.exported() ? QString() : r.field;
}

void ExportAssignment::setColumn(int row, const QString &column)
{
    m_rows[size_t(row)].column = column;
}

void ExportAssignment::moveRow(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    // The target counts after the removal: moving row 0 to 2 in A, B, C, D gives B, C, A, D.
    Row r = std::move(m_rows[size_t(from)]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(r));
}

bool ExportAssignment::hasAny() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.exported(); });
}

std::vector<int> ExportAssignment::rowsOf(const QString &field) const
{
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (m_rows[size_t(i)].field == field)
            out.push_back(i);
    return out;
}
