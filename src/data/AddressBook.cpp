#include "data/AddressBook.h"

#include "data/Parallel.h"
#include "data/TextTools.h"

#include <algorithm>
#include <numeric>

namespace {

// Parts of at least this many names, or of records to test, are worth a
// thread of their own.
constexpr size_t kNamesPerThread = 4096;
constexpr size_t kRecordsPerThread = 8192;

} // namespace

AddressBook::AddressBook()
    : m_emailDomains(defaultEmailDomains())
{
    m_records.reserve(500);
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

int AddressBook::liveRecordWithId(qint32 id) const
{
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].ID == id && m_records[i].Deleted == 0)
            return int(i);
    return -1;
}

// ---------------------------------------------------------------- current

const TAdresse *AddressBook::current() const
{
    return m_currentRow >= 0 ? &m_records[size_t(m_currentRecord)] : nullptr;
}

bool AddressBook::setCurrentRow(int row)
{
    if (row < 0 || row >= m_names.count() || row == m_currentRow)
        return false;
    m_currentRow = row;
    m_currentRecord = m_names.objects(row);
    tell([row](AddressBookListener &l) { l.currentChanged(row); });
    return true;
}

bool AddressBook::setCurrentRecord(int recordIndex)
{
    return setCurrentRow(m_names.indexOfObject(recordIndex));
}

void AddressBook::settleCurrent()
{
    // An empty view keeps the record: other programs still read the address
    // that was current last, and it is current again once it is listed.
    if (m_names.isEmpty()) {
        m_currentRow = -1;
        return;
    }
    // The row of the kept record is at hand when the list did not move.
    if (m_currentRow >= 0 && m_currentRow < m_names.count()
        && m_names.objects(m_currentRow) == m_currentRecord)
        return;
    const int row = m_currentRecord >= 0 ? m_names.indexOfObject(m_currentRecord) : -1;
    m_currentRow = row >= 0 ? row : 0;
    m_currentRecord = m_names.objects(m_currentRow);
}

// ---------------------------------------------------------------- building

void AddressBook::clear()
{
    m_records.clear();
    m_names.clear();
    m_currentRecord = -1;
    m_currentRow = -1;
    m_highestId = 0;
    m_deletionCounter = 1;
    m_modified = false;
    m_order.clear();
    m_orderValid = false;
}

void AddressBook::noteId(qint32 id)
{
    m_highestId = std::max(m_highestId, id);
}

int AddressBook::append(TAdresse record)
{
    m_records.push_back(std::move(record));
    m_orderValid = false;
    return int(m_records.size()) - 1;
}

void AddressBook::appendAll(std::vector<TAdresse> records)
{
    m_orderValid = false;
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
    const int row = m_names.add(displayName(index), index);
    m_currentRow = row;
    m_currentRecord = index;
    tell([index, row](AddressBookListener &l) { l.addressAdded(index, row); });
    setModified(true);
    return index;
}

void AddressBook::changeAddress(int recordIndex, TAdresse record)
{
    TAdresse &stored = m_records[size_t(recordIndex)];
    record.ID = stored.ID; // the ID stays the address's own
    stored = std::move(record);
    m_orderValid = false;
    // Sorted anew under its new name; listed also when the view did not hold it.
    const int from = m_names.indexOfObject(recordIndex);
    if (from >= 0)
        m_names.removeAt(from);
    const int to = m_names.add(displayName(recordIndex), recordIndex);
    m_currentRow = to;
    m_currentRecord = recordIndex;
    tell([recordIndex, from, to](AddressBookListener &l) {
        l.addressChanged(recordIndex, from, to);
    });
    setModified(true);
}

void AddressBook::setField(int recordIndex, Field field, const QString &value)
{
    TAdresse record = m_records[size_t(recordIndex)];
    record.set(field, value);
    changeAddress(recordIndex, std::move(record));
}

int AddressBook::changeRecords(const std::function<bool(int, TAdresse &)> &change)
{
    int changed = 0;
    for (size_t i = 0; i < m_records.size(); ++i)
        if (change(int(i), m_records[i]))
            ++changed;
    if (changed == 0)
        return 0;
    m_orderValid = false;
    // The same entries under their names as they are now, without those the
    // rule deleted.
    std::vector<int> listed = recordsOfRows(0, m_names.count() - 1);
    std::erase_if(listed, [this](int record) { return m_records[size_t(record)].Deleted != 0; });
    fillNames(listed);
    m_currentRow = -1; // the rows moved: look the current record up
    settleCurrent();
    listChangedByUser();
    return changed;
}

void AddressBook::appendImported(std::vector<TAdresse> imported)
{
    if (imported.empty())
        return;
    for (const TAdresse &record : imported)
        noteId(record.ID);
    appendAll(std::move(imported));
    tell([](AddressBookListener &l) { l.recordsAdded(); });
    setModified(true);
}

void AddressBook::listChangedByUser()
{
    tell([](AddressBookListener &l) { l.listChanged(); });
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

std::vector<int> AddressBook::recordsOfRows(int from, int to) const
{
    std::vector<int> out;
    if (m_names.isEmpty())
        return out;
    const int last = m_names.count() - 1;
    const int lo = std::clamp(std::min(from, to), 0, last);
    const int hi = std::clamp(std::max(from, to), 0, last);
    out.reserve(size_t(hi - lo + 1));
    for (int row = lo; row <= hi; ++row)
        out.push_back(m_names.objects(row));
    return out;
}

int AddressBook::markedCount() const
{
    // Counted after every change of the list: in parts for a million.
    const size_t n = size_t(m_names.count());
    const size_t parts = Parallel::partsFor(n, kRecordsPerThread);
    std::vector<int> counts(parts);
    Parallel::inParts(n, parts, [&](size_t part, size_t first, size_t last) {
        int count = 0;
        for (size_t i = first; i < last; ++i) {
            const TAdresse &a = m_records[size_t(m_names.objects(int(i)))];
            if (a.Marked && a.Deleted == 0)
                ++count;
        }
        counts[part] = count;
    });
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// ---------------------------------------------------------------- the view

QString AddressBook::displayName(int recordIndex) const
{
    return ::displayName(m_records[size_t(recordIndex)], m_searchField1);
}

void AddressBook::rebuildNames(const std::function<bool(const TAdresse &)> &belongs,
                               Current current)
{
    m_names.clear();
    // The records tested in their own order (memory order), in parts side
    // by side, then listed in the kept order, which is sorted already.
    const size_t n = m_records.size();
    std::vector<char> listed(n);
    // Without a filter only the deletion is looked at: not worth the threads.
    const size_t parts = belongs ? Parallel::partsFor(n, kRecordsPerThread) : 1;
    Parallel::inParts(n, parts, [&](size_t, size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            const TAdresse &r = m_records[i];
            listed[i] = r.Deleted == 0 && (!belongs || belongs(r));
        }
    });
    if (!m_names.sorted()) {
        for (size_t i = 0; i < n; ++i)
            if (listed[i])
                m_names.append(displayName(int(i)), int(i));
    } else {
        if (!m_orderValid || m_orderKey != m_searchField1)
            renewOrder();
        for (const TMyStrList::Entry &e : m_order)
            if (listed[size_t(e.object)])
                m_names.append(e.text, e.object);
    }
    listFilled(current);
}

void AddressBook::listRecords(const std::vector<int> &recordIndexes, Current current)
{
    fillNames(recordIndexes);
    listFilled(current);
}

void AddressBook::fillNames(const std::vector<int> &recordIndexes)
{
    m_names.clear();
    m_names.reserve(int(recordIndexes.size()));
    for (int index : recordIndexes)
        m_names.append(displayName(index), index);
    if (m_names.sorted())
        m_names.sort();
}

void AddressBook::listFilled(Current current)
{
    m_currentRow = -1;
    if (current == Current::First)
        m_currentRecord = -1;
    settleCurrent();
    tell([](AddressBookListener &l) { l.listChanged(); });
}

void AddressBook::setSorted(bool sorted)
{
    if (sorted == m_names.sorted())
        return;
    m_names.setSorted(sorted);
    listFilled(Current::Keep);
}

void AddressBook::setSearchFields(const QString &first, const QString &second)
{
    m_searchField1 = first;
    m_searchField2 = second;
}

void AddressBook::renewOrder()
{
    const size_t n = m_records.size();
    m_order.assign(n, {});
    Parallel::inParts(n, Parallel::partsFor(n, kNamesPerThread), [this](size_t, size_t first, size_t last) {
        for (size_t i = first; i < last; ++i)
            m_order[i] = {displayName(int(i)), int(i)};
    });
    TMyStrList::sortEntries(m_order);
    m_orderKey = m_searchField1;
    m_orderValid = true;
}

void AddressBook::addListener(AddressBookListener *listener)
{
    m_listeners.list.push_back(listener);
}

void AddressBook::removeListener(AddressBookListener *listener)
{
    std::erase(m_listeners.list, listener);
}
