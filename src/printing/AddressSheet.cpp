/*
 * Prints one address as a running column of text lines under bold headings. Two local helpers
 * share the position y, which counts downwards and is negated for the canvas: put writes a line
 * and changes sheets near the bottom, heading writes a title with a rule. The order of the calls
 * is therefore the order on paper.
 */
#include "printing/AddressSheet.h"

#include "printing/Canvas.h"

namespace AddressSheet {

QString dateText(const QDate &date)
{
    static const char *const days[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // dayOfWeek runs from 1 for Monday to 7, so Wednesday is 3 and picks days[2], "Mi". An invalid
    // date gives 0 and no name.
    const int day = date.dayOfWeek();
    const QString name = day >= 1 && day <= 7 ? QString::fromUtf8(days[day - 1]) : QString();
    return name + QStringLiteral(", ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

void draw(Canvas &canvas, const TAdresse &a, int width, int height, const QDate &today,
          const std::function<void()> &newSheet)
{
    const QString arial = QStringLiteral("Arial");
    // Sizes come in mm and the canvas uses 0.1 mm: width 190 and height 277 give right = 1800 and
    // end = 2570.
    const int right = 10 * width - 100;
    const int end = 10 * height - 200;
    const auto regular = [&] { canvas.setFont(arial, 50); };
    const auto bold = [&] { canvas.setFont(arial, 50, true); };

    bold();
    canvas.text(200, -200, QStringLiteral("Person / Anschrift"));
    const QString date = dateText(today);
    canvas.text(10 * width - canvas.textWidth(date) - 100, -200, date);
    canvas.line(200, -250, right, -250);
    regular();

    int y = 250;
    const auto put = [&](const QString &text) {
        // Empty fields take no space, which is why blank lines are written as a single space.
        if (text.isEmpty())
            return;
        y += 50;
        canvas.text(200, -y, text);
        // The test follows the drawing, so the line that reaches end is the last on its sheet:
        // with end = 2570 that is y = 2600. The next one starts at 250.
        if (y >= end) {
            newSheet();
            regular();
            y = 200;
        }
    };
    // No sheet change happens here. From a y just below end, title, rule and one more line of
    // height 50 reach at most y + 200, which still lies within the 200 units kept free at the
    // bottom.
    const auto heading = [&](const QString &text) {
        y += 50;
        bold();
        canvas.text(200, -y, text);
        y += 50;
        canvas.line(200, -y, right, -y);
        regular();
    };
    const QString blank = QStringLiteral(" ");

    put(a[fAnredeKopf]);
    QString name;
    if (!a[fTitel].isEmpty())
        name += a[fTitel] + u' ';
    if (!a[fVorname].isEmpty())
        name += a[fVorname] + u' ';
    put(name + a[fName]);
    put(a[fZusatz]);
    put(a[fStrasse]);
    QString town;
    if (!a[fLand].isEmpty())
        town = a[fLand] + u'-';
    // The postcode is printed together with the town: "D", "12345" and "Berlin" give "D-12345
    // Berlin".
    if (!a[fOrt].isEmpty())
        town += a[fPLZ] + u' ' + a[fOrt];
    put(town);
    put(a[fStaat]);
    put(a[fAnmerkung1]);
    put(a[fAnmerkung2]);
    put(blank);
    if (!a[fGeboren].isEmpty()) {
        put(QStringLiteral("Geboren: ") + a[fGeboren]);
        put(blank);
    }

    heading(QStringLiteral("Kommunikation"));
    static const struct {
        Field field;
        const char *label;
    } numbers[] = {{fTelefon1, "Telefon1: "}, {fTelefon2, "Telefon2: "}, {fHandy, "Handy: "},
                   {fFax, "Fax: "},           {fFax2, "Fax2: "}};
    for (const auto &n : numbers)
        if (!a[n.field].isEmpty())
            put(QLatin1String(n.label) + a[n.field]);
    put(a[feMail]);
    put(a[feMail2]);
    put(a[fInternet]);
    put(blank);

    heading(QStringLiteral("Zusatzfelder"));
    // The loop relies on fFeld1 to fFeld8 being consecutive Field values.
    for (int f = fFeld1; f <= fFeld8; ++f)
        put(a[Field(f)]);
    put(blank);

    heading(QStringLiteral("Info"));
    // Splitting gives every Info line its own sheet check; empty lines vanish in put.
    for (const QString &line : infoToText(a[fInfo], QStringLiteral("\n")).split(u'\n'))
        put(line);
}

} // namespace AddressSheet
