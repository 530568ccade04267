#pragma once

#include "exchange/VCard.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class AddressBook;
class ThrottledProgress;

// Taking the cards of a vCard file into the address book: the rules the
// import wizard and the command line share.
namespace VCardImport {

// A vCard file by its extension (".vcf", ".vcard") or by a first line
// BEGIN:VCARD (after a byte-order mark and blank lines).
bool isVCardFile(const QString &path);

// A character of the cards that the data file (Windows-1252) cannot hold.
struct Unstorable {
    QString character; // one character; a surrogate pair counts as one
    QString becomes;   // what the data file holds instead
    int addresses = 0; // how many addresses hold it
};
// In order of first appearance.
QList<Unstorable> unstorableCharacters(const std::vector<TAdresse> &addresses);
// The same list, and each such character replaced by what the data file
// holds, so the book shows what it will save. In one pass; run() expects
// addresses that went through it.
QList<Unstorable> makeStorable(std::vector<TAdresse> &addresses);
// The list as a message, and as the question before the import.
QString unstorableText(const QList<Unstorable> &list);
QString unstorableQuestion(const QList<Unstorable> &list);

// Whether a card came without category: then the category step is asked.
bool needsCategory(const std::vector<TAdresse> &addresses);
// Categories of the cards that the list lacks (compared without regard to
// case), in order of first appearance.
QStringList newCategories(const std::vector<TAdresse> &addresses, const QStringList &list);

struct Outcome {
    int count = 0;        // addresses appended
    QStringList messages; // picture files that could not be written
};

// Appends the addresses read, as the delimited import does: marked, with
// the next IDs, stamped with now where the card brought no stamps, and with
// `category` where the card brought none. Each photo becomes the file
// "Foto<ID>.<ext>" in pictureDirectory (with a trailing "/") and the
// address's PicturePath, unless the card's own PicturePath names a file
// with just these bytes; any other PicturePath of a card is dropped.
Outcome run(AddressBook &book, VCardReadResult read, const QString &category, const QString &pictureDirectory,
            ThrottledProgress *progress = nullptr);

} // namespace VCardImport
