#include "data/NameList.h"

#include "data/Parallel.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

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
constexpr size_t kEntriesPerThread = 4096;

} // namespace

void TMyStrList::sort()
{
    if (m_sorted)
        sortEntries(m_entries);
}

void TMyStrList::sortEntries(std::vector<Entry> &entries)
{
    if (entries.size() < 2)
        return;
    const size_t n = entries.size();
    const size_t parts = Parallel::partsFor(n, kEntriesPerThread);
    // One collation key per entry instead of a collation per comparison,
    // made in parallel, each part with a collator of its own. The order is
    // the keys' order and stable, so the parts give the same list as one
    // pass would.
    std::vector<std::optional<QCollatorSortKey>> keys(n);
    Parallel::inParts(n, parts, [&entries, &keys](size_t, size_t first, size_t last) {
        const QCollator collator = ListCollator();
        for (size_t i = first; i < last; ++i)
            keys[i].emplace(collator.sortKey(entries[i].text));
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
    Parallel::inParts(parts, parts, [&](size_t, size_t first, size_t last) {
        for (size_t p = first; p < last; ++p)
            std::stable_sort(order.begin() + qsizetype(bounds[p]),
                             order.begin() + qsizetype(bounds[p + 1]), less);
    });
    // The merges of one round touch separate ranges, so they run side by side.
    for (size_t width = 1; width < parts; width *= 2) {
        const size_t merges = (parts + 2 * width - 1) / (2 * width);
        Parallel::inParts(merges, merges, [&](size_t, size_t first, size_t last) {
            for (size_t m = first; m < last; ++m) {
                const size_t p = m * 2 * width;
                if (p + width >= parts)
                    continue;
                std::inplace_merge(order.begin() + qsizetype(bounds[p]),
                                   order.begin() + qsizetype(bounds[p + width]),
                                   order.begin() + qsizetype(bounds[std::min(parts, p + 2 * width)]),
                                   less);
            }
        });
    }
    keys = {};
    std::vector<Entry> sortedEntries;
    sortedEntries.reserve(entries.capacity());
    for (size_t i : order)
        sortedEntries.push_back(std::move(entries[i]));
    entries = std::move(sortedEntries);
}
