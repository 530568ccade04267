#include "data/AddressView.h"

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

AddressView::AddressView(AddressBook &book) : m_book(book)
{
    m_book.addListener(this);
}

AddressView::~AddressView()
{
    m_book.removeListener(this);
}

// ---------------------------------------------------------------- current

const TAdresse *AddressView::current() const
{
    return m_currentRow >= 0 ? &m_book.record(m_currentRecord) : nullptr;
}

bool AddressView::setCurrentRow(int row)
{
    if (row < 0 || row >= m_names.count() || row == m_currentRow)
        return false;
    m_currentRow = row;
    m_currentRecord = m_names.objects(row);
    tell([row](AddressViewListener &l) { l.currentChanged(row); });
    return true;
}

bool AddressView::setCurrentRecord(int recordIndex)
{
    return setCurrentRow(m_names.indexOfObject(recordIndex));
}

void AddressView::settleCurrent()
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

// ---------------------------------------------------------------- the book's changes

void AddressView::recordAdded(int recordIndex)
{
    // Listed whatever the view shows, until it is filled anew.
    const int row = m_names.add(displayName(recordIndex), recordIndex);
    m_currentRow = row;
    m_currentRecord = recordIndex;
    tell([recordIndex, row](AddressViewListener &l) { l.addressAdded(recordIndex, row); });
}

void AddressView::recordChanged(int recordIndex)
{
    // Sorted anew under its new name; listed also when the view did not hold it.
    const int from = m_names.indexOfObject(recordIndex);
    if (from >= 0)
        m_names.removeAt(from);
    const int to = m_names.add(displayName(recordIndex), recordIndex);
    m_currentRow = to;
    m_currentRecord = recordIndex;
    tell([recordIndex, from, to](AddressViewListener &l) {
        l.addressChanged(recordIndex, from, to);
    });
}

void AddressView::recordsChanged()
{
    // The same entries under their names as they are now, without those the
    // rule deleted.
    std::vector<int> listed = recordsOfRows(0, m_names.count() - 1);
    std::erase_if(listed, [this](int record) { return m_book.record(record).Deleted != 0; });
    fillNames(listed);
    m_currentRow = -1; // the rows moved: look the current record up
    settleCurrent();
    tell([](AddressViewListener &l) { l.listChanged(); });
}

void AddressView::bookRefilled()
{
    // The records of a selection are gone; a filter takes what is there now.
    if (m_fixed) {
        m_names.clear();
        m_currentRow = -1;
        m_currentRecord = -1;
        tell([](AddressViewListener &l) { l.listChanged(); });
        return;
    }
    const std::function<bool(const TAdresse &)> filter = m_filter;
    rebuildNames(filter, Current::First);
}

void AddressView::recordsAdded()
{
    if (m_fixed) {
        // A selection keeps its records; what counts them follows.
        tell([](AddressViewListener &l) { l.listChanged(); });
        return;
    }
    const std::function<bool(const TAdresse &)> filter = m_filter;
    rebuildNames(filter, Current::Keep);
}

void AddressView::recordsDeleted(const std::vector<int> &recordIndexes)
{
    const int previous = m_currentRow;
    bool any = false;
    for (int record : recordIndexes) {
        const int row = m_names.indexOfObject(record);
        if (row < 0)
            continue;
        m_names.removeAt(row);
        any = true;
    }
    if (!any)
        return;
    // The entry now at the current row is current.
    if (m_names.isEmpty()) {
        m_currentRow = -1;
        m_currentRecord = -1;
    } else {
        m_currentRow = std::clamp(previous, 0, m_names.count() - 1);
        m_currentRecord = m_names.objects(m_currentRow);
    }
    tell([](AddressViewListener &l) { l.listChanged(); });
}

void AddressView::recordsRestored(const std::vector<int> &recordIndexes)
{
    if (recordIndexes.empty())
        return;
    for (int record : recordIndexes)
        if (m_names.indexOfObject(record) < 0)
            m_names.add(displayName(record), record);
    // The last one brought back is current; later insertions move earlier
    // ones in a sorted list, so it is looked up.
    m_currentRecord = recordIndexes.back();
    m_currentRow = m_names.indexOfObject(m_currentRecord);
    tell([](AddressViewListener &l) { l.listChanged(); });
}

void AddressView::marksChanged()
{
    tell([](AddressViewListener &l) { l.marksChanged(); });
}

void AddressView::modifiedChanged(bool modified)
{
    tell([modified](AddressViewListener &l) { l.modifiedChanged(modified); });
}

// ---------------------------------------------------------------- reading

std::vector<int> AddressView::recordsOfRows(int from, int to) const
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

int AddressView::markedCount() const
{
    // Counted after every change of the list: in parts for a million.
    const size_t n = size_t(m_names.count());
    const size_t parts = Parallel::partsFor(n, kRecordsPerThread);
    std::vector<int> counts(parts);
    const std::vector<TAdresse> &records = m_book.records();
    Parallel::inParts(n, parts, [&](size_t part, size_t first, size_t last) {
        int count = 0;
        for (size_t i = first; i < last; ++i) {
            const TAdresse &a = records[size_t(m_names.objects(int(i)))];
            if (a.Marked && a.Deleted == 0)
                ++count;
        }
        counts[part] = count;
    });
    return std::accumulate(counts.begin(), counts.end(), 0);
}

QString AddressView::displayName(int recordIndex) const
{
    return ::displayName(m_book.record(recordIndex), m_searchField1);
}

// ---------------------------------------------------------------- filling

void AddressView::rebuildNames(const std::function<bool(const TAdresse &)> &belongs,
                               Current current)
{
    m_filter = belongs;
    m_fixed = false;
    m_names.clear();
    // The records tested in their own order (memory order), in parts side
    // by side, then listed in the kept order, which is sorted already.
    const std::vector<TAdresse> &records = m_book.records();
    const size_t n = records.size();
    std::vector<char> listed(n);
    // Without a filter only the deletion is looked at: not worth the threads.
    const size_t parts = belongs ? Parallel::partsFor(n, kRecordsPerThread) : 1;
    Parallel::inParts(n, parts, [&](size_t, size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            const TAdresse &r = records[i];
            listed[i] = r.Deleted == 0 && (!belongs || belongs(r));
        }
    });
    if (!m_names.sorted()) {
        for (size_t i = 0; i < n; ++i)
            if (listed[i])
                m_names.append(displayName(int(i)), int(i));
    } else {
        if (m_orderGeneration != m_book.generation() || m_orderKey != m_searchField1
            || m_order.size() != n)
            renewOrder();
        for (const TMyStrList::Entry &e : m_order)
            if (listed[size_t(e.object)])
                m_names.append(e.text, e.object);
    }
    listFilled(current);
}

void AddressView::listRecords(const std::vector<int> &recordIndexes, Current current)
{
    m_filter = {};
    m_fixed = true;
    fillNames(recordIndexes);
    listFilled(current);
}

void AddressView::fillNames(const std::vector<int> &recordIndexes)
{
    m_names.clear();
    m_names.reserve(int(recordIndexes.size()));
    for (int index : recordIndexes)
        m_names.append(displayName(index), index);
    if (m_names.sorted())
        m_names.sort();
}

void AddressView::listFilled(Current current)
{
    m_currentRow = -1;
    if (current == Current::First)
        m_currentRecord = -1;
    settleCurrent();
    tell([](AddressViewListener &l) { l.listChanged(); });
}

void AddressView::setSorted(bool sorted)
{
    if (sorted == m_names.sorted())
        return;
    m_names.setSorted(sorted);
    listFilled(Current::Keep);
}

void AddressView::setSearchFields(const QString &first, const QString &second)
{
    m_searchField1 = first;
    m_searchField2 = second;
}

void AddressView::renewOrder()
{
    const std::vector<TAdresse> &records = m_book.records();
    const size_t n = records.size();
    m_order.assign(n, {});
    Parallel::inParts(n, Parallel::partsFor(n, kNamesPerThread), [&](size_t, size_t first, size_t last) {
        for (size_t i = first; i < last; ++i)
            m_order[i] = {displayName(int(i)), int(i)};
    });
    TMyStrList::sortEntries(m_order);
    m_orderKey = m_searchField1;
    m_orderGeneration = m_book.generation();
}

void AddressView::addListener(AddressViewListener *listener)
{
    m_listeners.push_back(listener);
}

void AddressView::removeListener(AddressViewListener *listener)
{
    std::erase(m_listeners, listener);
}
