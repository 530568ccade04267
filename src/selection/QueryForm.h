#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

namespace Selection {

enum class Conjunction { None, And, Or };

// One row of the query dialog; join is the radio pair in front of rows 2 and 3.
struct QueryRow {
    QString field; // empty: no field chosen, the row is left out
    QString op;
    QString value;
    Conjunction join = Conjunction::None;
};

// What the query dialog holds, and the query text it stands for.
struct QueryForm {
    QString description;
    QueryRow rows[3];

    // The query text; nullopt without a description. A value of exactly
    // "''" is the empty value; rows without a field move the later ones up,
    // each taking its own conjunction ("OR" unless "und" is chosen).
    std::optional<QString> build() const;

    // The rows of a stored text, as the dialog fills them for editing.
    static QueryForm fromText(const QString &text);
};

// The text a value box stands for: "''" is the empty value.
QString typedValue(const QString &boxText);

// The stored selections: section "Filter", keys "Fil"1 ... "Fil"NrOf.
namespace Stored {

QStringList read(const IniFile &ini);
void write(IniFile &ini, const QStringList &queries);

// The list's order: by the whole text (as every sorted list).
void sort(QStringList &queries);
// Inserts behind equal texts; returns the new index.
int insertSorted(QStringList &queries, const QString &query);

// The entry to select when the dialog opens with "LastFilter"; -1 when empty.
int initialIndex(int lastFilter, int count);
// The entry to select after removing index `removed`, count entries left.
int indexAfterRemoval(int removed, int count);

} // namespace Stored

} // namespace Selection
