/*
 * Answers the lookups of the vCard reader and writer: which field belongs to a component or an
 * extension name, and which German words label the values kept in Info. Field lookups are derived
 * from kTable on first use and then kept in function-local statics, so a change to the table
 * carries through to them. The label lookups search small fixed lists. Names are compared exactly,
 * so callers pass them in capitals.
 */
#include "exchange/VCardMapping.h"

#include <QHash>

namespace VCardMapping {

namespace {

// Checked while compiling: row i of kTable must describe field i. A swapped row stops the build,
// and so does a forgotten one, because the unfilled last row would hold field 0.
constexpr bool inFieldOrder()
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (kTable[size_t(i)].field != i)
            return false;
    }
    return true;
}
static_assert(inFieldOrder(), "one row per field, in field-table order");

// An array and not a pointer, so that sizeof gives its length, including the closing zero.
constexpr char kExtensionPrefix[] = "X-VELUNDA-";

struct Label {
    const char *name;
    const char *label;
};

// Properties people read, kept in Info under their German name.
constexpr Label kPropertyLabels[] = {
    {"NICKNAME", "Spitzname"},    {"TITLE", "Position"},      {"ROLE", "Funktion"},
    {"ANNIVERSARY", "Jahrestag"}, {"X-ANNIVERSARY", "Jahrestag"}, {"IMPP", "Messenger"},
    {"GEO", "Geoposition"},       {"TZ", "Zeitzone"},         {"GENDER", "Geschlecht"},
    {"LANG", "Sprache"},          {"RELATED", "Beziehung"},   {"MEMBER", "Mitglied"},
    {"PHOTO", "Foto"},            {"LOGO", "Logo"},           {"SOUND", "Ton"},
    {"KEY", "Schlüssel"},         {"FBURL", "Frei/Gebucht"},  {"CALURI", "Kalender"},
    {"BDAY", "Geburtstag"},       {"ORG", "Firma"},           {"N", "Name"},
    {"X-SPOUSE", "Ehepartner"},   {"X-EVOLUTION-SPOUSE", "Ehepartner"},
};

// A type without a row here gets an empty label from typeLabel, whereas propertyLabel falls back
// to the property's own name.
constexpr Label kTypeLabels[] = {
    {"HOME", "privat"}, {"WORK", "geschäftlich"}, {"CELL", "Mobil"}, {"FAX", "Fax"},
    {"PAGER", "Pager"}, {"MAIN", "Hauptnummer"},  {"OTHER", "andere"}, {"CAR", "Auto"},
    {"ISDN", "ISDN"},   {"VIDEO", "Video"},       {"TEXTPHONE", "Schreibtelefon"},
    {"POSTAL", "Post"}, {"PARCEL", "Pakete"},     {"INTL", "Ausland"}, {"DOM", "Inland"},
};

} // namespace

int componentField(Kind kind, int component)
{
    // Looked up for every component of every card: kept in two rows.
    static const auto fields = [] {
        // Row 0 is for N, row 1 for ADR. Both have the width of ADR, the longer one with 7
        // components against 5, and whatever no table row claims stays -1.
        std::array<std::array<int, aCount>, 2> f;
        for (auto &row : f)
            row.fill(-1);
        for (const Entry &e : kTable) {
            if (e.kind == Kind::NamePart || e.kind == Kind::AddressPart)
                f[e.kind == Kind::AddressPart][size_t(e.component)] = e.field;
        }
        return f;
    }();
    // The range check has to come before the array access. AddressPart with aStreet gives
    // fStrasse; NamePart with nAdditional gives -1, as no field holds it.
    if ((kind != Kind::NamePart && kind != Kind::AddressPart) || component < 0 || component >= aCount)
        return -1;
    return fields[kind == Kind::AddressPart][size_t(component)];
}

QByteArray extensionName(Field field)
{
    // Asked for every field of every card written: made once.
    static const auto names = [] {
        // A field named PLZ becomes X-VELUNDA-PLZ. The array is indexed by the field number
        // without a check, so field must be below kFieldCount.
        std::array<QByteArray, kFieldCount> n;
        for (int f = 0; f < kFieldCount; ++f)
            n[size_t(f)] = kExtensionPrefix + fieldNames().at(f).toUpper().toLatin1();
        return n;
    }();
    return names[size_t(field)];
}

int extensionField(QByteArrayView upperName)
{
    static const auto names = [] {
        QHash<QByteArray, int> n;
        // The names come from extensionName itself, so writing and reading cannot drift apart.
        for (const Entry &e : kTable)
            n.insert(extensionName(e.field), e.field);
        return n;
    }();
    // Turns other properties away before the hash is asked; the 1 taken off is the closing zero of
    // the prefix.
    if (!upperName.startsWith(QByteArrayView(kExtensionPrefix, sizeof kExtensionPrefix - 1)))
        return -1;
    // The key only wraps the bytes of the view without copying them, which is enough because it
    // lives no longer than the lookup.
    return names.value(QByteArray::fromRawData(upperName.data(), upperName.size()), -1);
}

QString heading(Overflow overflow)
{
    // Without a default label the compiler can warn when a new Overflow value has no case. Count
    // is no real group and shares the general heading.
    switch (overflow) {
    case Overflow::Phones:
        return QStringLiteral("Weitere Telefonnummern:");
    case Overflow::Emails:
        return QStringLiteral("Weitere E-Mail-Adressen:");
    case Overflow::Urls:
        return QStringLiteral("Weitere Internetadressen:");
    case Overflow::Addresses:
        return QStringLiteral("Weitere Adressen:");
    case Overflow::Other:
    case Overflow::Count:
        break;
    }
    return QStringLiteral("Weitere Angaben:");
}

QString unitLabel()
{
    return QStringLiteral("Abteilung");
}

QString propertyLabel(QByteArrayView upperName)
{
    for (const Label &l : kPropertyLabels) {
        // The labels hold umlauts and are stored as UTF-8, hence fromUtf8 here and fromLatin1 only
        // for the raw name.
        if (upperName == l.name)
            return QString::fromUtf8(l.label);
    }
    return QString::fromLatin1(upperName);
}

QString typeLabel(QByteArrayView upperType)
{
    for (const Label &l : kTypeLabels) {
        if (upperType == l.name)
            return QString::fromUtf8(l.label);
    }
    return {};
}

} // namespace VCardMapping
