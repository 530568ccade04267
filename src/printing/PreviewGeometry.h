#pragma once

#include "platform/PageSetup.h"

#include <QRect>
#include <QString>

#include <vector>

class Canvas;
class QDateTime;

// The preview's rules for placing the sheet and its print area in the
// window, the margin hint and the ruler.
namespace PreviewGeometry {

// The printer's page in whole millimetres.
struct Sheet {
    int width = 0;      // SW
    int height = 0;     // SH
    int offsetX = 0;    // OX
    int offsetY = 0;    // OY
    int printableWidth = 0;    // W
    int printableHeight = 0;   // H
};
Sheet sheetOf(const PageSetup::Measurements &m);

// "Nicht bedruckbar: links: … mm, rechts: … mm, oben: … mm, unten: … mm."
QString marginHint(const Sheet &sheet);

struct Placement {
    QRect sheet;       // in the scroll box's client pixels
    QRect printArea;
};
// Where the sheet and its printable area go in a client area of cw × ch.
Placement fit(const Sheet &sheet, int cw, int ch, bool zoom);

// One ruler tick at x from y = -1 down to y = bottom; label is the
// centimetre number, empty between them.
struct Tick {
    int x;
    int bottom;
    QString label;
};
std::vector<Tick> rulerTicks(int printableWidth);
// The ruler on the canvas, after the page.
void drawRuler(Canvas &canvas, int printableWidth);

// "Ausdruck vom dd.mm.yyyy, hh:mm".
QString printStamp(const QDateTime &now);

} // namespace PreviewGeometry
