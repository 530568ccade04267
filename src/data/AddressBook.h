#pragma once

#include "data/Address.h"
#include "data/NameList.h"

#include <QStringList>

#include <functional>
#include <vector>

class AddressBook;

// Hears what changed in an address book; the views follow it.
class AddressBookListener {
public:
    virtual ~AddressBookListener() = default;
    // A new address: listed whatever the view shows, and current.
    virtual void addressAdded(int recordIndex) = 0;
    // The fields of the address changed; it stays current.
    virtual void addressChanged(int recordIndex) = 0;
    // Entries left or rejoined the name list (deletion, undo); the list's
    // current entry is set.
    virtual void listChanged() = 0;
};

// All addresses of one run and the state that goes with them. Records are
// only appended, so a record index stays valid until exit.
class AddressBook {
public:
    AddressBook();

    std::vector<TAdresse> records;
    TMyStrList names;

    int currentRecord = -1;   // record index of the current address
    qint32 highestId = 0;
    qint32 deletionCounter = 1;
    bool modified = false;    // unsaved changes

    QString searchField1 = QStringLiteral("Name");
    QString searchField2 = QStringLiteral("Ort");

    // Sorted, lower case.
    QStringList emailDomains;

    // Empties the book as before loading (search fields and domains stay).
    void clear();

    qint32 allocateId() { return ++highestId; }

    // Appends a record and returns its index (loading, building books).
    int append(TAdresse record);

    // The changes a user makes: each marks the book modified and tells the
    // listeners. A new address gets the next ID.
    int addAddress(TAdresse record);
    void changeAddress(int recordIndex, TAdresse record);
    // One field of an address, as changeAddress.
    void setField(int recordIndex, Field field, const QString &value);

    // For the rules that take entries out of the list and back (Deletion).
    void tellListChanged();

    void addListener(AddressBookListener *listener);      // not owned
    void removeListener(AddressBookListener *listener);

    // Display name of a record for the first search field.
    QString displayName(int recordIndex) const;

    // Rebuilds the name list from every live record that passes the filter
    // (all live records without one).
    void rebuildNames(const std::function<bool(const TAdresse &)> &belongs = {});
    // A sorted rebuild walks a kept name-list order of all records instead of
    // sorting again. append() and a change of searchField1 renew it by
    // themselves; whoever changes a record's fields in place calls this.
    void recordChanged() { m_orderValid = false; }

    // Adds the domain after the first "@" (A-Z lowered) unless known.
    void registerEmailDomain(const QString &address);

    // Live, marked addresses among the name list's entries.
    int markedCount() const;

    // The record of the name list's current entry, nullptr when none.
    TAdresse *current();
    const TAdresse *current() const;

    static QStringList defaultEmailDomains();

private:
    void renewOrder();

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
