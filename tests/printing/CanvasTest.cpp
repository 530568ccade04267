#include "printing/FontMeasure.h"
#include "printing/PainterCanvas.h"
#include "printing/RecordingCanvas.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Rows and columns of the dark pixels inside the rectangle.
QRect inkBox(const QImage &image, const QRect &within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

int darkInRow(const QImage &image, int y, int left, int right)
{
    int n = 0;
    for (int x = left; x <= right; ++x)
        n += qGray(image.pixel(x, y)) < 128;
    return n;
}

} // namespace

TEST(FontMeasure, ArialIsMeasuredWithItsMetricTwinAndScalesWithHeight)
{
    EXPECT_EQ(QFontInfo(FontMeasure::referenceFont(QStringLiteral("Arial"), false)).family(),
              QStringLiteral("Liberation Sans"));
    const FontMeasure::Font small{QStringLiteral("Arial"), 38};
    const FontMeasure::Font large{QStringLiteral("Arial"), 380};
    const QString text = QStringLiteral("Dr. Eva Müller");
    const int w = FontMeasure::textWidth(small, text);
    EXPECT_GT(w, 150);
    EXPECT_NEAR(FontMeasure::textWidth(large, text), 10 * w, 5);
    const FontMeasure::Font bold{QStringLiteral("Arial"), 38, true};
    EXPECT_GT(FontMeasure::textWidth(bold, text), w);
    EXPECT_EQ(FontMeasure::textWidth(FontMeasure::Font{QStringLiteral("Arial"), 0}, text), 0);
}

TEST(FontMeasure, WrapBreaksAtBlanksAndLineBreaks)
{
    const FontMeasure::Font font{QStringLiteral("Arial"), 38};
    const int room = FontMeasure::textWidth(font, QStringLiteral("eins zwei")) + 1;
    EXPECT_EQ(FontMeasure::wrap(font, QStringLiteral("eins zwei drei vier\nfünf"), room),
              (QStringList{"eins zwei", "drei vier", "fünf"}));
    EXPECT_EQ(FontMeasure::wrap(font, QStringLiteral("Donaudampfschifffahrt x"), 10),
              (QStringList{"Donaudampfschifffahrt", "x"}));
}

TEST(PainterCanvas, MapsTenthMillimetresWithYUpwardsAndKeepsTextUpright)
{
    // 1 pixel per 0.1 mm: a printable area of 200 × 100 mm.
    QImage image(2000, 1000, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    PainterCanvas canvas(painter, QRectF(0, 0, 2000, 1000), 200, 100, true);
    EXPECT_TRUE(canvas.isPreview());
    EXPECT_EQ(canvas.map(150, -300), QPointF(150, 300));

    canvas.fillWhite(0, 0, 2000, -1000);
    canvas.line(100, -50, 1900, -50);
    canvas.rectangle(100, -800, 400, -950);
    canvas.setFont(QStringLiteral("Arial"), 200);
    canvas.text(100, -100, QStringLiteral("T"));
    canvas.setInverse(true);
    canvas.setFont(QStringLiteral("Arial"), 100);
    const int width = canvas.textWidth(QStringLiteral("Ág"));
    canvas.text(1000, -400, QStringLiteral("Ág"));
    painter.end();

    EXPECT_EQ(qGray(image.pixel(1000, 999)), 255);   // the page was filled white
    EXPECT_GE(darkInRow(image, 50, 100, 1900), 1790);
    EXPECT_EQ(inkBox(image, QRect(50, 750, 500, 250)), QRect(100, 800, 301, 151));

    // The letter lies inside its cell below (100, -100), bar at the top.
    const QRect t = inkBox(image, QRect(60, 60, 500, 400));
    EXPECT_GE(t.top(), 100);
    EXPECT_LE(t.bottom(), 300);
    EXPECT_GT(darkInRow(image, t.top() + 5, t.left(), t.right()),
              3 * darkInRow(image, t.bottom() - 5, t.left(), t.right()));

    // Inverse text: a black cell as high as the font and as wide as measured.
    const QRect cell = inkBox(image, QRect(900, 350, 600, 250));
    EXPECT_NEAR(cell.top(), 400, 1);
    EXPECT_NEAR(cell.height(), 100, 1);
    EXPECT_NEAR(cell.left(), 1000, 1);
    EXPECT_NEAR(cell.width(), width, 1);
    // ... with white letters in it.
    EXPECT_GT(200, darkInRow(image, 450, 1000, 1000 + width) + 1);
}

TEST(PainterCanvas, GlyphsFillTheCellHeightOnAScaledDevice)
{
    // A quarter of the resolution: glyphs keep their share of the cell.
    QImage image(500, 250, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter, QRectF(0, 0, 500, 250), 200, 100);
    canvas.setFont(QStringLiteral("Arial"), 400);
    canvas.text(0, 0, QStringLiteral("Ég"));
    painter.end();
    const QRect ink = inkBox(image, image.rect());
    EXPECT_GE(ink.top(), 0);
    EXPECT_LE(ink.bottom(), 100);
    EXPECT_GT(ink.height(), 80);   // accent to descender nearly spans the cell
}

TEST(PainterCanvas, DrawnTextIsAsWideAsMeasured)
{
    // At a quarter pixel per unit a font size rounded to whole pixels would
    // drift by several pixels over twenty letters.
    QImage image(500, 250, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter, QRectF(0, 0, 500, 250), 200, 100);
    const QString one = QStringLiteral("H");
    const QString many = QString(20, u'H');
    canvas.setFont(QStringLiteral("Arial"), 37);
    canvas.text(40, -40, one);
    canvas.text(40, -400, many);
    const double measured = (canvas.textWidth(many) - canvas.textWidth(one)) / 4.0;
    painter.end();
    const QRect a = inkBox(image, QRect(0, 0, 500, 60));
    const QRect b = inkBox(image, QRect(0, 90, 500, 60));
    EXPECT_NEAR(b.width() - a.width(), measured, 2);
}

namespace {

// Text as the canvas drew it with an opaque cell behind every line, each
// line in a painter state of its own: the page the canvas must still give.
void opaqueText(QPainter &painter, const PainterCanvas &canvas, double sx, double sy,
                const FontMeasure::Font &font, bool inverse, int x, int y, const QString &text)
{
    const QPointF topLeft = canvas.map(x, y);
    const double cell = font.height * sy;
    painter.fillRect(QRectF(topLeft, QSizeF(FontMeasure::textWidth(font, text) * sx, cell)),
                     inverse ? Qt::black : Qt::white);
    const QFont device = FontMeasure::referenceFont(font.family, font.bold, font.underline);
    const double pixels = FontMeasure::cellPerPixel(font.family, font.bold) * device.pixelSize();
    const double k = cell / pixels;
    painter.save();
    painter.translate(topLeft);
    painter.scale(k * sx / sy, k);
    painter.setFont(device);
    painter.setPen(inverse ? Qt::white : Qt::black);
    painter.drawText(QPointF(0, pixels * FontMeasure::ascentShare(font.family, font.bold)), text);
    painter.restore();
}

// Pixels whose grey differs by more than antialiasing may.
int differingPixels(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96;
    return n;
}

} // namespace

// Lines of a label one below the other, a line overflowing into the next
// label, text on a silver strip, across a rule and over earlier text, and
// white on black: the page is the same as with an opaque cell behind each
// line, also where the canvas leaves the cell out.
TEST(PainterCanvas, TextGivesThePageOfAnOpaqueCellBehindEachLine)
{
    struct Text { int x, y; int height; bool bold, underline, inverse; const char *text; };
    const Text texts[] = {
        {50, -50, 30, false, true, false, "Eva Absender, Weg 1, 34117 Kassel"},
        {50, -126, 38, false, false, false, "Herrn Dr. Hans-Jürgen Überlänge von Ganzweitweg"},
        {50, -164, 38, false, false, false, "Bahnhofstraße 12"},
        {50, -202, 38, true, false, false, "D- 34117 Kassel"},
        {700, -126, 38, false, false, false, "Frau Gabi Ärger"},     // over the overflow
        {700, -164, 38, false, false, false, "Am Markt 3"},
        {1300, -60, 38, true, false, false, "M"},                   // on the silver strip
        {1200, -300, 60, false, false, false, "Querstrich"},        // across the rule
        {1220, -310, 38, false, false, false, "Darüber"},           // over earlier text
        {1500, -200, 38, true, false, true, "A"},                   // white on black
    };
    const auto draw = [&texts](bool reference) {
        QImage image(2000, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter, QRectF(0, 0, 2000, 500), 200, 50);
        canvas.fillSilver(1280, -40, 1400, -140);
        canvas.line(1150, -330, 1900, -330);
        for (const Text &t : texts) {
            const FontMeasure::Font font{QStringLiteral("Arial"), t.height, t.bold, t.underline};
            if (reference) {
                opaqueText(painter, canvas, 1, 1, font, t.inverse, t.x, t.y,
                           QString::fromUtf8(t.text));
                continue;
            }
            canvas.setFont(font.family, font.height, font.bold, font.underline);
            canvas.setInverse(t.inverse);
            canvas.text(t.x, t.y, QString::fromUtf8(t.text));
        }
        // Lines after text are drawn where the painter came with.
        canvas.line(0, -480, 2000, -480);
        if (reference)
            painter.drawLine(QPointF(0, 480), QPointF(2000, 480));
        painter.end();
        return image;
    };
    const QImage expected = draw(true);
    const QImage drawn = draw(false);
    EXPECT_LE(differingPixels(expected, drawn), 20);
    // The cases show: the overflow is hidden, the strip keeps a white cell.
    EXPECT_EQ(qGray(drawn.pixel(1302, 62)), 255);
    EXPECT_EQ(inkBox(drawn, QRect(0, 476, 2000, 8)).width(), 2000);
}

TEST(RecordingCanvas, RecordsCallsWithFontState)
{
    RecordingCanvas canvas;
    canvas.setFont(QStringLiteral("Arial"), 38, true, true);
    canvas.setInverse(true);
    canvas.text(10, -20, QStringLiteral("Ab"));
    canvas.image(0, 0, 30, -40, QImage(3, 4, QImage::Format_RGB32));
    ASSERT_EQ(canvas.calls().size(), 2u);
    const auto &t = canvas.calls()[0];
    EXPECT_EQ(t.kind, RecordingCanvas::Kind::Text);
    EXPECT_EQ(t.font.family, QStringLiteral("Arial"));
    EXPECT_TRUE(t.font.bold && t.font.underline && t.inverse);
    EXPECT_EQ(t.x2 - t.x1, canvas.textWidth(QStringLiteral("Ab")));
    EXPECT_EQ(t.y2, -58);
    EXPECT_EQ(canvas.calls()[1].imageSize, QSize(3, 4));
}
