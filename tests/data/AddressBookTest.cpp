#include "data/AddressBook.h"

#include <gtest/gtest.h>

namespace {

QStringList listed(const AddressBook &book)
{
    QStringList out;
    for (int i = 0; i < book.names.count(); ++i)
        out << book.names.strings(i);
    return out;
}

TAdresse person(const char *name, const char *ort)
{
    TAdresse a;
    a[fName] = QString::fromUtf8(name);
    a[fOrt] = QString::fromUtf8(ort);
    return a;
}

} // namespace

// Rebuilds reuse a kept sort order; every way a record can change must show.
TEST(AddressBook, RebuildKeepsTheOrderUpToDate)
{
    AddressBook book;
    book.append(person("Zorn", "Aachen"));
    book.append(person("Becker", "Wien"));
    book.append(person("Ägidi", "Bonn"));
    book.rebuildNames();
    EXPECT_EQ(listed(book), QStringList({"Ägidi", "Becker", "Zorn"}));

    book.append(person("Mayer", ""));
    book.rebuildNames();
    EXPECT_EQ(listed(book), QStringList({"Ägidi", "Becker", "Mayer", "Zorn"}));

    book.records[0][fName] = QStringLiteral("Adler");
    book.recordChanged();
    book.rebuildNames([](const TAdresse &a) { return !a[fOrt].isEmpty(); });
    EXPECT_EQ(listed(book), QStringList({"Adler", "Ägidi", "Becker"}));

    book.searchField1 = QStringLiteral("Ort");
    book.rebuildNames();
    EXPECT_EQ(listed(book), QStringList({"-", "Aachen", "Bonn", "Wien"}));

    book.records[1].Deleted = 1;
    book.rebuildNames();
    EXPECT_EQ(listed(book), QStringList({"-", "Aachen", "Bonn"}));

    book.names.setSorted(false);
    book.rebuildNames();
    EXPECT_EQ(listed(book), QStringList({"Aachen", "Bonn", "-"}));
}
