#include "data/AddressBook.h"
#include "data/Deletion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList listed(const AddressBook &book)
{
    QStringList out;
    for (int i = 0; i < book.names().count(); ++i)
        out << book.names().strings(i);
    return out;
}

TAdresse person(const char *name, const char *ort = "")
{
    TAdresse a;
    a.set(fName, QString::fromUtf8(name));
    a.set(fOrt, QString::fromUtf8(ort));
    return a;
}

// Only the rule's own record changes.
std::function<bool(int, TAdresse &)> only(int record, std::function<void(TAdresse &)> change)
{
    return [record, change](int i, TAdresse &a) {
        if (i != record)
            return false;
        change(a);
        return true;
    };
}

// Writes down what it hears, and checks at each call that the book is
// consistent: the current row shows the current record.
struct Heard : AddressBookListener {
    explicit Heard(AddressBook &b) : book(b) { book.addListener(this); }
    ~Heard() override { book.removeListener(this); }

    void note(const QString &event)
    {
        const int row = book.currentRow();
        if (row >= 0)
            EXPECT_EQ(book.names().objects(row), book.currentRecord()) << qPrintable(event);
        else
            EXPECT_TRUE(book.names().isEmpty()) << qPrintable(event);
        events << event;
    }
    void addressAdded(int record, int row) override
    {
        note(QStringLiteral("added %1 at %2").arg(record).arg(row));
    }
    void addressChanged(int record, int from, int to) override
    {
        note(QStringLiteral("changed %1 %2>%3").arg(record).arg(from).arg(to));
    }
    void listChanged() override { note(QStringLiteral("list %1").arg(book.names().count())); }
    void recordsAdded() override { note(QStringLiteral("added beside")); }
    void marksChanged() override { note(QStringLiteral("marks")); }
    void currentChanged(int row) override { note(QStringLiteral("current %1").arg(row)); }
    void modifiedChanged(bool modified) override
    {
        note(modified ? QStringLiteral("modified") : QStringLiteral("saved"));
    }

    AddressBook &book;
    QStringList events;
};

// Adam, Berta, Carl listed in this order, Adam current, nothing to save.
AddressBook threePeople()
{
    AddressBook book;
    for (const char *name : {"Carl", "Adam", "Berta"}) {
        TAdresse a = person(name);
        a.ID = book.allocateId();
        book.append(a);
    }
    book.rebuildNames();
    return book;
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

    book.changeRecords(only(0, [](TAdresse &a) { a.set(fName, QStringLiteral("Adler")); }));
    book.rebuildNames([](const TAdresse &a) { return !a[fOrt].isEmpty(); });
    EXPECT_EQ(listed(book), QStringList({"Adler", "Ägidi", "Becker"}));

    book.setSearchFields(QStringLiteral("Ort"), QString());
    book.rebuildNames();
    EXPECT_EQ(listed(book), QStringList({"-", "Aachen", "Bonn", "Wien"}));

    book.changeRecords(only(1, [](TAdresse &a) { a.Deleted = 1; }));
    book.rebuildNames();
    EXPECT_EQ(listed(book), QStringList({"-", "Aachen", "Bonn"}));

    book.setSorted(false);
    book.rebuildNames();
    EXPECT_EQ(listed(book), QStringList({"Aachen", "Bonn", "-"}));
}

// Every kind of change goes through the book, which tells its listeners
// once, after the change, and marks itself modified where the file differs.
TEST(AddressBookChanges, EveryKindOfChangeIsTold)
{
    struct Case {
        const char *what;
        std::function<void(AddressBook &)> change;
        QStringList heard;
        bool modified;
    };
    const auto marks = [](AddressBook &b) {
        b.setMarks({0, 2}, [](bool) { return true; });
    };
    const Case cases[] = {
        {"a new address is listed and current",
         [](AddressBook &b) { b.addAddress(person("Bodo")); },
         {"added 3 at 2", "modified"}, true},
        {"a changed address moves to its new row",
         [](AddressBook &b) {
             TAdresse a = b.record(1);
             a.set(fName, QStringLiteral("Zacharias"));
             b.changeAddress(1, a);
         },
         {"changed 1 0>2", "modified"}, true},
        {"one field",
         [](AddressBook &b) { b.setField(2, fOrt, QStringLiteral("Bonn")); },
         {"changed 2 1>1", "modified"}, true},
        {"a rule over many addresses (find and replace, a category renamed)",
         [](AddressBook &b) {
             b.changeRecords([](int, TAdresse &a) {
                 a.set(fKategorie, QStringLiteral("Neu"));
                 return true;
             });
         },
         {"list 3", "modified"}, true},
        {"a rule that changes nothing tells nothing",
         [](AddressBook &b) { b.changeRecords([](int, TAdresse &) { return false; }); },
         {}, false},
        {"imported addresses: the views fill their lists anew",
         [](AddressBook &b) {
             TAdresse a = person("Dora");
             a.ID = 90;
             b.appendImported({a, person("Emil")});
         },
         {"added beside", "modified"}, true},
        {"marks are no change of the file", marks, {"marks"}, false},
        {"marks set again tell nothing",
         [marks](AddressBook &b) {
             marks(b);
             b.setMarks({0, 2}, [](bool) { return true; });
         },
         {"marks"}, false},
        {"another current address",
         [](AddressBook &b) {
             b.setCurrentRow(2);
             b.setCurrentRow(2);
             b.setCurrentRow(7);
         },
         {"current 2"}, false},
        {"a view", [](AddressBook &b) { b.rebuildNames([](const TAdresse &a) {
                       return a[fName] != u"Berta"; }); },
         {"list 2"}, false},
        {"a selection result", [](AddressBook &b) { b.listRecords({2}); }, {"list 1"}, false},
        {"the order of adding", [](AddressBook &b) { b.setSorted(false); }, {"list 3"}, false},
        {"deletion",
         [](AddressBook &b) { Deletion(b).deleteCurrent(); },
         {"list 2", "modified"}, true},
        {"deletion undone",
         [](AddressBook &b) {
             Deletion d(b);
             d.deleteCurrent();
             b.setModified(false);
             d.undo();
         },
         {"list 2", "modified", "saved", "list 3", "modified"}, true},
    };
    for (const Case &c : cases) {
        AddressBook book = threePeople();
        Heard heard(book);
        c.change(book);
        EXPECT_EQ(heard.events, c.heard) << c.what;
        EXPECT_EQ(book.isModified(), c.modified) << c.what;
    }
}

TEST(AddressBookChanges, NewAndChangedAddressesKeepTheBooksIds)
{
    AddressBook book;
    book.noteId(41);
    TAdresse a = person("Adam");
    a.ID = 7; // whatever the caller had: the book numbers it
    const int index = book.addAddress(a);
    EXPECT_EQ(book.record(index).ID, 42);

    TAdresse changed = book.record(index);
    changed.set(fName, QStringLiteral("Adam Neu"));
    changed.ID = 99;
    book.changeAddress(index, changed);
    EXPECT_EQ(book.record(index).ID, 42);
    EXPECT_EQ(book.record(index)[fName], QStringLiteral("Adam Neu"));

    TAdresse imported = person("Import");
    imported.ID = 120;
    book.appendImported({imported});
    EXPECT_EQ(book.allocateId(), 121) << "an imported ID is not handed out again";
}

TEST(AddressBookChanges, ACopyLeavesTheListenersBehind)
{
    AddressBook book = threePeople();
    Heard heard(book);
    AddressBook copy = book;
    copy.addAddress(TAdresse());
    EXPECT_TRUE(heard.events.isEmpty());
    book.removeListener(&heard);
    book.addAddress(TAdresse());
    EXPECT_TRUE(heard.events.isEmpty());
    book.addListener(&heard);
}

// The current address is held by its record: the row follows it through
// every new fill of the list, and only an address no longer listed gives
// way to the first entry.
TEST(AddressBookCurrent, TheCurrentAddressSurvivesEveryRebuild)
{
    AddressBook book = threePeople(); // Adam 1, Berta 2, Carl 0
    ASSERT_TRUE(book.setCurrentRecord(2));
    ASSERT_EQ(book.currentRow(), 1);
    const auto currentName = [&] { return (*book.current())[fName]; };

    book.rebuildNames([](const TAdresse &a) { return a[fName] != u"Adam"; });
    EXPECT_EQ(book.currentRow(), 0);
    EXPECT_EQ(currentName(), QStringLiteral("Berta"));

    book.rebuildNames();
    EXPECT_EQ(currentName(), QStringLiteral("Berta"));
    book.setSorted(false);
    book.rebuildNames();
    EXPECT_EQ(book.currentRow(), 2) << "data-file order: Carl, Adam, Berta";
    book.setSorted(true);
    book.changeRecords(only(0, [](TAdresse &a) { a.set(fName, QStringLiteral("Aaron")); }));
    EXPECT_EQ(currentName(), QStringLiteral("Berta"));
    book.listRecords({2, 0});
    EXPECT_EQ(currentName(), QStringLiteral("Berta"));
    book.addAddress(person("Anton"));
    EXPECT_EQ(currentName(), QStringLiteral("Anton")) << "a new address is current";

    book.setCurrentRecord(2);
    book.rebuildNames({}, AddressBook::Current::First);
    EXPECT_EQ(book.currentRow(), 0) << "a new category view starts at its top";
    book.setCurrentRecord(2);
    book.rebuildNames([](const TAdresse &a) { return a[fName] != u"Berta"; });
    EXPECT_EQ(book.currentRow(), 0) << "no longer listed";
    book.listRecords({});
    EXPECT_EQ(book.currentRow(), -1);
    EXPECT_EQ(book.current(), nullptr);
}

// Deletion settles the current entry on the row of the removed one, undo
// makes the restored address current.
TEST(AddressBookCurrent, DeletionAndUndoSettleTheCurrentAddress)
{
    AddressBook book = threePeople();
    book.setCurrentRow(1);
    Deletion deletion(book);
    ASSERT_TRUE(deletion.deleteCurrent());
    EXPECT_EQ(listed(book), QStringList({"Adam", "Carl"}));
    EXPECT_EQ((*book.current())[fName], QStringLiteral("Carl"));
    EXPECT_EQ(deletion.undo(), 1);
    EXPECT_EQ((*book.current())[fName], QStringLiteral("Berta"));
    EXPECT_EQ(deletion.undo(), 0);
}

// A book long enough for the view's filter and the marked count to run in
// parts on several threads: the same list and count as one pass.
TEST(AddressBook, ALargeViewIsFilteredAndCountedAsInOnePass)
{
    AddressBook book;
    constexpr int kRecords = 30000;
    std::vector<int> marked;
    for (int i = 0; i < kRecords; ++i) {
        TAdresse a = person(QStringLiteral("P%1").arg(kRecords - i, 5, 10, QChar(u'0')).toUtf8().constData());
        a.set(fKategorie, i % 7 == 0 ? QStringLiteral("Kunden + Privat") : QStringLiteral("Privat"));
        book.append(a);
        if (i % 5 == 0)
            marked.push_back(i);
    }
    book.setMarks(marked, [](bool) { return true; });
    book.rebuildNames([](const TAdresse &a) { return belongsToCategory(a, u"Kunden"); });

    QStringList expected;
    int expectedMarked = 0;
    for (int i = kRecords - 1; i >= 0; --i) { // names fall as i rises
        if (i % 7 != 0)
            continue;
        expected << QStringLiteral("P%1").arg(kRecords - i, 5, 10, QChar(u'0'));
        expectedMarked += i % 5 == 0;
    }
    EXPECT_EQ(listed(book), expected);
    EXPECT_EQ(book.markedCount(), expectedMarked);
}
