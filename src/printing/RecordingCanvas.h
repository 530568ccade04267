#pragma once

#include "printing/Canvas.h"
#include "printing/FontMeasure.h"

#include <QSize>

#include <vector>

// A canvas that keeps every call with its arguments and the font state at
// the time, so tests can say what was drawn where. Text is measured as on
// the printer.
class RecordingCanvas : public Canvas {
public:
    enum class Kind { Text, Line, Rectangle, FillWhite, FillSilver, Image, WrappedText };

    struct Call {
        Kind kind = Kind::Text;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QString text;
        FontMeasure::Font font;
        bool inverse = false;
        QSize imageSize;   // Image only
    };

    explicit RecordingCanvas(bool preview = false) : m_preview(preview) {}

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

    const std::vector<Call> &calls() const { return m_calls; }
    std::vector<Call> callsOf(Kind kind) const;
    // The first text call with exactly this text, nullptr when none.
    const Call *findText(const QString &text) const;
    void clear() { m_calls.clear(); }

private:
    void add(Kind kind, int x1, int y1, int x2, int y2, const QString &text = {});

    std::vector<Call> m_calls;
    FontMeasure::Font m_font;
    bool m_inverse = false;
    bool m_preview = false;
};
