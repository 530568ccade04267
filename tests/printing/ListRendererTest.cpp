/*
 * Renders the phone, address, user, birthday, pocket and organiser lists on recording canvases and
 * checks texts, positions, rules and page breaks, together with the text helpers in ListLines. A
 * ListJob holds layout and addresses; its page() counts the job once and then draws the wanted
 * page, so the job must be complete before the first call. The free functions pick texts out of
 * the recorded calls by prefix, colour or position. Lengths are tenths of a millimetre, with y
 * negative down the page.
 */
#include "RendererFixture.h"

#include "printing/ListLines.h"

#include <gtest/gtest.h>

#include <climits>

using Kind = RecordingCanvas::Kind;
using Call = RecordingCanvas::Call;

namespace {

// A list job on A4 portrait, 200 × 287 mm printable, the layout's defaults
// (margins 10, 0, 10, 10; index letters in the text and on the right).
struct ListJob : RendererFixture {
    explicit ListJob(int kind)
    {
        job.kind = kind;
        job.title = QStringLiteral("Telefonliste A4");
    }

    // Adds an address together with a number, because the phone list leaves out addresses that
    // have none.
    TAdresse &phone(const QString &name, const QString &number = QStringLiteral("0561 1"))
    {
        TAdresse &a = add(name);
        a.set(fTelefon1, number);
        return a;
    }

    // Counting draws page 1 as well, so it goes to a canvas of its own and the returned one holds
    // a single page. The result stays in state: addresses or layout values changed after the first
    // call are not counted again.
    RecordingCanvas page(int p)
    {
        RecordingCanvas canvas;
        if (state.total == 0) {
            RecordingCanvas counting;
            count(counting);
        }
        draw(canvas, p);
        return canvas;
    }
};

// Returns copies, so the result may outlive the canvas.
std::vector<Call> textsStartingWith(const RecordingCanvas &canvas, const QString &prefix)
{
    std::vector<Call> out;
    for (const Call &c : canvas.callsOf(Kind::Text))
        if (c.text.startsWith(prefix))
            out.push_back(c);
    return out;
}

// The pointer leads into the calls of the canvas and is good only as long as that lives. Callers
// that pass a temporary page test it for null within the same expression and do not keep it.
const Call *textStartingWith(const RecordingCanvas &canvas, const QString &prefix)
{
    for (const Call &c : canvas.calls())
        if (c.kind == Kind::Text && c.text.startsWith(prefix))
            return &c;
    return nullptr;
}

// The register letters: white on black at the right edge.
QString registerLetters(const RecordingCanvas &canvas, std::vector<int> *ys = nullptr)
{
    QString letters;
    // The letters are told apart by colour and position: 50 inside the right edge of a page 200 mm
    // wide, x = 1950. On another page width this finds none.
    for (const Call &c : canvas.callsOf(Kind::Text))
        if (c.inverse && c.x1 == 10 * 200 - 50) {
            letters += c.text;
            if (ys)
                ys->push_back(c.y1);
        }
    return letters;
}

// The letter headings in the text: white on black at the left margin.
QStringList letterHeadings(const RecordingCanvas &canvas)
{
    QStringList out;
    // x = 100 is the default left margin of 10 mm. The texts keep the blanks around the letter, as
    // in " A ".
    for (const Call &c : canvas.callsOf(Kind::Text))
        if (c.inverse && c.x1 == 100)
            out << c.text;
    return out;
}

int yOf(const RecordingCanvas &canvas, const char *text)
{
    const Call *c = canvas.findText(QString::fromUtf8(text));
    // A missing text gives INT_MIN, so the comparison fails with a visible value instead of
    // following a null pointer.
    return c ? c->y1 : INT_MIN;
}

int xOf(const RecordingCanvas &canvas, const char *text)
{
    const Call *c = canvas.findText(QString::fromUtf8(text));
    return c ? c->x1 : INT_MIN;
}

} // namespace

TEST(ListLines, DotLeaderFillsOrCutsToTheRoom)
{
    RecordingCanvas canvas;
    canvas.setFont(QStringLiteral("Arial"), 40);
    // The room for a name in the A4 phone list: the number column at 1266 less the left margin of
    // 100.
    const int room = 1166;

    // A short name: dots until two more blanks would reach the room.
    const QString led = ListLines::dotLeader(canvas, QStringLiteral("Adler, Eva"), room);
    ASSERT_TRUE(led.startsWith(QStringLiteral("Adler, Eva.")));
    // The name has 10 characters; whatever follows must be dots.
    EXPECT_EQ(led.mid(10), QString(led.size() - 10, u'.'));
    // Both conditions together fix the number of dots: with two blanks the text reaches the room,
    // and with one dot fewer it would not.
    EXPECT_GE(canvas.textWidth(led + QStringLiteral("  ")), room);
    EXPECT_LT(canvas.textWidth(led.chopped(1) + QStringLiteral("  ")), room);

    // A name wider than the room: cut so that it fits with "...".
    const QString wide = QString(60, u'W');
    const QString cut = ListLines::dotLeader(canvas, wide, room);
    ASSERT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_LE(canvas.textWidth(cut), room);
    // One more W would not have fitted, so the cut keeps as many letters as possible.
    EXPECT_GT(canvas.textWidth(cut.chopped(3) + u'W' + QStringLiteral("...")), room);

    // The cell fit leaves a narrower text alone and cuts a wider one alike.
    EXPECT_EQ(ListLines::cellFit(canvas, QStringLiteral("Adler"), room), "Adler");
    EXPECT_EQ(ListLines::cellFit(canvas, wide, room), cut);
    // No room at all gives the dots alone, never an endless loop.
    EXPECT_EQ(ListLines::dotLeader(canvas, wide, -5), "...");
}

TEST(ListLines, CalendarEntryLinesWithAndWithoutLand)
{
    TAdresse a;
    a.set(fName, QStringLiteral("Adler"));
    a.set(fTitel, QStringLiteral("Dr."));
    a.set(fVorname, QStringLiteral("Eva"));
    a.set(fZusatz, QStringLiteral("c/o Bauer"));
    a.set(fStrasse, QStringLiteral("Weg 1"));
    a.set(fPLZ, QStringLiteral("34117"));
    a.set(fOrt, QStringLiteral("Kassel"));
    a.set(fTelefon2, QStringLiteral("0561 2"));
    a.set(feMail, QStringLiteral("eva@example.org"));
    a.set(fFeld3, QStringLiteral("Kundin"));
    // Feld4 is empty in this address, so it must not add a line.
    const auto fields = ListLines::namedFields({QStringLiteral("Feld3"), QStringLiteral("Feld4")});

    // With false the Zusatz, "c/o Bauer", is left out; the second call passes true and gets it
    // after Name2. Numbers and mail carry a tag naming their field, so Telefon2 is [T2] even
    // though Telefon1 is empty.
    EXPECT_EQ(ListLines::calendarEntry(a, false, fields),
              (QStringList{"Adler, Dr., Eva", "Weg 1", "34117 Kassel", "[T2] 0561 2",
                           "[E1] eva@example.org", "Kundin"}));
    a.set(fLand, QStringLiteral("D"));
    a.set(fName2, QStringLiteral("Praxis"));
    EXPECT_EQ(ListLines::calendarEntry(a, true, {}),
              (QStringList{"Adler, Dr., Eva", "Praxis", "c/o Bauer", "Weg 1", "D- 34117 Kassel",
                           "[T2] 0561 2", "[E1] eva@example.org"}));
    // Without a town the line ends after the postcode, with no trailing blank.
    a.set(fOrt, QString());
    EXPECT_EQ(ListLines::townLine(a), "D- 34117");
    // The block puts title and first name before the name, as on an envelope, and leaves out
    // numbers and mail.
    EXPECT_EQ(ListLines::addressBlock(a, false),
              (QStringList{"Dr. Eva Adler", "Praxis", "Weg 1", "D- 34117"}));
}

TEST(PhoneList, LaysOutHeadingLettersNamesAndNumbers)
{
    ListJob list(PrintKind::PhoneListA4);
    TAdresse &a = list.phone(QStringLiteral("Adler"));
    a.set(fVorname, QStringLiteral("Eva"));
    a.set(fTitel, QStringLiteral("Dr."));
    a.set(fName2, QStringLiteral("Praxis"));
    a.set(fTelefon2, QStringLiteral("0561 2"));
    a.set(fFax, QStringLiteral("0561 9"));
    const RecordingCanvas canvas = list.page(1);
    EXPECT_EQ(list.state.total, 1);

    // The heading joins the title with the time stamp supplied by the fixture, which is fixed so
    // that the text can be compared.
    const Call *heading = canvas.findText("Telefonliste A4, Ausdruck vom 24.12.2026, 18:30");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->x1, 100);
    EXPECT_EQ(heading->y1, -100);
    EXPECT_EQ(heading->font.height, 40);

    // The letter one line below the first line, at twice the height.
    const Call *letter = canvas.findText(" A ");
    ASSERT_TRUE(letter);
    // The letter takes two lines of 40: from -220 it reaches down to the name at -300.
    EXPECT_EQ(letter->y1, -220);
    EXPECT_EQ(letter->font.height, 80);
    EXPECT_TRUE(letter->font.bold);
    EXPECT_TRUE(letter->inverse);

    // The final dot belongs to the leader that fills the room up to the number column, so only the
    // beginning is compared.
    const Call *name = textStartingWith(canvas, "Adler, Dr., Eva, Praxis.");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->x1, 100);
    EXPECT_EQ(name->y1, -300);
    EXPECT_FALSE(name->font.bold);
    EXPECT_FALSE(name->inverse);
    // Numbers in the column at two thirds: each below the one before.
    struct Expect {
        const char *label;
        const char *number;
        int y;
    };
    RecordingCanvas measure;
    measure.setFont(QStringLiteral("Arial"), 40);
    // Numbers start behind the width of "Telefon12" in the list's font. It is measured here
    // because it depends on the font in use.
    const int numberX = 1266 + measure.textWidth(QStringLiteral("Telefon12"));
    // The first number shares the line of the name, -300; the next ones follow 40 apart.
    for (const Expect &e : {Expect{"Tel1.", "0561 1", -300}, Expect{"Tel2.", "0561 2", -340},
                            Expect{"Fax", "0561 9", -380}}) {
        const Call *label = canvas.findText(QString::fromUtf8(e.label));
        const Call *number = canvas.findText(QString::fromUtf8(e.number));
        ASSERT_TRUE(label && number) << e.label;
        EXPECT_EQ(label->x1, 1266);
        EXPECT_EQ(label->y1, e.y) << e.label;
        EXPECT_EQ(number->x1, numberX);
        EXPECT_EQ(number->y1, e.y) << e.label;
    }
    // Footer: the rule above the bottom margin and the page number.
    const Call *footer = canvas.findText("Seite 1");
    ASSERT_TRUE(footer);
    // The bottom margin begins at 2870 - 100 = 2770, and the page number stands 20 below the rule
    // drawn there.
    EXPECT_EQ(footer->y1, -(2770 + 20));
    bool footRule = false;
    for (const Call &c : canvas.callsOf(Kind::Line))
        footRule |= c.y1 == -2770 && c.x1 == 100 && c.x2 == 1900;
    EXPECT_TRUE(footRule);
}

TEST(PhoneList, SkipsAddressesWithoutNumbersButNotTheLast)
{
    ListJob list(PrintKind::PhoneListA4);
    // A mobile number alone does not count, so Adler is skipped, whereas a second fax number is
    // enough for Bauer. Clausen and Dorn have no number; Dorn appears only because it is the last
    // address.
    list.add(QStringLiteral("Adler")).set(fHandy, QStringLiteral("0170 1"));
    list.add(QStringLiteral("Bauer")).set(fFax2, QStringLiteral("0561 22"));
    list.add(QStringLiteral("Clausen"));
    list.add(QStringLiteral("Dorn"));   // the last one, without any number
    const RecordingCanvas canvas = list.page(1);

    EXPECT_FALSE(textStartingWith(canvas, "Adler"));
    EXPECT_FALSE(textStartingWith(canvas, "Clausen"));
    EXPECT_TRUE(textStartingWith(canvas, "Dorn"));
    // Only Fax2: the name on its line, "Fax2" with the number one line lower.
    const Call *name = textStartingWith(canvas, "Bauer.");
    const Call *label = canvas.findText("Fax2");
    const Call *number = canvas.findText("0561 22");
    ASSERT_TRUE(name && label && number);
    EXPECT_EQ(label->y1, name->y1 - 40);
    EXPECT_EQ(number->y1, label->y1);
    // Skipped addresses leave no letter in the register, so A and C are missing.
    EXPECT_EQ(registerLetters(canvas), "BD");
}

TEST(PhoneList, IndexRegisterShowsThePageLettersAtTheirSteps)
{
    ListJob list(PrintKind::PhoneListA4);
    // Two names share A, which must appear once in the register and once as a heading.
    for (const char *name : {"Adler", "Albers", "Bauer", "Dorn"})
        list.phone(QString::fromUtf8(name));
    const RecordingCanvas canvas = list.page(1);

    // U = 2670, v = 40: steps of (2670 − 40) / 26 = 101 from 10·T + v = 140.
    std::vector<int> ys;
    EXPECT_EQ(registerLetters(canvas, &ys), "ABD");
    // A letter keeps its place in the alphabet even if others are missing: D is three steps down,
    // 140 + 3 * 101 = 443.
    EXPECT_EQ(ys, (std::vector<int>{-140, -241, -443}));
    // One silver strip lies behind the letters, from the first step down to the bottom margin.
    const auto strips = canvas.callsOf(Kind::FillSilver);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].x1, 1950);
    EXPECT_EQ(strips[0].x2, 1994);
    EXPECT_EQ(strips[0].y1, -140);
    EXPECT_EQ(strips[0].y2, -2770);
    for (const Call &c : canvas.callsOf(Kind::Text)) {
        if (c.inverse && c.x1 == 1950) {
            EXPECT_EQ(c.font.height, 50);
        }
    }
    EXPECT_EQ(letterHeadings(canvas), (QStringList{" A ", " B ", " D "}));

    // A page whose letters begin outside A–Z shows none, silver all down.
    ListJob odd(PrintKind::PhoneListA4);
    // The digit at the start of the page suppresses the whole register, even though Adler on the
    // same page begins with A.
    odd.phone(QStringLiteral("1. FC Kassel"));
    odd.phone(QStringLiteral("Adler"));
    const RecordingCanvas oddPage = odd.page(1);
    EXPECT_EQ(registerLetters(oddPage), "");
    EXPECT_EQ(oddPage.callsOf(Kind::FillSilver).size(), 1u);

    // Without "IndexRight" there is no strip; without "IndexOnPage" no headings.
    ListJob plain(PrintKind::PhoneListA4);
    plain.job.layout.indexRight = false;
    plain.job.layout.indexOnPage = false;
    plain.phone(QStringLiteral("Adler"));
    const RecordingCanvas plainPage = plain.page(1);
    EXPECT_TRUE(plainPage.callsOf(Kind::FillSilver).empty());
    EXPECT_TRUE(letterHeadings(plainPage).isEmpty());
}

TEST(PhoneList, LetterCarriesOverToTheNextPage)
{
    // 80 names with A: the second page goes on with A and has no heading,
    // but its register shows A; the B starts with its heading.
    ListJob list(PrintKind::PhoneListA4);
    for (int i = 0; i < 80; ++i)
        list.phone(QStringLiteral("Adler %1").arg(i, 2, 10, QLatin1Char('0')));
    list.phone(QStringLiteral("Bauer"));
    const RecordingCanvas first = list.page(1);
    // An assert, because page 2 and firstAddress[1] are used below.
    ASSERT_EQ(list.state.total, 2);
    EXPECT_EQ(list.state.indexLetters, "AB");
    const RecordingCanvas second = list.page(2);
    EXPECT_EQ(letterHeadings(first), QStringList{" A "});
    EXPECT_EQ(letterHeadings(second), QStringList{" B "});
    EXPECT_EQ(registerLetters(second), "AB");
    EXPECT_TRUE(second.findText("Seite 2"));
    // Every address is on exactly one page.
    const int onFirst = int(textsStartingWith(first, "Adler").size());
    const int onSecond = int(textsStartingWith(second, "Adler").size());
    EXPECT_EQ(onFirst + onSecond, 80);
    EXPECT_EQ(list.state.firstAddress[1], onFirst + 1);
}

TEST(PhoneList, NewPageOnEveryLetterChange)
{
    for (bool inText : {true, false}) {
        ListJob list(PrintKind::PhoneListA4);
        list.job.layout.indexNewPage = true;
        list.job.layout.indexOnPage = inText;
        for (const char *name : {"Adler", "Albers", "Bauer", "Cramer", "Czech"})
            list.phone(QString::fromUtf8(name));
        const RecordingCanvas first = list.page(1);
        ASSERT_EQ(list.state.total, 3) << inText;
        // Breaks come before Bauer and Cramer, the third and fourth address. Czech follows Cramer
        // under the same letter and stays on page 3.
        EXPECT_EQ(list.state.firstAddress, (std::vector<int>{1, 3, 4}));
        // The headings are drawn with "IndexOnPage" off as well.
        EXPECT_EQ(letterHeadings(first), QStringList{" A "});
        EXPECT_EQ(letterHeadings(list.page(3)), QStringList{" C "});
        EXPECT_TRUE(textStartingWith(list.page(3), "Czech"));
    }
}

TEST(PhoneList, BadLayoutValuesStillGiveAPage)
{
    struct Case {
        int left, top, right, bottom;
    };
    // Negative margins, a left margin wider than the paper, margins that would overflow an int
    // when turned into tenths, and top and bottom that together exceed the height of 287 mm.
    for (const Case &c : {Case{-50, -50, -50, -50}, Case{100000, 10, 0, 10},
                          Case{10, 2147483647, 0, 2147483647}, Case{0, 150, 0, 150}}) {
        ListJob list(PrintKind::PhoneListA4);
        list.job.layout.left = c.left;
        list.job.layout.top = c.top;
        list.job.layout.right = c.right;
        list.job.layout.bottom = c.bottom;
        for (int i = 0; i < 5; ++i)
            list.phone(QStringLiteral("Name%1").arg(i));
        RecordingCanvas canvas;
        list.count(canvas);
        // Five addresses may take one page each at worst, plus one. The point is that counting
        // ends even when the margins leave no room.
        EXPECT_GE(list.state.total, 1);
        EXPECT_LE(list.state.total, 6);
    }
}

TEST(UserList, ColumnsWithCellFitAndLines)
{
    ListJob list(PrintKind::UserList);
    ListLayout &l = list.job.layout;
    // Field, title and width belong together by position in the three lists; widths are in
    // millimetres.
    l.fields = QStringList{"Name", "Ort"};
    l.fieldNames = QStringList{"Nachname", "Wohnort"};
    l.fieldWidths = {50, 40};
    l.fontSize = 10;
    l.horizontalLines = true;
    TAdresse &a = list.add(QStringLiteral("Adler"));
    a.set(fOrt, QStringLiteral("Kassel-Wilhelmshöhe am Habichtswald bei Nordhessen"));
    list.add(QStringLiteral("Bauer")).set(fOrt, QStringLiteral("Bonn"));
    const RecordingCanvas canvas = list.page(1);

    // Titles one line and 40 below the heading's top, columns of 50 and 40 mm.
    const Call *t1 = canvas.findText("Nachname");
    const Call *t2 = canvas.findText("Wohnort");
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(t1->x1, 100);
    EXPECT_EQ(t2->x1, 600);
    EXPECT_EQ(t1->y1, -180);
    // The first address two lines below the titles, after its letter heading.
    const Call *letter = canvas.findText(" A ");
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->y1, -300);
    // The letter takes one line of normal height here, not two as in the phone list, so the name
    // follows 40 lower at -340.
    EXPECT_EQ(letter->font.height, 40);
    const Call *name = canvas.findText("Adler");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->y1, -340);
    // The long town is cut to its 40 mm; the short one stays.
    const Call *town = textStartingWith(canvas, "Kassel-");
    ASSERT_TRUE(town);
    EXPECT_TRUE(town->text.endsWith(QStringLiteral("...")));
    // Measured with the recorded font, so the limit of 40 mm = 400 holds for what was really
    // drawn.
    EXPECT_LE(FontMeasure::textWidth(town->font, town->text), 400);
    EXPECT_EQ(town->x1, 600);
    EXPECT_TRUE(canvas.findText("Bonn"));

    // One horizontal rule between the two addresses, 2 below the next line.
    std::vector<int> rules;
    // Only rules across the full text width count, from the left margin at 100 to 1900.
    for (const Call &c : canvas.callsOf(Kind::Line))
        if (c.y1 == c.y2 && c.x1 == 100 && c.x2 == 1900)
            rules.push_back(c.y1);
    // heading rule, title rule, the one between, the footer rule
    EXPECT_EQ(rules, (std::vector<int>{-140, -220, -(340 + 40 + 2), -2770}));
}

TEST(UserList, VerticalLinesMoveTheTexts)
{
    ListJob list(PrintKind::UserList);
    ListLayout &l = list.job.layout;
    l.fields = QStringList{"Name", "Ort"};
    l.fieldNames = QStringList{"Name", "Ort"};
    l.fieldWidths = {50, 40};
    l.fontSize = 10;
    l.verticalLines = true;
    l.indexOnPage = false;
    list.add(QStringLiteral("Adler")).set(fOrt, QStringLiteral("Kassel"));
    const RecordingCanvas canvas = list.page(1);
    const Call *town = canvas.findText("Kassel");
    ASSERT_TRUE(town);
    // With vertical lines the text moves 3 to the right so that it does not touch its line at 600.
    EXPECT_EQ(town->x1, 603);
    std::vector<int> xs;
    for (const Call &c : canvas.callsOf(Kind::Line))
        if (c.x1 == c.x2) {
            xs.push_back(c.x1);
            // The lines run from the heading rule down to the footer rule.
            EXPECT_EQ(c.y1, -140);
            EXPECT_EQ(c.y2, -2770);
        }
    // Left margin, start of the second column and right edge; the end of the last column at 1000
    // gets no line of its own.
    EXPECT_EQ(xs, (std::vector<int>{100, 600, 1900}));
}

TEST(UserList, DefaultColumnsAndBadSections)
{
    ListJob list(PrintKind::UserList);
    // No fields are set, so the default columns Name, Vorname and Telefon1 apply, each 50 mm wide:
    // 100, 600, 1100.
    list.job.layout.fontSize = 10;
    TAdresse &a = list.add(QStringLiteral("Adler"));
    a.set(fVorname, QStringLiteral("Eva"));
    a.set(fTelefon1, QStringLiteral("0561 1"));
    const RecordingCanvas canvas = list.page(1);
    for (const auto &[text, x] : {std::pair{"Name", 100}, {"Vorname", 600}, {"Telefon1", 1100},
                                  {"Adler", 100}, {"Eva", 600}, {"0561 1", 1100}}) {
        const Call *c = canvas.findText(QString::fromUtf8(text));
        ASSERT_TRUE(c) << text;
        EXPECT_EQ(c->x1, x) << text;
    }

    // More fields than widths, unknown names, sizes out of range: a page.
    for (int fontSize : {0, -7, 100000}) {
        ListJob bad(PrintKind::UserList);
        // The lists differ in length, with four fields, five titles and two widths, so pairing
        // them by position must not run past the shorter ones.
        bad.job.layout.fields = QStringList{"Name", "Unbekannt", "Info", "ID"};
        bad.job.layout.fieldNames = QStringList{"A", "B", "C", "D", "E"};
        // A negative width, and one that no longer fits an int once multiplied by 10.
        bad.job.layout.fieldWidths = {-20, 2000000000};
        bad.job.layout.fontSize = fontSize;
        for (int i = 0; i < 4; ++i)
            bad.add(QStringLiteral("N%1").arg(i)).set(fInfo,
                QStringLiteral("eins") + kInfoLineBreak + QStringLiteral("zwei"));
        RecordingCanvas c;
        bad.count(c);
        EXPECT_GE(bad.state.total, 1) << fontSize;
        // At worst one page for each of the four addresses, plus one.
        EXPECT_LE(bad.state.total, 5) << fontSize;
    }
}

TEST(AddressList, BlocksUnderBoldNamesAndPageBreak)
{
    ListJob list(PrintKind::AddressListA4);
    list.job.title = QStringLiteral("Anschriftenliste A4");
    for (int i = 0; i < 14; ++i) {
        TAdresse &a = list.add(QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0')));
        a.set(fVorname, QStringLiteral("Eva"));
        a.set(fStrasse, QStringLiteral("Weg %1").arg(i));
        a.set(fPLZ, QStringLiteral("34117"));
        a.set(fOrt, QStringLiteral("Kassel"));
    }
    const RecordingCanvas canvas = list.page(1);
    // 65 slots of 40; 5 slots an address: 13 on page 1.
    EXPECT_EQ(list.state.firstAddress, (std::vector<int>{1, 14}));
    const Call *bold = canvas.findText("Name00 Eva");
    ASSERT_TRUE(bold);
    EXPECT_TRUE(bold->font.bold);
    EXPECT_EQ(bold->x1, 200);
    EXPECT_EQ(bold->y1, -160);
    // The bold line shows the name first, as the list is sorted; the address block below repeats
    // it with the first name in front.
    const Call *line = canvas.findText("Eva Name00");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->y1, -200);
    EXPECT_FALSE(line->font.bold);
    EXPECT_EQ(yOf(canvas, "34117 Kassel"), -280);
    // The four lines of the first address are at 160, 200, 240 and 280. The slot at 320 stays
    // empty, which puts the next name at 360.
    EXPECT_EQ(yOf(canvas, "Name01 Eva"), -360);
    EXPECT_FALSE(canvas.findText("Name13 Eva"));
    EXPECT_EQ(yOf(canvas, "Seite 1"), -2790);
}

TEST(BirthdayList, MonthAndDayOrderWithHeadings)
{
    ListJob list(PrintKind::BirthdayList);
    // The addresses are added out of date order, with gaps between, so the expected order can only
    // come from sorting.
    list.add(QStringLiteral("Zorn")).set(fGeboren, QStringLiteral("24.12.1970"));
    list.add(QStringLiteral("Leer"));
    TAdresse &adam = list.add(QStringLiteral("Adam"));
    adam.set(fGeboren, QStringLiteral("03.01.1980"));
    adam.set(fVorname, QStringLiteral("Eva"));
    adam.set(fTelefon1, QStringLiteral("0561 1"));
    adam.set(fTelefon2, QStringLiteral("0561 2"));
    TAdresse &berg = list.add(QStringLiteral("Berg"));
    berg.set(fGeboren, QStringLiteral("24.12.1960"));
    berg.set(fTelefon2, QStringLiteral("0561 22"));
    TAdresse &gone = list.add(QStringLiteral("Weg"));
    gone.set(fGeboren, QStringLiteral("01.01.1950"));
    // A value other than 0 here leaves the address out, although its birthday would put it near
    // the front.
    gone.Deleted = 3;
    // The sort key is taken from fixed places, characters 4 and 5 and then 1 and 2. In this short
    // form these include dots, and a dot sorts before any digit.
    list.add(QStringLiteral("Kurz")).set(fGeboren, QStringLiteral("1.2.1990"));
    const RecordingCanvas canvas = list.page(1);

    QStringList first;
    for (const Call &c : canvas.callsOf(Kind::Text))
        if (c.x1 == 150 && !c.font.bold && c.y1 < -140 && !c.text.startsWith(QStringLiteral("Seite")))
            first << c.text;
    // Equal days keep their order; no date and deleted are left out; the
    // key of "1.2.1990" is ".1" and "1.", before every month.
    EXPECT_EQ(first, (QStringList{"1.2.1990", "03.01.1980", "24.12.1970", "24.12.1960"}));
    QStringList headings;
    for (const Call &c : canvas.callsOf(Kind::Text))
        if (c.font.bold)
            headings << c.text;
    // "1.2.1990": characters 4–5 are ".1", no month heading.
    EXPECT_EQ(headings, (QStringList{"Januar", "Dezember"}));

    // "1.2.1990" on the first line, then a line and the heading.
    EXPECT_EQ(yOf(canvas, "1.2.1990"), -173);
    // One line of 33 stays empty before the heading: 173 + 33 + 33 = 239. The first January entry
    // follows directly at 272.
    EXPECT_EQ(yOf(canvas, "Januar"), -239);
    EXPECT_EQ(yOf(canvas, "03.01.1980"), -272);
    const Call *adamName = canvas.findText("Adam, Eva");
    ASSERT_TRUE(adamName);
    EXPECT_EQ(adamName->x1, 400);
    // The first number stands in the third column at 850 and the second in the fourth at 1250.
    EXPECT_EQ(xOf(canvas, "(1) 0561 1"), 850);
    EXPECT_EQ(xOf(canvas, "(2) 0561 2"), 1250);
    // A lone Telefon2 comes third.
    EXPECT_EQ(xOf(canvas, "(2) 0561 22"), 850);
    // The second heading comes one line below the entry before it.
    EXPECT_EQ(yOf(canvas, "Dezember"), -(272 + 33 + 33));
}

TEST(BirthdayList, PagesCountTheEntries)
{
    // (2870 − 400) / 33 = 74 slots; one month: its heading takes no slot on
    // the first one.
    ListJob list(PrintKind::BirthdayList);
    for (int i = 0; i < 80; ++i)
        list.add(QStringLiteral("N%1").arg(i)).set(fGeboren, QStringLiteral("05.03.1970"));
    // An address without a date makes no entry and so must not affect the page table.
    list.add(QStringLiteral("Ohne"));
    RecordingCanvas canvas;
    list.count(canvas);
    // For this list the table counts birthday entries, not addresses: 74 fit on page 1, so page 2
    // starts with entry 75.
    EXPECT_EQ(list.state.firstAddress, (std::vector<int>{1, 75}));
    // Page 2 starts with its month heading again.
    EXPECT_TRUE(list.page(2).findText("März"));
}

TEST(PocketCalendar, PanelsOnTheSheet)
{
    ListJob list(PrintKind::PocketShort);
    list.job.title = QStringLiteral("Velunda Westentaschenformat - Kurz");
    // A4 landscape: the sheet measures place the panels, while width and height describe the
    // printable area. They must be set before page(), because counting uses them.
    list.sheetWidth = 297;
    list.sheetHeight = 210;
    list.width = 287;
    list.height = 200;
    for (int i = 0; i < 34; ++i) {
        TAdresse &a = list.add(QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0')));
        a.set(fStrasse, QStringLiteral("Weg"));
        a.set(fOrt, QStringLiteral("Kassel"));
    }
    const RecordingCanvas canvas = list.page(1);
    // left = (2970 − 2400 − 4) div 2 − 50 = 233, top = (2100 − 1250) div 2 − 25 = 400
    const Call *heading = canvas.findText(
        "Velunda Westentaschenformat - Kurz, 80 mm x 105 mm Ausdruck vom 24.12.2026, 18:30");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->x1, 233);
    EXPECT_EQ(heading->y1, -100);
    std::vector<int> frames;
    for (const Call &c : canvas.callsOf(Kind::Rectangle)) {
        frames.push_back(c.x1);
        EXPECT_EQ(c.x2 - c.x1, 800);
        EXPECT_EQ(c.y1, -400);
        EXPECT_EQ(c.y2, -1650);
    }
    // Panels are 800 wide with a gap of 2, so each starts 802 after the one before: 233, 1035,
    // 1837.
    EXPECT_EQ(frames, (std::vector<int>{233, 1035, 1837}));
    // 44 slots a panel, 4 an address: 11 a panel, 33 a page.
    EXPECT_EQ(list.state.firstAddress, (std::vector<int>{1, 34}));
    const Call *first = canvas.findText("N00");
    ASSERT_TRUE(first);
    // The text starts 100 inside the panel and 5 below its upper edge.
    EXPECT_EQ(first->x1, 333);
    EXPECT_EQ(first->y1, -405);
    EXPECT_TRUE(first->font.bold);
    EXPECT_EQ(first->font.height, 28);
    // Three lines of 28 and half a line of space separate the entries, so the second stands at 405
    // + 84 + 14 = 503.
    EXPECT_EQ(yOf(canvas, "N01"), -(405 + 3 * 28 + 14));
    // Eleven entries fill the first panel, so N11, the twelfth, opens the second at 1035 + 100,
    // back at the top.
    EXPECT_EQ(xOf(canvas, "N11"), 1135);
    EXPECT_EQ(yOf(canvas, "N11"), -405);

    // The long kind: 85 × 140 mm, and its heading says so.
    ListJob longer(PrintKind::PocketLong);
    // A short title lets the prefix check reach the measures that follow it.
    longer.job.title = QStringLiteral("Lang");
    longer.sheetWidth = 297;
    longer.sheetHeight = 210;
    longer.add(QStringLiteral("N"));
    EXPECT_TRUE(textStartingWith(longer.page(1), "Lang, 85 mm x 120 mm Ausdruck"));
}

TEST(PocketCalendar, EntryTooLongForAPanelStandsAloneCut)
{
    ListJob list(PrintKind::PocketShort);
    list.sheetWidth = 297;
    list.sheetHeight = 210;
    // The same field sixty times makes an entry of 61 lines, more than the 44 slots of a panel.
    for (int i = 0; i < 60; ++i)
        list.job.printFields << QStringLiteral("Feld1");
    list.add(QStringLiteral("Kurz"));
    list.add(QStringLiteral("Lang")).set(fFeld1, QStringLiteral("x"));
    list.add(QStringLiteral("Danach"));
    const RecordingCanvas canvas = list.page(1);
    // The oversized entry must neither be split over panels nor make counting run on without end.
    EXPECT_EQ(list.state.total, 1);
    int xs = 0;
    for (const Call &c : canvas.callsOf(Kind::Text))
        xs += c.text == QLatin1String("x");
    EXPECT_EQ(xs, 44 - 1);   // the name and 43 of the 60 lines
    // Each entry ends up in a panel of its own: Kurz in the first, Lang in the second, Danach in
    // the third at 233 + 1604 + 100 = 1937.
    EXPECT_EQ(xOf(canvas, "Danach"), 233 + 2 * 802 + 100);
}

TEST(Organiser, ColumnsOnA5)
{
    for (int kind : {PrintKind::Organiser2, PrintKind::Organiser1}) {
        ListJob list(kind);
        list.width = 140;
        list.height = 200;
        // The printable area and the paper name are both set, as the fixture's defaults describe
        // A4.
        list.job.paper = QStringLiteral("DIN A5");
        for (int i = 0; i < 30; ++i) {
            TAdresse &a = list.add(QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0')));
            a.set(fStrasse, QStringLiteral("Weg"));
            a.set(fOrt, QStringLiteral("Kassel"));
        }
        const RecordingCanvas canvas = list.page(1);
        // 54 slots of 32; 4 an address: 13 a column.
        const bool two = kind == PrintKind::Organiser2;
        // 13 entries a column: two columns take 26 a page, so page 2 starts at 27, while one
        // column starts new pages at 14 and 27.
        const std::vector<int> starts = two ? std::vector<int>{1, 27} : std::vector<int>{1, 14, 27};
        EXPECT_EQ(list.state.firstAddress, starts);
        const Call *first = canvas.findText("N00");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->x1, 200);
        EXPECT_EQ(first->y1, -152);
        EXPECT_EQ(first->font.height, 32);
        // Three text lines and one empty line make four slots of 32: 152 + 128 = 280.
        EXPECT_EQ(yOf(canvas, "N01"), -(152 + 4 * 32));
        if (two) {
            // e = 1200: the second column at 600 + 200.
            ASSERT_TRUE(canvas.findText("N13"));
            EXPECT_EQ(xOf(canvas, "N13"), 800);
            EXPECT_EQ(yOf(canvas, "N13"), -152);
        }
        EXPECT_EQ(yOf(canvas, "Seite 1"), -1920);
    }
}

TEST(ListRenderers, CountingPassDrawsPageOneOnly)
{
    for (int kind : {PrintKind::PhoneListA4, PrintKind::AddressListA4, PrintKind::UserList,
                     PrintKind::BirthdayList, PrintKind::PocketShort, PrintKind::Organiser1}) {
        ListJob list(kind);
        for (int i = 0; i < 300; ++i) {
            // Number and birthday are both set so that neither the phone list nor the birthday
            // list drops the addresses.
            TAdresse &a = list.phone(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')));
            a.set(fGeboren, QStringLiteral("01.01.1970"));
        }
        RecordingCanvas canvas(true);
        list.count(canvas);
        // With fewer pages the checks below would not show that counting keeps later pages off the
        // canvas.
        ASSERT_GE(list.state.total, 3) << kind;
        // Counting passes over several pages, but the white background may be painted once only.
        EXPECT_EQ(canvas.callsOf(Kind::FillWhite).size(), 1u) << kind;
        EXPECT_TRUE(textStartingWith(canvas, "N000")) << kind;
        EXPECT_FALSE(textStartingWith(canvas, "N299")) << kind;
        EXPECT_TRUE(canvas.findText("Seite 1")) << kind;
        EXPECT_FALSE(canvas.findText("Seite 2")) << kind;
        // The page text must be reported again with the final total after counting has found it.
        EXPECT_EQ(list.pageTexts.last(),
                  QStringLiteral("Seite 1 von %1").arg(list.state.total)) << kind;
    }
}

TEST(PhoneList, A5LinesAreNarrower)
{
    // The paper the preview set up: lines of 33 instead of 40.
    ListJob list(PrintKind::PhoneListA5);
    list.job.paper = QStringLiteral("DIN A5");
    list.width = 140;
    list.height = 200;
    list.phone(QStringLiteral("Adler"));
    const RecordingCanvas canvas = list.page(1);
    // The heading keeps its height of 40 while the lines below use 33: 100 + 40 + 33 + 33 = 206.
    EXPECT_EQ(yOf(canvas, " A "), -(100 + 40 + 33 + 33));
    EXPECT_EQ(canvas.findText(" A ")->font.height, 66);
    // The letter is two lines high, 66, so the name stands at 206 + 66 = 272.
    EXPECT_EQ(textStartingWith(canvas, "Adler")->y1, -(100 + 40 + 33 + 99));
    // The number column at two thirds of 10 · (140 − 10 − 0) = 1300.
    EXPECT_EQ(xOf(canvas, "Tel1."), 866);
    // The bottom margin starts at 10 * (200 - 10) = 1900, and the page number stands 20 below it
    // as on A4.
    EXPECT_EQ(yOf(canvas, "Seite 1"), -(1900 + 20));
}
