/*
 * Checks the functions that search, shorten, filter and describe the list of names, without
 * opening a window. Most tests build a book with one address per name, let the view rebuild its
 * list, and compare the results with rows or texts written out in a table. The rows are positions
 * in the view's list and not record indices, so the expected numbers depend on sorting and
 * filtering. The prefix search is also held against a plain walk over generated names. The status
 * and count tests change the book between calls, since their results follow its state.
 */
#include "categories/CategoryList.h"
#include "mainwin/NameListView.h"

#include "data/AddressView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A book and the view that lists all of it.
struct Listed {
    // Declared before the view, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the book outlives the view.
    AddressBook book;
    AddressView view{book};
};

// Returned by pointer, so book and view keep their place in memory when the result goes to the
// test. Keywords pair with names by position; a shorter keyword list leaves the remaining
// addresses without one.
std::unique_ptr<Listed> bookOf(const QStringList &names, const QStringList &keywords = {})
{
    auto listed = std::make_unique<Listed>();
    AddressBook &book = listed->book;
    for (qsizetype i = 0; i < names.size(); ++i) {
        TAdresse a;
        a.ID = int(i) + 1;
        a.set(fName, names[i]);
        if (i < keywords.size())
            a.set(fStichwort, keywords[i]);
        book.append(a);
    }
    // The records went into the book; this call builds the list that the tests read from the view.
    listed->view.rebuildNames();
    return listed;
}

QStringList listed(const AddressView &view)
{
    QStringList out;
    for (int i = 0; i < view.names().count(); ++i)
        out << view.names().strings(i);
    return out;
}

} // namespace

TEST(NameListView, FindsTheFirstEntryBeginningWithTheTypedText)
{
    // The owner needs a variable of its own: the view reference below points into it and would
    // dangle if the result of bookOf() were a temporary.
    const auto book_ = bookOf({"Maier", "Müller", "Müllerin", "Ärger", "Zorn", "müde"});
    const AddressView &view = book_->view;
    // Sorted: Ärger, Maier, müde, Müller, Müllerin, Zorn
    ASSERT_EQ(listed(view), QStringList({"Ärger", "Maier", "müde", "Müller", "Müllerin", "Zorn"}));
    // The first match in list order counts: "mü" gives 2, müde, although Müller and Müllerin match
    // too. Empty text finds nothing, and neither does text that goes on past the end of the
    // longest matching name.
    const struct { const char *typed; int index; } cases[] = {
        {"mü", 2}, {"MÜL", 3}, {"müllerI", 4}, {"ä", 0}, {"Ä", 0}, {"z", 5},
        {"xyz", -1}, {"", -1}, {"Müllerinnen", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NameListView::findPrefix(view.names(), QString::fromUtf8(c.typed)), c.index)
            << c.typed;
}

// The search by bisection must find what a walk from the top finds: names
// that differ in case, accents, "ß", blanks and punctuation lie close together
// in the collation order without being in prefix order.
TEST(NameListView, FindPrefixFindsWhatAWalkFromTheTopFinds)
{
    // Many pieces are variants of one letter, so short names often differ in nothing but case,
    // accent or punctuation.
    const QStringList pieces = {"m", "M", "ü", "Ü", "u", "U", "ue", "ß", "ss", "s", "S", "é",
                                "e", "-", " ", "'", "1", "ä", "a", "Ä", "o", "ö", "z"};
    QStringList names;
    // A fixed seed gives the same 1500 names in each run, so a failure can be repeated.
    quint32 seed = 12345;
    // Unsigned arithmetic wraps modulo 2^32 by definition. The shift keeps the upper 16 bits, 0 to
    // 65535, because the low bits of such a generator repeat after short periods.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 1500; ++i) {
        QString name;
        // The length is drawn once, in the initialiser: next() % 5 is 0 to 4, so a name has one to
        // five pieces.
        for (quint32 len = 1 + next() % 5; len > 0; --len)
            name += pieces[qsizetype(next() % quint32(pieces.size()))];
        names << name;
    }
    const auto book_ = bookOf(names);
    const AddressView &view = book_->view;
    const TMyStrList &list = view.names();
    // Gives the reference result, the topmost row whose leading characters equal the typed ones
    // once both are lowered. left() returns the whole of a shorter name, so the size test rules
    // those out first.
    const auto walk = [&list](const QString &typed) {
        const QString wanted = typed.toLower();
        for (int i = 0; i < list.count(); ++i)
            if (list.strings(i).size() >= typed.size()
                && list.strings(i).left(typed.size()).toLower() == wanted)
                return i;
        return -1;
    };
    int found = 0;
    for (const QString &typedName : names) {
        for (qsizetype n = 1; n <= typedName.size(); ++n) {
            // toUpper() turns "ß" into "SS", so the upper-case text can be longer than the prefix
            // it came from and may match other names or none. That is why the walk, and not the
            // name, supplies the expected row.
            for (const QString &typed : {typedName.left(n), typedName.left(n).toUpper()}) {
                const int expected = walk(typed);
                ASSERT_EQ(NameListView::findPrefix(list, typed), expected) << typed.toStdString();
                found += expected >= 0;
            }
        }
    }
    // No piece holds an x, and six "ü" would need six pieces, so these texts cannot occur. "zz-"
    // can, so the walk decides here too.
    for (const char *absent : {"x", "mx", "üüüüüü", "zz-", "ß1x"})
        EXPECT_EQ(NameListView::findPrefix(list, QString::fromUtf8(absent)),
                  walk(QString::fromUtf8(absent)))
            << absent;
    // Shows that the loop compared real hits: if both searches gave -1 throughout, the comparisons
    // above would still pass.
    EXPECT_GT(found, 3000);
}

TEST(NameListView, FindPrefixWalksAListInTheOrderOfAdding)
{
    const auto book_ = bookOf({"Zorn", "müde", "Maier", "Müller"});
    AddressView &view = book_->view;
    view.setSorted(false);
    view.rebuildNames();
    ASSERT_EQ(listed(view), QStringList({"Zorn", "müde", "Maier", "Müller"}));
    // The matches are rows 1 and 3 with Maier between them, so they do not stand side by side as
    // in a sorted list, and bisection could not find the first one.
    EXPECT_EQ(NameListView::findPrefix(view.names(), QStringLiteral("MÜ")), 1);
    EXPECT_EQ(NameListView::findPrefix(view.names(), QStringLiteral("ma")), 2);
    EXPECT_EQ(NameListView::findPrefix(view.names(), QStringLiteral("zz")), -1);
}

TEST(NameListView, KeywordMatchesTheFieldOrOneOfItsParts)
{
    // Commas separate the parts, and blanks in front of a part do not count: "Tennis,  hockey"
    // matches by its second part.
    const struct { const char *keywords; const char *term; bool match; } cases[] = {
        {"Hobby, Tennis", "ho", true},
        {"Tennis,  hockey", "ho", true},
        {"Tennis, Golf", "ho", false},
        {"Holz", "HO", true},
        {"Schule", "ho", false},
        {"", "ho", false},
        {"Ölhandel", "öl", false}, // only A-Z are lowered
        {"ölhandel", "öl", true},
        {"a,b", "", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NameListView::keywordMatches(QString::fromUtf8(c.keywords),
                                               QString::fromUtf8(c.term)),
                  c.match)
            << c.keywords << " / " << c.term;
    // A term is cut at 100 characters, here from an input of 151, the colon and 150 x.
    EXPECT_EQ(NameListView::keywordTerm(QStringLiteral(":") + QString(150, u'x')).size(), 100);
}

TEST(NameListView, KeywordSearchWalksItsRangeBothWays)
{
    // Rows 0, 2 and 4 match "ho". The last two arguments are the first and last row examined, both
    // included; with the end above the start the walk goes up, so 3 to 0 meets row 2 before row 0.
    const auto book_ = bookOf({"A", "B", "C", "D", "E"},
                                    {"Hobby", "", "Tennis, hockey", "", "holz"});
    const AddressView &view = book_->view;
    EXPECT_EQ(NameListView::keywordSearch(view, "ho", 0, 4), 0);
    EXPECT_EQ(NameListView::keywordSearch(view, "ho", 1, 4), 2);
    EXPECT_EQ(NameListView::keywordSearch(view, "ho", 3, 4), 4);
    EXPECT_EQ(NameListView::keywordSearch(view, "ho", 1, 0), 0); // directly above
    EXPECT_EQ(NameListView::keywordSearch(view, "ho", 3, 0), 2);
    // Row 4 matches, yet the result is -1: a start past the end is not pulled back to the last
    // row.
    EXPECT_EQ(NameListView::keywordSearch(view, "ho", 5, 4), -1); // start outside
    EXPECT_EQ(NameListView::keywordSearch(view, "ho", -1, 0), -1);
    EXPECT_EQ(NameListView::keywordSearch(view, "golf", 0, 4), -1);
    const auto single_ = bookOf({"Solo"}, {"Hof"});
    const AddressView &singleView = single_->view;
    EXPECT_EQ(NameListView::keywordSearch(singleView, "ho", 0, 0), 0);
}

TEST(NameListView, TypeAheadStepsThroughEntriesOfOneLetter)
{
    const auto book_ = bookOf({"Adam", "Mai", "Mann", "Meier", "Moll", "Otto"});
    const AddressView &view = book_->view;
    int current = 5; // Otto
    QList<int> steps;
    for (int i = 0; i < 5; ++i) {
        const int next = NameListView::typeAhead(view.names(), current, u'm');
        // -1 means there is nowhere to move, so the current row stays as it is.
        if (next >= 0)
            current = next;
        steps << current;
    }
    // First M, then the next ones, from the last back to the first.
    EXPECT_EQ(steps, QList<int>({1, 2, 3, 4, 1}));
    EXPECT_EQ(NameListView::typeAhead(view.names(), 0, u'a'), -1); // already there
    EXPECT_EQ(NameListView::typeAhead(view.names(), 0, u'z'), -1);
    EXPECT_EQ(NameListView::typeAhead(view.names(), 0, u'O'), 5);
}

TEST(NameListView, ShortensTextsWiderThanTheColumn)
{
    // Ten units per character make the widths independent of fonts and easy to work out by hand.
    const auto width = [](const QString &s) { return int(s.size()) * 10; };
    // A full text must fit together with two blanks: 60 + 20 = 80, so 79 is too narrow. At 69, (3
    // + 3) × 10 = 60 fits, while (4 + 3) × 10 = 70 does not. The empty text turns into dots as
    // well, since its two blanks alone need 20 of the 10 units.
    const struct { const char *text; int column; const char *shown; } cases[] = {
        {"Müller", 80, "Müller"},     // 6 + 2 blanks fit
        {"Müller", 79, "Müll..."},    // (4 + 3) × 10 <= 75
        {"Müller", 69, "Mül..."},
        {"Müller", 30, "..."},        // nothing fits: dots alone
        {"", 10, "..."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NameListView::shortened(QString::fromUtf8(c.text), c.column, width),
                  QString::fromUtf8(c.shown))
            << c.text << " in " << c.column;
}

TEST(NameListView, FillsTheViewOfACategoryOrOfTheMarks)
{
    AddressBook book;
    AddressView view{book};
    // Bert has two categories in one field and must turn up under each. Dora is marked but deleted
    // and is expected in none of the views; Emil, without a category, shows up in the view of all
    // alone.
    const struct { const char *name; const char *kat; bool marked; int deleted; } rows[] = {
        {"Anna", "Privat", true, 0},   {"Bert", "Kunden + Privat", false, 0},
        {"Carl", "Kunden", true, 0},   {"Dora", "Privat", true, 3},
        {"Emil", "", false, 0},
    };
    for (const auto &r : rows) {
        TAdresse a;
        a.set(fName, QString::fromUtf8(r.name));
        a.set(fKategorie, QString::fromUtf8(r.kat));
        a.Marked = r.marked;
        a.Deleted = r.deleted;
        book.append(a);
    }
    const QString all = Categories::allEntry();
    // Category and mark must both hold: Privat gives Anna and Bert, and with the marks only Anna
    // remains.
    const struct { QString view; bool onlyMarked; QStringList names; } cases[] = {
        {all, false, {"Anna", "Bert", "Carl", "Emil"}},
        {"Privat", false, {"Anna", "Bert"}},
        {"Kunden", false, {"Bert", "Carl"}},
        {"EDV", false, {}},
        {all, true, {"Anna", "Carl"}},
        {"Privat", true, {"Anna"}},
    };
    for (const auto &c : cases) {
        NameListView::fill(view, c.view, c.onlyMarked);
        EXPECT_EQ(listed(view), c.names) << c.view.toStdString() << c.onlyMarked;
        // fill() also sets the current row, to the first entry or to -1 for an empty list.
        EXPECT_EQ(view.currentRow(), c.names.isEmpty() ? -1 : 0);
    }
    NameListView::fill(view, all, false);
    EXPECT_EQ(view.markedCount(), 2); // the deleted one does not count
}

TEST(NameListView, StatusTexts)
{
    AddressBook book;
    AddressView view{book};
    for (int i = 0; i < 5; ++i) {
        TAdresse a;
        a.set(fName, QString(QChar(u'A' + i)));
        a.set(fCreateTime, QStringLiteral("20250113101500"));
        a.set(fLastTime, QStringLiteral("20250113101500"));
        a.Deleted = i == 4 ? 1 : 0;
        book.append(a);
    }
    // E is deleted and this filter drops D, so three of the four live addresses are listed. Row 1
    // therefore reads "2 von 3 / 4".
    view.rebuildNames([](const TAdresse &a) { return a[fName] != u"D"; });
    view.setCurrentRow(1);
    // Row and record index are separate values; objects(1) gives the record that belongs to row 1.
    view.setCurrentRecord(view.names().objects(1));
    book.setModified(true);
    NameListView::LiveCount live;
    NameListView::StatusTexts t = NameListView::statusTexts(view, live.value(view), QString());
    EXPECT_EQ(t.idText, QStringLiteral(" * 2 von 3 / 4"));
    EXPECT_EQ(t.dates1, QStringLiteral("Erfaßt 13.01.2025"));
    EXPECT_EQ(t.dates2, QString());
    EXPECT_EQ(t.auswahl, QString());

    book.setModified(false);
    // The text for the last change has three forms: empty when both times are equal, a single
    // blank for another time on the same day, and the date for another day.
    book.setField(view.currentRecord(), fLastTime, QStringLiteral("20250113180000"));
    book.setModified(false);
    t = NameListView::statusTexts(view, live.value(view), QStringLiteral("Kunden in Köln"));
    EXPECT_EQ(t.idText, QStringLiteral(" 2 von 3 / 4"));
    EXPECT_EQ(t.dates2, QStringLiteral(" ")); // only the time differs
    EXPECT_EQ(t.auswahl, QStringLiteral(" Kunden in Köln"));
    book.setField(view.currentRecord(), fLastTime, QStringLiteral("20250602080000"));
    EXPECT_EQ(NameListView::statusTexts(view, live.value(view), {}).dates2,
              QStringLiteral("Geändert 02.06.2025"));
}

TEST(NameListView, LiveCountFollowsTheChangesItIsTold)
{
    const auto book_ = bookOf({"A", "B", "C"});
    AddressBook &book = book_->book;
    const AddressView &view = book_->view;
    NameListView::LiveCount live;
    EXPECT_EQ(live.value(view), 3);
    TAdresse gone;
    gone.set(fName, QStringLiteral("D"));
    gone.Deleted = 2;
    book.append(gone); // loading tells nobody: the count sees the longer list
    // The book now holds four records, but the new one is deleted, so three still count.
    EXPECT_EQ(live.value(view), 3);
    book.addAddress(TAdresse());
    live.added();
    EXPECT_EQ(live.value(view), 4);
    TAdresse deleted = book.record(0);
    deleted.Deleted = 3;
    book.changeAddress(0, deleted);
    // The deletion leaves the book at five records, so its length gives no hint of the change; the
    // count has to be told to go from 4 to 3.
    live.invalidate();
    EXPECT_EQ(live.value(view), 3);
}
