#include "printing/PainterCanvas.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

PainterCanvas::PainterCanvas(QPainter &painter, const QRectF &printableArea, int widthMm,
                             int heightMm, bool preview)
    : m_painter(painter), m_area(printableArea), m_preview(preview),
      m_base(painter.worldTransform())
{
    if (widthMm > 0)
        m_sx = printableArea.width() / (10.0 * widthMm);
    if (heightMm > 0)
        m_sy = printableArea.height() / (10.0 * heightMm);
    setFont(QStringLiteral("Arial"), 38);
}

PainterCanvas::~PainterCanvas()
{
    // The painter goes on to the next page's canvas as it came.
    if (m_painter.isActive())
        useBaseTransform();
}

QPointF PainterCanvas::map(int x, int y) const
{
    return {m_area.left() + x * m_sx, m_area.top() - y * m_sy};
}

QRectF PainterCanvas::mapRect(int x1, int y1, int x2, int y2) const
{
    return QRectF(map(x1, y1), map(x2, y2)).normalized();
}

void PainterCanvas::setFont(const QString &family, int height, bool bold, bool underline)
{
    m_font = {family, height, bold, underline};
    m_deviceFont = FontMeasure::referenceFont(family, bold, underline);
}

void PainterCanvas::text(int x, int y, const QString &text)
{
    if (text.isEmpty() || m_font.height <= 0)
        return;
    const QPointF topLeft = map(x, y);
    const double cell = m_font.height * m_sy;
    const double width = textWidth(text) * m_sx;
    const QRectF box(topLeft, QSizeF(width, cell));
    // The background is opaque, but white on paper nobody has drawn on
    // changes nothing, and in a PDF it costs a fill per line.
    if (m_inverse || covers(box)) {
        useBaseTransform();
        m_painter.fillRect(box, m_inverse ? Qt::black : Qt::white);
    }
    noteDrawn(box.adjusted(-cell / 4, 0, cell / 4, 0)); // glyphs may overhang their box

    // The glyphs are drawn at the measuring size and scaled onto the device,
    // so that they are exactly as wide as measured at any resolution; a font
    // sized in whole device pixels would not be. The scale stays set from
    // line to line of one font, so a PDF gets no state change per line.
    const double pixels = FontMeasure::cellPerPixel(m_font.family, m_font.bold)
                          * m_deviceFont.pixelSize();
    const double k = cell / pixels;
    const double kx = k * m_sx / m_sy;
    const QTransform scaled = QTransform::fromScale(kx, k) * m_base;
    if (!m_textTransform || m_painter.worldTransform() != scaled) {
        m_painter.setWorldTransform(scaled);
        m_textTransform = true;
    }
    if (!m_painterFontSet || m_painterFont != m_deviceFont) {
        m_painter.setFont(m_deviceFont);
        m_painterFont = m_deviceFont;
        m_painterFontSet = true;
    }
    m_painter.setPen(m_inverse ? Qt::white : Qt::black);
    m_painter.drawText(QPointF(topLeft.x() / kx,
                               topLeft.y() / k
                                   + pixels * FontMeasure::ascentShare(m_font.family, m_font.bold)),
                       text);
}

void PainterCanvas::useBaseTransform()
{
    if (m_textTransform) {
        m_painter.setWorldTransform(m_base);
        m_textTransform = false;
    }
}

bool PainterCanvas::covers(const QRectF &box) const
{
    if (m_untracked)
        return true;
    // Boxes of lines one below the other touch without overlapping.
    const QRectF inner = box.adjusted(0.01, 0.01, -0.01, -0.01);
    return std::any_of(m_drawn.begin(), m_drawn.end(),
                       [&inner](const QRectF &r) { return r.intersects(inner); });
}

void PainterCanvas::noteDrawn(const QRectF &box)
{
    if (m_untracked)
        return;
    // A canvas drawing far more than a page fills behind every text again.
    if (m_drawn.size() >= kTrackedBoxes) {
        m_untracked = true;
        m_drawn.clear();
        return;
    }
    m_drawn.push_back(box.normalized());
}

int PainterCanvas::textWidth(const QString &text)
{
    return FontMeasure::textWidth(m_font, text);
}

void PainterCanvas::applyPen()
{
    useBaseTransform();
    // Lines are one unit (0.1 mm) wide, as on the metric printer canvas.
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, m_sy));
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::line(int x1, int y1, int x2, int y2)
{
    applyPen();
    const double w = std::max(1.0, m_sy);
    noteDrawn(QRectF(map(x1, y1), map(x2, y2)).normalized().adjusted(-w, -w, w, w));
    m_painter.drawLine(map(x1, y1), map(x2, y2));
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    applyPen();
    const double w = std::max(1.0, m_sy);
    noteDrawn(mapRect(x1, y1, x2, y2).adjusted(-w, -w, w, w));
    m_painter.drawRect(mapRect(x1, y1, x2, y2));
}

void PainterCanvas::fillWhite(int x1, int y1, int x2, int y2)
{
    useBaseTransform();
    noteDrawn(mapRect(x1, y1, x2, y2));
    m_painter.fillRect(mapRect(x1, y1, x2, y2), Qt::white);
}

void PainterCanvas::fillSilver(int x1, int y1, int x2, int y2)
{
    useBaseTransform();
    noteDrawn(mapRect(x1, y1, x2, y2));
    m_painter.fillRect(mapRect(x1, y1, x2, y2), QColor(0xc0, 0xc0, 0xc0));
}

void PainterCanvas::image(int x1, int y1, int x2, int y2, const QImage &image)
{
    if (image.isNull())
        return;
    useBaseTransform();
    noteDrawn(mapRect(x1, y1, x2, y2));
    m_painter.drawImage(mapRect(x1, y1, x2, y2), image);
}

void PainterCanvas::wrappedText(int x1, int y1, int x2, int y2, const QString &text)
{
    if (m_font.height <= 0)
        return;
    int y = y1;
    for (const QString &line : FontMeasure::wrap(m_font, text, x2 - x1)) {
        if (y - m_font.height < y2)
            break;   // the next line would reach below the box
        this->text(x1, y, line);
        y -= m_font.height;
    }
}
