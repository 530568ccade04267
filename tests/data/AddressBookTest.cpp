#include "data/AddressBook.h"
#include "data/Deletion.h"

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

namespace {

struct Heard : AddressBookListener {
    std::vector<std::pair<char, int>> events;
    void addressAdded(int recordIndex) override { events.push_back({'+', recordIndex}); }
    void addressChanged(int recordIndex) override { events.push_back({'~', recordIndex}); }
    void listChanged() override { events.push_back({'=', book ? book->names.count() : -1}); }
    const AddressBook *book = nullptr;
};

} // namespace

// The book is the one owner of a user's changes: it numbers new addresses,
// keeps an address's ID, marks itself modified and tells who listens.
TEST(AddressBookChanges, AddAndChangeAreToldAndMarkTheBookModified)
{
    AddressBook book;
    book.highestId = 41;
    Heard heard;
    book.addListener(&heard);

    TAdresse a;
    a[fName] = QStringLiteral("Adam");
    a.ID = 7; // whatever the caller had: the book numbers it
    const int index = book.addAddress(a);
    EXPECT_EQ(book.records[size_t(index)].ID, 42);
    EXPECT_TRUE(book.modified);

    book.modified = false;
    TAdresse changed = book.records[size_t(index)];
    changed[fName] = QStringLiteral("Adam Neu");
    changed.ID = 99;
    book.changeAddress(index, changed);
    EXPECT_EQ(book.records[size_t(index)].ID, 42);
    EXPECT_EQ(book.records[size_t(index)][fName], QStringLiteral("Adam Neu"));
    EXPECT_TRUE(book.modified);

    book.setField(index, fPicturePath, QStringLiteral("/b.png"));
    EXPECT_EQ(book.records[size_t(index)][fPicturePath], QStringLiteral("/b.png"));
    EXPECT_EQ(heard.events, (std::vector<std::pair<char, int>>{{'+', 0}, {'~', 0}, {'~', 0}}));

    // A copy has the addresses, not the listeners.
    AddressBook copy = book;
    copy.addAddress(TAdresse());
    EXPECT_EQ(heard.events.size(), 3u);
    book.removeListener(&heard);
    book.addAddress(TAdresse());
    EXPECT_EQ(heard.events.size(), 3u);
}

// Deletion and undo are changes of the book too: who listens hears that the
// list lost or regained entries, once the list is settled.
TEST(AddressBookChanges, DeletionAndUndoTellTheListeners)
{
    AddressBook book;
    for (const char *name : {"Adam", "Berta"}) {
        TAdresse a;
        a[fName] = QString::fromUtf8(name);
        book.append(a);
    }
    book.rebuildNames();
    book.names.CurrentIndex = 0;
    Heard heard;
    heard.book = &book;
    book.addListener(&heard);
    Deletion deletion(book);
    ASSERT_TRUE(deletion.deleteCurrent());
    EXPECT_EQ(deletion.undo(), 1);
    EXPECT_EQ(deletion.undo(), 0); // nothing left to undo: nothing told
    EXPECT_EQ(heard.events, (std::vector<std::pair<char, int>>{{'=', 1}, {'=', 2}}));
}
