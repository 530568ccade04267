#include "data/Address.h"

#include <QHash>
#include <QStringTokenizer>

namespace {

struct FieldLookup {
    QStringList names;
    QHash<QString, int> byUpperName;

    FieldLookup()
    {
        names = QString::fromLatin1(kFieldTable).split(u';');
        for (int i = 0; i < names.size(); ++i)
            byUpperName.insert(names[i].toUpper(), i);
        byUpperName.insert(QStringLiteral("STRAßE"), fStrasse);
        byUpperName.insert(QStringLiteral("STRASSE"), fStrasse);
        byUpperName.insert(QStringLiteral("ANREDETEXT"), fAnrede);
    }
};

const FieldLookup &lookup()
{
    static const FieldLookup table;
    return table;
}

} // namespace

const QStringList &fieldNames()
{
    return lookup().names;
}

int fieldIndex(QStringView name)
{
    // QString::toUpper keeps "ß" (its upper case is two letters), so "straße"
    // becomes "STRAßE", which is an alias.
    return lookup().byUpperName.value(name.toString().toUpper(), -1);
}

QString GetField(QStringView name, const TAdresse &address)
{
    const int i = fieldIndex(name);
    return i < 0 ? QString() : address.fields[i];
}

void SetField(QStringView name, TAdresse &address, const QString &value)
{
    const int i = fieldIndex(name);
    if (i >= 0)
        address.fields[i] = value;
}

QString displayName(const TAdresse &address, QStringView keyField)
{
    QString result;
    if (keyField.compare(u"NAME", Qt::CaseInsensitive) == 0) {
        result = address[fName];
        if (!address[fVorname].isEmpty())
            result += QStringLiteral(", ") + address[fVorname];
    } else {
        result = GetField(keyField, address);
    }
    return result.isEmpty() ? QStringLiteral("-") : result;
}

bool belongsToCategory(const TAdresse &address, QStringView category)
{
    const QString &kat = address[fKategorie];
    if (!kat.contains(u'+'))
        return kat == category;
    // Walked in place: a view filters every record, so no list per record.
    for (QStringView part : QStringTokenizer(kat, u'+'))
        if (part.trimmed() == category)
            return true;
    return false;
}

QString timeStamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString timeStampDate(QStringView stamp)
{
    QString out;
    out.reserve(10);
    out.append(stamp.mid(6, 2)).append(u'.').append(stamp.mid(4, 2)).append(u'.').append(stamp.mid(0, 4));
    return out;
}

QString infoToText(const QString &info, const QString &lineBreak)
{
    QString text = info;
    return text.replace(kInfoLineBreak, lineBreak);
}

QString infoFromText(const QString &text)
{
    QString info = text.trimmed();
    info.replace(QStringLiteral("\r\n"), QString(kInfoLineBreak));
    info.replace(u'\n', kInfoLineBreak);
    return info;
}
