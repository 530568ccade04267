/*
 * Checks how the cells of an imported line become an address and how such addresses are added to a
 * book. The helper assignment() maps fields to column numbers counted from 1, and single lines go
 * through ImportRecordBuilder::fill with that mapping. The ImporterTest fixture sends whole texts
 * through Importer::run into a book that already holds two marked addresses, so new records start
 * at index 2 with ID 3.
 */
#include "exchange/ImportRecord.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "exchange/ImportText.h"
#include "data/Progress.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// An assignment from "Field=n+m" pairs.
ImportAssignment assignment(std::initializer_list<std::pair<const char *, std::vector<int>>> rows,
                            int columns = 6)
{
    ImportAssignment a;
    QStringList cells;
    for (int n = 1; n <= columns; ++n)
        cells << QStringLiteral("c%1").arg(n);
    a.setColumns(cells);
    // Each entry is looked up by its text, because assign() takes an index into available() and
    // that list shrinks with each assignment. The order of the numbers is the order in which the
    // values are joined. A number above the column count has no entry to find.
    for (const auto &[field, numbers] : rows)
        for (const int n : numbers)
            a.assign(int(a.available().indexOf(QStringLiteral("c%1 {F%1}").arg(n))),
                     a.rowOf(QLatin1String(field)));
    return a;
}

TEST(AddToDataBase, ValuesIntoFields)
{
    // Values for one field are joined by a blank once the field holds text: ";Bonn" gives "Bonn",
    // while the missing column 5 still adds the blank in "Müller ". DInfo97 splits Name and DInfo3
    // splits Ort at the first blank, as "53111 Bonn Beuel" into PLZ and Ort; that 53111 stands,
    // not the 99999 assigned to PLZ. Each value is examined before joining, so "Müller" and
    // "Meier" are not split. A quoted line break becomes \x02 in Info and a blank elsewhere; the
    // expected literal is in two parts because "b" would count as a hex digit.
    struct Case {
        const char *name;
        ImportAssignment assignment;
        ImportFormat format;
        const char *line;
        std::vector<std::pair<Field, const char *>> expected;
    } cases[] = {
        {"TwoColumnsJoinedByABlank", assignment({{"Name", {1, 2}}}), ImportFormat::Unbestimmt,
         "Hans;Müller", {{fName, "Hans Müller"}}},
        {"ColumnBeyondTheLineAddsATrailingBlank", assignment({{"Name", {1, 5}}}),
         ImportFormat::Unbestimmt, "Müller;x", {{fName, "Müller "}}},
        {"EmptyFirstValueThenText", assignment({{"Ort", {1, 2}}}), ImportFormat::Unbestimmt,
         ";Bonn", {{fOrt, "Bonn"}}},
        {"Fax2", assignment({{"Fax2", {3}}}), ImportFormat::Unbestimmt, "a;b;0228 1",
         {{fFax2, "0228 1"}}},
        {"DInfo97SplitsTheName", assignment({{"Name", {1}}, {"Vorname", {2}}}),
         ImportFormat::DInfo97, "Müller Hans Peter;Egon",
         {{fName, "Müller"}, {fVorname, "Hans Peter Egon"}}},
        {"DInfo97LeavesOrtWhole", assignment({{"Ort", {1}}}), ImportFormat::DInfo97,
         "53111 Bonn", {{fOrt, "53111 Bonn"}, {fPLZ, ""}}},
        {"DInfo3SplitsOrt", assignment({{"PLZ", {2}}, {"Ort", {1}}}), ImportFormat::DInfo3,
         "53111 Bonn Beuel;99999", {{fPLZ, "53111"}, {fOrt, "Bonn Beuel"}}},
        {"DInfoWithoutBlankAppends", assignment({{"Name", {1, 2}}}), ImportFormat::DInfo3,
         "Müller;Meier", {{fName, "Müller Meier"}, {fVorname, ""}}},
        {"QuotedLineBreaks", assignment({{"Info", {1}}, {"Strasse", {2}}}),
         ImportFormat::Unbestimmt, "\"a\r\nb\";\"Weg 1\nHof\"",
         {{fInfo, "a\x02" "b"}, {fStrasse, "Weg 1 Hof"}}},
    };
    for (const Case &c : cases) {
        const ImportRecordBuilder builder(c.assignment, c.format, QString());
        TAdresse record;
        builder.fill(ImportText::values(QString::fromUtf8(c.line), u';'), record);
        for (const auto &[field, value] : c.expected)
            EXPECT_EQ(record[field], QString::fromUtf8(value)) << c.name << " " << field;
    }
}

TEST(AddToDataBase, SplitPartIsCutTo250Characters)
{
    const ImportRecordBuilder builder(assignment({{"Name", {1}}}), ImportFormat::DInfo97, QString());
    TAdresse record;
    // The part after the first blank has 300 characters, of which Vorname keeps 250.
    builder.fill({QStringLiteral("Müller ") + QString(300, u'x')}, record);
    EXPECT_EQ(record[fVorname].size(), 250);
}

// Both addresses start out marked but the view lists just "Alt", so the tests can tell what acts
// on the view from what acts on the whole book.
class ImporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"Alt", "Beta"}) {
            TAdresse a;
            a.ID = book.allocateId();
            a.set(fName, QLatin1String(name));
            a.Marked = true;
            book.append(a);
        }
        view.rebuildNames([](const TAdresse &a) { return a[fName] == QLatin1String("Alt"); });
    }

    // Runs the bytes through the importer with Name from column 1 and Ort from column 2, and
    // returns the number of records added. Unless a test has set progress, the importer gets a
    // null pointer and runs without reporting.
    int import(const char *bytes, bool skipFirst, const QString &category = {})
    {
        ImportText text;
        EXPECT_TRUE(text.setBytes(QByteArray(bytes), u';', false, QStringLiteral("f")));
        const ImportRecordBuilder builder(assignment({{"Name", {1}}, {"Ort", {2}}}),
                                          ImportFormat::Unbestimmt, category);
        return Importer::run(book, text, u';', skipFirst, builder, progress.get());
    }

    AddressBook book;

    AddressView view{book};
    // Declared before progress, which is built on it, so that it is destroyed after it.
    ProgressSink sink;
    std::unique_ptr<ThrottledProgress> progress;
};

TEST_F(ImporterTest, AppendsMarkedStampedRecordsWithNextIds)
{
    const int count = import("Name;Ort\r\nMeier;Bonn\r\n\r\n   \r\nKurz;Köln\r\n", true,
                             QStringLiteral("Messe"));
    EXPECT_EQ(count, 2); // blank lines are not counted
    // An ASSERT, since the lines below index records that exist only if the import worked.
    ASSERT_EQ(book.records().size(), 4u);
    const TAdresse &meier = book.records()[2];
    EXPECT_EQ(meier[fName], "Meier");
    EXPECT_EQ(meier[fKategorie], "Messe");
    EXPECT_EQ(meier.ID, 3);
    EXPECT_EQ(book.records()[3].ID, 4);
    EXPECT_EQ(book.highestId(), 4);
    EXPECT_TRUE(meier.Marked);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}$")).match(meier[fCreateTime]).hasMatch());
    EXPECT_EQ(meier[fCreateTime], meier[fLastTime]);
}

TEST_F(ImporterTest, FirstLineImportedUnlessSkipped)
{
    // The heading counts as a record here, and the last line is imported although no line break
    // ends it.
    EXPECT_EQ(import("Name;Ort\r\nMeier;Bonn", false), 2);
    EXPECT_EQ(book.records()[2][fName], "Name");
}

TEST_F(ImporterTest, UnmarkingTouchesOnlyListedAddresses)
{
    Importer::unmarkListed(view);
    EXPECT_FALSE(book.records()[0].Marked); // listed
    EXPECT_TRUE(book.records()[1].Marked);  // not in the view
}

TEST_F(ImporterTest, ProgressIsThrottled)
{
    int moves = 0;
    sink.advance = [&moves](int) { ++moves; };
    // The second argument is the interval: with a huge one no step is reported, with 0 below each
    // of the 1000 records is.
    progress = std::make_unique<ThrottledProgress>(sink, 1000000);
    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += "Name;Ort\r\n";
    EXPECT_EQ(import(many.constData(), false), 1000);
    EXPECT_EQ(moves, 0); // the interval never passed

    // The sink still adds to the same counter, which is 0 at this point, so the 1000 comes from
    // this run alone.
    progress = std::make_unique<ThrottledProgress>(sink, 0);
    import(many.constData(), false);
    EXPECT_EQ(moves, 1000);
}

} // namespace
