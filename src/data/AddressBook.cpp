/*
 * Holds the address records in one vector and tells registered listeners what changed. A record is
 * addressed by its position in that vector, and deleted ones can still lie in it, marked by a
 * Deleted value other than 0. The editing methods alter the records first, then call changed(),
 * inform the listeners and set the modified flag last, so a listener already finds the new data.
 * The building calls append(), appendAll() and noteId() inform nobody; filled() announces the
 * result once.
 */
#include "data/AddressBook.h"

#include "data/TextTools.h"

#include <algorithm>

AddressBook::AddressBook()
    : m_emailDomains(defaultEmailDomains())
{
    // Room for the first 500 records, so that a small book grows without moving its records.
    m_records.reserve(500);
}

// The listeners are not copied: changes to the copy must not be reported to those who watch the
// original.
AddressBook::AddressBook(const AddressBook &other)
    : m_records(other.m_records)
    , m_highestId(other.m_highestId)
    , m_deletionCounter(other.m_deletionCounter)
    , m_modified(other.m_modified)
    , m_emailDomains(other.m_emailDomains)
    , m_fileStamp(other.m_fileStamp)
    , m_generation(other.m_generation)
{
}

// Unlike a new copy, the target keeps its own listeners and tells them that the content was
// replaced.
AddressBook &AddressBook::operator=(const AddressBook &other)
{
    if (this == &other)
        return *this;
    m_records = other.m_records;
    m_highestId = other.m_highestId;
    m_deletionCounter = other.m_deletionCounter;
    m_emailDomains = other.m_emailDomains;
    m_fileStamp = other.m_fileStamp;
    changed();
    tell([](AddressBookListener &l) { l.bookRefilled(); });
    // The flag is not copied with the other members above, since setModified() compares it with
    // the old value to decide whether listeners must hear of it.
    setModified(other.m_modified);
    return *this;
}

QStringList AddressBook::defaultEmailDomains()
{
    return {QStringLiteral("aol.com"), QStringLiteral("compuserve.com"),
            QStringLiteral("t-online.de")};
}

bool AddressBook::hasLiveRecords() const
{
    return std::any_of(m_records.begin(), m_records.end(),
                       [](const TAdresse &a) { return a.Deleted == 0; });
}

// Searches from the front, so the time grows with the size of the book. Deleted records are passed
// over even if the ID matches; -1 means no live one has it.
int AddressBook::liveRecordWithId(qint32 id) const
{
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].ID == id && m_records[i].Deleted == 0)
            return int(i);
    return -1;
}

// ---------------------------------------------------------------- building

void AddressBook::clear()
{
    m_records.clear();
    m_highestId = 0;
    // Starts at 1 because 0 in a record's Deleted means live.
    m_deletionCounter = 1;
    m_modified = false;
    changed();
    tell([](AddressBookListener &l) { l.bookRefilled(); });
}

void AddressBook::filled()
{
    tell([](AddressBookListener &l) { l.bookRefilled(); });
}

void AddressBook::noteId(qint32 id)
{
    m_highestId = std::max(m_highestId, id);
}

int AddressBook::append(TAdresse record)
{
    m_records.push_back(std::move(record));
    changed();
    return int(m_records.size()) - 1;
}

void AddressBook::appendAll(std::vector<TAdresse> records)
{
    changed();
    // An empty book takes over the whole vector without moving single records. Otherwise the room
    // is reserved once and the records go behind the present ones, whose indexes stay valid.
    if (m_records.empty()) {
        m_records = std::move(records);
        return;
    }
    m_records.reserve(m_records.size() + records.size());
    for (TAdresse &record : records)
        m_records.push_back(std::move(record));
}

void AddressBook::registerEmailDomain(const QString &address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at < 0)
        return;
    addEmailDomain(QStringView(address).mid(at + 1));
}

// Keeps the list sorted and free of duplicates, which the binary search relies on. "AOL.com"
// becomes "aol.com", is found and not inserted again; "gmx.de" goes between "compuserve.com" and
// "t-online.de".
void AddressBook::addEmailDomain(QStringView text)
{
    const QString domain = LowerAZ(text);
    auto pos = std::lower_bound(m_emailDomains.begin(), m_emailDomains.end(), domain);
    if (pos == m_emailDomains.end() || *pos != domain)
        m_emailDomains.insert(pos, domain);
}

void AddressBook::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    tell([modified](AddressBookListener &l) { l.modifiedChanged(modified); });
}

// ---------------------------------------------------------------- changes

int AddressBook::addAddress(TAdresse record)
{
    record.ID = allocateId();
    const int index = append(std::move(record));
    tell([index](AddressBookListener &l) { l.recordAdded(index); });
    setModified(true);
    return index;
}

// The index must be valid, as it is not checked. Deleted and Marked are taken from the record
// passed in, so a caller should start from a copy of the stored one, as setField() does.
void AddressBook::changeAddress(int recordIndex, TAdresse record)
{
    TAdresse &stored = m_records[size_t(recordIndex)];
    record.ID = stored.ID; // the ID stays the address's own
    stored = std::move(record);
    changed();
    tell([recordIndex](AddressBookListener &l) { l.recordChanged(recordIndex); });
    setModified(true);
}

void AddressBook::setField(int recordIndex, Field field, const QString &value)
{
    TAdresse record = m_records[size_t(recordIndex)];
    record.set(field, value);
    changeAddress(recordIndex, std::move(record));
}

// The callback gets deleted records too and edits them in place. It must return true for a record
// it changed: if no call does, neither the listeners nor the modified flag learn of it.
int AddressBook::changeRecords(const std::function<bool(int, TAdresse &)> &change)
{
    int count = 0;
    for (size_t i = 0; i < m_records.size(); ++i)
        if (change(int(i), m_records[i]))
            ++count;
    if (count == 0)
        return 0;
    changed();
    tell([](AddressBookListener &l) { l.recordsChanged(); });
    setModified(true);
    return count;
}

void AddressBook::appendImported(std::vector<TAdresse> imported)
{
    if (imported.empty())
        return;
    // Imported records keep their IDs, so the highest one is noted first.
    for (const TAdresse &record : imported)
        noteId(record.ID);
    appendAll(std::move(imported));
    tell([](AddressBookListener &l) { l.recordsAdded(); });
    setModified(true);
}

// ---------------------------------------------------------------- marks

void AddressBook::setMarks(const std::vector<int> &recordIndexes,
                           const std::function<bool(bool)> &mark)
{
    bool any = false;
    for (int index : recordIndexes) {
        TAdresse &a = m_records[size_t(index)];
        const bool now = mark(a.Marked);
        any = any || now != a.Marked;
        a.Marked = now;
    }
    if (any)
        tell([](AddressBookListener &l) { l.marksChanged(); });
}

void AddressBook::addListener(AddressBookListener *listener)
{
    m_listeners.push_back(listener);
}

void AddressBook::removeListener(AddressBookListener *listener)
{
    // Removes every entry of this listener; one that is not registered is ignored.
    std::erase(m_listeners, listener);
}
