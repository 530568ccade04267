#include "selection/SelectionQuery.h"

#include "data/TextTools.h"

SelectionQuery SelectionQuery::parse(const QString &text)
{
    // Tokens beyond the twelfth are never read.
    const auto token = [&text](int n) { return GetItem(u'|', text, n); };
    SelectionQuery q;
    q.description = token(1);
    for (int c = 0; c < 3; ++c) {
        const int first = 2 + 4 * c;
        q.conditions[c] = {token(first), token(first + 1), token(first + 2)};
        if (c < 2)
            q.conjunctions[c] = token(first + 3);
    }
    return q;
}
