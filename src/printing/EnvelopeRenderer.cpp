/*
 * Draws an envelope from the job's envelope values: an optional sender block, then the receiver
 * block built from the address. Both blocks keep a distance d from the top edge that grows by the
 * font height per line. Extra lines above the receiver may contain field placeholders, which
 * expandUserFields fills in.
 */
#include "printing/EnvelopeRenderer.h"

#include "data/TextTools.h"
#include "printing/Canvas.h"

#include <QRegularExpression>

QString EnvelopeRenderer::expandUserFields(const QString &line, const TAdresse &address)
{
    static const QRegularExpression placeholder(QStringLiteral("<feld([1-8])>"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    // Text between matches is copied unchanged and done marks how far the line is used. "Nr.
    // <Feld3>" becomes "Nr. " plus the third user field; "<feld9>" does not match and stays.
    for (auto it = placeholder.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append(QStringView(line).mid(done, m.capturedStart() - done));
        out += address[Field(fFeld1 + m.captured(1).toInt() - 1)];
        done = m.capturedEnd();
    }
    return out.append(QStringView(line).mid(done));
}

void EnvelopeRenderer::drawAddress(Canvas &canvas, const TAdresse &a)
{
    const EnvelopeValues &e = m_context.job->envelope;
    const int f = e.fontHeight;
    const int W = m_context.width;
    const int H = m_context.height;
    canvas.setFont(QStringLiteral("Arial"), f);

    if (e.printSender) {
        int d = e.senderTop * 10;
        for (QStringView line : SplitViews(u'#', e.senderLines)) {
            canvas.text(e.senderLeft * 10, -d, line.toString());
            d += f;
        }
    }

    // receiverRight and receiverBottom measure from the right and bottom edges to the start of the
    // block. With W = 220 and receiverRight = 90, x is 1300 and 900 units remain for the text.
    const int x = (W - e.receiverRight) * 10;
    int d = (H - e.receiverBottom) * 10;
    const auto put = [&](const QString &text) {
        canvas.text(x, -d, text);
        d += f;
    };
    if (!e.extraLines.trimmed().isEmpty())
        for (QStringView line : SplitViews(u'#', e.extraLines))
            put(expandUserFields(line.toString(), a));
    put(a[fAnredeKopf]);
    // A long name is broken to the width left up to the right edge; further parts push the
    // following lines down.
    for (const QString &part : PageContract::breakLine(canvas, PageContract::nameLine(a), 10 * W - x))
        put(part);
    if (!a[fName2].isEmpty())
        put(a[fName2]);
    if (!a[fZusatz].isEmpty())
        put(a[fZusatz]);
    put(a[fStrasse]);
    // Leaves one empty line between street and town.
    d += f;
    QString town = a[fLand] + u' ' + a[fPLZ] + u' ' + a[fOrt];
    // Without a country code the joined text starts with a space, which would indent the line.
    if (a[fLand].isEmpty())
        town.remove(0, 1);
    put(town);
}
