/*
 * Escapes desktop entry values and quotes Exec arguments, each in one pass over the characters.
 * Quoting comes first, since escapeValue must double the backslashes it adds.
 */
#include "platform/DesktopEntry.h"

namespace DesktopEntry {

QString escapeValue(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // Only a blank at the very start changes: " a b" becomes "\sa b".
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u' ' && i == 0)
            out += QLatin1String("\\s");
        else
            out += c;
    }
    return out;
}

QString quoteArgument(const QString &argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        // The argument a$b% becomes "a\$b%%", quotes included.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        if (c == u'%')
            out += u'%';
        out += c;
    }
    return out + u'"';
}

} // namespace DesktopEntry
