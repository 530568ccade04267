#pragma once

#include <QString>

#include <vector>

// The fields of an export in file column order, each with the column name
// written into the heading line. A row is exported exactly when its column
// name is not empty.
class ExportAssignment {
public:
    static constexpr int kRows = 34; // Name ... Info

    enum class Preset { Database, SerialLetter, Individual };

    struct Row {
        QString field;
        QString column;
        bool exported() const { return !column.isEmpty(); }
    };

    ExportAssignment() { apply(Preset::Database); }

    // The preset an entry of the choice names ("Datenbank", "Serienbrief",
    // "Individuell" in its text); Individual for any other text.
    static Preset presetOf(const QString &choiceText);
    // All rows back in field-table order, exported as the preset says.
    void apply(Preset preset);

    const std::vector<Row> &rows() const { return m_rows; }
    const Row &row(int i) const { return m_rows[size_t(i)]; }
    int count() const { return int(m_rows.size()); }

    // A click on "ja": exported rows lose their column, others get the field name.
    void toggle(int row);
    void setColumn(int row, const QString &column);
    void moveRow(int from, int to);
    bool hasAny() const;
    // Every row whose field is exactly this name.
    std::vector<int> rowsOf(const QString &field) const;

private:
    std::vector<Row> m_rows;
};
