#pragma once

#include "data/AddressView.h"

#include <QString>

// Deletion and its undo, of what a view lists. Deleted records stay in the
// record list with the deletion counter as their `Deleted`, so the latest
// deletion can be undone.
class Deletion {
public:
    // Every deletion and undo goes through the view's book, which tells all
    // its views: the entries leave or rejoin their lists.
    explicit Deletion(AddressView &view) : m_view(view), m_book(view.book()) {}

    // Removes the current entry's address; false when the list has none.
    bool deleteCurrent();
    // Removes every listed marked address (they keep their mark); returns how
    // many. Marked addresses outside the list are not touched.
    int deleteMarked();

    bool canUndo() const { return m_undoEnabled; }
    // Brings back what the latest deletion removed, into the lists as shown;
    // returns the number restored (0 when there is nothing to undo).
    int undo();
    // The text that reports an undo of `restored` addresses.
    QString undoMessage(int restored) const;

    // After the record list was replaced: nothing to undo any more.
    void reset();

private:
    // Marks the records deleted with the next counter and tells.
    void remove(const std::vector<int> &records);

    AddressView &m_view;
    AddressBook &m_book;
    int m_undoRecord = -1;  // -1: the latest deletion removed the marked addresses
    bool m_undoEnabled = false;
    bool m_lastWasSingle = false;
};
