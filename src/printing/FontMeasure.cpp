/*
 * Measures and wraps text from one set of metrics for each family and weight, taken at a
 * 1000-pixel reference size. The public functions reach these metrics through a static cache that
 * is filled on first use, and multiply the reference width by the ratio of the wanted cell height
 * to the reference cell height. Underlining plays no part in the cache key. Wrapping builds on the
 * same width function, so a line that passes here has the width reported elsewhere.
 */
#include "printing/FontMeasure.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <memory>

namespace FontMeasure {

namespace {

// Large enough that advances are not quantised.
constexpr int kReferencePixels = 1000;

struct Metrics {
    QFontMetricsF metrics;
    // Ascent plus descent in reference pixels. It is a divisor, so metricsOf puts 1.0 here when
    // the font reports no height.
    double cell;
    // Without shaping and kerning a text is as wide as its characters; the
    // font engine would load every glyph again for each text.
    mutable QHash<char16_t, double> advances;

    double width(const QString &text) const
    {
        double sum = 0;
        for (QChar c : text) {
            // Half of a surrogate pair or a lone combining mark has no useful width of its own, so
            // such a text is measured whole, dropping the sum so far.
            if (c.isSurrogate() || c.isMark())
                return metrics.horizontalAdvance(text);
            auto it = advances.constFind(c.unicode());
            if (it == advances.cend())
                it = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
            sum += *it;
        }
        return sum;
    }
};

const Metrics &metricsOf(const QString &family, bool bold)
{
    // The renderers measure every line; the cache keeps that cheap.
    static QHash<QString, std::shared_ptr<Metrics>> cache;
    const QString key = family + (bold ? QStringLiteral("\nbold") : QStringLiteral("\nregular"));
    auto it = cache.constFind(key);
    if (it == cache.cend()) {
        QFontMetricsF fm(referenceFont(family, bold));
        const double cell = fm.ascent() + fm.descent();
        // The shared_ptr keeps each Metrics at a fixed address, so references handed out earlier
        // stay valid when the hash grows.
        it = cache.insert(key, std::make_shared<Metrics>(Metrics{fm, cell > 0 ? cell : 1.0, {}}));
    }
    return **it;
}

double scale(const Font &font)
{
    // With a reference cell of 1140, a height of 38 gives 1/30, and an advance of 600 becomes 20.
    return font.height / metricsOf(font.family, font.bold).cell;
}

double advance(const Font &font, const QString &text)
{
    return metricsOf(font.family, font.bold).width(text) * scale(font);
}

} // namespace

QFont referenceFont(const QString &family, bool bold, bool underline)
{
    QFont f(family);
    f.setPixelSize(kReferencePixels);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // Plain advances: measuring and drawing agree, and both go faster.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double cellPerPixel(const QString &family, bool bold)
{
    return metricsOf(family, bold).cell / kReferencePixels;
}

double ascentShare(const QString &family, bool bold)
{
    const Metrics &m = metricsOf(family, bold);
    return m.metrics.ascent() / m.cell;
}

int textWidth(const Font &font, const QString &text)
{
    if (text.isEmpty() || font.height <= 0)
        return 0;
    // Rounded once, after summing, so that errors of single characters do not add up.
    return qRound(advance(font, text));
}

QStringList wrap(const Font &font, const QString &text, int width)
{
    QStringList lines;
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                       .split(u'\n');
    for (const QString &paragraph : paragraphs) {
        const QStringList words = paragraph.split(u' ', Qt::SkipEmptyParts);
        QString line;
        for (const QString &word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // The empty-line test comes first: a word that is too wide is still taken, and no
            // empty line is put before it.
            if (line.isEmpty() || textWidth(font, candidate) <= width) {
                line = candidate;
            } else {
                lines << line;
                line = word;
            }
        }
        // Also runs for a paragraph without words, so blank lines survive and an empty text gives
        // one empty line.
        lines << line;
    }
    return lines;
}

QStringList families()
{
    QStringList list = QFontDatabase::families();
    if (!list.contains(QStringLiteral("Arial"), Qt::CaseInsensitive))
        list.append(QStringLiteral("Arial"));
    list.sort(Qt::CaseInsensitive);
    return list;
}

} // namespace FontMeasure
