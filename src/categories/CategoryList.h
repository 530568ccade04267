#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class AddressBook;
class IniFile;
class TAdresse;

// The category list and the category text of an address: one name, or
// several joined by " + " in the order of the list.
namespace Categories {

// Item list "Kategorien", keys "NrOf", "Kat1" …
QString section();
QString itemPrefix();

// The entry of the category view that shows every address; never stored.
QString allEntry();

// The list a first start writes.
QStringList defaults();

// The stored list; when it is empty the defaults are written and saved
// first (a failed save leaves ini dirty with its errorString()).
QStringList readWithDefaults(IniFile &ini);
// The stored list as it is.
QStringList read(const IniFile &ini);

// The entries of a category view: the list sorted, with allEntry().
QStringList viewEntries(QStringList list);

// The parts of a category text: split at every "+", each trimmed. A text
// without "+" is one part; "" has none.
QStringList split(const QString &categoryText);
// Rows of entries that equal a part of the text, compared without regard
// to case, in list order.
QList<int> matchingRows(const QStringList &entries, const QString &categoryText);
// The ticked names, given in list order, as one category text.
QString join(const QStringList &ticked);

// Gives every address whose Kategorie is exactly oldName (whole text,
// case-sensitive) the new name; joined texts stay. Returns the count and
// marks the book modified when it is above 0.
int renameInAddresses(AddressBook &book, const QString &oldName, const QString &newName);

// Names that live addresses carry and the list lacks, in record order:
// the trimmed parts of joined texts, other texts whole; never "" or the
// view entry, and no name twice (compared without regard to case).
QStringList collectFromAddresses(const AddressBook &book, const QStringList &list);
// The same for records not in a book yet (read for an import).
QStringList collectFromRecords(const std::vector<TAdresse> &records, const QStringList &list);

} // namespace Categories
