#include "data/Deletion.h"
#include "mainwin/Marking.h"
#include "mainwin/NameListView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <numeric>

namespace {

// Five listed addresses "A".."E" (IDs 1..5, category "Privat") and two in
// "Kunden" (IDs 6, 7) outside the list.
class MarkingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *people[][2] = {{"C", "Privat"}, {"X", "Kunden"}, {"A", "Privat"},
                                   {"E", "Privat"}, {"B", "Privat"}, {"Y", "Kunden"},
                                   {"D", "Privat"}};
        // IDs in the order of the names, so tests read them easily.
        const int ids[] = {3, 6, 1, 5, 2, 7, 4};
        int i = 0;
        for (const auto &p : people) {
            TAdresse a;
            a.set(fName, QLatin1String(p[0]));
            a.set(fKategorie, QLatin1String(p[1]));
            a.ID = ids[i++];
            book.append(a);
        }
        book.noteId(7);
        NameListView::fill(view, QStringLiteral("Privat"), false);
    }

    int indexOf(const char *name)
    {
        for (int i = 0; i < book.recordCount(); ++i)
            if (book.record(i)[fName] == QLatin1String(name))
                return i;
        throw std::runtime_error(name);
    }
    const TAdresse &byName(const char *name) { return book.record(indexOf(name)); }
    void mark(const char *name) { book.setMarks({indexOf(name)}, [](bool) { return true; }); }
    void unmarkAll()
    {
        std::vector<int> all(size_t(book.recordCount()));
        std::iota(all.begin(), all.end(), 0);
        book.setMarks(all, [](bool) { return false; });
    }
    // As an earlier deletion left it.
    void removed(const char *name, qint32 deletion)
    {
        book.changeRecords([&](int i, TAdresse &a) {
            if (i != indexOf(name))
                return false;
            a.Deleted = deletion;
            return true;
        });
    }

    // Names of the marked records, listed or not, in name order.
    QString marked()
    {
        QStringList out;
        for (const TAdresse &a : book.records())
            if (a.Marked)
                out << a[fName];
        out.sort();
        return out.join(QString());
    }

    QString listed()
    {
        QString out;
        for (int i = 0; i < view.names().count(); ++i)
            out += view.names().strings(i);
        return out;
    }

    QString current() { return view.names().strings(view.currentRow()); }

    AddressBook book;

    AddressView view{book};
};

} // namespace

TEST_F(MarkingTest, CommandsActOnListedEntriesOnly)
{
    mark("X"); // outside the list
    view.setCurrentRow(1);
    EXPECT_TRUE(Marking::setCurrent(view, true));
    EXPECT_EQ(marked(), QStringLiteral("BX"));
    Marking::invertAll(view);
    EXPECT_EQ(marked(), QStringLiteral("ACDEX"));
    Marking::setAll(view, true);
    EXPECT_EQ(marked(), QStringLiteral("ABCDEX"));
    EXPECT_TRUE(Marking::setCurrent(view, false));
    EXPECT_EQ(marked(), QStringLiteral("ACDEX"));
    Marking::setAll(view, false);
    EXPECT_EQ(marked(), QStringLiteral("X"));
    EXPECT_EQ(view.markedCount(), 0);

    // Without entries nothing happens and nothing breaks.
    NameListView::fill(view, QStringLiteral("EDV"), false);
    EXPECT_FALSE(Marking::setCurrent(view, true));
    Marking::invertAll(view);
    Marking::shiftClick(view, 0);
    Marking::ctrlClick(view, 0);
    EXPECT_EQ(marked(), QStringLiteral("X"));
}

TEST_F(MarkingTest, ShiftClickInvertsRangeAndCtrlClickOneEntry)
{
    // Entry 5 ("E") current, Shift+click on entry 2 ("B").
    view.setCurrentRow(4);
    mark("C");
    Marking::shiftClick(view, 1);
    EXPECT_EQ(marked(), QStringLiteral("BDE"));
    EXPECT_EQ(current(), QStringLiteral("B"));
    // The same again: from 5 to 2 inverts back.
    view.setCurrentRow(4);
    Marking::shiftClick(view, 1);
    EXPECT_EQ(marked(), QStringLiteral("C"));
    // Upwards to downwards is the same range; on the current entry it is one.
    view.setCurrentRow(1);
    Marking::shiftClick(view, 3);
    EXPECT_EQ(marked(), QStringLiteral("BD"));
    Marking::shiftClick(view, 3);
    EXPECT_EQ(marked(), QStringLiteral("B"));
    // A click on the current entry itself: only that one.
    view.setCurrentRow(0);
    Marking::shiftClick(view, 0);
    EXPECT_EQ(marked(), QStringLiteral("AB"));

    Marking::ctrlClick(view, 2);
    EXPECT_EQ(marked(), QStringLiteral("ABC"));
    EXPECT_EQ(current(), QStringLiteral("C"));
    Marking::ctrlClick(view, 2);
    EXPECT_EQ(marked(), QStringLiteral("AB"));
    Marking::ctrlClick(view, 9); // outside: nothing
    EXPECT_EQ(current(), QStringLiteral("C"));
}

TEST_F(MarkingTest, SingleDeletionMovesToTheSameOrLastPosition)
{
    const struct {
        int current;
        const char *left;
        const char *newCurrent;
    } cases[] = {
        {0, "BCDE", "B"},
        {2, "ABDE", "D"},
        {4, "ABCD", "D"}, // the last: the new last
    };
    for (const auto &c : cases) {
        book = AddressBook();
        SetUp();
        Deletion deletion(view);
        view.setCurrentRow(c.current);
        const qint32 counter = book.deletionCounter();
        ASSERT_TRUE(deletion.deleteCurrent());
        EXPECT_EQ(listed(), QLatin1String(c.left)) << c.current;
        EXPECT_EQ(current(), QLatin1String(c.newCurrent)) << c.current;
        EXPECT_EQ(view.currentRecord(), view.names().objects(view.currentRow()));
        EXPECT_TRUE(book.isModified());
        EXPECT_TRUE(deletion.canUndo());
        int deleted = 0;
        for (const TAdresse &a : book.records())
            if (a.Deleted != 0) {
                EXPECT_EQ(a.Deleted, counter + 1);
                ++deleted;
            }
        EXPECT_EQ(deleted, 1);
    }
}

TEST_F(MarkingTest, DeletingTheOnlyEntryEmptiesTheList)
{
    NameListView::fill(view, QStringLiteral("Kunden"), false);
    Deletion deletion(view);
    view.setCurrentRow(1);
    ASSERT_TRUE(deletion.deleteCurrent());
    ASSERT_TRUE(deletion.deleteCurrent());
    EXPECT_TRUE(view.names().isEmpty());
    EXPECT_EQ(view.currentRow(), -1);
    EXPECT_EQ(view.currentRecord(), -1);
    EXPECT_FALSE(deletion.deleteCurrent());
}

TEST_F(MarkingTest, MarkedDeletionTakesOnlyListedMarksAndUndoBringsThemBack)
{
    for (const char *n : {"A", "C", "E", "X", "Y"})
        mark(n);
    view.setCurrentRow(3); // "D"
    Deletion deletion(view);
    EXPECT_FALSE(deletion.canUndo());
    EXPECT_EQ(deletion.deleteMarked(), 3);
    EXPECT_EQ(listed(), QStringLiteral("BD"));
    EXPECT_EQ(current(), QStringLiteral("D")); // position 3 is past the end now
    EXPECT_EQ(byName("X").Deleted, 0);
    EXPECT_EQ(byName("A").Deleted, book.deletionCounter());
    EXPECT_TRUE(byName("A").Marked); // removed addresses keep their mark
    EXPECT_EQ(view.markedCount(), 0);

    // Undo joins the list whatever its view.
    NameListView::fill(view, QStringLiteral("Kunden"), false);
    book.setModified(false); // saved meanwhile
    const int restored = deletion.undo();
    EXPECT_EQ(restored, 3);
    EXPECT_EQ(deletion.undoMessage(restored),
              QStringLiteral("3 Adresse(n) wurde(n) wieder hergestellt."));
    EXPECT_EQ(listed(), QStringLiteral("ACEXY"));
    // Record order C X A E B Y D: "E" is the last one restored.
    EXPECT_EQ(current(), QStringLiteral("E"));
    EXPECT_EQ(view.markedCount(), 5);
    // The file lacks them now: the restore is an unsaved change.
    EXPECT_TRUE(book.isModified());
    EXPECT_FALSE(deletion.canUndo());
    EXPECT_EQ(deletion.undo(), 0);
    EXPECT_EQ(listed(), QStringLiteral("ACEXY"));
}

TEST_F(MarkingTest, OnlyTheLatestDeletionIsUndone)
{
    Deletion deletion(view);
    view.setCurrentRow(0);
    deletion.deleteCurrent(); // "A"
    mark("C");
    deletion.deleteMarked();  // "C"
    view.setCurrentRow(0);
    deletion.deleteCurrent(); // "B"
    EXPECT_EQ(listed(), QStringLiteral("DE"));
    const int restored = deletion.undo();
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(deletion.undoMessage(restored),
              QStringLiteral("Eine Adresse wurde wieder hergestellt."));
    EXPECT_EQ(listed(), QStringLiteral("BDE"));
    EXPECT_EQ(current(), QStringLiteral("B"));

    // A marked deletion after a single one does not bring the single one back.
    view.setCurrentRow(0);
    deletion.deleteCurrent(); // "B"
    mark("D");
    deletion.deleteMarked();  // "D"
    EXPECT_EQ(deletion.undo(), 1);
    EXPECT_EQ(listed(), QStringLiteral("DE"));

    // A replaced record list leaves nothing to undo.
    deletion.deleteCurrent();
    deletion.reset();
    EXPECT_FALSE(deletion.canUndo());
    EXPECT_EQ(deletion.undo(), 0);
}

TEST_F(MarkingTest, MarkFileHoldsLiveMarkedIdsInRecordOrder)
{
    for (const char *n : {"A", "X", "E", "D"})
        mark(n);
    removed("D", 4);
    // Record order: C X A E B Y D.
    EXPECT_EQ(MarkFile::bytes(book), QByteArray("6\r\n1\r\n5\r\n"));
    unmarkAll();
    EXPECT_EQ(MarkFile::bytes(book), QByteArray());
}

TEST_F(MarkingTest, ReadingMarksSkipsBadLinesAndDeletedAddresses)
{
    mark("B"); // stays
    removed("D", 2);
    // A second record with ID 5: only the first live one is marked.
    TAdresse twin;
    twin.set(fName, QStringLiteral("Z"));
    twin.ID = 5;
    book.append(twin);

    const struct {
        const char *bytes;
        const char *marked;
        int found;
        int skipped;
    } cases[] = {
        {"6\r\n1\r\n", "ABX", 2, 0},
        {"1\r\nabc\r\n3\r\n", "ABC", 2, 1},      // reading goes on after a bad line
        {"1\n 3 \r\n\r\n", "ABC", 2, 1},         // LF alone, blanks; an empty line is bad
        {"4\r\n99\r\n", "B", 0, 0},              // deleted and unknown IDs
        {"5", "BE", 1, 0},                       // no line end at the end
        {"2.5\r\n-\r\n12345678901\r\n", "B", 0, 3},
        {"", "B", 0, 0},
    };
    for (const auto &c : cases) {
        unmarkAll();
        mark("B");
        const MarkFile::Applied r = MarkFile::apply(book, QByteArray(c.bytes));
        EXPECT_EQ(marked(), QLatin1String(c.marked)) << c.bytes;
        EXPECT_EQ(r.marked, c.found) << c.bytes;
        EXPECT_EQ(r.skipped, c.skipped) << c.bytes;
    }
    EXPECT_EQ(MarkFile::skippedMessage(1),
              QStringLiteral("In der Markierungsdatei wurde 1 ungültige Zeile übersprungen."));
    EXPECT_EQ(MarkFile::skippedMessage(3),
              QStringLiteral("In der Markierungsdatei wurden 3 ungültige Zeilen übersprungen."));
}

TEST(MarkFile, ExtensionIsMak)
{
    const struct { const char *in, *out; } cases[] = {
        {"/tmp/a", "/tmp/a.MAK"},
        {"/tmp/a.mak", "/tmp/a.mak"},
        {"/tmp/a.Mak", "/tmp/a.Mak"},
        {"/tmp/a.txt", "/tmp/a.MAK"},
        {"/tmp/a.b.txt", "/tmp/a.b.MAK"},
        {"/tmp/x.d/a", "/tmp/x.d/a.MAK"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MarkFile::withExtension(QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
}

TEST(MarkFile, WritesAndReadsFilesAndReportsErrors)
{
    TempProgramDir dir;
    AddressBook book;
    AddressView view{book};
    TAdresse a;
    a.ID = 42;
    a.Marked = true;
    book.append(a);
    EXPECT_TRUE(MarkFile::write(dir.file(QStringLiteral("m.MAK")), book));
    EXPECT_EQ(dir.read(QStringLiteral("m.MAK")), QByteArray("42\r\n"));
    // An existing file is replaced.
    book.clear();
    a.ID = 7;
    book.append(a);
    EXPECT_TRUE(MarkFile::write(dir.file(QStringLiteral("m.MAK")), book));
    QByteArray bytes;
    EXPECT_EQ(MarkFile::read(dir.file(QStringLiteral("m.MAK")), bytes), 0);
    EXPECT_EQ(bytes, QByteArray("7\r\n"));

    EXPECT_FALSE(MarkFile::write(dir.file(QStringLiteral("no/such/m.MAK")), book));
    EXPECT_NE(MarkFile::read(dir.file(QStringLiteral("none.MAK")), bytes), 0);
}
