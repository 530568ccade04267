/*
 * Stores drawing calls in a list instead of painting them. setFont() and setInverse() only change
 * the current state, and add() copies that state into each entry, so a later change leaves earlier
 * entries as they were.
 */
#include "printing/RecordingCanvas.h"

void RecordingCanvas::setFont(const QString &family, int height, bool bold, bool underline)
{
    m_font = {family, height, bold, underline};
}

void RecordingCanvas::text(int x, int y, const QString &text)
{
    // The far corner is worked out from the current font, so setFont() must come first: at y 50
    // with height 40, y2 is 10.
    add(Kind::Text, x, y, x + textWidth(text), y - m_font.height, text);
}

int RecordingCanvas::textWidth(const QString &text)
{
    return FontMeasure::textWidth(m_font, text);
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2)
{
    add(Kind::Line, x1, y1, x2, y2);
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    add(Kind::Rectangle, x1, y1, x2, y2);
}

void RecordingCanvas::fillWhite(int x1, int y1, int x2, int y2)
{
    add(Kind::FillWhite, x1, y1, x2, y2);
}

void RecordingCanvas::fillSilver(int x1, int y1, int x2, int y2)
{
    add(Kind::FillSilver, x1, y1, x2, y2);
}

void RecordingCanvas::image(int x1, int y1, int x2, int y2, const QImage &image)
{
    add(Kind::Image, x1, y1, x2, y2);
    // add() leaves the size empty, so it is filled in on the entry just appended.
    m_calls.back().imageSize = image.size();
}

void RecordingCanvas::wrappedText(int x1, int y1, int x2, int y2, const QString &text)
{
    add(Kind::WrappedText, x1, y1, x2, y2, text);
}

std::vector<RecordingCanvas::Call> RecordingCanvas::callsOf(Kind kind) const
{
    std::vector<Call> out;
    for (const Call &c : m_calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

const RecordingCanvas::Call *RecordingCanvas::findText(const QString &text) const
{
    // The result points into m_calls and is invalid after the next drawing call or clear();
    // callsOf() returns copies instead.
    for (const Call &c : m_calls)
        if (c.kind == Kind::Text && c.text == text)
            return &c;
    return nullptr;
}

void RecordingCanvas::add(Kind kind, int x1, int y1, int x2, int y2, const QString &text)
{
    // The values must follow the field order of Call; the empty braces at the end are imageSize.
    m_calls.push_back({kind, x1, y1, x2, y2, text, m_font, m_inverse, {}});
}
