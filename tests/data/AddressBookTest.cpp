/*
 * Checks that changes made to an AddressBook reach the AddressViews built on it, and that each
 * view's list, current row and marks then fit the book. A change goes into the book, the book
 * tells its views, and a view tells its listeners; Heard sits at the end of that chain and records
 * the events as text. Rows are positions in a view's list, while records are indices in the book,
 * and the tests keep the two apart throughout. append() stands outside the chain: it informs
 * nobody, so a view needs a rebuild afterwards.
 */
#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/Deletion.h"

#include "support/ListedBook.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Names in row order, so comparing the result checks both content and sorting.
QStringList listed(const AddressView &view)
{
    QStringList out;
    for (int i = 0; i < view.names().count(); ++i)
        out << view.names().strings(i);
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
    // The returned flag tells changeRecords() whether the record was changed. Both captures are
    // copies, so the rule stays valid after only() has returned.
    return [record, change](int i, TAdresse &a) {
        if (i != record)
            return false;
        change(a);
        return true;
    };
}

// Writes down what a view tells, and checks at each call that the view is
// consistent: the current row shows the current record, and every entry is
// a live address.
struct Heard : AddressViewListener {
    // Registers itself for its whole lifetime, so a Heard must be destroyed before its view;
    // declaring it after the view ensures that.
    explicit Heard(AddressView &v) : view(v) { view.addListener(this); }
    ~Heard() override { view.removeListener(this); }

    // Runs inside the notification, so it catches a view that reports a change before its own list
    // and current row are up to date.
    void note(const QString &event)
    {
        const int row = view.currentRow();
        // objects(row) is the record index behind a row. A negative current row is accepted only
        // when the list is empty.
        if (row >= 0)
            EXPECT_EQ(view.names().objects(row), view.currentRecord()) << qPrintable(event);
        else
            EXPECT_TRUE(view.names().isEmpty()) << qPrintable(event);
        for (int i = 0; i < view.names().count(); ++i)
            EXPECT_EQ(view.record(view.names().objects(i)).Deleted, 0) << qPrintable(event);
        events << event;
    }
    void addressAdded(int record, int row) override
    {
        note(QStringLiteral("added %1 at %2").arg(record).arg(row));
    }
    void addressChanged(int record, int from, int to) override
    {
        // Rows before and after the change: "changed 1 0>2" means record 1 moved from row 0 to row
        // 2.
        note(QStringLiteral("changed %1 %2>%3").arg(record).arg(from).arg(to));
    }
    void listChanged() override { note(QStringLiteral("list %1").arg(view.names().count())); }
    void marksChanged() override { note(QStringLiteral("marks")); }
    void currentChanged(int row) override { note(QStringLiteral("current %1").arg(row)); }
    void modifiedChanged(bool modified) override
    {
        note(modified ? QStringLiteral("modified") : QStringLiteral("saved"));
    }

    AddressView &view;
    QStringList events;
};

// Carl, Adam, Berta in the book; listed as Adam, Berta, Carl, Adam current,
// nothing to save.
AddressBook threePeopleBook()
{
    AddressBook book;
    for (const char *name : {"Carl", "Adam", "Berta"}) {
        TAdresse a = person(name);
        // append() is given an address that already carries its ID, so one is allocated first;
        // addAddress() does its own numbering.
        a.ID = book.allocateId();
        book.append(a);
    }
    return book;
}

std::unique_ptr<ListedBook> threePeople()
{
    return std::make_unique<ListedBook>(threePeopleBook());
}

} // namespace

// Rebuilds reuse a kept sort order; every way a record can change must show.
TEST(AddressView, RebuildKeepsTheOrderUpToDate)
{
    AddressBook book;
    AddressView view(book);
    book.append(person("Zorn", "Aachen"));
    book.append(person("Becker", "Wien"));
    book.append(person("Ägidi", "Bonn"));
    // Umlauts sort with their base letter, so "Ägidi" comes before "Becker" and not after "Zorn".
    view.rebuildNames();
    EXPECT_EQ(listed(view), QStringList({"Ägidi", "Becker", "Zorn"}));

    book.append(person("Mayer", "")); // building tells nobody
    view.rebuildNames();
    EXPECT_EQ(listed(view), QStringList({"Ägidi", "Becker", "Mayer", "Zorn"}));

    // Zorn, record 0, becomes Adler. A sort order kept from the last rebuild would leave it at the
    // end, so the expected first place proves that the order was brought up to date.
    book.changeRecords(only(0, [](TAdresse &a) { a.set(fName, QStringLiteral("Adler")); }));
    // Mayer has no town and is filtered out; the renamed record keeps Aachen and stays.
    view.rebuildNames([](const TAdresse &a) { return !a[fOrt].isEmpty(); });
    EXPECT_EQ(listed(view), QStringList({"Adler", "Ägidi", "Becker"}));

    // The list now shows and sorts by town. Mayer's empty town appears as "-" and comes first, and
    // the rebuild without a filter brings that record back.
    view.setSearchFields(QStringLiteral("Ort"), QString());
    view.rebuildNames();
    EXPECT_EQ(listed(view), QStringList({"-", "Aachen", "Bonn", "Wien"}));

    // Record 1 is Becker in Wien, so the last row goes.
    book.changeRecords(only(1, [](TAdresse &a) { a.Deleted = 1; }));
    view.rebuildNames();
    EXPECT_EQ(listed(view), QStringList({"-", "Aachen", "Bonn"}));

    // Unsorted means record order: records 0, 2 and 3 are left, giving Aachen, Bonn and the empty
    // town.
    view.setSorted(false);
    view.rebuildNames();
    EXPECT_EQ(listed(view), QStringList({"Aachen", "Bonn", "-"}));
}

// Every kind of change goes through the book, which marks itself modified
// where the file differs; the view hears it once, after the change, and
// shows the book as it is then.
TEST(AddressBookChanges, EveryKindOfChangeIsTold)
{
    // One row of the table: the change, the exact events in their order, and the book's modified
    // flag at the end.
    struct Case {
        const char *what;
        std::function<void(AddressBook &, AddressView &)> change;
        QStringList heard;
        bool modified;
    };
    const auto marks = [](AddressBook &b, AddressView &) {
        b.setMarks({0, 2}, [](bool) { return true; });
    };
    // The cases start from Adam (record 1) in row 0, Berta (record 2) in row 1 and Carl (record 0)
    // in row 2. Bodo therefore becomes record 3 and goes in at row 2, ahead of Carl.
    const Case cases[] = {
        {"a new address is listed and current",
         [](AddressBook &b, AddressView &) { b.addAddress(person("Bodo")); },
         {"added 3 at 2", "modified"}, true},
        {"a changed address moves to its new row",
         [](AddressBook &b, AddressView &) {
             // Works on a copy and hands it back through changeAddress(), the call that notifies.
             // Adam leaves row 0 and, as Zacharias, sorts behind Carl into row 2.
             TAdresse a = b.record(1);
             a.set(fName, QStringLiteral("Zacharias"));
             b.changeAddress(1, a);
         },
         {"changed 1 0>2", "modified"}, true},
        {"one field",
         [](AddressBook &b, AddressView &) { b.setField(2, fOrt, QStringLiteral("Bonn")); },
         {"changed 2 1>1", "modified"}, true},
        {"a rule over many addresses (find and replace, a category renamed)",
         [](AddressBook &b, AddressView &) {
             // Three records change, but the listener hears a single "list 3" and not one event
             // per record.
             b.changeRecords([](int, TAdresse &a) {
                 a.set(fKategorie, QStringLiteral("Neu"));
                 return true;
             });
         },
         {"list 3", "modified"}, true},
        {"a rule that deletes: the entry leaves the list",
         [](AddressBook &b, AddressView &) { b.changeRecords(only(2, [](TAdresse &a) { a.Deleted = -1; })); },
         {"list 2", "modified"}, true},
        {"a rule that changes nothing tells nothing",
         [](AddressBook &b, AddressView &) { b.changeRecords([](int, TAdresse &) { return false; }); },
         {}, false},
        {"imported addresses are listed by the view's filter",
         [](AddressBook &b, AddressView &) {
             // Two addresses arrive in one call, so there is again one list event, with the new
             // total of five.
             TAdresse a = person("Dora");
             a.ID = 90;
             b.appendImported({a, person("Emil")});
         },
         {"list 5", "modified"}, true},
        {"marks are no change of the file", marks, {"marks"}, false},
        {"marks set again tell nothing",
         [marks](AddressBook &b, AddressView &v) {
             // The second call asks for the marks that are already set, so just the first one is
             // heard.
             marks(b, v);
             b.setMarks({0, 2}, [](bool) { return true; });
         },
         {"marks"}, false},
        {"another current address",
         [](AddressBook &, AddressView &v) {
             // Row 2 is reported once: choosing it again changes nothing, and row 7 lies outside
             // the three rows and is ignored.
             v.setCurrentRow(2);
             v.setCurrentRow(2);
             v.setCurrentRow(7);
         },
         {"current 2"}, false},
        {"a view", [](AddressBook &, AddressView &v) { v.rebuildNames([](const TAdresse &a) {
                       return a[fName] != u"Berta"; }); },
         {"list 2"}, false},
        {"a selection result", [](AddressBook &, AddressView &v) { v.listRecords({2}); }, {"list 1"}, false},
        {"the order of adding", [](AddressBook &, AddressView &v) { v.setSorted(false); }, {"list 3"}, false},
        {"deletion",
         [](AddressBook &, AddressView &v) { Deletion(v).deleteCurrent(); },
         {"list 2", "modified"}, true},
        {"deletion undone",
         [](AddressBook &b, AddressView &v) {
             Deletion d(v);
             d.deleteCurrent();
             // Clears the flag between deletion and undo, which is heard as "saved". The following
             // "modified" can then come from the undo alone.
             b.setModified(false);
             d.undo();
         },
         {"list 2", "modified", "saved", "list 3", "modified"}, true},
        {"the book filled anew (a load)",
         [](AddressBook &b, AddressView &) { b = threePeopleBook(); },
         {"list 3"}, false},
        {"the book emptied",
         [](AddressBook &b, AddressView &) { b.clear(); },
         {"list 0"}, false},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh book, so no change carries over to the next. Heard is attached
        // after the list has been filled and does not record the set-up.
        const auto people = threePeople();
        Heard heard(people->view);
        c.change(people->book, people->view);
        EXPECT_EQ(heard.events, c.heard) << c.what;
        EXPECT_EQ(people->book.isModified(), c.modified) << c.what;
    }
}

// Every source of a change reaches every view of the book: two views (a
// category and a selection result) show the book as it is after each.
TEST(AddressBookChanges, EveryViewShowsTheBookAfterAChangeFromAnySource)
{
    AddressBook book;
    // Writing out the first element as std::pair fixes the element type of the list, which the
    // bare braces after it could not do.
    for (const auto &p : {std::pair{"Adler", "Kunden"}, {"Brandt", "Privat"}, {"Christ", "Kunden"}}) {
        TAdresse a = person(p.first);
        a.set(fKategorie, QString::fromUtf8(p.second));
        a.ID = book.allocateId();
        book.append(a);
    }
    AddressView kunden(book);
    kunden.rebuildNames([](const TAdresse &a) { return belongsToCategory(a, u"Kunden"); },
                        AddressView::Current::First);
    AddressView selection(book);
    // Records 1 and 2 are Brandt and Christ; Adler, record 0, is left out on purpose for the edit
    // below.
    selection.listRecords({1, 2});
    // Works out the expected list straight from the book's records, without using a view, so it
    // can serve as a check on one.
    const auto kundenNow = [&] {
        QStringList out;
        for (const TAdresse &a : book.records())
            if (a.Deleted == 0 && belongsToCategory(a, u"Kunden"))
                out << a[fName];
        out.sort();
        return out;
    };

    // An edit: a changed address is listed and current in every view.
    book.setField(0, fName, QStringLiteral("Aaron"));
    EXPECT_EQ(listed(kunden), kundenNow());
    EXPECT_EQ(listed(selection), QStringList({"Aaron", "Brandt", "Christ"}));
    EXPECT_EQ((*selection.current())[fName], QStringLiteral("Aaron"));
    // The edit brought Aaron into the selection, so it is set back to its two records before the
    // next step.
    selection.listRecords({1, 2});
    // Find and replace.
    book.changeRecords(only(1, [](TAdresse &a) { a.set(fName, QStringLiteral("Berger")); }));
    EXPECT_EQ(listed(selection), QStringList({"Berger", "Christ"}));
    // An import into the category.
    TAdresse imported = person("Dorn");
    imported.set(fKategorie, QStringLiteral("Kunden"));
    imported.ID = book.allocateId();
    book.appendImported({imported});
    EXPECT_EQ(listed(kunden), kundenNow());
    EXPECT_EQ(listed(selection), QStringList({"Berger", "Christ"})) << "a selection keeps its records";
    // A sync: one address changed, one deleted, one added.
    book.changeRecords([](int i, TAdresse &a) {
        // Christ is record 2. Reporting true for that record alone tells the book that nothing
        // else was touched.
        if (i == 2)
            a.Deleted = -1;
        return i == 2;
    });
    TAdresse fromServer = person("Ebert");
    fromServer.set(fKategorie, QStringLiteral("Kunden"));
    fromServer.ID = book.allocateId();
    book.appendImported({fromServer});
    EXPECT_EQ(listed(kunden), kundenNow());
    EXPECT_EQ(listed(selection), QStringList({"Berger"}));
    // The deletion must not leave the view pointing at a dead record.
    ASSERT_NE(kunden.current(), nullptr);
    EXPECT_EQ(kunden.current()->Deleted, 0);
    // A restore: the book filled anew from another file.
    AddressBook restored;
    TAdresse only = person("Fink");
    only.set(fKategorie, QStringLiteral("Kunden"));
    only.ID = restored.allocateId();
    restored.append(only);
    // Assignment replaces the contents while the views stay attached to this book, so both are
    // told. The selection ends up empty with no current address, and the category finds Fink.
    book = restored;
    EXPECT_EQ(listed(kunden), QStringList({"Fink"}));
    EXPECT_EQ(listed(selection), QStringList());
    EXPECT_EQ(selection.current(), nullptr);
}

TEST(AddressBookChanges, NewAndChangedAddressesKeepTheBooksIds)
{
    AddressBook book;
    // Makes 41 the highest known ID, so the next address added gets 42.
    book.noteId(41);
    TAdresse a = person("Adam");
    a.ID = 7; // whatever the caller had: the book numbers it
    const int index = book.addAddress(a);
    EXPECT_EQ(book.record(index).ID, 42);

    TAdresse changed = book.record(index);
    changed.set(fName, QStringLiteral("Adam Neu"));
    changed.ID = 99;
    // The ID 99 in the copy is ignored; the name is taken over and the record keeps 42.
    book.changeAddress(index, changed);
    EXPECT_EQ(book.record(index).ID, 42);
    EXPECT_EQ(book.record(index)[fName], QStringLiteral("Adam Neu"));

    TAdresse imported = person("Import");
    // Importing an address with ID 120 raises the book's counter, so the next free ID is 121.
    imported.ID = 120;
    book.appendImported({imported});
    EXPECT_EQ(book.allocateId(), 121) << "an imported ID is not handed out again";
}

TEST(AddressBookChanges, ACopyLeavesTheListenersBehind)
{
    const auto people = threePeople();
    Heard heard(people->view);
    // A copied book starts without listeners, unlike an assignment into an existing book, which
    // keeps the target's own.
    AddressBook copy = people->book;
    copy.addAddress(TAdresse());
    EXPECT_TRUE(heard.events.isEmpty());
}

// The current address is held by its record: the row follows it through
// every new fill of the list, and only an address no longer listed gives
// way to the first entry.
TEST(AddressViewCurrent, TheCurrentAddressSurvivesEveryRebuild)
{
    const auto people = threePeople(); // Adam 1, Berta 2, Carl 0
    AddressBook &book = people->book;
    AddressView &view = people->view;
    // Berta is record 2 and sits in row 1. The steps below move her row again and again while the
    // record stays current.
    ASSERT_TRUE(view.setCurrentRecord(2));
    ASSERT_EQ(view.currentRow(), 1);
    const auto currentName = [&] { return (*view.current())[fName]; };

    // With Adam filtered out Berta moves up to row 0; a view that held on to row 1 would show
    // Carl.
    view.rebuildNames([](const TAdresse &a) { return a[fName] != u"Adam"; });
    EXPECT_EQ(view.currentRow(), 0);
    EXPECT_EQ(currentName(), QStringLiteral("Berta"));

    view.rebuildNames();
    EXPECT_EQ(currentName(), QStringLiteral("Berta"));
    view.setSorted(false);
    view.rebuildNames();
    EXPECT_EQ(view.currentRow(), 2) << "data-file order: Carl, Adam, Berta";
    view.setSorted(true);
    book.changeRecords(only(0, [](TAdresse &a) { a.set(fName, QStringLiteral("Aaron")); }));
    EXPECT_EQ(currentName(), QStringLiteral("Berta"));
    // Carl, now Aaron, sorts before Berta, so her row changes once more although she is named
    // first here.
    view.listRecords({2, 0});
    EXPECT_EQ(currentName(), QStringLiteral("Berta"));
    // Adding is an exception to the rule: the new address takes over as current, even in a view
    // that lists a selection.
    book.addAddress(person("Anton"));
    EXPECT_EQ(currentName(), QStringLiteral("Anton")) << "a new address is current";

    view.setCurrentRecord(2);
    // Current::First overrides the kept record. Berta is still listed, yet the view goes to its
    // top.
    view.rebuildNames({}, AddressView::Current::First);
    EXPECT_EQ(view.currentRow(), 0) << "a new category view starts at its top";
    view.setCurrentRecord(2);
    view.rebuildNames([](const TAdresse &a) { return a[fName] != u"Berta"; });
    EXPECT_EQ(view.currentRow(), 0) << "no longer listed";
    // With nothing to list there is no row to fall back on: the row is -1 and current() returns
    // null, so callers have to check before dereferencing.
    view.listRecords({});
    EXPECT_EQ(view.currentRow(), -1);
    EXPECT_EQ(view.current(), nullptr);
}

// Deletion settles the current entry on the row of the removed one, undo
// makes the restored address current.
TEST(AddressViewCurrent, DeletionAndUndoSettleTheCurrentAddress)
{
    const auto people = threePeople();
    AddressView &view = people->view;
    // Row 1 is Berta. Once she is deleted, Carl moves up into that row and becomes current.
    view.setCurrentRow(1);
    Deletion deletion(view);
    ASSERT_TRUE(deletion.deleteCurrent());
    EXPECT_EQ(listed(view), QStringList({"Adam", "Carl"}));
    EXPECT_EQ((*view.current())[fName], QStringLiteral("Carl"));
    // The first undo restores one address; the second finds nothing left to restore and returns 0.
    EXPECT_EQ(deletion.undo(), 1);
    EXPECT_EQ((*view.current())[fName], QStringLiteral("Berta"));
    EXPECT_EQ(deletion.undo(), 0);
}

// A book long enough for the view's filter and the marked count to run in
// parts on several threads: the same list and count as one pass.
TEST(AddressView, ALargeViewIsFilteredAndCountedAsInOnePass)
{
    AddressBook book;
    AddressView view(book);
    constexpr int kRecords = 30000;
    std::vector<int> marked;
    for (int i = 0; i < kRecords; ++i) {
        // Padding to five digits makes text order equal number order. Record 0 is P30000 and
        // record 29999 is P00001, so the sorted list runs against the record order.
        TAdresse a = person(QStringLiteral("P%1").arg(kRecords - i, 5, 10, QChar(u'0')).toUtf8().constData());
        a.set(fKategorie, i % 7 == 0 ? QStringLiteral("Kunden + Privat") : QStringLiteral("Privat"));
        book.append(a);
        if (i % 5 == 0)
            marked.push_back(i);
    }
    // Marks every fifth record of the whole book, 6000 in all, many of them outside the view
    // filtered next.
    book.setMarks(marked, [](bool) { return true; });
    view.rebuildNames([](const TAdresse &a) { return belongsToCategory(a, u"Kunden"); });

    QStringList expected;
    int expectedMarked = 0;
    for (int i = kRecords - 1; i >= 0; --i) { // names fall as i rises
        if (i % 7 != 0)
            continue;
        // The last multiple of 7 is 29995, so the expected list begins with P00005.
        expected << QStringLiteral("P%1").arg(kRecords - i, 5, 10, QChar(u'0'));
        // Adds 1 where the record is marked too. That holds for multiples of 35, from 0 to 29995,
        // so 858 marks are expected in the view.
        expectedMarked += i % 5 == 0;
    }
    EXPECT_EQ(listed(view), expected);
    EXPECT_EQ(view.markedCount(), expectedMarked);
}
