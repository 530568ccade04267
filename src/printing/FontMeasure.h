#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Text measured in 0.1 mm for a font given by its cell height (ascent +
// descent), the same way on every canvas, so that the preview, the printer,
// a PDF file and the tests lay out a page alike. Widths scale linearly with
// the height: they are taken from one unhinted reference size per family.
namespace FontMeasure {

struct Font {
    QString family;
    int height = 0;   // cell height, 0.1 mm
    bool bold = false;
    bool underline = false;
};

// The font at the reference pixel size, unhinted.
QFont referenceFont(const QString &family, bool bold, bool underline = false);

// Cell height per pixel of font size, and the ascent's share of the cell.
double cellPerPixel(const QString &family, bool bold);
double ascentShare(const QString &family, bool bold);

// Width of the text, rounded to whole units.
int textWidth(const Font &font, const QString &text);

// The text broken at blanks into lines no wider than width; "\n" breaks a
// line. A word wider than the line stands on a line of its own.
QStringList wrap(const Font &font, const QString &text, int width);

// The font families to choose from, sorted; "Arial" among them, which the
// system resolves to a metric twin without listing it, so that choosing
// never loses what stored layouts and printouts name.
QStringList families();

} // namespace FontMeasure
