/*
 * Pins down how an address becomes the fixed grid of tagged rows in the detail view, and how a
 * picture is scaled into a box. The layout tests fill a TAdresse, run it through buildDetailRows
 * and compare the result as short strings, so a failure prints as readable rows. Row numbers
 * matter throughout: with few fields the address block fills rows 0 to 5, a half-height separator
 * sits in row 6 and the communication block starts in row 7. The helpers for markers, clicked
 * lines and row heights are tested directly on literal values.
 */
#include "mainwin/DetailRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "tag|text", with the height of separators: "line|½", "line|¼".
std::vector<std::string> describe(const DetailRows &rows)
{
    // Trailing rows equal to a default DetailRow are cut off, so expectations end at the last row
    // with content. Blank rows in between stay, as "|". The index is signed because an entirely
    // blank grid takes it to -1, which gives an empty list.
    int last = kDetailRowCount - 1;
    while (last >= 0 && rows[size_t(last)] == DetailRow{})
        --last;
    std::vector<std::string> out;
    for (int r = 0; r <= last; ++r) {
        const DetailRow &row = rows[size_t(r)];
        std::string line = row.tag.toStdString() + '|' + row.text.toStdString();
        if (row.height == RowHeight::Half)
            line += "½";
        else if (row.height == RowHeight::Quarter)
            line += "¼";
        out.push_back(line);
    }
    return out;
}

using Rows = std::vector<std::string>;

TAdresse address(std::initializer_list<std::pair<Field, const char *>> values)
{
    TAdresse a;
    for (const auto &[field, value] : values)
        a.set(field, QString::fromUtf8(value));
    return a;
}

} // namespace

TEST(DetailRows, NameAndTelephoneOnly)
{
    // A name alone still occupies six rows. One telephone number takes a single row, so the next
    // separator is row 8 and the user fields start in row 9. In "0123 456 (T1)" the number has
    // eight characters and a blank follows, hence the grey span at 9 with length 4.
    const DetailRows rows = buildDetailRows(address({{fName, "Berger"}, {fTelefon1, "0123 456"}}));
    EXPECT_EQ(describe(rows), (Rows{
                                  "pers|Berger", "|", "|", "|", "|", "|",
                                  "line|½",
                                  "kom|0123 456 (T1)",
                                  "line|½",
                                  "feld|", "|",
                                  // The closing separator loses its tag but keeps its height.
                                  "|½",
                              }));
    EXPECT_EQ(greyMarkers(rows[7].text), (QList<MarkerSpan>{{9, 4}}));
}

TEST(DetailRows, CategoryRowIsFollowedByAQuarterSeparator)
{
    // The category and its quarter separator use up two of the six address rows, so the half
    // separator stays in row 6. With no communication data that block keeps two blank rows, not
    // one. The keyword row follows the last separator, which therefore keeps its "line" tag.
    const DetailRows rows = buildDetailRows(
        address({{fKategorie, "Privat + Kunden"}, {fName, "Berger"}, {fStichwort, "golf"}}));
    EXPECT_EQ(describe(rows), (Rows{
                                  "kat|Privat + Kunden",
                                  "line|¼",
                                  "pers|Berger", "|", "|", "|",
                                  "line|½",
                                  "kom|", "|",
                                  "line|½",
                                  "feld|", "|",
                                  "line|½",
                                  "sw|golf",
                              }));
}

TEST(DetailRows, PersonLine)
{
    const struct {
        std::initializer_list<std::pair<Field, const char *>> fields;
        // The closing "|" in each list is part of the check: it shows that the name did not spill
        // into another row. A salutation takes a row of its own and moves title and name to the
        // next one.
        Rows firstRows;
    } cases[] = {
        {{{fTitel, "Dr."}}, {"pers|Dr.", "|"}},
        {{{fTitel, "Dr."}, {fVorname, "Anna"}, {fName, "Berger"}, {fGeboren, "03.04.1961"}},
         {"pers|Dr. Anna Berger (03.04.1961)", "|"}},
        {{{fAnredeKopf, "Frau"}, {fTitel, "Prof."}, {fName, "Berger"}},
         {"pers|Frau", "|Prof. Berger", "|"}},
        {{{fAnredeKopf, "Firma"}, {fTitel, "Dr."}}, {"pers|Firma", "|Dr.", "|"}},
        {{{fVorname, "Anna"}, {fGeboren, "1961"}}, {"pers|Anna (1961)", "|"}},
        // A birth date alone has no name to stand beside.
        {{{fGeboren, "1961"}, {fStrasse, "Weg 1"}}, {"pers|Weg 1", "|"}},
    };
    for (const auto &c : cases) {
        const Rows rows = describe(buildDetailRows(address(c.fields)));
        const Rows first(rows.begin(), rows.begin() + qsizetype(c.firstRows.size()));
        EXPECT_EQ(first, c.firstRows);
    }
}

TEST(DetailRows, AddressLinesEachGetARowAndCanPushTheSeparatorDown)
{
    // Twelve fields become eight lines, because country, postcode, town and state share one line
    // and the two remarks are joined with " / ". These fill rows 0 to 7, so the separator moves
    // from row 6 to row 8.
    const DetailRows rows = buildDetailRows(address({
        {fAnredeKopf, "Herrn"},
        {fName, "Berger"},
        {fName2, "Berger GmbH"},
        {fZusatz, "c/o Huber"},
        {fStrasse, "Hauptstraße 1"},
        {fLand, "CH"},
        {fPLZ, "8000"},
        {fOrt, "Zürich"},
        {fStaat, "Schweiz"},
        {fAnrede, "Sehr geehrter Herr Berger,"},
        {fAnmerkung1, "Kunde"},
        {fAnmerkung2, "seit 1998"},
    }));
    const Rows got = describe(rows);
    EXPECT_EQ(Rows(got.begin(), got.begin() + 9),
              (Rows{"pers|Herrn", "|Berger", "|Berger GmbH", "|c/o Huber", "|Hauptstraße 1",
                    "|CH 8000 Zürich (Schweiz)", "|Sehr geehrter Herr Berger,",
                    "|Kunde / seit 1998", "line|½"}));

    const struct {
        std::initializer_list<std::pair<Field, const char *>> fields;
        std::string line;
    } places[] = {
        {{{fPLZ, "12345"}, {fOrt, "Ort"}}, "|12345 Ort"},
        {{{fLand, "D"}, {fOrt, "Ort"}}, "|D Ort"},
        {{{fOrt, "Ort"}, {fStaat, "Polen"}}, "|Ort (Polen)"},
        {{{fAnmerkung1, "nur eins"}}, "|nur eins"},
    };
    for (const auto &p : places) {
        // The name takes row 0, which leaves the line under test in row 1.
        TAdresse a = address(p.fields);
        a.set(fName, QStringLiteral("X"));
        EXPECT_EQ(describe(buildDetailRows(a))[1], p.line);
    }
}

TEST(DetailRows, CommunicationBlock)
{
    // The tag depends on what else is present. A second mail address or a web address that opens
    // the block is tagged "kom", yet with a first mail address both mail rows read "email", and a
    // fax number keeps "fax" even when it stands alone.
    const struct {
        std::initializer_list<std::pair<Field, const char *>> fields;
        Rows block;   // rows 7 … up to the next separator
    } cases[] = {
        {{{feMail2, "b@x.de"}, {fInternet, "http://x.de/"}}, {"kom|b@x.de", "inter|http://x.de/"}},
        {{{fInternet, "http://x.de/"}}, {"kom|http://x.de/"}},
        {{{feMail, "a@x.de"}, {feMail2, "b@x.de"}}, {"email|a@x.de", "email|b@x.de"}},
        {{{fTelefon1, "01"}, {fTelefon2, "02"}, {fFax, "03"}, {fFax2, "04"}, {fHandy, "0170"}},
         {"kom|01 (T1)    02 (T2)", "fax|03 (F1)    04 (F2)", "ha|0170"}},
        // The second number alone keeps the row.
        {{{fTelefon2, "02"}}, {"kom|(T1)    02 (T2)"}},
        {{{fFax, "03"}}, {"fax|03 (F1)"}},
    };
    for (const auto &c : cases) {
        TAdresse a = address(c.fields);
        a.set(fName, QStringLiteral("X"));
        const Rows rows = describe(buildDetailRows(a));
        // Stops the test before the slice and the index below could run past the end of a shorter
        // list.
        ASSERT_GT(rows.size(), 8 + c.block.size());
        EXPECT_EQ(Rows(rows.begin() + 7, rows.begin() + 7 + qsizetype(c.block.size())), c.block);
        EXPECT_EQ(rows[7 + c.block.size()], "line|½");
    }
}

TEST(DetailRows, UserFieldsShowTheirValuesOnly)
{
    const DetailRows rows = buildDetailRows(
        address({{fName, "X"}, {fFeld2, "Golf"}, {fFeld5, "Mitglied"}, {fStichwort, "a, b"}}));
    // Without communication data the blocks before this one fill rows 0 to 9, so the user fields
    // start at 10. Fields 2 and 5 land in adjacent rows: unused fields leave no gap.
    const Rows got = describe(rows);
    EXPECT_EQ(Rows(got.begin() + 10, got.end()),
              (Rows{"feld|Golf", "|Mitglied", "line|½", "sw|a, b"}));
}

TEST(DetailRows, FullAddressStaysInsideTheGrid)
{
    TAdresse a;
    // Each value carries its own field index, so "v32" in the last row identifies the field shown
    // there. A size of 28 means that the last row in use has index 27.
    for (int f = 0; f < kFieldCount; ++f)
        a.set(f, QStringLiteral("v%1").arg(f));
    const Rows rows = describe(buildDetailRows(a));
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rows.back(), "sw|v32");
}

TEST(DetailRows, RowHeights)
{
    EXPECT_EQ(rowHeightPixels(RowHeight::Normal), 18);
    EXPECT_EQ(rowHeightPixels(RowHeight::Half), 9);
    // A quarter of 18 is 4.5; the fraction is dropped.
    EXPECT_EQ(rowHeightPixels(RowHeight::Quarter), 4);
}

TEST(DetailRows, ClickedLineLosesItsMarkers)
{
    // Removing "(T1)" leaves the blank before it and the four after it, so five blanks remain
    // between the numbers, while blanks at the ends are trimmed. Markers are matched by case:
    // "(t1)" stays.
    const struct { const char *line; const char *focus; } cases[] = {
        {"0123 (T1)    0456 (T2)", "0123     0456"},
        {"03 (F1)    04 (F2)", "03     04"},
        {"0170 (Ha)", "0170"},
        {"(T1)    02 (T2)", "02"},
        {"  Hauptstraße 1 ", "Hauptstraße 1"},
        {"(t1) bleibt", "(t1) bleibt"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(focusLineOf(QString::fromUtf8(c.line)), QString::fromUtf8(c.focus)) << c.line;
}

TEST(DetailRows, GreyMarkers)
{
    EXPECT_EQ(greyMarkers(QStringLiteral("0123 (T1)    0456 (T2)")),
              (QList<MarkerSpan>{{5, 4}, {18, 4}}));
    // Spans come in order of position, whatever the number inside the marker. "(Ha)" gets no grey
    // span, although focusLineOf removes it.
    EXPECT_EQ(greyMarkers(QStringLiteral("(F2) vor (F1)")), (QList<MarkerSpan>{{0, 4}, {9, 4}}));
    EXPECT_TRUE(greyMarkers(QStringLiteral("0170 (Ha)")).isEmpty());
    EXPECT_TRUE(greyMarkers(QString()).isEmpty());
}

TEST(FitPicture, ShrinksOrGrowsInStepsAndCentres)
{
    // The expected sizes agree with a width that moves in steps of 10 and a height derived from
    // it. 305 goes down through 105, still too wide, to 95, and 95 * 205 / 305 = 63.9 gives 64. 44
    // grows to 94, still smaller than the box, then to 104, so the centred offset is (100 - 104) /
    // 2 = -2. A width of 3 has no step left to shrink by, so the result is empty.
    const struct {
        QSize picture, box;
        QRect expected;
    } cases[] = {
        // Shrinks until both sides fit.
        {{400, 200}, {100, 100}, {0, 25, 100, 50}},
        {{100, 400}, {200, 200}, {75, 0, 50, 200}},
        // Height rounds to 64, the offset 2.5 rounds up.
        {{305, 205}, {100, 100}, {3, 18, 95, 64}},
        // Grows while smaller both ways.
        {{50, 20}, {200, 100}, {0, 10, 200, 80}},
        {{30, 20}, {100, 101}, {0, 17, 100, 67}},
        // The last step overshoots the box.
        {{44, 44}, {100, 100}, {-2, -2, 104, 104}},
        // A fitting picture of the box's size stays.
        {{100, 50}, {100, 50}, {0, 0, 100, 50}},
        // Nothing to draw.
        {{0, 0}, {100, 100}, {}},
        {{100, 100}, {0, 50}, {}},
        {{3, 100}, {50, 50}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fitPicture(c.picture, c.box), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " in " << c.box.width() << "x"
            << c.box.height();
    }
}
