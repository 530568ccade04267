#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Which columns of the import file go into which address field. Each of the
// fields Name ... Info is a row holding column entries joined by "+"; an
// entry is the column's first-line text, a blank and "{F" n "}". The columns
// not yet assigned are the available entries, kept sorted.
class ImportAssignment {
public:
    static constexpr int kRows = 34; // Name ... Info

    ImportAssignment();

    static QString columnEntry(const QString &cellText, int column);
    // The n of "{F" n "}", 0 when the entry has none.
    static int columnNumber(QStringView entry);
    // The entries of a row's text, split at each "+" that follows an entry's "}".
    static QStringList entriesOf(const QString &rowText);

    // The file's first-line cells as available entries; rows are cleared.
    void setColumns(const QStringList &cells);

    const QStringList &available() const { return m_available; }
    const QString &fieldName(int row) const { return m_fields[size_t(row)]; }
    const QString &assigned(int row) const { return m_rows[size_t(row)]; }
    int rowOf(const QString &fieldName) const; // -1 when none

    // ">": the available entry into the row (appended after "+").
    void assign(int entryIndex, int row);
    // "<": the row's last entry back; returns its index among the available
    // entries, -1 when the row was empty.
    int freeLast(int row);
    // "<<".
    void freeAll();
    // ">>": each entry to the free field of its name, else to the first free
    // field whose name starts with it, else to the first that contains it.
    void assignAll();
    bool hasAny() const;

    // The next row below current whose field name starts with the key,
    // wrapping around once; -1 when no field does.
    int rowForKey(int current, QChar key) const;

    // Per row, the column numbers to import, in entry order.
    std::vector<std::vector<int>> columns() const;

private:
    void makeAvailable(const QString &entry);
    enum class Match { Exact, Prefix, Contains };
    int freeRowMatching(const QString &upperName, Match match) const;

    std::vector<QString> m_fields;
    std::vector<QString> m_rows;
    QStringList m_available;
};
