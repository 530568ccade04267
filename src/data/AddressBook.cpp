#include "data/AddressBook.h"

#include "data/TextTools.h"

#include <algorithm>

AddressBook::AddressBook()
    : emailDomains(defaultEmailDomains())
{
    records.reserve(500);
}

QStringList AddressBook::defaultEmailDomains()
{
    return {QStringLiteral("aol.com"), QStringLiteral("compuserve.com"),
            QStringLiteral("t-online.de")};
}

void AddressBook::clear()
{
    records.clear();
    names.clear();
    currentRecord = -1;
    highestId = 0;
    deletionCounter = 1;
    modified = false;
    m_order.clear();
    m_orderValid = false;
}

int AddressBook::append(TAdresse record)
{
    records.push_back(std::move(record));
    m_orderValid = false;
    return int(records.size()) - 1;
}

int AddressBook::addAddress(TAdresse record)
{
    record.ID = allocateId();
    const int index = append(std::move(record));
    modified = true;
    for (AddressBookListener *l : m_listeners.list)
        l->addressAdded(index);
    return index;
}

void AddressBook::changeAddress(int recordIndex, TAdresse record)
{
    TAdresse &stored = records[size_t(recordIndex)];
    record.ID = stored.ID; // the ID stays the address's own
    stored = std::move(record);
    m_orderValid = false;
    modified = true;
    for (AddressBookListener *l : m_listeners.list)
        l->addressChanged(recordIndex);
}

void AddressBook::setField(int recordIndex, Field field, const QString &value)
{
    TAdresse record = records[size_t(recordIndex)];
    record[field] = value;
    changeAddress(recordIndex, std::move(record));
}

void AddressBook::tellListChanged()
{
    for (AddressBookListener *l : m_listeners.list)
        l->listChanged();
}

void AddressBook::addListener(AddressBookListener *listener)
{
    m_listeners.list.push_back(listener);
}

void AddressBook::removeListener(AddressBookListener *listener)
{
    std::erase(m_listeners.list, listener);
}

QString AddressBook::displayName(int recordIndex) const
{
    return ::displayName(records[size_t(recordIndex)], searchField1);
}

void AddressBook::rebuildNames(const std::function<bool(const TAdresse &)> &belongs)
{
    names.clear();
    if (!names.sorted()) {
        for (size_t i = 0; i < records.size(); ++i) {
            const TAdresse &r = records[i];
            if (r.Deleted == 0 && (!belongs || belongs(r)))
                names.append(displayName(int(i)), int(i));
        }
        return;
    }
    if (!m_orderValid || m_orderKey != searchField1)
        renewOrder();
    // Test the records in their own order (memory order), then list them in
    // the kept order, which is sorted already.
    std::vector<char> listed(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const TAdresse &r = records[i];
        listed[i] = r.Deleted == 0 && (!belongs || belongs(r));
    }
    for (const TMyStrList::Entry &e : m_order)
        if (listed[size_t(e.object)])
            names.append(e.text, e.object);
}

void AddressBook::renewOrder()
{
    TMyStrList all;
    all.reserve(int(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        all.append(displayName(int(i)), int(i));
    all.sort();
    m_order.clear();
    m_order.reserve(records.size());
    for (int i = 0; i < all.count(); ++i)
        m_order.push_back(all.at(i));
    m_orderKey = searchField1;
    m_orderValid = true;
}

void AddressBook::registerEmailDomain(const QString &address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at < 0)
        return;
    const QString domain = LowerAZ(QStringView(address).mid(at + 1));
    auto pos = std::lower_bound(emailDomains.begin(), emailDomains.end(), domain);
    if (pos == emailDomains.end() || *pos != domain)
        emailDomains.insert(pos, domain);
}

const TAdresse *AddressBook::current() const
{
    return const_cast<AddressBook *>(this)->current();
}

TAdresse *AddressBook::current()
{
    if (names.CurrentIndex < 0 || names.CurrentIndex >= names.count())
        return nullptr;
    return &records[size_t(names.objects(names.CurrentIndex))];
}

int AddressBook::markedCount() const
{
    int count = 0;
    for (int i = 0; i < names.count(); ++i) {
        const TAdresse &a = records[size_t(names.objects(i))];
        if (a.Marked && a.Deleted == 0)
            ++count;
    }
    return count;
}
