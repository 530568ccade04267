#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>

#include <vector>

// The order of every sorted list and box: German, case-insensitive.
QCollator ListCollator();
// Sorted in place in that order; equal texts keep their order.
void SortListEntries(QStringList &entries);
// Row at which text goes into a list sorted that way: behind its equals.
int ListInsertPosition(const QStringList &sorted, const QString &text);

// The name list: display names, each with the record index of its address.
// Sorted with the German, case-insensitive collation unless switched to the
// order of adding; duplicates are kept.
class TMyStrList {
public:
    struct Entry {
        QString text;
        int object = -1; // record index
    };

    TMyStrList();

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const QString &strings(int i) const { return m_entries[size_t(i)].text; }
    int objects(int i) const { return m_entries[size_t(i)].object; }
    const Entry &at(int i) const { return m_entries[size_t(i)]; }

    bool sorted() const { return m_sorted; }
    // Switching to sorted sorts the present entries.
    void setSorted(bool sorted);

    void reserve(int n) { m_entries.reserve(size_t(n)); }
    void clear();

    // Sorted: inserts behind the equal names; unsorted: appends. Returns the
    // new entry's index.
    int add(const QString &text, int object);
    void removeAt(int i);

    // Sorted lists: the first index whose name is not below text; true when
    // that entry equals text under the collation.
    bool find(const QString &text, int &index) const;
    // Index of the first entry of the record, -1 when none.
    int indexOfObject(int object) const;

    // Bulk filling: append without ordering, then order once. Gives the same
    // list as adding one by one.
    void append(const QString &text, int object) { m_entries.push_back({text, object}); }
    void sort();
    // Entries in the list's order: German, case-insensitive, stable.
    static void sortEntries(std::vector<Entry> &entries);

private:
    std::vector<Entry> m_entries;
    QCollator m_collator;
    bool m_sorted = true;
};
