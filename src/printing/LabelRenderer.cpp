#include "printing/LabelRenderer.h"

#include "printing/Canvas.h"

#include <algorithm>

int LabelRenderer::layoutPage(Canvas &canvas, int page, int first, bool draw)
{
    const TPrintJob &job = *m_context.job;
    const int size = PageContract::sequenceSize(m_context);
    PageState &st = PageContract::state(m_context);
    const int firstColumn = page == 1 ? std::max(1, job.startColumn) : 1;
    int position = first;
    if (job.label.rows < 2)
        return position;   // the only row is the one that stays empty
    for (int column = firstColumn; column <= job.label.columns; ++column) {
        const int firstRow = page == 1 && column == firstColumn ? std::max(1, job.startRow) : 1;
        for (int row = firstRow; row <= job.label.rows - 1; ++row) {
            if (position > size)
                return position;
            if (draw) {
                drawLabel(canvas, PageContract::address(m_context, position), column, row);
                st.lastLabelColumn = column;
                st.lastLabelRow = row;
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
    const int h = std::max(1, 5 * g.addressSize - 7);
    const int s = std::max(1, 5 * g.senderSize - 7);
    const int x = (column - 1) * g.width * 10 + 50 + g.leftCorrection * 10;
    int d = (row - 1) * g.height * 10 + 50 + g.topCorrection * 10;

    // A job filled without a format has no font names.
    const QString addressFont = g.addressFont.isEmpty() ? QStringLiteral("Arial") : g.addressFont;
    const QString senderFont = g.senderFont.isEmpty() ? QStringLiteral("Arial") : g.senderFont;
    const auto regular = [&] { canvas.setFont(addressFont, h); };
    const auto put = [&](const QString &text) {
        canvas.text(x, -d, text);
        d += h;
    };

    if (o.printSender) {
        canvas.setFont(senderFont, s, false, true);
        canvas.text(x, -d, o.senderText);
        d += 76;
    }
    regular();
    if (!a[fAnredeKopf].isEmpty())
        put(a[fAnredeKopf]);
    for (const QString &part : PageContract::breakLine(canvas, PageContract::nameLine(a),
                                                       g.width * 10))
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
        canvas.text(x, -d, a[fStaat]);
    }
}
