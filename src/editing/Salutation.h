#pragma once

#include <QString>
#include <QStringList>

// The letter salutations the edit dialog offers for an address, built from
// the texts of its boxes as they stand (untrimmed).
namespace Salutation {

struct Boxes {
    QString titel;       // txtTitel
    QString kategorie;   // cboKategorie
    QString vorname;     // txtVorname
    QString name;        // txtName
    QString zusatz;      // txtZusatz
    QString anredeKopf;  // cboAnredeKopf
    QString anredeText;  // cboAnredeText
};

struct Choice {
    QStringList entries;
    // The entry to select; -1 when the salutation text is already filled and
    // stays as the user left it.
    int selected = -1;
};

Choice propose(const Boxes &boxes);

// What the additional line names as the person to write to ("z.H. Frau
// Prof. Berger"): the salutation built from it, empty when it names nobody.
// title is the title to use when the line itself names none.
QString fromAdditionalLine(const QString &zusatz, const QString &title);

} // namespace Salutation
