/*
 * Lays out label jobs on recording canvases and compares the recorded texts, positions and page
 * state with expected ones. A LabelSheet holds the job and its addresses; count() builds the page
 * table and draws page 1, and draw() then draws a chosen page from that table, so count() has to
 * come first. Positions are in tenths of a millimetre, with y running negative down the sheet. The
 * renderer leaves the last row of a sheet empty, which the expected page counts depend on: 2 x 7
 * holds 12 labels, not 14.
 */
#include "RendererFixture.h"

#include "printing/LabelFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using Kind = RecordingCanvas::Kind;

namespace {

// The defaults match the built-in format Standard1. Tests change job after construction but before
// count(), which reads it.
struct LabelSheet : RendererFixture {
    explicit LabelSheet(int columns = 2, int rows = 7, int width = 99, int height = 42)
    {
        job.kind = PrintKind::Labels;
        job.label.columns = columns;
        job.label.rows = rows;
        job.label.width = width;
        job.label.height = height;
        job.label.senderFont = job.label.addressFont = QStringLiteral("Arial");
        job.labelOptions.printZusatz = false;
    }

    void addNumbered(int count)
    {
        // The number is padded to at least two digits: 5 gives Nr05 and 600 gives Nr600.
        for (int i = 1; i <= count; ++i)
            add(QStringLiteral("Nr%1").arg(i, 2, 10, QLatin1Char('0')));
    }

    // Name -> (column, row) of every label on the canvas.
    std::map<QString, std::pair<int, int>> cells(const RecordingCanvas &canvas) const
    {
        std::map<QString, std::pair<int, int>> out;
        for (const auto &c : canvas.callsOf(Kind::Text)) {
            // Reverses the renderer's arithmetic. A text starts 50 inside its label, so x1 = 1040
            // at 99 mm gives (1040 - 50) / 990 + 1 = column 2. The division drops offsets within a
            // label, so exact positions need their own checks.
            const int column = (c.x1 - 50) / (job.label.width * 10) + 1;
            // y is negated first: y1 = -890 at 42 mm gives (890 - 50) / 420 + 1 = row 3.
            const int row = (-c.y1 - 50) / (job.label.height * 10) + 1;
            out[c.text] = {column, row};
        }
        return out;
    }
};

using Cells = std::map<QString, std::pair<int, int>>;

} // namespace

TEST(LabelRenderer, PartlyUsedSheetFillsColumnsAndLeavesLastRowEmpty)
{
    LabelSheet sheet;
    // Page 1 has only rows 3 to 6 of column 2 left, room for four labels; the other eight go to
    // page 2.
    sheet.job.startColumn = 2;
    sheet.job.startRow = 3;
    sheet.addNumbered(12);

    RecordingCanvas first;
    sheet.count(first);
    EXPECT_EQ(sheet.state.total, 2);
    EXPECT_EQ(sheet.state.current, 1);
    EXPECT_FALSE(sheet.state.counting);
    // The table holds the number, counted from 1, of the first address on each page: page 2 begins
    // with the fifth.
    EXPECT_EQ(sheet.state.firstAddress, (std::vector<int>{1, 5}));
    // The total is reported while it grows, first 1 and then 2, and the page number stays at 1
    // because counting draws page 1 only.
    EXPECT_EQ(sheet.pageTexts, (QStringList{"Seite  1 von 1", "Seite  1 von 2"}));
    EXPECT_EQ(sheet.cells(first),
              (Cells{{"Nr01", {2, 3}}, {"Nr02", {2, 4}}, {"Nr03", {2, 5}}, {"Nr04", {2, 6}}}));
    const auto *nr01 = first.findText("Nr01");
    ASSERT_TRUE(nr01);
    EXPECT_EQ(nr01->x1, 990 + 50);
    EXPECT_EQ(nr01->y1, -(2 * 420 + 50));

    RecordingCanvas second;
    // The start position applies to page 1 only. Page 2 begins at column 1, row 1, fills rows 1 to
    // 6 and moves on to column 2.
    sheet.draw(second, 2);
    EXPECT_EQ(sheet.cells(second),
              (Cells{{"Nr05", {1, 1}}, {"Nr06", {1, 2}}, {"Nr07", {1, 3}}, {"Nr08", {1, 4}},
                     {"Nr09", {1, 5}}, {"Nr10", {1, 6}}, {"Nr11", {2, 1}}, {"Nr12", {2, 2}}}));
    // This is the position of Nr12, the last label drawn, from which the next start position is
    // worked out.
    EXPECT_EQ(sheet.state.lastLabelColumn, 2);
    EXPECT_EQ(sheet.state.lastLabelRow, 2);

    // Drawing page 1 again moves the last position back to it.
    RecordingCanvas again;
    sheet.draw(again, 1);
    EXPECT_EQ(sheet.state.lastLabelColumn, 2);
    EXPECT_EQ(sheet.state.lastLabelRow, 6);
}

TEST(LabelRenderer, PageCountFollowsSheetAndStartPosition)
{
    struct Case { int columns, rows, startColumn, startRow, addresses, pages; };
    // A sheet holds columns x (rows - 1) labels, so 12 addresses fit on a 2 x 7 sheet and 13 need
    // a second page. With start row 9 column 1 is lost, column 2 takes six, and the seventh
    // address opens page 2. Formats with no columns or a single row have room for none, and
    // counting must still end, with one page.
    const Case cases[] = {
        {2, 7, 1, 1, 12, 1},
        {2, 7, 1, 1, 13, 2},
        {2, 7, 1, 1, 0, 1},   // empty sequence: one empty page
        {2, 7, 3, 1, 5, 2},   // start beyond the sheet: page 1 stays empty
        {2, 7, 1, 9, 7, 2},   // start row beyond: the first column is skipped
        {0, 7, 1, 1, 5, 1},   // no columns: nothing is printed
        {2, 1, 1, 1, 5, 1},   // one row: it is the row that stays empty
    };
    for (const Case &c : cases) {
        LabelSheet sheet(c.columns, c.rows);
        sheet.job.startColumn = c.startColumn;
        sheet.job.startRow = c.startRow;
        sheet.addNumbered(c.addresses);
        RecordingCanvas canvas;
        sheet.count(canvas);
        EXPECT_EQ(sheet.state.total, c.pages)
            << c.columns << "x" << c.rows << " from " << c.startColumn << "," << c.startRow;
    }
}

TEST(LabelRenderer, EmptySequenceDrawsOnlyTheWhitePreviewPage)
{
    LabelSheet sheet;
    // The true makes it a preview canvas, on which the page is first painted white.
    RecordingCanvas preview(true);
    sheet.count(preview);
    EXPECT_EQ(sheet.state.total, 1);
    // The size is asserted first because the next lines index the list. One call means that
    // neither text nor frame was drawn.
    ASSERT_EQ(preview.calls().size(), 1u);
    EXPECT_EQ(preview.calls()[0].kind, Kind::FillWhite);
    // The white area covers the printable 200 x 287 mm.
    EXPECT_EQ(preview.calls()[0].x2, 2000);
    EXPECT_EQ(preview.calls()[0].y2, -2870);
    EXPECT_EQ(sheet.pageTexts.last(), QStringLiteral("Seite 1 von 1"));
}

TEST(LabelRenderer, EmptyJobAfterAnotherHasNoLastLabel)
{
    // The page state lives on between jobs. A 3 x 8 job ends at column 3,
    // row 2; an empty job on a 2 x 7 sheet must not report that position,
    // which would store column 3 as the start of a two-column format.
    LabelSheet sheet(3, 8, 70, 37);
    sheet.job.startColumn = 3;
    sheet.addNumbered(2);
    RecordingCanvas first;
    sheet.count(first);
    // These asserts make sure there is an old position to clear; without it the zeros at the end
    // would prove nothing.
    ASSERT_EQ(sheet.state.lastLabelColumn, 3);
    ASSERT_EQ(sheet.state.lastLabelRow, 2);

    sheet.job.label.columns = 2;
    sheet.job.label.rows = 7;
    sheet.job.startColumn = 1;
    sheet.sequence.clear();
    RecordingCanvas second;
    sheet.count(second);
    // 0,0 stands for no label, and LabelFormat::rememberPosition() then stores nothing.
    EXPECT_EQ(sheet.state.lastLabelColumn, 0);
    EXPECT_EQ(sheet.state.lastLabelRow, 0);
}

TEST(LabelRenderer, JobBeyond504PagesIsCountedAndDrawnToTheEnd)
{
    // Of the two rows the last stays empty, so 600 addresses need 600 pages.
    LabelSheet sheet(1, 2);   // one label per sheet
    sheet.addNumbered(600);
    RecordingCanvas canvas;
    sheet.count(canvas);
    EXPECT_EQ(sheet.state.total, 600);
    EXPECT_EQ(sheet.pageTexts.last(), QStringLiteral("Seite  1 von 600"));

    RecordingCanvas last(true);
    sheet.draw(last, 600);
    EXPECT_TRUE(last.findText("Nr600"));
    EXPECT_EQ(sheet.pageTexts.last(), QStringLiteral("Seite 600 von 600"));
    RecordingCanvas beyond;
    // A page number past the table draws nothing at all, rather than repeating the last page.
    sheet.draw(beyond, 601);
    EXPECT_TRUE(beyond.calls().empty());
}

TEST(LabelRenderer, LinesOfOneLabelWithEveryOption)
{
    LabelSheet sheet;
    // Corrections are in millimetres: 2 moves the texts 20 down, and -1 moves them from x = 50 to
    // x = 40.
    sheet.job.label.topCorrection = 2;
    sheet.job.label.leftCorrection = -1;
    // This replaces the options set by the constructor, so the Zusatz line, switched off there, is
    // printed here.
    sheet.job.labelOptions = {true, true, true, true, QStringLiteral("A. Sender, Weg 1, 34117 Kassel")};
    TAdresse &a = sheet.add(QStringLiteral("Müller"));
    a.set(fVorname, QStringLiteral("Eva"));
    a.set(fTitel, QStringLiteral("Dr."));
    a.set(fAnredeKopf, QStringLiteral("Frau"));
    a.set(fName2, QStringLiteral("Müller & Co."));
    a.set(fZusatz, QStringLiteral("Abt. 3"));
    a.set(fStrasse, QStringLiteral("Hauptstr. 5"));
    a.set(fLand, QStringLiteral("CH"));
    a.set(fPLZ, QStringLiteral("8000"));
    a.set(fOrt, QStringLiteral("Zürich"));
    a.set(fStaat, QStringLiteral("Schweiz"));

    RecordingCanvas canvas;
    sheet.count(canvas);
    struct Line { const char *text; int d; int height; bool bold; bool underline; };
    const int top = 50 + 20;   // 5 mm inside, plus the correction
    // The address starts 76, two lines of 38, below the sender line. The slot after the street
    // stays free, so the town is at 70 + 76 + 6 * 38 = 374, recorded as y1 = -374. Only the last
    // line is bold, here the state.
    const Line expected[] = {
        {"A. Sender, Weg 1, 34117 Kassel", top, 28, false, true},
        {"Frau", top + 76, 38, false, false},
        {"Dr. Eva Müller", top + 76 + 38, 38, false, false},
        {"Müller & Co.", top + 76 + 2 * 38, 38, false, false},
        {"Abt. 3", top + 76 + 3 * 38, 38, false, false},
        {"Hauptstr. 5", top + 76 + 4 * 38, 38, false, false},
        // one empty line
        {"CH-  8000 Zürich", top + 76 + 6 * 38, 38, false, false},
        {"Schweiz", top + 76 + 7 * 38, 38, true, false},
    };
    const auto texts = canvas.callsOf(Kind::Text);
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i) {
        const Line &e = expected[i];
        EXPECT_EQ(texts[i].text, QString::fromUtf8(e.text));
        EXPECT_EQ(texts[i].x1, 40) << e.text;
        EXPECT_EQ(texts[i].y1, -e.d) << e.text;
        EXPECT_EQ(texts[i].font.height, e.height) << e.text;
        EXPECT_EQ(texts[i].font.bold, e.bold) << e.text;
        EXPECT_EQ(texts[i].font.underline, e.underline) << e.text;
    }
}

TEST(LabelRenderer, TownLineForms)
{
    // A null town means that no town line may be drawn.
    struct Case { const char *land, *plz, *ort, *staat; bool printState; const char *town; bool bold; };
    // The town is bold when it is the last line. It loses that only if printState is set and a
    // state is given: Schweiz with the option off, or the option on with an empty state, leaves
    // the town bold.
    const Case cases[] = {
        {"D", "12345", "Kassel", "", false, "D-  12345 Kassel", true},
        {"", "12345", "Kassel", "", false, "12345 Kassel", true},
        {"D", "", "Kassel", "", false, "D-  Kassel", true},
        {"", "12345", "", "", false, "12345", true},
        {"", "", "", "", false, nullptr, false},
        {"", "8000", "Zürich", "Schweiz", false, "8000 Zürich", true},
        {"", "8000", "Zürich", "Schweiz", true, "8000 Zürich", false},
        {"", "8000", "Zürich", "", true, "8000 Zürich", true},
    };
    for (const Case &c : cases) {
        LabelSheet sheet;
        sheet.job.labelOptions.printState = c.printState;
        TAdresse &a = sheet.add(QStringLiteral("Name"));
        a.set(fLand, QString::fromUtf8(c.land));
        a.set(fPLZ, QString::fromUtf8(c.plz));
        a.set(fOrt, QString::fromUtf8(c.ort));
        a.set(fStaat, QString::fromUtf8(c.staat));
        RecordingCanvas canvas;
        sheet.count(canvas);
        const auto texts = canvas.callsOf(Kind::Text);
        // *c.staat is the first character, so an empty text counts as no state.
        const bool withState = c.printState && *c.staat;
        // The name line is there in every case; town and state add one each. The indexes below
        // rely on this count.
        ASSERT_EQ(texts.size(), size_t(1 + (c.town ? 1 : 0) + (withState ? 1 : 0))) << c.town;
        if (c.town) {
            EXPECT_EQ(texts[1].text, QString::fromUtf8(c.town));
            EXPECT_EQ(texts[1].font.bold, c.bold) << c.town;
        }
        if (withState) {
            EXPECT_EQ(texts[2].text, QString::fromUtf8(c.staat));
            EXPECT_TRUE(texts[2].font.bold);
            EXPECT_EQ(texts[2].y1, texts[1].y1 - 38);
        }
    }
}

TEST(LabelRenderer, LongNameLineBreaksAfterLastBlankThatFits)
{
    LabelSheet sheet(2, 7, 40, 42);   // 40 mm wide labels
    TAdresse &a = sheet.add(QStringLiteral("Schmidt-Rottluff"));
    a.set(fVorname, QStringLiteral("Karl Friedrich Wilhelm"));
    a.set(fTitel, QStringLiteral("Prof. Dr."));
    sheet.add(QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän"));

    RecordingCanvas canvas;
    sheet.count(canvas);
    const auto texts = canvas.callsOf(Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    const QString whole = QStringLiteral("Prof. Dr. Karl Friedrich Wilhelm Schmidt-Rottluff");
    const QString head = texts[0].text;
    // The blank at the break stays at the end of the first line, so joining both parts gives the
    // whole name with nothing lost or doubled.
    EXPECT_EQ(head + texts[1].text, whole);
    EXPECT_TRUE(head.endsWith(u' '));
    // The limit is the label width, 40 mm = 400.
    EXPECT_LT(texts[0].x2 - texts[0].x1, 400);
    // The next word would not have fitted.
    const QString nextWord = texts[1].text.section(u' ', 0, 0);
    // Measuring with the same font and height shows that the break is the latest possible one:
    // with the next word added the line would reach 400.
    RecordingCanvas measure;
    measure.setFont(QStringLiteral("Arial"), 38);
    EXPECT_GE(measure.textWidth(head + nextWord), 400);
    EXPECT_EQ(texts[1].y1, texts[0].y1 - 38);

    // One word wider than the label stays whole.
    EXPECT_EQ(texts[2].text, QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän"));
    EXPECT_GT(texts[2].x2 - texts[2].x1, 400);
}

TEST(LabelRenderer, NumbersBeyondAnySheetAreLaidOutWithinItsBounds)
{
    // 40 km wide labels count as 1200 mm; without the bound the seventh
    // column's position overflowed and wrapped to the left.
    LabelSheet wide(8, 2, 40000000, 42);
    // Eight columns with one usable row each hold the eight labels on a single page.
    wide.addNumbered(8);
    RecordingCanvas canvas;
    wide.count(canvas);
    const auto texts = canvas.callsOf(Kind::Text);
    ASSERT_EQ(texts.size(), 8u);
    // Label i starts at i * 12000 + 50, so the eighth is at 84050, far off the paper but in the
    // right order.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].x1, int(i) * 12000 + 50) << texts[i].text.toStdString();

    // The largest start column of any int is the last one a sheet has.
    LabelSheet last(std::numeric_limits<int>::max(), 2);
    last.job.startColumn = std::numeric_limits<int>::max();
    last.addNumbered(2);
    RecordingCanvas first;
    last.count(first);
    EXPECT_EQ(last.state.total, 2);
    ASSERT_EQ(first.callsOf(Kind::Text).size(), 1u);
    // The bound is taken from LabelFormat so that both stay in step; with 50 the position is 49 *
    // 990 + 50 = 48560.
    EXPECT_EQ(first.callsOf(Kind::Text)[0].x1, (LabelFormat::kLabels.high - 1) * 990 + 50);
    RecordingCanvas second;
    last.draw(second, 2);
    ASSERT_EQ(second.callsOf(Kind::Text).size(), 1u);
    EXPECT_EQ(second.callsOf(Kind::Text)[0].x1, 50);
}
