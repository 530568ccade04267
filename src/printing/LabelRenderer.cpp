/*
 * Places addresses on label sheets and draws each label's sender, name, street and town lines. One
 * loop serves both counting and drawing, so page breaks cannot differ between the two passes. It
 * returns the first position it did not place. Drawing also records the last label's column and
 * row in the shared page state, while a counting pass leaves them alone.
 */
#include "printing/LabelRenderer.h"

#include "printing/Canvas.h"
#include "printing/LabelFormat.h"

int LabelRenderer::layoutPage(Canvas &canvas, int page, int first, bool draw)
{
    const TPrintJob &job = *m_context.job;
    const LabelGeometry g = LabelFormat::bounded(job.label);
    const int size = PageContract::sequenceSize(m_context);
    PageState &st = PageContract::state(m_context);
    // Only page 1 honours the start position. A start column beyond the sheet's columns skips the
    // loop, so that page places nothing and returns first unchanged.
    const int firstColumn = page == 1 ? LabelFormat::kStart.bound(job.startColumn) : 1;
    int position = first;
    if (g.rows < 2)
        return position;   // the only row is the one that stays empty
    for (int column = firstColumn; column <= g.columns; ++column) {
        // The start row counts for the first column used on page 1; the columns after it begin at
        // row 1 again.
        const int firstRow =
            page == 1 && column == firstColumn ? LabelFormat::kStart.bound(job.startRow) : 1;
        for (int row = firstRow; row <= g.rows - 1; ++row) {
            if (position > size)
                return position;
            if (draw) {
                drawLabel(canvas, g, PageContract::address(m_context, position), column, row);
                st.lastLabelColumn = column;
                st.lastLabelRow = row;
            }
            ++position;
        }
    }
    return position;
}

void LabelRenderer::drawLabel(Canvas &canvas, const LabelGeometry &g, const TAdresse &a,
                              int column, int row)
{
    const LabelOptions &o = m_context.job->labelOptions;
    // Line height in 0.1 mm from the size in points: 9 gives 38, 14 gives 63. The sender's 7 gives
    // 28.
    const int h = 5 * g.addressSize - 7;
    const int s = 5 * g.senderSize - 7;
    // Products in 64 bits; within the bounds of a sheet the position fits.
    const int x = int((column - 1) * qint64(g.width) * 10 + 50 + qint64(g.leftCorrection) * 10);
    int d = int((row - 1) * qint64(g.height) * 10 + 50 + qint64(g.topCorrection) * 10);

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
        // A fixed step, whatever the sender's font size, so the address starts at the same height
        // on every label with a sender.
        d += 76;
    }
    regular();
    if (!a[fAnredeKopf].isEmpty())
        put(a[fAnredeKopf]);
    // Only the name is broken to the label's width; the other lines are drawn in one piece. Each
    // further part pushes the rest down by a line.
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

    // "D", "12345" and "Ulm" give "D-  12345 Ulm" with two blanks after the hyphen; without a
    // country it is "12345 Ulm".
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
