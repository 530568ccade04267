/*
 * Turns the first command-line argument into a start view and back into text.
 */
#include "mainwin/StartArgument.h"

StartArgument StartArgument::parse(const QString &firstArgument)
{
    const QString upper = firstArgument.toUpper();
    StartArgument a;
    // The switch may stand anywhere, and text before it is dropped: "/k:kunden" gives Category
    // with "KUNDEN". "/K:" wins when both occur.
    if (qsizetype at = upper.indexOf(QStringLiteral("/K:")); at >= 0) {
        a.kind = Category;
        a.name = upper.mid(at + 3, 255);
    } else if (qsizetype at = upper.indexOf(QStringLiteral("/F:")); at >= 0) {
        a.kind = Selection;
        a.name = upper.mid(at + 3);
    }
    return a;
}

QString StartArgument::text() const
{
    switch (kind) {
    case Category: return QStringLiteral("/K:") + name;
    case Selection: return QStringLiteral("/F:") + name;
    case None: break;
    }
    return QString();
}
