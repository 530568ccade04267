/*
 * Takes addresses out of the name list by stamping their records with a rising counter and
 * dropping the list entries; the records stay where they are, so record indexes remain valid. Undo
 * clears the stamps and adds the entries again, for the latest deletion only and only once. After
 * each change the current row and record are set before the book is told that its list changed.
 */
#include "data/Deletion.h"

#include <algorithm>

namespace {

bool hasEntry(const AddressBook &book, int entry)
{
    return entry >= 0 && entry < book.names().count();
}

} // namespace

bool Deletion::deleteCurrent()
{
    TMyStrList &names = m_book.m_names;
    const int current = m_book.m_currentRow;
    if (!hasEntry(m_book, current))
        return false;
    // The entry carries the index of its record, which has to be read before removeAt() drops the
    // entry.
    m_undoRecord = names.objects(current);
    m_lastWasSingle = true;
    ++m_book.m_deletionCounter;
    m_book.m_records[size_t(m_undoRecord)].Deleted = m_book.m_deletionCounter;
    m_undoEnabled = true;
    names.removeAt(current);
    settleCurrent(current);
    m_book.listChangedByUser();
    return true;
}

int Deletion::deleteMarked()
{
    TMyStrList &names = m_book.m_names;
    const int current = m_book.m_currentRow;
    m_undoRecord = -1;
    m_lastWasSingle = false;
    ++m_book.m_deletionCounter;
    m_undoEnabled = true;
    int removed = 0;
    // Backwards, because a removal shifts the later entries down: with 1 and 3 marked, removing 3
    // first leaves 1 in place.
    for (int i = names.count() - 1; i >= 0; --i) {
        TAdresse &a = m_book.m_records[size_t(names.objects(i))];
        if (!a.Marked)
            continue;
        a.Deleted = m_book.m_deletionCounter;
        names.removeAt(i);
        ++removed;
    }
    settleCurrent(current);
    m_book.listChangedByUser();
    return removed;
}

void Deletion::settleCurrent(int previousIndex)
{
    TMyStrList &names = m_book.m_names;
    if (names.isEmpty()) {
        m_book.m_currentRow = -1;
        m_book.m_currentRecord = -1;
        return;
    }
    // The row number is kept, so the following entry becomes current. Deleting the last of 5
    // entries, row 4, leaves rows 0 to 3 and gives 3.
    m_book.m_currentRow = std::clamp(previousIndex, 0, names.count() - 1);
    m_book.m_currentRecord = names.objects(m_book.m_currentRow);
}

int Deletion::undo()
{
    if (!m_undoEnabled)
        return 0;
    m_undoEnabled = false;
    TMyStrList &names = m_book.m_names;
    int lastRestored = -1;
    int restored = 0;
    if (m_lastWasSingle) {
        // Guard against a record list that changed under us.
        if (m_undoRecord >= 0 && size_t(m_undoRecord) < m_book.m_records.size()
            && m_book.m_records[size_t(m_undoRecord)].Deleted != 0) {
            m_book.m_records[size_t(m_undoRecord)].Deleted = 0;
            names.add(m_book.displayName(m_undoRecord), m_undoRecord);
            lastRestored = m_undoRecord;
            restored = 1;
        }
    } else {
        for (size_t i = 0; i < m_book.m_records.size(); ++i) {
            TAdresse &a = m_book.m_records[i];
            // Each deletion raises the counter first, so records of earlier deletions carry a
            // smaller number and stay deleted.
            if (a.Deleted != m_book.m_deletionCounter)
                continue;
            a.Deleted = 0;
            names.add(m_book.displayName(int(i)), int(i));
            lastRestored = int(i);
            ++restored;
        }
    }
    if (lastRestored >= 0) {
        // Later insertions move earlier ones in a sorted list: look it up.
        m_book.m_currentRow = names.indexOfObject(lastRestored);
        m_book.m_currentRecord = lastRestored;
    }
    if (restored > 0) {
        m_book.listChangedByUser();
    }
    return restored;
}

QString Deletion::undoMessage(int restored) const
{
    if (m_lastWasSingle)
        return QStringLiteral("Eine Adresse wurde wieder hergestellt.");
    return QString::number(restored) + QStringLiteral(" Adresse(n) wurde(n) wieder hergestellt.");
}

void Deletion::reset()
{
    m_undoRecord = -1;
    m_undoEnabled = false;
    m_lastWasSingle = false;
}
