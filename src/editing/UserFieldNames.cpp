/*
 * Turns the stored "#"-separated text of user field names into a list and back, and builds the
 * labels shown for them; it keeps no state.
 */
#include "editing/UserFieldNames.h"

namespace UserFieldNames {

QString defaultText()
{
    return QStringLiteral("Feld1#Feld2#Feld3#Feld4#Feld5#Feld6#Feld7#Feld8");
}

QString name(const QStringList &names, int n)
{
    return n >= 1 && n <= names.size() ? names.at(n - 1) : QString();
}

QString joined(const QStringList &names)
{
    // Eight names give eight "#", the last one at the end, so fromText returns nine entries, the
    // ninth empty; eight() cuts the list back to kCount.
    QString text;
    for (const QString &n : names)
        text += n + u'#';
    return text;
}

QStringList fromText(const QString &text)
{
    return text.split(u'#');
}

QString section() { return QStringLiteral("Zusaetze"); }
QString key() { return QStringLiteral("Fields"); }

QStringList eight(const QStringList &names)
{
    QStringList out;
    for (int n = 1; n <= kCount; ++n)
        out << name(names, n);
    return out;
}

QString listEntry(int n, const QString &name)
{
    return QStringLiteral("Feld") + QString::number(n) + QStringLiteral(": ") + name;
}

QString mainLabel(const QString &name)
{
    return u' ' + name + u':';
}

QString editLabel(int n, const QString &name)
{
    return QStringLiteral(" &") + QString::number(n) + u' ' + name + u':';
}

} // namespace UserFieldNames
