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
    QString text;
    for (const QString &n : names)
        text += n + u'#';
    return text;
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
