/*
 * Keeps the book and the outcome of the lock attempt between calls, while a DataFile made from the
 * fixed location does the reading and writing.
 */
#include "datafile/OpenDataFile.h"

// m_lock is built from m_location, not from the emptied parameter, so m_location must stay
// declared before it.
OpenDataFile::OpenDataFile(DataFile::Location location)
    : m_location(std::move(location))
    , m_lock(m_location.dataFile())
{
}

FileLock::Result OpenDataFile::claim()
{
    const FileLock::Result result = m_lock.tryLock();
    m_claimed = true;
    m_mayWrite = result != FileLock::Result::HeldElsewhere;
    return result;
}

DataFile::Result OpenDataFile::load(const DataFile::Ask &ask)
{
    // What the file holds, nothing of before.
    m_book.clear();
    return file().load(m_book, ask);
}

DataFile::Result OpenDataFile::save(const DataFile::AskTarget &askTarget)
{
    // Only the first save claims by itself; after HeldElsewhere, later saves stay refused until
    // claim() is called again.
    if (!m_claimed)
        claim();
    if (!m_mayWrite) {
        // Two writers would overwrite each other's changes without a word.
        DataFile::Result refused;
        refused.ok = false;
        refused.messages.push_back(
            {DataFile::Message::Kind::Error, DataFileTexts::heldByAnotherRun(path())});
        return refused;
    }
    return file().save(m_book, askTarget);
}

void OpenDataFile::removeLeftovers() const
{
    if (m_mayWrite)
        file().removeLeftovers();
}
