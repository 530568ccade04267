#pragma once

#include "data/Address.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class WordProcessor;

// What goes into a letter: the parts of the address as the insertion dialog
// shows them (the user may have changed them for this letter), the subject,
// the reference, and the address itself for the fields the dialog does not
// show.
struct LetterParts {
    QString anredeKopf, titel, vorname, name, name2, zusatz, strasse, land, plz, ort, staat;
    QString anredeText, anmerkung1, anmerkung2, betreff, bezug;
    QString infoText; // as the detail panel shows it, lines joined by CR LF
    TAdresse address;

    static LetterParts fromAddress(const TAdresse &address);
};

namespace LetterRules {

// The word processor's line break inside a field or a replaced text.
inline constexpr QChar kLineBreak = u'\n';

enum class Depth { NameOnly, Receiver, Everything };
QString receiverBlock(const LetterParts &parts, Depth depth, QChar sep = kLineBreak);

// The address block that the right button pastes, lines ended by CR LF.
QString clipboardBlock(const LetterParts &parts);

// Form fields when some field's name, in lower case, holds one of the
// insertion names followed by "_"; placeholders otherwise.
bool usesFormFields(const QStringList &fieldNames);

// The value of an insertion form field by its name; nullopt leaves it alone.
std::optional<QString> insertionFieldValue(const QString &fieldName, const LetterParts &parts);

// The placeholders and their texts in the order they are replaced.
QList<QPair<QString, QString>> placeholders(const LetterParts &parts, bool otherFields);

struct InsertOptions {
    bool cursorToEnd = true;
    bool otherFields = false;
};
// Puts the parts into the open document, in form-field or placeholder mode.
void insertLetter(WordProcessor &writer, const LetterParts &parts, const InsertOptions &options);

// "<Heute>" and "<Gestern>" as "dd.mm.yyyy".
QString expandDates(const QString &text, const QDate &today);

// The names the mail merge offers to insert.
QStringList mergeFieldNames();
// The value of a mail-merge field by its name; nullopt leaves it alone.
std::optional<QString> mergeFieldValue(const QString &fieldName, const TAdresse &address);
// Fills every field of the open document for the address.
void fillMergeFields(WordProcessor &writer, const TAdresse &address);
// The name a new field gets: the base, else the base followed by 1, 2, …,
// so that no existing name (lower case) contains it.
QString newFieldName(const QString &base, const QStringList &existing);

} // namespace LetterRules
