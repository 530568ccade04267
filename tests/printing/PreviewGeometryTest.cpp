/*
 * Checks the arithmetic behind the print preview with fixed numbers. Printer measurements in
 * pixels become a sheet in millimetres, and that sheet is then placed in a window in screen
 * pixels. The ruler is tested twice, first as computed ticks and then as the calls it makes on a
 * recording canvas, whose units are tenths of a millimetre with y pointing upwards.
 */
#include "printing/PreviewGeometry.h"

#include "printing/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace PG = PreviewGeometry;

namespace {

// A4 with 4 mm unprintable on every side, at 0.1 mm per pixel.
PageSetup::Measurements a4Printer()
{
    PageSetup::Measurements m;
    // 254 dots per inch are 10 per millimetre, so 2100 pixels make 210 mm and an offset of 40
    // makes 4 mm.
    m.dpiX = m.dpiY = 254;
    m.pageWidthPx = 2100;
    m.pageHeightPx = 2970;
    m.offsetXPx = m.offsetYPx = 40;
    m.printableWidthMm = 202;
    m.printableHeightMm = 289;
    return m;
}

} // namespace

TEST(PreviewGeometry, SheetAndMarginHintFromThePrinter)
{
    const PG::Sheet s = PG::sheetOf(a4Printer());
    EXPECT_EQ(s.width, 210);
    EXPECT_EQ(s.height, 297);
    EXPECT_EQ(s.offsetX, 4);
    EXPECT_EQ(s.printableWidth, 202);
    EXPECT_EQ(PG::marginHint(s),
              "Nicht bedruckbar: links: 4 mm, rechts: 4 mm, oben: 4 mm, unten: 4 mm.");

    // A printer with its own resolution and uneven margins.
    PageSetup::Measurements m;
    m.dpiX = m.dpiY = 600;
    m.pageWidthPx = 4961;    // 210 mm
    m.pageHeightPx = 7016;   // 297 mm
    m.offsetXPx = 142;       // 6 mm
    m.offsetYPx = 118;       // 5 mm
    m.printableWidthMm = 200;
    m.printableHeightMm = 280;
    // The right and lower margins are what remains of the page: 210 - 6 - 200 = 4 and 297 - 5 -
    // 280 = 12.
    EXPECT_EQ(PG::marginHint(PG::sheetOf(m)),
              "Nicht bedruckbar: links: 6 mm, rechts: 4 mm, oben: 5 mm, unten: 12 mm.");
}

TEST(PreviewGeometry, FitsTheSheetIntoTheWindow)
{
    const PG::Sheet s = PG::sheetOf(a4Printer());
    struct Case {
        const char *what;
        int cw, ch;
        bool zoom;
        QRect sheet, printArea;
    };
    // Without zoom in the wide window, 8 pixels stay free above and below: 600 - 16 = 584 high,
    // and 584 * 210 / 297 gives 413 wide. The 4 mm margin is then about 8 pixels, which moves the
    // print area from 194 to 202. Zoomed, the sheet is 210 * 5 = 1050 wide and may exceed the
    // window.
    const Case cases[] = {
        {"wide window: full height, centred", 800, 600, false, {194, 8, 413, 584},
         {202, 16, 397, 568}},
        {"narrow window: full width, centred", 300, 600, false, {10, 110, 280, 396},
         {15, 115, 269, 385}},
        {"zoom in a narrow window fits like no zoom", 300, 600, true, {10, 110, 280, 396},
         {15, 115, 269, 385}},
        {"zoom in a wide window: 5 pixels per mm", 800, 600, true, {20, 8, 1050, 1485},
         {40, 28, 1010, 1445}},
    };
    for (const Case &c : cases) {
        const PG::Placement p = PG::fit(s, c.cw, c.ch, c.zoom);
        EXPECT_EQ(p.sheet, c.sheet) << c.what;
        EXPECT_EQ(p.printArea, c.printArea) << c.what;
    }
}

TEST(PreviewGeometry, RulerTicksEveryMillimetre)
{
    const auto ticks = PG::rulerTicks(202);
    ASSERT_EQ(ticks.size(), 202u);
    struct Expect {
        size_t index;
        int x, bottom;
        const char *label;
    };
    // Tick i stands at x = 10 * i + 1. Full centimetres reach down to -35 and carry a label, half
    // ones reach -30, the others -20.
    for (const Expect &e : {Expect{0, 1, -35, "0"}, Expect{1, 11, -20, ""},
                            Expect{5, 51, -30, ""}, Expect{10, 101, -35, "1"},
                            Expect{201, 2011, -20, ""}}) {
        EXPECT_EQ(ticks[e.index].x, e.x);
        EXPECT_EQ(ticks[e.index].bottom, e.bottom) << e.x;
        EXPECT_EQ(ticks[e.index].label, QString::fromLatin1(e.label)) << e.x;
    }

    RecordingCanvas canvas;
    PG::drawRuler(canvas, 202);
    const auto lines = canvas.callsOf(RecordingCanvas::Kind::Line);
    // One base line and 202 ticks.
    ASSERT_EQ(lines.size(), 203u);
    EXPECT_EQ(QList<int>({lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}),
              QList<int>({0, 1, 2020, 1}));
    EXPECT_EQ(QList<int>({lines[1].x1, lines[1].y1, lines[1].y2}), QList<int>({1, -1, -35}));
    const auto *one = canvas.findText(QStringLiteral("1"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->font.height, 25);
    EXPECT_EQ(one->y1, -35);
    // The label is centred under its tick at x = 101 and begins where the tick ends.
    EXPECT_NEAR(one->x1 + canvas.textWidth(QStringLiteral("1")) / 2, 101, 1);
    EXPECT_EQ(canvas.callsOf(RecordingCanvas::Kind::Text).size(), 21u);   // 0 … 20
}

TEST(PreviewGeometry, PrintStamp)
{
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 42));
    // Day, month and hour are padded to two digits, and the 42 seconds are dropped.
    EXPECT_EQ(PG::printStamp(t), "Ausdruck vom 07.03.2026, 09:05");
}
