#pragma once

#include "data/Address.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// How the fields of an address meet the properties of a vCard. The reader
// and the writer both work from this one table; what a card holds beyond it
// goes into Info under a short heading, so nothing is dropped unseen.
namespace VCardMapping {

enum class Kind {
    NamePart,     // a component of N
    Organisation, // ORG, its units joined by ", "
    AddressPart,  // a component of the main ADR
    Birthday,     // BDAY, "dd.mm.yyyy" or "dd.mm." in the record
    Categories,   // CATEGORIES, the record's parts joined by " + "
    Phone,        // TEL, one slot each, filled in table order
    Mobile,
    Fax,
    Email,
    Url,
    Note,         // NOTE, line breaks as in Info
    Extension,    // X-VELUNDA-<FIELD NAME>, for fields vCard has no place for
};

struct Entry {
    Field field;
    Kind kind;
    const char *property;
    int component; // index inside N or ADR, -1 otherwise
};

// Components of N and ADR.
enum NameComponent { nFamily, nGiven, nAdditional, nPrefix, nSuffix, nCount };
enum AddressComponent { aPoBox, aExtended, aStreet, aLocality, aRegion, aCode, aCountry, aCount };

inline constexpr std::array<Entry, kFieldCount> kTable = {{
    {fName, Kind::NamePart, "N", nFamily},
    {fName2, Kind::Organisation, "ORG", -1},
    {fVorname, Kind::NamePart, "N", nGiven},
    {fTitel, Kind::NamePart, "N", nPrefix},
    {fGeboren, Kind::Birthday, "BDAY", -1},
    {fKategorie, Kind::Categories, "CATEGORIES", -1},
    {fZusatz, Kind::AddressPart, "ADR", aExtended},
    {fStrasse, Kind::AddressPart, "ADR", aStreet},
    {fLand, Kind::Extension, nullptr, -1},
    {fPLZ, Kind::AddressPart, "ADR", aCode},
    {fOrt, Kind::AddressPart, "ADR", aLocality},
    {fStaat, Kind::AddressPart, "ADR", aCountry},
    {fAnredeKopf, Kind::Extension, nullptr, -1},
    {fAnrede, Kind::Extension, nullptr, -1},
    {fAnmerkung1, Kind::Extension, nullptr, -1},
    {fAnmerkung2, Kind::Extension, nullptr, -1},
    {fFeld1, Kind::Extension, nullptr, -1},
    {fFeld2, Kind::Extension, nullptr, -1},
    {fFeld3, Kind::Extension, nullptr, -1},
    {fFeld4, Kind::Extension, nullptr, -1},
    {fFeld5, Kind::Extension, nullptr, -1},
    {fFeld6, Kind::Extension, nullptr, -1},
    {fFeld7, Kind::Extension, nullptr, -1},
    {fFeld8, Kind::Extension, nullptr, -1},
    {fTelefon1, Kind::Phone, "TEL", -1},
    {fTelefon2, Kind::Phone, "TEL", -1},
    {fHandy, Kind::Mobile, "TEL", -1},
    {fFax, Kind::Fax, "TEL", -1},
    {fFax2, Kind::Fax, "TEL", -1},
    {feMail, Kind::Email, "EMAIL", -1},
    {feMail2, Kind::Email, "EMAIL", -1},
    {fInternet, Kind::Url, "URL", -1},
    {fStichwort, Kind::Extension, nullptr, -1},
    {fInfo, Kind::Note, "NOTE", -1},
    {fCreateTime, Kind::Extension, nullptr, -1},
    {fLastTime, Kind::Extension, nullptr, -1},
    {fNextRemind, Kind::Extension, nullptr, -1},
    {fPicturePath, Kind::Extension, nullptr, -1},
}};

// The field held by a component of N or ADR; -1 when none is.
int componentField(Kind kind, int component);

// "X-VELUNDA-" and the field name in capitals; the field of such a name.
// For a field of the kind Extension it is the field's only property; for
// the others the writer adds it as an exact copy where the standard
// property would not give the value back, and the reader prefers it.
QByteArray extensionName(Field field);
int extensionField(QByteArrayView upperName);

// Headings in Info for values without a field of their own.
enum class Overflow { Phones, Emails, Urls, Addresses, Other, Count };
QString heading(Overflow overflow);

// Label in Info of the ORG units after the company ("Abteilung").
QString unitLabel();

// German label of a property kept in Info, or the property's own name.
QString propertyLabel(QByteArrayView upperName);

// German word of a TYPE value ("privat" for HOME); empty for types that
// say nothing to the user (VOICE, INTERNET, PREF).
QString typeLabel(QByteArrayView upperType);

} // namespace VCardMapping
