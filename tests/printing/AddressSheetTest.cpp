/*
 * Draws the one-page overview of an address onto a recording canvas and checks the text, position
 * and font of the recorded calls. Coordinates are tenths of a millimetre, with y falling below
 * zero down the page. Fields left empty produce no line, and a callback marks the point where a
 * long text moves to a new sheet.
 */
#include "printing/AddressSheet.h"
#include "printing/RecordingCanvas.h"

#include <gtest/gtest.h>

using Kind = RecordingCanvas::Kind;
using Call = RecordingCanvas::Call;

namespace {

// The sheet on A4 (200 × 287 mm printable); each new sheet is a mark in
// the calls, so a test can tell which sheet a line is on.
struct Sheet {
    RecordingCanvas canvas;
    int sheets = 1;
    std::vector<size_t> breaks;   // index of the first call of sheet 2, 3, …

    void draw(const TAdresse &a)
    {
        AddressSheet::draw(canvas, a, 200, 287, QDate(2026, 12, 25), [this] {
            ++sheets;
            // The callback runs before anything is drawn on the new sheet, so the current number
            // of calls is the index of its first one.
            breaks.push_back(canvas.calls().size());
        });
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Call &c : canvas.callsOf(Kind::Text))
            out << c.text;
        return out;
    }
    int y(const QString &text) const
    {
        const Call *c = canvas.findText(text);
        // Everything on the sheet has a negative y, so 1 cannot be mistaken for a position when
        // the text is missing.
        return c ? c->y1 : 1;
    }
};

} // namespace

TEST(AddressSheet, HeadingAddressBlockAndSections)
{
    TAdresse a;
    a.set(fAnredeKopf, QStringLiteral("Frau"));
    a.set(fTitel, QStringLiteral("Dr."));
    a.set(fVorname, QStringLiteral("Eva"));
    a.set(fName, QStringLiteral("Adler"));
    a.set(fStrasse, QStringLiteral("Weg 1"));
    a.set(fLand, QStringLiteral("D"));
    a.set(fPLZ, QStringLiteral("34117"));
    a.set(fOrt, QStringLiteral("Kassel"));
    a.set(fGeboren, QStringLiteral("03.01.1980"));
    a.set(fTelefon2, QStringLiteral("0561 2"));
    a.set(feMail, QStringLiteral("eva@example.org"));
    a.set(fFeld2, QStringLiteral("Kundin"));
    a.set(fInfo, QStringLiteral("eins") + kInfoLineBreak + QStringLiteral("zwei"));
    Sheet s;
    s.draw(a);

    // The single blanks are the empty lines between blocks. The country code is joined to the
    // postcode, and the e-mail address has no label, unlike the telephone number.
    EXPECT_EQ(s.texts(),
              (QStringList{"Person / Anschrift", "Fr, 25.12.2026", "Frau", "Dr. Eva Adler", "Weg 1",
                           "D-34117 Kassel", " ", "Geboren: 03.01.1980", " ", "Kommunikation",
                           "Telefon2: 0561 2", "eva@example.org", " ", "Zusatzfelder", "Kundin", " ",
                           "Info", "eins", "zwei"}));
    const Call *heading = s.canvas.findText("Person / Anschrift");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->x1, 200);
    EXPECT_EQ(heading->y1, -200);
    EXPECT_TRUE(heading->font.bold);
    EXPECT_EQ(heading->font.height, 50);
    const Call *date = s.canvas.findText("Fr, 25.12.2026");
    ASSERT_TRUE(date);
    // The date is right-aligned: 200 mm are 2000 units, and the text has to end 100 units before
    // that, whatever its width.
    EXPECT_EQ(date->x1 + FontMeasure::textWidth(date->font, date->text), 2000 - 100);
    EXPECT_EQ(s.y("Frau"), -300);
    EXPECT_EQ(s.y("Dr. Eva Adler"), -350);
    EXPECT_FALSE(s.canvas.findText("Dr. Eva Adler")->font.bold);
    // The section heading a line below the last line, its rule a line lower.
    EXPECT_EQ(s.y("Kommunikation"), s.y("Geboren: 03.01.1980") - 100);
    EXPECT_EQ(s.y("Telefon2: 0561 2"), s.y("Kommunikation") - 100);
    EXPECT_EQ(s.sheets, 1);
}

TEST(AddressSheet, TownWithoutOrtAndNoNumbers)
{
    TAdresse a;
    a.set(fName, QStringLiteral("Adler"));
    a.set(fPLZ, QStringLiteral("34117"));
    Sheet s;
    s.draw(a);
    const QStringList texts = s.texts();
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("34117")));
    // "Kommunikation" with its rule all the same.
    const int at = s.y("Kommunikation");
    // Also fails if the heading is missing, because y() then gives 1.
    ASSERT_LT(at, 0);
    bool rule = false;
    // The rule lies one line of 50 units below the heading and runs from the left margin at 200 to
    // 1900, where the date ends too.
    for (const Call &c : s.canvas.callsOf(Kind::Line))
        rule |= c.y1 == at - 50 && c.x1 == 200 && c.x2 == 1900;
    EXPECT_TRUE(rule);
}

TEST(AddressSheet, LongInfoGoesOnToASecondSheet)
{
    TAdresse a;
    a.set(fName, QStringLiteral("Adler"));
    QStringList lines;
    // Eighty lines of 50 units need 4000, more than the 2870 of one sheet but less than two sheets
    // offer.
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    a.set(fInfo, lines.join(kInfoLineBreak));
    Sheet s;
    s.draw(a);
    ASSERT_EQ(s.sheets, 2);
    // The line that reached 10·H − 200 ends the sheet; the next one is at 250.
    const auto &calls = s.canvas.calls();
    const Call &last = calls[s.breaks[0] - 1];
    // The limit is 10 · 287 − 200 = 2670. A line at 2650 is still short of it, and the one at 2700
    // is the first to reach it.
    EXPECT_EQ(last.y1, -2700);
    const Call &next = calls[s.breaks[0]];
    EXPECT_EQ(next.y1, -250);
    EXPECT_TRUE(next.text.startsWith(QStringLiteral("Zeile ")));
}

TEST(AddressSheet, GermanShortDayNames)
{
    EXPECT_EQ(AddressSheet::dateText(QDate(2026, 12, 21)), "Mo, 21.12.2026");
    // Day and month are padded to two digits, as in 03.01.
    EXPECT_EQ(AddressSheet::dateText(QDate(2027, 1, 3)), "So, 03.01.2027");
}
