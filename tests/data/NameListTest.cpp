/*
 * Checks the sorted name list, in which each text carries an integer object. The tests fill it in
 * two ways, by add(), which puts every entry in its place at once, or by append() followed by one
 * sort(), and both must end in the same order. That order is the German collation from
 * ListCollator(), which ignores case. The objects are mostly the insertion numbers, so they show
 * whether text and object stay together and whether equal names keep their order.
 */
#include "data/NameList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

QStringList texts(const TMyStrList &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.strings(i);
    return out;
}

// Holds umlauts, mixed case and near neighbours such as Weiß and "Weiss, Anna", in an order that
// is clearly not sorted. The tests use an entry's index here as its object.
const QStringList kUnordered = {
    QStringLiteral("Zander"), QStringLiteral("Öhler"), QStringLiteral("bauer"),
    QStringLiteral("Ärzte GmbH"), QStringLiteral("Abel"), QStringLiteral("Ohm"),
    QStringLiteral("Weiß"), QStringLiteral("Weiss, Anna"), QStringLiteral("Cäsar"),
    QStringLiteral("DORN"), QStringLiteral("Arzt"),
};

} // namespace

TEST(NameList, SortsGermanIgnoringCase)
{
    TMyStrList list;
    for (int i = 0; i < kUnordered.size(); ++i)
        list.add(kUnordered[i], i);

    const QStringList got = texts(list);
    // Umlauts sort with their base letter, not behind "Z"; case is ignored.
    EXPECT_LT(got.indexOf(u"Abel"), got.indexOf(u"Ärzte GmbH"));
    // Ä counts as A here, so the two agree up to "Arzt" and the shorter name comes first.
    EXPECT_LT(got.indexOf(u"Arzt"), got.indexOf(u"Ärzte GmbH"));
    EXPECT_LT(got.indexOf(u"Ärzte GmbH"), got.indexOf(u"bauer"));
    EXPECT_LT(got.indexOf(u"bauer"), got.indexOf(u"Cäsar"));
    EXPECT_LT(got.indexOf(u"Cäsar"), got.indexOf(u"DORN"));
    // Compared as "Ohler" and "Ohm": the third letter decides, l before m.
    EXPECT_LT(got.indexOf(u"Öhler"), got.indexOf(u"Ohm"));
    EXPECT_EQ(got.last(), QStringLiteral("Zander"));
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.strings(i), kUnordered[list.objects(i)]) << "objects travel with their names";
}

TEST(NameList, BulkFillGivesTheSameOrderAsSingleInsertion)
{
    TMyStrList single;
    TMyStrList bulk;
    for (int i = 0; i < kUnordered.size(); ++i) {
        single.add(kUnordered[i], i);
        bulk.append(kUnordered[i], i);
    }
    // append() leaves the ordering to this call, so it has to come before the list is read.
    bulk.sort();
    EXPECT_EQ(texts(single), texts(bulk));
}

// A list long enough to be sorted in parts on several threads: the same
// order as one stable sort by the collation, equal names (case and all) in
// the order they were added.
TEST(NameList, BulkSortOfALongListIsOneStableOrder)
{
    TMyStrList bulk;
    std::vector<TMyStrList::Entry> expected;
    // A fixed seed makes the same list on every run; the unsigned arithmetic wraps by definition.
    quint32 seed = 7;
    for (int i = 0; i < 150000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // 11 names with 97 suffixes give at most 1067 different texts for 150000 entries, so there
        // are plenty of equal ones to test stability.
        const QString text = kUnordered[qsizetype((seed >> 16) % quint32(kUnordered.size()))]
            + QString::number((seed >> 8) % 97);
        bulk.append(text, i);
        expected.push_back({text, i});
    }
    bulk.sort();
    const QCollator collator = ListCollator();
    std::stable_sort(expected.begin(), expected.end(),
                     [&collator](const TMyStrList::Entry &a, const TMyStrList::Entry &b) {
                         return collator.compare(a.text, b.text) < 0;
                     });
    ASSERT_EQ(bulk.count(), int(expected.size()));
    // Comparing objects is stricter than comparing texts: two equal names that changed places
    // would differ only here.
    for (int i = 0; i < bulk.count(); ++i)
        ASSERT_EQ(bulk.objects(i), expected[size_t(i)].object) << i;
}

TEST(NameList, KeepsDuplicatesAndFindsThem)
{
    TMyStrList list;
    list.add(QStringLiteral("Meier"), 1);
    list.add(QStringLiteral("Albers"), 2);
    list.add(QStringLiteral("meier"), 3);
    ASSERT_EQ(list.count(), 3);

    int index = -1;
    // The list is now Albers, then the two Meiers at 1 and 2. A hit gives the first of the equal
    // names, and a miss gives the place for insertion: Berger belongs between Albers and Meier,
    // also 1.
    EXPECT_TRUE(list.find(QStringLiteral("MEIER"), index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.find(QStringLiteral("Berger"), index));
    EXPECT_EQ(index, 1) << "position where it would go";
    EXPECT_EQ(list.indexOfObject(2), 0);
    EXPECT_EQ(list.indexOfObject(9), -1);
}

TEST(NameList, UnsortedModeKeepsTheOrderOfAdding)
{
    TMyStrList list;
    list.setSorted(false);
    for (int i = 0; i < kUnordered.size(); ++i)
        EXPECT_EQ(list.add(kUnordered[i], i), i);
    // Has no effect while sorting is off.
    list.sort();
    EXPECT_EQ(texts(list), kUnordered);

    // Switching sorting on orders the entries already present, without a call to sort().
    list.setSorted(true);
    EXPECT_EQ(list.strings(list.count() - 1), QStringLiteral("Zander"));
}

TEST(NameList, RemovingTakesTheEntryOut)
{
    TMyStrList list;
    list.add(QStringLiteral("A"), 0);
    list.add(QStringLiteral("B"), 1);
    list.removeAt(0);
    ASSERT_EQ(list.count(), 1);
    // The second entry moves up to index 0 and brings its object 1 along.
    EXPECT_EQ(list.objects(0), 1);
    list.removeAt(0);
    EXPECT_TRUE(list.isEmpty());
}
