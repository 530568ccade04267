/*
 * Builds the list of letter salutations for an address and picks the one to preselect. propose
 * takes the private or the formal entries by category, then prefers a person named in the
 * additional line over the choice by salutation head. byHead returns fixed positions, so it
 * depends on the order in which the two entry functions build their lists.
 */
#include "editing/Salutation.h"

#include "data/TextTools.h"

namespace Salutation {

namespace {

const QString kPrivat = QStringLiteral("Privat");

QStringList privateEntries(const QString &v, const QString &n)
{
    return {QStringLiteral("Hallo ") + v, QStringLiteral("Liebe ") + v,
            QStringLiteral("Lieber ") + v, QStringLiteral("Liebe Familie ") + v + u' ' + n,
            QStringLiteral("Liebe Familie ") + n};
}

// The first four entries must keep their places, since byHead points at 1 and 2. The first-name
// forms come after them, and the family name alone has to stay last. t already ends in a blank or
// is empty.
QStringList formalEntries(const QString &t, const QString &v, const QString &n)
{
    QStringList entries{QStringLiteral("Sehr geehrte Damen und Herren"),
                        QStringLiteral("Sehr geehrter Herr ") + t + n,
                        QStringLiteral("Sehr geehrte Frau ") + t + n,
                        QStringLiteral("Sehr geehrte Frau und Herr ") + n};
    if (!v.isEmpty())
        entries << QStringLiteral("Hallo ") + v << QStringLiteral("Liebe ") + v
                << QStringLiteral("Lieber ") + v;
    entries << QStringLiteral("Sehr geehrte Familie ") + v + u' ' + n
            << QStringLiteral("Sehr geehrte Familie ") + n;
    return entries;
}

// Index chosen by the salutation head when the additional line proposes nothing.
int byHead(const QString &head, bool privat, qsizetype count)
{
    // In the private list 1 is "Liebe" and 2 "Lieber"; in the formal list 1 is "Herr" and 2
    // "Frau". A family takes the last entry, for example 8 of nine formal entries when a first
    // name is given.
    if (head == u"Herrn")
        return privat ? 2 : 1;
    if (head == u"Frau")
        return privat ? 1 : 2;
    if (head == u"Familie")
        return int(count - 1);
    return 0;
}

} // namespace

// The title is joined directly to the name, so it must be empty or end in a blank. "z.H. Frau
// Prof. Berger" loses "z.H.", "Frau" and "Prof." in turn, leaving "Berger", and becomes "Sehr
// geehrte Frau Prof. Berger".
QString fromAdditionalLine(const QString &zusatz, const QString &title)
{
    if (zusatz.isEmpty())
        return {};
    QString rest = zusatz;
    // The longer form comes before the shorter: with "zH" first, the dot of "zH." would be left in
    // the name.
    for (const char *attention : {"z.H.", "zH.", "zH"}) {
        const QString word = QLatin1String(attention);
        if (rest.contains(word)) {
            rest = ReplaceAll(rest, word, {});
            break;
        }
    }
    const bool woman = rest.contains(u"Frau");
    rest = ReplaceAll(ReplaceAll(rest, QStringLiteral("Herrn"), {}), QStringLiteral("Frau"), {});
    QString t = title;
    if (rest.contains(u"Dr."))
        t = QStringLiteral("Dr. ");
    // Tested after "Dr.", so a line with both titles is addressed with "Prof.".
    if (rest.contains(u"Prof."))
        t = QStringLiteral("Prof. ");
    rest = ReplaceAll(ReplaceAll(rest, QStringLiteral("Dr."), {}), QStringLiteral("Prof."), {});
    rest = rest.trimmed();
    // Nothing was taken out, so the line holds none of the known words and proposes nobody.
    if (rest == zusatz)
        return {};
    return (woman ? QStringLiteral("Sehr geehrte Frau ") : QStringLiteral("Sehr geehrter Herr "))
           + t + rest;
}

Choice propose(const Boxes &b)
{
    const QString t = b.titel.isEmpty() ? QString() : b.titel + u' ';
    const bool privat = b.kategorie == kPrivat;
    Choice choice;
    choice.entries = privat ? privateEntries(b.vorname, b.name)
                            : formalEntries(t, b.vorname, b.name);
    // The entries are still offered, but selected stays -1 so that text already in the box is not
    // replaced.
    if (!b.anredeText.isEmpty())
        return choice;
    const QString proposal = fromAdditionalLine(b.zusatz, t);
    if (!proposal.isEmpty()) {
        choice.entries << proposal;
        choice.selected = int(choice.entries.size() - 1);
    } else {
        choice.selected = byHead(b.anredeKopf, privat, choice.entries.size());
    }
    return choice;
}

} // namespace Salutation
