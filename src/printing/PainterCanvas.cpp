#include "printing/PainterCanvas.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

PainterCanvas::PainterCanvas(QPainter &painter, const QRectF &printableArea, int widthMm,
                             int heightMm, bool preview)
    : m_painter(painter), m_area(printableArea), m_preview(preview)
{
    if (widthMm > 0)
        m_sx = printableArea.width() / (10.0 * widthMm);
    if (heightMm > 0)
        m_sy = printableArea.height() / (10.0 * heightMm);
    setFont(QStringLiteral("Arial"), 38);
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
    m_painter.fillRect(QRectF(topLeft, QSizeF(width, cell)), m_inverse ? Qt::black : Qt::white);

    // The glyphs are drawn at the measuring size and scaled onto the device,
    // so that they are exactly as wide as measured at any resolution; a font
    // sized in whole device pixels would not be.
    const double pixels = FontMeasure::cellPerPixel(m_font.family, m_font.bold)
                          * m_deviceFont.pixelSize();
    const double k = cell / pixels;
    m_painter.save();
    m_painter.translate(topLeft);
    m_painter.scale(k * m_sx / m_sy, k);
    m_painter.setFont(m_deviceFont);
    m_painter.setPen(m_inverse ? Qt::white : Qt::black);
    m_painter.drawText(QPointF(0, pixels * FontMeasure::ascentShare(m_font.family, m_font.bold)),
                       text);
    m_painter.restore();
}

int PainterCanvas::textWidth(const QString &text)
{
    return FontMeasure::textWidth(m_font, text);
}

void PainterCanvas::applyPen()
{
    // Lines are one unit (0.1 mm) wide, as on the metric printer canvas.
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, m_sy));
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::line(int x1, int y1, int x2, int y2)
{
    applyPen();
    m_painter.drawLine(map(x1, y1), map(x2, y2));
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    applyPen();
    m_painter.drawRect(mapRect(x1, y1, x2, y2));
}

void PainterCanvas::fillWhite(int x1, int y1, int x2, int y2)
{
    m_painter.fillRect(mapRect(x1, y1, x2, y2), Qt::white);
}

void PainterCanvas::fillSilver(int x1, int y1, int x2, int y2)
{
    m_painter.fillRect(mapRect(x1, y1, x2, y2), QColor(0xc0, 0xc0, 0xc0));
}

void PainterCanvas::image(int x1, int y1, int x2, int y2, const QImage &image)
{
    if (!image.isNull())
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
