#include "exchange/VCardMapping.h"

namespace VCardMapping {

namespace {

constexpr bool inFieldOrder()
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (kTable[size_t(i)].field != i)
            return false;
    }
    return true;
}
static_assert(inFieldOrder(), "one row per field, in field-table order");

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

constexpr Label kTypeLabels[] = {
    {"HOME", "privat"}, {"WORK", "geschäftlich"}, {"CELL", "Mobil"}, {"FAX", "Fax"},
    {"PAGER", "Pager"}, {"MAIN", "Hauptnummer"},  {"OTHER", "andere"}, {"CAR", "Auto"},
    {"ISDN", "ISDN"},   {"VIDEO", "Video"},       {"TEXTPHONE", "Schreibtelefon"},
    {"POSTAL", "Post"}, {"PARCEL", "Pakete"},     {"INTL", "Ausland"}, {"DOM", "Inland"},
};

} // namespace

int componentField(Kind kind, int component)
{
    for (const Entry &e : kTable) {
        if (e.kind == kind && e.component == component)
            return e.field;
    }
    return -1;
}

QByteArray extensionName(Field field)
{
    return kExtensionPrefix + fieldNames().at(field).toUpper().toLatin1();
}

int extensionField(QByteArrayView upperName)
{
    static const auto names = [] {
        std::array<QByteArray, kFieldCount> n;
        for (const Entry &e : kTable) {
            if (e.kind == Kind::Extension)
                n[size_t(e.field)] = extensionName(e.field);
        }
        return n;
    }();
    if (!upperName.startsWith(kExtensionPrefix))
        return -1;
    for (int i = 0; i < kFieldCount; ++i) {
        if (!names[size_t(i)].isEmpty() && upperName == names[size_t(i)])
            return i;
    }
    return -1;
}

QString heading(Overflow overflow)
{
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

QString propertyLabel(QByteArrayView upperName)
{
    for (const Label &l : kPropertyLabels) {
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
