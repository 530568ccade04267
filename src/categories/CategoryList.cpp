/*
 * Keeps the rules for the category list and for the category text of an address. join and split
 * are counterparts: one writes " + " between the names, the other cuts at each "+" and trims, so a
 * name containing "+" cannot survive the round trip. Comparisons against the list ignore case,
 * while a rename in the addresses needs the exact text.
 */
#include "categories/CategoryList.h"

#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "data/NameList.h"
#include "data/Settings.h"

#include <QLocale>

#include <algorithm>

namespace Categories {

QString section() { return QStringLiteral("Kategorien"); }
QString itemPrefix() { return QStringLiteral("Kat"); }
QString allEntry() { return QStringLiteral("*.* Alle"); }

QStringList defaults()
{
    return {QStringLiteral("Privat"), QStringLiteral("Versicherung"), QStringLiteral("EDV"),
            QStringLiteral("Kunden"), QStringLiteral("Ärzte")};
}

QStringList readWithDefaults(IniFile &ini)
{
    return Settings::readItemListWithDefaults(ini, section(), itemPrefix(), defaults());
}

QStringList read(const IniFile &ini)
{
    return ini.readItemList(section(), itemPrefix());
}

// The list is taken by value, so the caller's copy stays without the added entry.
QStringList viewEntries(QStringList list)
{
    list << allEntry();
    SortListEntries(list);
    return list;
}

QStringList split(const QString &categoryText)
{
    QStringList parts;
    if (categoryText.isEmpty())
        return parts;
    // "Privat + EDV" gives "Privat" and "EDV". Empty parts are kept: "A++B" gives three, the
    // middle one empty.
    for (const QString &part : categoryText.split(u'+'))
        parts << part.trimmed();
    return parts;
}

QList<int> matchingRows(const QStringList &entries, const QString &categoryText)
{
    const QStringList parts = split(categoryText);
    QList<int> rows;
    for (int i = 0; i < entries.size(); ++i) {
        // A part that equals no entry yields no row and goes unnoticed here.
        const bool match = std::any_of(parts.begin(), parts.end(), [&](const QString &p) {
            return p.compare(entries.at(i), Qt::CaseInsensitive) == 0;
        });
        if (match)
            rows << i;
    }
    return rows;
}

QString join(const QStringList &ticked)
{
    return ticked.join(QStringLiteral(" + "));
}

int renameInAddresses(AddressBook &book, const QString &oldName, const QString &newName)
{
    // The lambda's result tells whether this record was changed.
    return book.changeRecords([&](int, TAdresse &a) {
        if (a[fKategorie] != oldName)
            return false;
        a.set(fKategorie, newName);
        return true;
    });
}

QStringList collectFromAddresses(const AddressBook &book, const QStringList &list)
{
    return collectFromRecords(book.records(), list);
}

QStringList collectFromRecords(const std::vector<TAdresse> &records, const QStringList &list)
{
    QStringList added;
    // Looks at the names found so far as well, so the first spelling wins: "kunden" before
    // "Kunden" adds only "kunden".
    const auto known = [&](const QString &name) {
        return list.contains(name, Qt::CaseInsensitive) || added.contains(name, Qt::CaseInsensitive);
    };
    const auto take = [&](const QString &name) {
        // Drops the empty parts that split can return, for instance from "EDV + ".
        if (!name.isEmpty() && name != allEntry() && !known(name))
            added << name;
    };
    for (const TAdresse &a : records) {
        if (a.Deleted != 0)
            continue;
        const QString &kat = a[fKategorie];
        if (kat.contains(u'+')) {
            for (const QString &part : split(kat))
                take(part);
        } else {
            take(kat);
        }
    }
    return added;
}

} // namespace Categories
