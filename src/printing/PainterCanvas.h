#pragma once

#include "printing/Canvas.h"
#include "printing/FontMeasure.h"

#include <QFont>
#include <QRectF>
#include <QTransform>

#include <vector>

class QPainter;

// The canvas of the printer, a PDF file and the preview: maps 0.1 mm with
// y upwards onto a device rectangle that stands for the printable area,
// W × H millimetres. Coordinates are mapped here rather than by a mirrored
// painter transform, so text stays upright. Text is as high as its cell and
// as wide as FontMeasure says, on any device.
//
// Behind text the background is opaque where something was drawn before on
// this canvas; on blank paper no fill is drawn, as it would change nothing.
// So one canvas stands for one page (a later page drawn on the same canvas
// only gets more fills).
//
// For a printer: PainterCanvas(painter, QRectF(0, 0, printer.width(),
// printer.height()), printer.widthMM(), printer.heightMM()).
class PainterCanvas : public Canvas {
public:
    PainterCanvas(QPainter &painter, const QRectF &printableArea, int widthMm, int heightMm,
                  bool preview = false);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas &) = delete;
    PainterCanvas &operator=(const PainterCanvas &) = delete;

    void setFont(const QString &family, int height, bool bold = false,
                 bool underline = false) override;
    void setInverse(bool whiteOnBlack) override { m_inverse = whiteOnBlack; }
    void text(int x, int y, const QString &text) override;
    int textWidth(const QString &text) override;
    void line(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void fillWhite(int x1, int y1, int x2, int y2) override;
    void fillSilver(int x1, int y1, int x2, int y2) override;
    void image(int x1, int y1, int x2, int y2, const QImage &image) override;
    void wrappedText(int x1, int y1, int x2, int y2, const QString &text) override;
    bool isPreview() const override { return m_preview; }

    // Device point of a canvas point.
    QPointF map(int x, int y) const;

private:
    QRectF mapRect(int x1, int y1, int x2, int y2) const;
    void applyPen();
    // The painter's transform as it came, after text drawn in its own scale.
    void useBaseTransform();
    // Whether something drawn before lies under the box (device pixels).
    bool covers(const QRectF &box) const;
    void noteDrawn(const QRectF &box);

    static constexpr size_t kTrackedBoxes = 4096;

    QPainter &m_painter;
    QRectF m_area;
    double m_sx = 1;
    double m_sy = 1;
    FontMeasure::Font m_font;
    QFont m_deviceFont;
    bool m_inverse = false;
    bool m_preview = false;
    QTransform m_base;
    bool m_textTransform = false;
    QFont m_painterFont;           // the font last given to the painter
    bool m_painterFontSet = false;
    std::vector<QRectF> m_drawn;   // what this canvas drew, in device pixels
    bool m_untracked = false;
};
