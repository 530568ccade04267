/*
 * Lists the fields offered for sorting and narrows the first column when a second is chosen.
 */
#include "selection/SortChoice.h"

#include "data/Address.h"

namespace Selection {

QStringList sortFieldNames()
{
    return fieldNames().mid(0, fStichwort + 1);
}

int columnShareFor(const SortChoice &choice, int share)
{
    return !choice.searchField2.isEmpty() && share > 90 ? 60 : share;
}

} // namespace Selection
