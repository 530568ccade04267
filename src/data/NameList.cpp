#include "data/NameList.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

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

void TMyStrList::sort()
{
    if (!m_sorted || m_entries.size() < 2)
        return;
    // One collation key per entry instead of a collation per comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        keys.push_back(m_collator.sortKey(e.text));
    std::vector<size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    std::vector<Entry> sortedEntries;
    sortedEntries.reserve(m_entries.capacity());
    for (size_t i : order)
        sortedEntries.push_back(std::move(m_entries[i]));
    m_entries = std::move(sortedEntries);
}
