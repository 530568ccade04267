/*
 * Publishes the fields of one address as named text items. A fixed table links each item name to a
 * field; refresh() copies the fields of the current address into a hash, and value() answers from
 * that copy. Later changes to the address therefore stay unseen until the next refresh().
 */
#include "mainwin/AdresseTopic.h"

#include "data/AddressView.h"

#include <array>

namespace {

// The size has to match the rows: one row too many does not compile, but one too few leaves an
// entry with a null name that would be published as an item without a name.
constexpr std::array<AdresseItem, 34> kItems{{
    {"Name", fName},
    {"Name2", fName2},
    {"Vorname", fVorname},
    {"Titel", fTitel},
    {"Geboren", fGeboren},
    {"Kategorie", fKategorie},
    {"Zusatz", fZusatz},
    {"Strasse", fStrasse},
    {"Land", fLand},
    {"PLZ", fPLZ},
    {"Ort", fOrt},
    {"Staat", fStaat},
    {"Anrede", fAnredeKopf},
    {"AnredeText", fAnrede},
    {"Anmerkung1", fAnmerkung1},
    {"Anmerkung2", fAnmerkung2},
    {"Feld1", fFeld1},
    {"Feld2", fFeld2},
    {"Feld3", fFeld3},
    {"Feld4", fFeld4},
    {"Feld5", fFeld5},
    {"Feld6", fFeld6},
    {"Feld7", fFeld7},
    {"Feld8", fFeld8},
    {"Telefon1", fTelefon1},
    {"Telefon2", fTelefon2},
    {"Handy", fHandy},
    {"Fax", fFax},
    {"Fax2", fFax2},
    {"Internet", fInternet},
    {"eMail", feMail},
    {"eMail2", feMail2},
    {"Stichwort", fStichwort},
    {"Info", fInfo},
}};

// Storing and looking up both fold to lower case, so "EMAIL" and "eMail" meet at the key "email".
QString key(QStringView itemName)
{
    return itemName.toString().toLower();
}

QString key(const AdresseItem &item)
{
    return QString::fromLatin1(item.name).toLower();
}

// The address a client sees: the current entry of the name list, else the
// record that was current last (the list of a category may be empty).
const TAdresse *currentAddress(const AddressView &view)
{
    return view.currentRecord() >= 0 ? &view.record(view.currentRecord()) : nullptr;
}

} // namespace

std::span<const AdresseItem> adresseItems()
{
    return kItems;
}

std::optional<Field> adresseItemField(QStringView itemName)
{
    for (const AdresseItem &item : kItems) {
        if (itemName.compare(QLatin1String(item.name), Qt::CaseInsensitive) == 0)
            return item.field;
    }
    return std::nullopt;
}

QString adresseItemValue(const TAdresse &address, Field field)
{
    // 0x02 is no white space, so trimming keeps Info's line breaks.
    return address[field].trimmed();
}

// Enters each item with an empty value, so before the first refresh() a known name gives an empty
// string and not nullopt.
AdresseTopic::AdresseTopic()
{
    for (const AdresseItem &item : kItems)
        m_values.insert(key(item), QString());
}

void AdresseTopic::refresh(const AddressView &view)
{
    if (view.records().empty())
        return;
    // Records may exist while none is current; then the index is below 0, the pointer is null and
    // the old values stay.
    const TAdresse *address = currentAddress(view);
    if (!address)
        return;
    for (const AdresseItem &item : kItems)
        m_values[key(item)] = adresseItemValue(*address, item.field);
}

std::optional<QString> AdresseTopic::value(QStringView itemName) const
{
    const auto it = m_values.constFind(key(itemName));
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}
