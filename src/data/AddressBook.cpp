#include "data/AddressBook.h"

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
}

int AddressBook::append(TAdresse record)
{
    records.push_back(std::move(record));
    return int(records.size()) - 1;
}

QString AddressBook::displayName(int recordIndex) const
{
    return ::displayName(records[size_t(recordIndex)], searchField1);
}

void AddressBook::rebuildNames(const std::function<bool(const TAdresse &)> &belongs)
{
    names.clear();
    for (size_t i = 0; i < records.size(); ++i) {
        const TAdresse &r = records[i];
        if (r.Deleted == 0 && (!belongs || belongs(r)))
            names.append(displayName(int(i)), int(i));
    }
    names.sort();
}

void AddressBook::registerEmailDomain(const QString &address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at < 0)
        return;
    QString domain = address.mid(at + 1);
    for (QChar &c : domain)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    auto pos = std::lower_bound(emailDomains.begin(), emailDomains.end(), domain);
    if (pos == emailDomains.end() || *pos != domain)
        emailDomains.insert(pos, domain);
}

TAdresse *AddressBook::current()
{
    if (names.CurrentIndex < 0 || names.CurrentIndex >= names.count())
        return nullptr;
    return &records[size_t(names.objects(names.CurrentIndex))];
}
