/*
 * Builds the address sequence of a print job for the scopes All, Marked and Current and compares
 * the names, in order, with what the view lists. The records are stored unsorted, so storage order
 * and list order cannot be mistaken for each other.
 */
#include "printing/AddressSequence.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "support/ListedBook.h"

#include <gtest/gtest.h>

namespace {

AddressBook bookOf(const QStringList &names, const std::vector<int> &marked)
{
    AddressBook book;
    for (const QString &name : names) {
        TAdresse a;
        a.set(fName, name);
        book.append(a);
    }
    book.setMarks(marked, [](bool) { return true; });
    return book;
}

QStringList namesOf(const AddressSequence &s)
{
    QStringList out;
    for (const SequenceEntry &e : s)
        out << e.name;
    return out;
}

} // namespace

TEST(AddressSequence, FollowsScopeInListOrder)
{
    ListedBook listed(bookOf({"Zander", "Albers", "Meier"}, {0, 1}));
    AddressView &view = listed.view;
    TPrintJob job;

    job.scope = PrintScope::All;
    EXPECT_EQ(namesOf(buildAddressSequence(job, view)), QStringList({"Albers", "Meier", "Zander"}));

    job.scope = PrintScope::Marked;
    EXPECT_EQ(namesOf(buildAddressSequence(job, view)), QStringList({"Albers", "Zander"}));

    job.scope = PrintScope::Current;
    job.copies = 3;
    view.setCurrentRow(1);
    const AddressSequence three = buildAddressSequence(job, view);
    EXPECT_EQ(namesOf(three), QStringList({"Meier", "Meier", "Meier"}));
    // Row 1 of the sorted list is Meier, which was appended third: the entry holds the index in
    // the book, not the row.
    EXPECT_EQ(three[0].record, 2);

    // The scope is still Current with three copies.
    EXPECT_TRUE(buildAddressSequence(job, ListedBook().view).empty()) << "no current address";
}
