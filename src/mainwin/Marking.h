#pragma once

#include "data/AddressBook.h"

#include <QByteArray>
#include <QString>

// Marks act on the name list as shown; marks of addresses outside it stay.
namespace Marking {

// F5 and F6; false when the list has no current entry.
bool setCurrent(AddressBook &book, bool marked);
// Ctrl+A and Ctrl+H.
void setAll(AddressBook &book, bool marked);
// Ctrl+U.
void invertAll(AddressBook &book);
// Inverts the entries from..to in either direction, both included; indices
// outside the list are clipped.
void invertRange(AddressBook &book, int from, int to);

// Shift+click: inverts from the previously current entry (the clicked one
// alone when there was none) to the clicked one, which becomes current.
void shiftClick(AddressBook &book, int clicked);
// Ctrl+click: the clicked entry becomes current and its mark is inverted.
void ctrlClick(AddressBook &book, int clicked);

} // namespace Marking

// Deletion and its undo. Deleted records stay in the record list with the
// deletion counter as their `Deleted`, so the latest deletion can be undone.
class Deletion {
public:
    explicit Deletion(AddressBook &book) : m_book(book) {}

    // Removes the current entry's address; false when the list has none.
    bool deleteCurrent();
    // Removes every listed marked address (they keep their mark); returns how
    // many. Marked addresses outside the list are not touched.
    int deleteMarked();

    bool canUndo() const { return m_undoEnabled; }
    // Brings back what the latest deletion removed, into the list as shown;
    // returns the number restored (0 when there is nothing to undo).
    int undo();
    // The text that reports an undo of `restored` addresses.
    QString undoMessage(int restored) const;

    // After the record list was replaced: nothing to undo any more.
    void reset();

private:
    // The current entry after entries were removed from the list.
    void settleCurrent(int previousIndex);

    AddressBook &m_book;
    int m_undoRecord = -1;  // -1: the latest deletion removed the marked addresses
    bool m_undoEnabled = false;
    bool m_lastWasSingle = false;
};

// Mark files: one decimal ID per line, CR LF, for every marked live record in
// record-list order.
namespace MarkFile {

QByteArray bytes(const AddressBook &book);

struct Applied {
    int marked = 0;   // lines that found a live address
    int skipped = 0;  // lines that are not a whole number
};
// Marks the first live record of every ID read; marks already set stay.
Applied apply(AddressBook &book, const QByteArray &bytes);

// The name with its extension replaced by (or extended with) ".MAK"; an
// extension ".mak" in any letter case stays.
QString withExtension(const QString &path);

// 0 or the errno of the failed step.
int write(const QString &path, const AddressBook &book);
int read(const QString &path, QByteArray &bytes);

// The note shown after reading when lines had to be skipped.
QString skippedMessage(int skipped);

} // namespace MarkFile
