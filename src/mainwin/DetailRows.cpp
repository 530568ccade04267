/*
 * Turns an address into the fixed array of rows for the detail grid, and finds the markers in a
 * row's text again. buildDetailRows() runs the person, communication and user field blocks
 * top-down on one RowWriter; they share its position r, so the order of the calls is the order on
 * screen. Blocks tag rows for their icons, and separators part them. The markers that pairLine()
 * writes are what focusLineOf() strips and greyMarkers() locates.
 */
#include "mainwin/DetailRows.h"

#include <algorithm>
#include <array>

namespace {

// Writes the grid top-down; r is the row written next.
class RowWriter {
public:
    explicit RowWriter(DetailRows &rows) : m_rows(rows) {}

    int r = 0;

    // Nothing checks the index here, so callers must keep it from 0 to kDetailRowCount - 1.
    DetailRow &row(int i) { return m_rows[size_t(i)]; }
    DetailRow &current() { return row(r); }

    // Without a tag the row keeps the one it already has. personBlock() counts on this: it tags
    // its row first, and whichever line is written next fills it.
    void put(const QString &text, const QString &tag = QString())
    {
        current().text = text;
        if (!tag.isEmpty())
            current().tag = tag;
        ++r;
    }

    // No two separators in a row; the one right after the category row is
    // thinner.
    void separator()
    {
        if (current().tag == u"line" || (r > 0 && row(r - 1).tag == u"line"))
            return;
        current().tag = QStringLiteral("line");
        current().height = r == 1 ? RowHeight::Quarter : RowHeight::Half;
        ++r;
    }

private:
    DetailRows &m_rows;
};

// Trimming removes a blank separator next to an empty side, so "" and "12345" give "12345". Other
// separators keep their visible characters.
QString joined(const QString &left, const QString &right, const QString &between)
{
    return (left + between + right).trimmed();
}

void personBlock(RowWriter &w, const TAdresse &a)
{
    w.current().tag = QStringLiteral("pers");
    if (!a[fAnredeKopf].isEmpty())
        w.put(a[fAnredeKopf]);

    const bool hasName = !a[fVorname].isEmpty() || !a[fName].isEmpty();
    if (!a[fTitel].isEmpty()) {
        // Written without advancing r, so that the name code below can read the title back and
        // extend it.
        w.current().text = a[fTitel];
        // A title alone stands on its row; with a name it leads that row.
        if (!hasName)
            ++w.r;
    }
    if (hasName) {
        // Starts from the title, if there is one: "Dr.", "Eva", "Berg" and "1970" become "Dr. Eva
        // Berg (1970)". put() then overwrites the title with the whole line.
        QString line = w.current().text;
        if (!a[fVorname].isEmpty())
            line = joined(line, a[fVorname], QStringLiteral(" "));
        if (!a[fName].isEmpty())
            line = joined(line, a[fName], QStringLiteral(" "));
        if (!a[fGeboren].isEmpty())
            line = joined(line, u'(' + a[fGeboren] + u')', QStringLiteral(" "));
        w.put(line);
    }
}

QString placeLine(const TAdresse &a)
{
    QString line = joined(a[fLand], a[fPLZ], QStringLiteral(" "));
    line = joined(line, a[fOrt], QStringLiteral(" "));
    if (!a[fStaat].isEmpty())
        line = joined(line, u'(' + a[fStaat] + u')', QStringLiteral(" "));
    return line;
}

QString remarkLine(const TAdresse &a)
{
    if (a[fAnmerkung2].isEmpty())
        return a[fAnmerkung1];
    return joined(a[fAnmerkung1], a[fAnmerkung2], QStringLiteral(" / "));
}

// Number and its marker, then the second number and its marker.
QString pairLine(const QString &first, const QString &firstMarker, const QString &second,
                 const QString &secondMarker)
{
    // "111" and "222" as telephones give "111 (T1)    222 (T2)".
    QString line = first + u' ' + firstMarker;
    if (!second.isEmpty())
        line += QStringLiteral("    ") + second + u' ' + secondMarker;
    return line.trimmed();
}

void communicationBlock(RowWriter &w, const TAdresse &a)
{
    const int b = w.r;
    // The block's first row carries the telephone icon whatever it holds.
    auto firstOr = [&](const char *tag) {
        return QString::fromLatin1(w.r == b ? "kom" : tag);
    };

    if (!a[fTelefon1].isEmpty() || !a[fTelefon2].isEmpty())
        w.put(pairLine(a[fTelefon1], QStringLiteral("(T1)"), a[fTelefon2], QStringLiteral("(T2)")),
              QStringLiteral("kom"));
    if (!a[fFax].isEmpty() || !a[fFax2].isEmpty())
        w.put(pairLine(a[fFax], QStringLiteral("(F1)"), a[fFax2], QStringLiteral("(F2)")),
              QStringLiteral("fax"));
    if (!a[fHandy].isEmpty())
        w.put(a[fHandy], QStringLiteral("ha"));
    if (!a[feMail].isEmpty())
        w.put(a[feMail], QStringLiteral("email"));
    if (!a[feMail2].isEmpty())
        w.put(a[feMail2], firstOr("email"));
    if (!a[fInternet].isEmpty())
        w.put(a[fInternet], firstOr("inter"));

    // An empty block still shows its icon: one tagged row and one blank row, before the caller
    // adds the separator.
    if (w.r == b) {
        w.current().tag = QStringLiteral("kom");
        w.r += 2;
    }
}

void userFieldBlock(RowWriter &w, const TAdresse &a)
{
    const int c = w.r;
    // Relies on fFeld1 to fFeld8 being consecutive enum values. Empty fields leave no gap, and
    // only the first value shown gets the icon tag.
    for (int f = fFeld1; f <= fFeld8; ++f) {
        const QString &value = a[Field(f)];
        if (!value.isEmpty())
            w.put(value, w.r == c ? QStringLiteral("feld") : QString());
    }
    if (w.r == c) {
        w.current().tag = QStringLiteral("feld");
        w.r += 2;
    }
}

} // namespace

// The longest address fills 28 rows, so the writer never leaves the grid.
DetailRows buildDetailRows(const TAdresse &a)
{
    DetailRows rows;
    RowWriter w(rows);

    if (!a[fKategorie].isEmpty()) {
        w.put(a[fKategorie], QStringLiteral("kat"));
        w.separator();
    }

    personBlock(w, a);
    for (const QString &line : {a[fName2], a[fZusatz], a[fStrasse], placeLine(a), a[fAnrede],
                                remarkLine(a)}) {
        if (!line.isEmpty())
            w.put(line);
    }
    // The person block fills at least the first six rows.
    if (w.r < 6)
        w.r = 6;
    w.separator();

    communicationBlock(w, a);
    w.separator();

    userFieldBlock(w, a);
    w.separator();

    if (!a[fStichwort].isEmpty())
        w.put(a[fStichwort], QStringLiteral("sw"));

    // Without fStichwort the last row written is a separator; clearing its tag keeps a line from
    // closing the grid. r is above 6 by now, so r - 1 is a valid row.
    if (w.row(w.r - 1).tag == u"line")
        w.row(w.r - 1).tag.clear();
    return rows;
}

// Integer division truncates: a normal height of 18 gives 4 for a quarter and 9 for a half.
int rowHeightPixels(RowHeight height, int normalHeight)
{
    switch (height) {
    case RowHeight::Quarter:
        return normalHeight / 4;
    case RowHeight::Half:
        return normalHeight / 2;
    case RowHeight::Normal:
        break;
    }
    return normalHeight;
}

QString focusLineOf(const QString &lineText)
{
    QString line = lineText;
    for (const char *marker : {"(F1)", "(F2)", "(T1)", "(T2)", "(Ha)"})
        line.remove(QLatin1String(marker));
    return line.trimmed();
}

QList<MarkerSpan> greyMarkers(const QString &text)
{
    QList<MarkerSpan> spans;
    for (const char *marker : {"(T1)", "(T2)", "(F1)", "(F2)"}) {
        const qsizetype at = text.indexOf(QLatin1String(marker));
        // Each marker is four characters long.
        if (at >= 0)
            spans.append({at, 4});
    }
    // The loop finds spans in the order of the marker list, not of the text, so they are sorted by
    // position.
    std::sort(spans.begin(), spans.end(),
              [](const MarkerSpan &a, const MarkerSpan &b) { return a.start < b.start; });
    return spans;
}
