/*
 * Maps the printout names typed after --art to the PrintKind codes, through one constant table
 * that serves both the lookup and the listing in the help text.
 */
#include "cli/KindNames.h"

#include "printing/PrintJob.h"

namespace Cli {

namespace {
// The names are plain ASCII, "umschlaege" instead of an umlaut, because they are read as Latin-1.
// The order here is the order shown in the help.
constexpr KindName kNames[] = {
    {"etiketten", PrintKind::Labels},
    {"umschlaege", PrintKind::Envelope},
    {"karteikarte-a4", PrintKind::IndexCardA4},
    {"karteikarte-a5", PrintKind::IndexCardA5},
    {"telefonliste-a4", PrintKind::PhoneListA4},
    {"telefonliste-a5", PrintKind::PhoneListA5},
    {"anschriftenliste-a4", PrintKind::AddressListA4},
    {"anschriftenliste-a5", PrintKind::AddressListA5},
    {"geburtstagsliste", PrintKind::BirthdayList},
    {"benutzerliste", PrintKind::UserList},
    {"taschenkalender-kurz", PrintKind::PocketShort},
    {"taschenkalender-lang", PrintKind::PocketLong},
    {"zeitplaner-1", PrintKind::Organiser1},
    {"zeitplaner-2", PrintKind::Organiser2},
};
} // namespace

std::span<const KindName> kindNames()
{
    // The span points into the static table, so it stays valid for the whole run.
    return kNames;
}

std::optional<int> kindCode(const QString &name)
{
    // "Etiketten" and "ETIKETTEN" both give PrintKind::Labels; abbreviations do not match.
    for (const KindName &k : kNames)
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.code;
    return std::nullopt;
}

} // namespace Cli
