#pragma once

#include <QString>
#include <QStringList>

namespace Selection {

// The key field, the second column and the sort flag of the name list.
struct SortChoice {
    QString searchField1;
    QString searchField2; // empty: one column
    bool sorted = true;
};

// Fields the sort dialog offers: Name ... Stichwort.
QStringList sortFieldNames();

// The first column's share in percent once the choice is applied: a second
// column needs room, so more than 90 becomes 60.
int columnShareFor(const SortChoice &choice, int share);

} // namespace Selection
