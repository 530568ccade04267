#pragma once

#include "data/Address.h"
#include "data/FileStamp.h"
#include "data/NameList.h"

#include <QStringList>

#include <functional>
#include <vector>

class AddressBook;
class Deletion;

// Hears what changed in an address book; the views follow it. Each call
// comes after the change, with the book consistent again.
class AddressBookListener {
public:
    virtual ~AddressBookListener() = default;
    // A new address was listed at `row` (whatever the view shows) and made
    // current.
    virtual void addressAdded(int recordIndex, int row) = 0;
    // The fields of the address changed; its entry moved from `fromRow` to
    // `toRow` (fromRow -1: it was not listed) and it is current.
    virtual void addressChanged(int recordIndex, int fromRow, int toRow) = 0;
    // The name list was filled anew or lost or regained entries (a view,
    // deletion, undo, a rule over many addresses).
    virtual void listChanged() = 0;
    // Addresses were added beside the name list (an import, a sync): a view
    // fills its list anew to show the book as it is now.
    virtual void recordsAdded() = 0;
    // Marks changed; the list stays as it is.
    virtual void marksChanged() = 0;
    // Another address became current, or none (row -1).
    virtual void currentChanged(int row) = 0;
    // Saved, or changed for the first time since.
    virtual void modifiedChanged(bool modified) = 0;
};

// All addresses of one run and the state that goes with them, and the only
// writer of them: every change goes through a method here, which marks the
// book modified where the user changed something and tells the listeners.
// Records are only appended, so a record index stays valid until exit and
// names an address for the whole run.
class AddressBook {
public:
    AddressBook();

    // ---- reading
    const std::vector<TAdresse> &records() const { return m_records; }
    const TAdresse &record(int recordIndex) const { return m_records[size_t(recordIndex)]; }
    int recordCount() const { return int(m_records.size()); }
    bool hasLiveRecords() const;
    // The name list of the view shown.
    const TMyStrList &names() const { return m_names; }
    bool isModified() const { return m_modified; }
    qint32 highestId() const { return m_highestId; }
    // The number of the latest deletion.
    qint32 deletionCounter() const { return m_deletionCounter; }
    const QString &searchField1() const { return m_searchField1; }
    const QString &searchField2() const { return m_searchField2; }
    // Sorted, lower case.
    const QStringList &emailDomains() const { return m_emailDomains; }
    // Display name of a record for the first search field.
    QString displayName(int recordIndex) const;
    // Live, marked addresses among the name list's entries.
    int markedCount() const;
    // The first live record with the ID, -1 when none.
    int liveRecordWithId(qint32 id) const;

    // ---- the current address
    // Held by its record; the row is where the name list shows it. Every
    // change of the list keeps it where it is still listed, else the first
    // entry becomes current. An empty list has no current row and keeps the
    // record that was current last (-1 when none).
    int currentRecord() const { return m_currentRecord; }
    int currentRow() const { return m_currentRow; }
    // The record of the current row, nullptr when the list is empty.
    const TAdresse *current() const;
    // false when nothing changed (also for a row outside the list).
    bool setCurrentRow(int row);
    bool setCurrentRecord(int recordIndex);

    // ---- loading and building: nothing to save, nobody told
    // Empties the book as before loading (search fields and domains stay).
    void clear();
    qint32 allocateId() { return ++m_highestId; }
    // IDs from a file: the next new address gets a higher one.
    void noteId(qint32 id);
    // Appends a record and returns its index.
    int append(TAdresse record);
    // Appends the records in their order (a whole file at once).
    void appendAll(std::vector<TAdresse> records);
    // Adds the domain after the first "@" (A-Z lowered) unless known.
    void registerEmailDomain(const QString &address);
    // Adds the domain (A-Z lowered) unless known.
    void addEmailDomain(QStringView domain);
    void setEmailDomains(const QStringList &sortedLowerCase) { m_emailDomains = sortedLowerCase; }
    // Saved (false) or changed in a way the file does not show yet (true).
    void setModified(bool modified);
    // The data file as it was read or last written; a save checks it.
    const FileStamp &fileStamp() const { return m_fileStamp; }
    void setFileStamp(FileStamp stamp) { m_fileStamp = std::move(stamp); }

    // ---- changes a user makes: each marks the book modified and tells
    // the listeners
    // A new address gets the next ID, is listed and made current.
    int addAddress(TAdresse record);
    void changeAddress(int recordIndex, TAdresse record);
    // One field of an address, as changeAddress.
    void setField(int recordIndex, Field field, const QString &value);
    // Changes many addresses by a rule (find and replace, renaming a
    // category): `change` returns whether it changed the record it was
    // given. The list keeps its entries that are still live (a rule may
    // delete), with names anew; returns how many records changed.
    int changeRecords(const std::function<bool(int recordIndex, TAdresse &record)> &change);
    // Appends imported addresses (their IDs set); the listeners hear
    // recordsAdded and fill their lists anew.
    void appendImported(std::vector<TAdresse> imported);

    // ---- marks (not saved in the data file, so not "modified")
    // Sets the mark of each record to what `mark` makes of its mark; tells
    // the listeners once.
    void setMarks(const std::vector<int> &recordIndexes, const std::function<bool(bool)> &mark);
    // The records of the rows from..to, both included.
    std::vector<int> recordsOfRows(int from, int to) const;

    // ---- the view: which addresses the name list holds, in what order
    // Which address is current after the list is filled anew: the one that
    // was, where it is still listed, or the first entry.
    enum class Current { Keep, First };
    // Every live record that passes the filter (all live records without one).
    // The filter is asked about the records on several threads at once: it
    // may only read the record it is given.
    void rebuildNames(const std::function<bool(const TAdresse &)> &belongs = {},
                      Current current = Current::Keep);
    // Just these records (a selection or find result).
    void listRecords(const std::vector<int> &recordIndexes, Current current = Current::Keep);
    void setSorted(bool sorted);
    // The name list's columns; the list is rebuilt by whoever shows it next.
    void setSearchFields(const QString &first, const QString &second);

    void addListener(AddressBookListener *listener);      // not owned
    void removeListener(AddressBookListener *listener);

    static QStringList defaultEmailDomains();

private:
    friend class Deletion; // the rule of deletion and undo, on the book's own data

    void renewOrder();
    // After the list changed: the current record's row again, or the first.
    void settleCurrent();
    // The name list of just these records, in the list's order.
    void fillNames(const std::vector<int> &recordIndexes);
    // After the name list was filled anew: the current address settled as
    // asked, the listeners told.
    void listFilled(Current current);
    // After the user's change took entries out of the list or changed many:
    // the listeners told, the book modified.
    void listChangedByUser();
    template <typename Call> void tell(Call call)
    {
        // A listener may add or remove listeners while it hears the change.
        const std::vector<AddressBookListener *> listeners = m_listeners.list;
        for (AddressBookListener *l : listeners)
            call(*l);
    }

    std::vector<TAdresse> m_records;
    TMyStrList m_names;
    int m_currentRecord = -1;
    int m_currentRow = -1;
    qint32 m_highestId = 0;
    qint32 m_deletionCounter = 1;
    bool m_modified = false;
    QString m_searchField1 = QStringLiteral("Name");
    QString m_searchField2 = QStringLiteral("Ort");
    QStringList m_emailDomains;
    FileStamp m_fileStamp;

    // A copy of the book has the addresses, not the listeners.
    struct Listeners {
        std::vector<AddressBookListener *> list;
        Listeners() = default;
        Listeners(const Listeners &) {}
        Listeners &operator=(const Listeners &) { return *this; }
    } m_listeners;
    // Every record's name-list entry in sorted order, for m_orderKey.
    std::vector<TMyStrList::Entry> m_order;
    QString m_orderKey;
    bool m_orderValid = false;
};
