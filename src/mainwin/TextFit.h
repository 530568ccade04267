#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <vector>

// Whether one-line texts are wider than a width in a font, as
// QFontMetrics::horizontalAdvance() tells it. Shaping a text to measure it
// is slow, and the detail panel measures its rows at every keystroke of the
// search; the sum of the letters' own advances tells most texts apart at
// once, and only a text near the width is shaped.
class TextFit {
public:
    explicit TextFit(const QFont &font);

    const QFont &font() const { return m_font; }
    bool isWider(const QString &text, int width) const;

private:
    // The advance of the character, -1 when it may not add up (marks,
    // surrogates, controls, or beyond the table).
    int advance(char16_t c) const;

    QFont m_font;
    QFontMetrics m_metrics;
    mutable std::vector<qint16> m_advances; // -2: not looked up yet
};
