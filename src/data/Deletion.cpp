/*
 * Deletes by stamping records with a counter, not by taking them out of the vector, so record
 * indices stay valid and an undo just sets the stamp back to 0. Both delete paths first note their
 * kind in the undo fields, then go through remove(); undo() picks its search by that kind. Only
 * one step can be undone.
 */
#include "data/Deletion.h"

void Deletion::remove(const std::vector<int> &records)
{
    ++m_book.m_deletionCounter;
    for (int record : records)
        m_book.m_records[size_t(record)].Deleted = m_book.m_deletionCounter;
    m_undoEnabled = true;
    m_book.changed();
    m_book.tell([&records](AddressBookListener &l) { l.recordsDeleted(records); });
    m_book.setModified(true);
}

bool Deletion::deleteCurrent()
{
    const int current = m_view.currentRow();
    // Also catches an empty list; leaving here keeps an earlier deletion undoable.
    if (current < 0 || current >= m_view.names().count())
        return false;
    m_undoRecord = m_view.names().objects(current);
    m_lastWasSingle = true;
    remove({m_undoRecord});
    return true;
}

int Deletion::deleteMarked()
{
    const TMyStrList &names = m_view.names();
    m_undoRecord = -1;
    m_lastWasSingle = false;
    std::vector<int> marked;
    for (int i = names.count() - 1; i >= 0; --i)
        if (m_book.record(names.objects(i)).Marked)
            marked.push_back(names.objects(i));
    remove(marked);
    return int(marked.size());
}

int Deletion::undo()
{
    if (!m_undoEnabled)
        return 0;
    m_undoEnabled = false;
    std::vector<int> restored;
    if (m_lastWasSingle) {
        // Guard against a record list that changed under us.
        if (m_undoRecord >= 0 && m_undoRecord < m_book.recordCount()
            && m_book.record(m_undoRecord).Deleted != 0)
            restored.push_back(m_undoRecord);
    } else {
        // With stamps 4 and 5 present and the counter at 5, only the records stamped 5 return.
        for (int i = 0; i < m_book.recordCount(); ++i)
            if (m_book.record(i).Deleted == m_book.m_deletionCounter)
                restored.push_back(i);
    }
    if (restored.empty())
        return 0;
    for (int record : restored)
        m_book.m_records[size_t(record)].Deleted = 0;
    m_book.changed();
    m_book.tell([&restored](AddressBookListener &l) { l.recordsRestored(restored); });
    m_book.setModified(true);
    return int(restored.size());
}

QString Deletion::undoMessage(int restored) const
{
    // Still valid after undo(), which leaves this flag as it was.
    if (m_lastWasSingle)
        return QStringLiteral("Eine Adresse wurde wieder hergestellt.");
    return QString::number(restored) + QStringLiteral(" Adresse(n) wurde(n) wieder hergestellt.");
}

void Deletion::reset()
{
    // A kept index would point into the replaced record list.
    m_undoRecord = -1;
    m_undoEnabled = false;
    m_lastWasSingle = false;
}
