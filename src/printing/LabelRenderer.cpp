#include "printing/LabelRenderer.h"

#include "printing/Canvas.h"

#include <algorithm>
#include <limits>

namespace {

// Positions are worked out in 64 bits: a job may come with any numbers,
// and a label far off the sheet is clipped like any other drawing there.
qint64 clampToInt(qint64 value)
{
    return std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max());
}

int onCanvas(qint64 value)
{
    return int(clampToInt(value));
}

// The text edge of a label in 0.1 mm: cells before it times the pitch, plus
// the correction (all mm), and 5 mm inside.
qint64 textEdge(int cellsBefore, int pitch, int correction)
{
    const qint64 mm = qint64(cellsBefore) * pitch + correction;
    return clampToInt(mm) * 10 + 50;
}

} // namespace

int LabelRenderer::layoutPage(Canvas &canvas, int page, int first, bool draw)
{
    const TPrintJob &job = *m_context.job;
    const int size = PageContract::sequenceSize(m_context);
    PageState &st = PageContract::state(m_context);
    const int firstColumn = page == 1 ? std::max(1, job.startColumn) : 1;
    int position = first;
    if (job.label.rows < 2)
        return position;   // the only row is the one that stays empty
    // The counters stop one past the last cell, which may be the largest int.
    for (qint64 column = firstColumn; column <= job.label.columns; ++column) {
        const int firstRow = page == 1 && column == firstColumn ? std::max(1, job.startRow) : 1;
        for (qint64 row = firstRow; row <= job.label.rows - 1; ++row) {
            if (position > size)
                return position;
            if (draw) {
                drawLabel(canvas, PageContract::address(m_context, position), int(column),
                          int(row));
                st.lastLabelColumn = int(column);
                st.lastLabelRow = int(row);
            }
            ++position;
        }
    }
    return position;
}

void LabelRenderer::drawLabel(Canvas &canvas, const TAdresse &a, int column, int row)
{
    const LabelGeometry &g = m_context.job->label;
    const LabelOptions &o = m_context.job->labelOptions;
    // Sizes below 2 pt come only from broken formats; keep the lines apart.
    const int h = onCanvas(std::max<qint64>(1, 5 * qint64(g.addressSize) - 7));
    const int s = onCanvas(std::max<qint64>(1, 5 * qint64(g.senderSize) - 7));
    const int x = onCanvas(textEdge(column - 1, g.width, g.leftCorrection));
    qint64 d = textEdge(row - 1, g.height, g.topCorrection);

    // A job filled without a format has no font names.
    const QString addressFont = g.addressFont.isEmpty() ? QStringLiteral("Arial") : g.addressFont;
    const QString senderFont = g.senderFont.isEmpty() ? QStringLiteral("Arial") : g.senderFont;
    const auto regular = [&] { canvas.setFont(addressFont, h); };
    const auto put = [&](const QString &text) {
        canvas.text(x, onCanvas(-d), text);
        d += h;
    };

    if (o.printSender) {
        canvas.setFont(senderFont, s, false, true);
        canvas.text(x, onCanvas(-d), o.senderText);
        d += 76;
    }
    regular();
    if (!a[fAnredeKopf].isEmpty())
        put(a[fAnredeKopf]);
    for (const QString &part : PageContract::breakLine(canvas, PageContract::nameLine(a),
                                                       onCanvas(qint64(g.width) * 10)))
        put(part);
    if (!a[fName2].isEmpty())
        put(a[fName2]);
    if (o.printZusatz && !a[fZusatz].isEmpty())
        put(a[fZusatz]);
    if (!a[fStrasse].isEmpty())
        put(a[fStrasse]);
    if (o.emptyLineBeforeTown)
        d += h;

    QString town;
    if (!a[fLand].isEmpty())
        town = a[fLand] + QStringLiteral("- ");
    if (!a[fPLZ].isEmpty())
        town += a[fLand].isEmpty() ? a[fPLZ] : u' ' + a[fPLZ];
    if (!a[fOrt].isEmpty())
        town += u' ' + a[fOrt];
    // With the state below it, the state is the line that stands out.
    const bool withState = o.printState && !a[fStaat].isEmpty();
    if (!town.isEmpty()) {
        canvas.setFont(addressFont, h, !withState);
        put(town);
    }
    if (withState) {
        canvas.setFont(addressFont, h, true);
        canvas.text(x, onCanvas(-d), a[fStaat]);
    }
}
