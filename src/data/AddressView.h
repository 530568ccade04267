#pragma once

#include "data/AddressBook.h"
#include "data/NameList.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Hears what changed in what a view lists; the window's controls follow it.
// Each call comes after the change, with the view consistent again.
class AddressViewListener {
public:
    virtual ~AddressViewListener() = default;
    // A new address was listed at `row` (whatever the view shows) and made
    // current.
    virtual void addressAdded(int recordIndex, int row) = 0;
    // The fields of the address changed; its entry moved from `fromRow` to
    // `toRow` (fromRow -1: it was not listed) and it is current.
    virtual void addressChanged(int recordIndex, int fromRow, int toRow) = 0;
    // The name list was filled anew or lost or regained entries.
    virtual void listChanged() = 0;
    // Marks changed; the list stays as it is.
    virtual void marksChanged() = 0;
    // Another address became current, or none (row -1).
    virtual void currentChanged(int row) = 0;
    // The book was saved, or changed for the first time since.
    virtual void modifiedChanged(bool modified) = 0;
};

// One view of an address book: which addresses its name list holds (a
// category, a selection, all), in what order, under which names, and which
// address is current. It listens to the book and follows every change from
// any source: a new or changed address is listed and made current, a rule
// over many addresses keeps the entries still live, deleted addresses leave
// and restored ones come back, addresses added beside (an import, a sync, a
// load) are listed when the view's filter takes them. Nothing here changes
// an address.
class AddressView : private AddressBookListener {
public:
    explicit AddressView(AddressBook &book);
    ~AddressView() override;
    AddressView(const AddressView &) = delete;
    AddressView &operator=(const AddressView &) = delete;

    AddressBook &book() { return m_book; }
    const AddressBook &book() const { return m_book; }
    // Shorthands of the book's, for the many passes that read both.
    const std::vector<TAdresse> &records() const { return m_book.records(); }
    const TAdresse &record(int recordIndex) const { return m_book.record(recordIndex); }

    // ---- the list
    const TMyStrList &names() const { return m_names; }
    const QString &searchField1() const { return m_searchField1; }
    const QString &searchField2() const { return m_searchField2; }
    // Display name of a record for the first search field.
    QString displayName(int recordIndex) const;
    // Live, marked addresses among the list's entries.
    int markedCount() const;
    // The records of the rows from..to, both included.
    std::vector<int> recordsOfRows(int from, int to) const;

    // ---- the current address
    // Held by its record; the row is where the list shows it. Every change
    // of the list keeps it where it is still listed, else the first entry
    // becomes current. An empty list has no current row and keeps the
    // record that was current last (-1 when none).
    int currentRecord() const { return m_currentRecord; }
    int currentRow() const { return m_currentRow; }
    // The record of the current row, nullptr when the list is empty.
    const TAdresse *current() const;
    // false when nothing changed (also for a row outside the list).
    bool setCurrentRow(int row);
    bool setCurrentRecord(int recordIndex);

    // ---- what the list holds
    // Which address is current after the list is filled anew: the one that
    // was, where it is still listed, or the first entry.
    enum class Current { Keep, First };
    // Every live record that passes the filter (all live records without
    // one); the view keeps the filter for addresses added later, so it must
    // own what it reads (capture by value). The filter is asked about the
    // records on several threads at once: it may only read the record it is
    // given.
    void rebuildNames(const std::function<bool(const TAdresse &)> &belongs = {},
                      Current current = Current::Keep);
    // Just these records (a selection or find result); addresses added
    // later do not join them.
    void listRecords(const std::vector<int> &recordIndexes, Current current = Current::Keep);
    void setSorted(bool sorted);
    // The list's columns; the list is rebuilt by whoever shows it next.
    void setSearchFields(const QString &first, const QString &second);

    void addListener(AddressViewListener *listener);      // not owned
    void removeListener(AddressViewListener *listener);

private:
    friend class Deletion; // deletes what the view lists and brings it back into it

    // AddressBookListener
    void recordAdded(int recordIndex) override;
    void recordChanged(int recordIndex) override;
    void recordsChanged() override;
    void recordsAdded() override;
    void bookRefilled() override;
    void recordsDeleted(const std::vector<int> &recordIndexes) override;
    void recordsRestored(const std::vector<int> &recordIndexes) override;
    void marksChanged() override;
    void modifiedChanged(bool modified) override;

    void renewOrder();
    // After the list changed: the current record's row again, or the first.
    void settleCurrent();
    // The name list of just these records, in the list's order.
    void fillNames(const std::vector<int> &recordIndexes);
    // After the list was filled anew: the current address settled as asked,
    // the listeners told.
    void listFilled(Current current);
    template <typename Call> void tell(Call call)
    {
        const std::vector<AddressViewListener *> listeners = m_listeners;
        for (AddressViewListener *l : listeners)
            call(*l);
    }

    AddressBook &m_book;
    TMyStrList m_names;
    int m_currentRecord = -1;
    int m_currentRow = -1;
    QString m_searchField1 = QStringLiteral("Name");
    QString m_searchField2 = QStringLiteral("Ort");
    // What the list holds: the filter of rebuildNames (empty: all), or the
    // fixed records of listRecords.
    std::function<bool(const TAdresse &)> m_filter;
    bool m_fixed = false;
    std::vector<AddressViewListener *> m_listeners;
    // Every record's entry in sorted order, for the first search field and
    // the book's generation it was made of.
    std::vector<TMyStrList::Entry> m_order;
    QString m_orderKey;
    std::optional<quint64> m_orderGeneration;
};
