/*
 * Converts the printer's pixel measurements into a sheet in whole millimetres and derives the
 * preview's layout from it. The Sheet from sheetOf feeds both marginHint and fit, while the ruler
 * needs just the printable width and counts in tenths of a millimetre. No state is kept between
 * calls.
 */
#include "printing/PreviewGeometry.h"

#include "printing/Canvas.h"

#include <QDateTime>

#include <cmath>

namespace PreviewGeometry {

namespace {
int mm(int pixels, int dpi)
{
    // A dpi of 0 yields 0 mm instead of a division by zero; 4961 pixels at 600 dpi yield 210.
    return dpi > 0 ? int(std::lround(pixels * 25.4 / dpi)) : 0;
}

int round(double v)
{
    return int(std::lround(v));
}
} // namespace

Sheet sheetOf(const PageSetup::Measurements &m)
{
    Sheet s;
    s.width = mm(m.pageWidthPx, m.dpiX);
    s.height = mm(m.pageHeightPx, m.dpiY);
    s.offsetX = mm(m.offsetXPx, m.dpiX);
    s.offsetY = mm(m.offsetYPx, m.dpiY);
    s.printableWidth = m.printableWidthMm;
    s.printableHeight = m.printableHeightMm;
    return s;
}

QString marginHint(const Sheet &s)
{
    return QStringLiteral("Nicht bedruckbar: links: %1 mm, rechts: %2 mm, oben: %3 mm, "
                          "unten: %4 mm.")
        .arg(s.offsetX)
        .arg(s.width - s.offsetX - s.printableWidth)
        .arg(s.offsetY)
        .arg(s.height - s.offsetY - s.printableHeight);
}

Placement fit(const Sheet &s, int cw, int ch, bool zoom)
{
    Placement p;
    // Both sides must be positive, as the ratio divides by the height and the narrow case divides
    // by the ratio.
    if (s.width <= 0 || s.height <= 0)
        return p;
    const double a = double(s.width) / s.height;
    // A4 in an 800 × 600 window compares 790 / 592 = 1.33 with 0.71, so the height decides: 584
    // high and 413 wide.
    const bool wide = ch - 8 > 0 && double(cw - 10) / (ch - 8) >= a;
    double left, top, width, height;
    if (wide && !zoom) {
        height = ch - 16;
        width = a * height;
        top = 8;
        left = cw / 2.0 - width / 2;
    } else if (!wide) {
        width = cw - 20;
        height = width / a;
        top = ch / 2.0 + 8 - height / 2;
        left = 10;
    } else {
        // Zoom is 5 pixels per millimetre whatever the window size, so A4 becomes 1050 × 1485; a
        // window too narrow for the ratio ignores zoom.
        width = 5.0 * s.width;
        height = 5.0 * s.height;
        left = 20;
        top = 8;
    }
    p.sheet = QRect(round(left), round(top), round(width), round(height));
    const double scale = double(p.sheet.height()) / s.height;
    p.printArea = QRect(round(p.sheet.left() + scale * s.offsetX),
                        round(p.sheet.top() + scale * s.offsetY),
                        round(scale * s.printableWidth), round(scale * s.printableHeight));
    return p;
}

std::vector<Tick> rulerTicks(int printableWidth)
{
    std::vector<Tick> ticks;
    // Positions run 1, 11, 21 and so on: 1 is labelled "0", 51 gets the middle length and 101 is
    // labelled "1".
    for (int x = 1; x <= 10 * printableWidth; x += 10) {
        if ((x - 1) % 100 == 0)
            ticks.push_back({x, -35, QString::number((x - 1) / 100)});
        else if ((x - 1) % 50 == 0)
            ticks.push_back({x, -30, QString()});
        else
            ticks.push_back({x, -20, QString()});
    }
    return ticks;
}

void drawRuler(Canvas &canvas, int printableWidth)
{
    canvas.setFont(QStringLiteral("Arial"), 25);
    canvas.line(0, 1, 10 * printableWidth, 1);
    for (const Tick &t : rulerTicks(printableWidth)) {
        canvas.line(t.x, -1, t.x, t.bottom);
        if (!t.label.isEmpty())
            canvas.text(t.x - canvas.textWidth(t.label) / 2, t.bottom, t.label);
    }
}

QString printStamp(const QDateTime &now)
{
    return QStringLiteral("Ausdruck vom ") + now.toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral(", ") + now.toString(QStringLiteral("hh:mm:ss")).left(5);
}

} // namespace PreviewGeometry
