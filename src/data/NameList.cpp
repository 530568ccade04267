#include "data/NameList.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <thread>

QCollator ListCollator()
{
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

namespace {

bool listLess(const QString &a, const QString &b)
{
    static const QCollator collator = ListCollator();
    return collator.compare(a, b) < 0;
}

} // namespace

void SortListEntries(QStringList &entries)
{
    std::stable_sort(entries.begin(), entries.end(), listLess);
}

int ListInsertPosition(const QStringList &sorted, const QString &text)
{
    return int(std::upper_bound(sorted.begin(), sorted.end(), text, listLess) - sorted.begin());
}

TMyStrList::TMyStrList()
    : m_collator(ListCollator())
{
    m_entries.reserve(50000);
}

void TMyStrList::setSorted(bool sorted)
{
    if (sorted && !m_sorted) {
        m_sorted = true;
        sort();
    }
    m_sorted = sorted;
}

void TMyStrList::clear()
{
    m_entries.clear();
}

int TMyStrList::add(const QString &text, int object)
{
    if (!m_sorted) {
        m_entries.push_back({text, object});
        return count() - 1;
    }
    auto pos = std::upper_bound(m_entries.begin(), m_entries.end(), text,
                                [this](const QString &t, const Entry &e) {
                                    return m_collator.compare(t, e.text) < 0;
                                });
    pos = m_entries.insert(pos, {text, object});
    return int(pos - m_entries.begin());
}

void TMyStrList::removeAt(int i)
{
    m_entries.erase(m_entries.begin() + i);
}

bool TMyStrList::find(const QString &text, int &index) const
{
    auto pos = std::lower_bound(m_entries.begin(), m_entries.end(), text,
                                [this](const Entry &e, const QString &t) {
                                    return m_collator.compare(e.text, t) < 0;
                                });
    index = int(pos - m_entries.begin());
    return pos != m_entries.end() && m_collator.compare(pos->text, text) == 0;
}

int TMyStrList::indexOfObject(int object) const
{
    for (int i = 0; i < count(); ++i)
        if (m_entries[size_t(i)].object == object)
            return i;
    return -1;
}

namespace {

// Parts of at least this many entries are worth a thread of their own.
constexpr size_t kEntriesPerThread = 16384;

size_t threadsFor(size_t entries)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<size_t>(entries / kEntriesPerThread, 1, std::min<size_t>(cores, 8));
}

// Runs part(first, last) over [0, n) in `parts` contiguous pieces, each on
// a thread of its own but the first.
void inParts(size_t n, size_t parts, const std::function<void(size_t, size_t)> &part)
{
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    for (size_t p = 1; p < parts; ++p)
        threads.emplace_back(part, n * p / parts, n * (p + 1) / parts);
    part(0, n / parts);
    for (std::thread &t : threads)
        t.join();
}

} // namespace

void TMyStrList::sort()
{
    if (!m_sorted || m_entries.size() < 2)
        return;
    const size_t n = m_entries.size();
    const size_t parts = threadsFor(n);
    // One collation key per entry instead of a collation per comparison,
    // made in parallel, each part with a collator of its own. The order is
    // the keys' order and stable, so the parts give the same list as one
    // pass would.
    std::vector<std::optional<QCollatorSortKey>> keys(n);
    inParts(n, parts, [this, &keys](size_t first, size_t last) {
        const QCollator collator = ListCollator();
        for (size_t i = first; i < last; ++i)
            keys[i].emplace(collator.sortKey(m_entries[i].text));
    });
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    const auto less = [&keys](size_t a, size_t b) { return keys[a]->compare(*keys[b]) < 0; };
    // Each part sorted stably on its own, then merged pairwise; a merge
    // takes equal keys from the left part first, so equal names keep their
    // order.
    std::vector<size_t> bounds;
    for (size_t p = 0; p <= parts; ++p)
        bounds.push_back(n * p / parts);
    inParts(parts, parts, [&](size_t first, size_t last) {
        for (size_t p = first; p < last; ++p)
            std::stable_sort(order.begin() + qsizetype(bounds[p]),
                             order.begin() + qsizetype(bounds[p + 1]), less);
    });
    for (size_t width = 1; width < parts; width *= 2)
        for (size_t p = 0; p + width < parts; p += 2 * width)
            std::inplace_merge(order.begin() + qsizetype(bounds[p]),
                               order.begin() + qsizetype(bounds[p + width]),
                               order.begin() + qsizetype(bounds[std::min(parts, p + 2 * width)]),
                               less);
    std::vector<Entry> sortedEntries;
    sortedEntries.reserve(m_entries.capacity());
    for (size_t i : order)
        sortedEntries.push_back(std::move(m_entries[i]));
    m_entries = std::move(sortedEntries);
}
