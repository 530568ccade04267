#include "exchange/ImportAssignment.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

ImportAssignment withColumns(const QStringList &cells)
{
    ImportAssignment a;
    a.setColumns(cells);
    return a;
}

TEST(ImportAssignment, ColumnEntriesCarryTheirNumber)
{
    EXPECT_EQ(ImportAssignment::columnEntry(QStringLiteral("PLZ"), 5), "PLZ {F5}");
    EXPECT_EQ(ImportAssignment::columnNumber(u"PLZ {F5}"), 5);
    EXPECT_EQ(ImportAssignment::columnNumber(u"{F} {F12}"), 12);
    EXPECT_EQ(ImportAssignment::columnNumber(u"PLZ"), 0);
    // A "+" inside a first-line cell does not split the entry.
    EXPECT_EQ(ImportAssignment::entriesOf(QStringLiteral("Tel+Fax {F3}+Handy {F4}")),
              QStringList({"Tel+Fax {F3}", "Handy {F4}"}));
}

TEST(ImportAssignment, AssignFreeAndFreeAll)
{
    ImportAssignment a = withColumns({"Vorname", "Nachname", "Ort"});
    EXPECT_EQ(a.available(), QStringList({"Nachname {F2}", "Ort {F3}", "Vorname {F1}"}));
    const int name = a.rowOf(QStringLiteral("Name"));
    a.assign(2, name); // Vorname first, then Nachname: joined by "+"
    a.assign(0, name);
    EXPECT_EQ(a.assigned(name), "Vorname {F1}+Nachname {F2}");
    EXPECT_EQ(a.columns()[size_t(name)], std::vector<int>({1, 2}));
    EXPECT_TRUE(a.hasAny());

    EXPECT_EQ(a.freeLast(name), 0); // back, sorted, at index 0
    EXPECT_EQ(a.assigned(name), "Vorname {F1}");
    EXPECT_EQ(a.freeLast(a.rowOf(QStringLiteral("Ort"))), -1);

    a.assign(0, a.rowOf(QStringLiteral("Ort")));
    a.freeAll();
    EXPECT_FALSE(a.hasAny());
    EXPECT_EQ(a.available().size(), 3);
}

TEST(ImportAssignment, AutomaticAssignmentByName)
{
    struct Case {
        QStringList cells;
        std::vector<std::pair<const char *, const char *>> rows; // field, assigned
        QStringList left;
    } cases[] = {
        // Exact names in any case; "Tel" goes to the first field containing it.
        {{"name", "PLZ", "Tel", "Fax2"},
         {{"Name", "name {F1}"}, {"PLZ", "PLZ {F2}"}, {"Telefon1", "Tel {F3}"},
          {"Fax2", "Fax2 {F4}"}, {"Fax", ""}},
         {}},
        // Once Telefon1 is taken, the next free field starting with TEL;
        // with both taken, the first containing it.
        {{"Telefon1", "Tel"}, {{"Telefon1", "Telefon1 {F1}"}, {"Telefon2", "Tel {F2}"}}, {}},
        {{"Telefon1", "Telefon2", "tel", "fon"},
         {{"Titel", "tel {F3}"}, {"Telefon1", "Telefon1 {F1}"}, {"Telefon2", "Telefon2 {F2}"}},
         {"fon {F4}"}},
        // An exact match wins over an earlier field that contains the name.
        {{"Fax"}, {{"Fax", "Fax {F1}"}, {"Fax2", ""}}, {}},
        // Empty cells and unknown names stay in the list.
        {{"", "Hobby"}, {{"Name", ""}}, {" {F1}", "Hobby {F2}"}},
    };
    for (const Case &c : cases) {
        ImportAssignment a = withColumns(c.cells);
        a.assignAll();
        for (const auto &[field, assigned] : c.rows)
            EXPECT_EQ(a.assigned(a.rowOf(QLatin1String(field))), QLatin1String(assigned))
                << field;
        EXPECT_EQ(a.available(), c.left);
    }
}

TEST(ImportAssignment, KeyJumpsToTheNextFieldWithThatLetterAndWraps)
{
    const ImportAssignment a;
    const int name2 = a.rowOf(QStringLiteral("Name2"));
    EXPECT_EQ(a.rowForKey(a.rowOf(QStringLiteral("Name")), u'n'), name2);
    EXPECT_EQ(a.rowForKey(name2, u'N'), a.rowOf(QStringLiteral("Name")));    // wrapped
    EXPECT_EQ(a.rowForKey(-1, u'e'), a.rowOf(QStringLiteral("eMail")));      // lower-case field
    EXPECT_EQ(a.rowForKey(0, u'q'), -1);
}

} // namespace
