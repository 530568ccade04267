#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class AddressBook;
class AddressView;

// The e-mail addresses of the shown list handed to other mail programs: a
// distribution list for the clipboard, and the online service's address book
// file "Adressen.dat".
namespace MailLists {

struct DistributionList {
    QString text; // the addresses joined by ", ", in "(" ")" for a blind copy
    int count = 0;
};
// From eMail of each listed address, in list order; an eMail of several
// addresses separated by blanks gives each one on its own.
DistributionList distributionList(const AddressView &view, bool blindCopy);
// "Es wurden insgesamt" … " e-Mail Adressen in die Zwischenablage kopiert!"
QString distributionMessage(int count);

struct BookEntry {
    QString name;
    QString firstName;
    QString email;
    QString email2;
};
// The listed addresses with an eMail, in list order.
QList<BookEntry> bookEntries(const AddressView &view);

struct BookUpdate {
    QByteArray bytes; // the whole new file
    int added = 0;
};
// Adds a line "Name, Vorname=eMail[, eMail2]" for each entry whose address
// no line holds yet (compared without regard to case with the part after the
// first "="). Every line read stays byte for byte; each ends with CR LF.
BookUpdate updateBook(const QByteArray &file, const QList<BookEntry> &entries);
// "Es wurden insgesamt (" count ") e-Mail Adressen zum T-Online Adreßbuch hinzugefügt!"
QString bookMessage(int added);

// The folder that holds "Adressen.dat": the stored folder when it holds the
// file; without a stored one, the folder the "Win.ini" key "email20" of
// "T-Online Software" leads to; else empty. winIni is the file's path.
QString locateBook(const QString &storedFolder, const QString &winIni);
// "Adressen.dat" in the folder, whatever its letter case on disk.
QString bookFile(const QString &folder);

// Reads, updates and writes the file in place of the old one (temporary
// file, then rename). Returns 0 or the errno of the step that failed; the
// old file is then unchanged.
int updateBookFile(const QString &path, const QList<BookEntry> &entries, int *added);

} // namespace MailLists
