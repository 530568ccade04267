#pragma once

#include "data/Address.h"
#include "data/FileStamp.h"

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
    // A new address was appended at recordIndex.
    virtual void recordAdded(int recordIndex) = 0;
    // The fields of one address changed.
    virtual void recordChanged(int recordIndex) = 0;
    // A rule changed many addresses (find and replace, a category renamed,
    // a sync); some may now be deleted.
    virtual void recordsChanged() = 0;
    // Addresses were appended (an import, a sync): a view lists those its
    // filter takes.
    virtual void recordsAdded() = 0;
    // The book was emptied or filled anew (a load): every record index of
    // before is void.
    virtual void bookRefilled() = 0;
    // These addresses were deleted, or brought back by an undo.
    virtual void recordsDeleted(const std::vector<int> &recordIndexes) = 0;
    virtual void recordsRestored(const std::vector<int> &recordIndexes) = 0;
    // Marks changed.
    virtual void marksChanged() = 0;
    // Saved, or changed for the first time since.
    virtual void modifiedChanged(bool modified) = 0;
};

// The addresses of one run, and the only writer of them: every change goes
// through a method here, which marks the book modified where the data file
// no longer matches and tells the listeners. What a list shows of them, in
// what order, and which address is current belong to a view
// (AddressView). Records are only appended, so a record index stays valid
// until exit and names an address for the whole run.
class AddressBook {
public:
    AddressBook();
    // A copy has the addresses, not the listeners; assigning tells the
    // listeners of the book assigned to that it was filled anew
    // (bookRefilled).
    AddressBook(const AddressBook &other);
    AddressBook &operator=(const AddressBook &other);

    // ---- reading
    const std::vector<TAdresse> &records() const { return m_records; }
    const TAdresse &record(int recordIndex) const { return m_records[size_t(recordIndex)]; }
    int recordCount() const { return int(m_records.size()); }
    bool hasLiveRecords() const;
    bool isModified() const { return m_modified; }
    qint32 highestId() const { return m_highestId; }
    // The number of the latest deletion.
    qint32 deletionCounter() const { return m_deletionCounter; }
    // Sorted, lower case.
    const QStringList &emailDomains() const { return m_emailDomains; }
    // The first live record with the ID, -1 when none.
    int liveRecordWithId(qint32 id) const;
    // Counts every change of the records' values or number, also those
    // nobody is told of (loading, building): a view keeps what it computed
    // of the records as long as this stays.
    quint64 generation() const { return m_generation; }

    // ---- loading and building: nothing to save
    // Empties the book as before loading (the domains stay); the listeners
    // hear bookRefilled.
    void clear();
    // After loading or building: the listeners hear bookRefilled.
    void filled();
    qint32 allocateId() { return ++m_highestId; }
    // IDs from a file: the next new address gets a higher one.
    void noteId(qint32 id);
    // Appends a record and returns its index; nobody is told.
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
    // A new address gets the next ID; returns its record index.
    int addAddress(TAdresse record);
    void changeAddress(int recordIndex, TAdresse record);
    // One field of an address, as changeAddress.
    void setField(int recordIndex, Field field, const QString &value);
    // Changes many addresses by a rule (find and replace, renaming a
    // category): `change` returns whether it changed the record it was
    // given. Returns how many records changed.
    int changeRecords(const std::function<bool(int recordIndex, TAdresse &record)> &change);
    // Appends imported addresses (their IDs set).
    void appendImported(std::vector<TAdresse> imported);

    // ---- marks (not saved in the data file, so not "modified")
    // Sets the mark of each record to what `mark` makes of its mark; tells
    // the listeners once.
    void setMarks(const std::vector<int> &recordIndexes, const std::function<bool(bool)> &mark);

    void addListener(AddressBookListener *listener);      // not owned
    void removeListener(AddressBookListener *listener);

    static QStringList defaultEmailDomains();

private:
    friend class Deletion; // the rule of deletion and undo, on the book's own data

    void changed() { ++m_generation; }
    template <typename Call> void tell(Call call)
    {
        // A listener may add or remove listeners while it hears the change.
        const std::vector<AddressBookListener *> listeners = m_listeners;
        for (AddressBookListener *l : listeners)
            call(*l);
    }

    std::vector<TAdresse> m_records;
    qint32 m_highestId = 0;
    qint32 m_deletionCounter = 1;
    bool m_modified = false;
    QStringList m_emailDomains;
    FileStamp m_fileStamp;
    quint64 m_generation = 0;
    std::vector<AddressBookListener *> m_listeners;
};
