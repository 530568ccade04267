/*
 * Draws envelopes, index cards and the empty page onto a recording canvas and compares the
 * recorded calls with exact texts and positions. Each test fills addresses and job in a
 * RendererFixture and then calls count(), which sets state.total and leaves page 1 on the canvas;
 * draw() gives later pages and needs that total. Sizes in the fixture are in millimetres, while
 * canvas coordinates are in tenths of a millimetre with y growing negative down the page. An
 * expected y is therefore written as minus the distance from the top.
 */
#include "RendererFixture.h"

#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

using Kind = RecordingCanvas::Kind;

namespace {

// Texts in the order they were drawn. Wrapped text is a call kind of its own and does not appear
// here.
QStringList textsOf(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const auto &c : canvas.callsOf(Kind::Text))
        out << c.text;
    return out;
}

struct Envelope : RendererFixture {
    Envelope()
    {
        job.kind = PrintKind::Envelope;
        job.envelope.senderLines = QStringLiteral("Eva Absender#Weg 1#34117 Kassel");
        width = 220;   // DL
        height = 110;
    }
};

// The large card keeps the fixture's 200 × 287 mm area; the small one is an A5 sheet on its side.
struct IndexCard : RendererFixture {
    explicit IndexCard(bool small)
    {
        job.kind = small ? PrintKind::IndexCardA5 : PrintKind::IndexCardA4;
        job.paper = small ? QStringLiteral("DIN A5") : QStringLiteral("DIN A4");
        if (small) {
            width = 200;
            height = 140;
        }
    }
};

} // namespace

TEST(EnvelopeRenderer, SenderAndReceiverBlocks)
{
    Envelope env;
    // Covers the placeholder rules: names match in any case, an unknown field and a placeholder
    // without its closing bracket stay as typed, and # starts a new line.
    env.job.envelope.extraLines = QStringLiteral("z. Hd. <feld2>, Kd.-Nr. <FeLd1>#<Feld9> <feld2");
    TAdresse &a = env.add(QStringLiteral("Maier"));
    a.set(fVorname, QStringLiteral("Jan"));
    a.set(fFeld1, QStringLiteral("4711"));
    a.set(fFeld2, QStringLiteral("Herrn Kurz"));
    a.set(fStrasse, QStringLiteral("Am Markt 2"));
    a.set(fPLZ, QStringLiteral("34117"));
    a.set(fOrt, QStringLiteral("Kassel"));

    RecordingCanvas canvas;
    env.count(canvas);
    EXPECT_EQ(env.state.total, 1);
    const auto texts = canvas.callsOf(Kind::Text);
    // Sender lines, then extra lines, AnredeKopf (empty), name, street,
    // an empty line and the town line without Land.
    EXPECT_EQ(textsOf(canvas),
              (QStringList{"Eva Absender", "Weg 1", "34117 Kassel", "z. Hd. Herrn Kurz, Kd.-Nr. 4711",
                           "<Feld9> <feld2", "", "Jan Maier", "Am Markt 2", "34117 Kassel"}));
    EXPECT_EQ(texts[0].x1, 150);
    EXPECT_EQ(texts[0].y1, -150);
    // Lines are one font height of 45 apart, so the third sender line lies at 150 + 90 = 240.
    EXPECT_EQ(texts[2].y1, -150 - 2 * 45);
    // The receiver block is placed from the right and bottom edges: with the defaults 65 and 45 it
    // starts at x = 1550 and 650 below the top.
    const int x = (220 - 65) * 10;
    const int d = (110 - 45) * 10;
    // Calls 0 to 2 are the sender; the receiver block starts at 3 with the extra lines.
    for (size_t i = 3; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].x1, x) << texts[i].text.toStdString();
    EXPECT_EQ(texts[3].y1, -d);
    EXPECT_EQ(texts[7].y1, -(d + 4 * 45));
    // Six lines down, not five: the blank line before the town takes up space but draws no text.
    // That gives 650 + 270 = 920.
    EXPECT_EQ(texts[8].y1, -(d + 6 * 45));
    EXPECT_EQ(texts[8].font.height, 45);
    EXPECT_FALSE(texts[8].font.bold);
}

TEST(EnvelopeRenderer, OptionalLinesAndLand)
{
    Envelope env;
    env.job.envelope.printSender = false;
    env.job.envelope.extraLines = QStringLiteral("   ");   // blanks only: no line
    TAdresse &a = env.add(QStringLiteral("Berger"));
    a.set(fAnredeKopf, QStringLiteral("Herrn"));
    a.set(fName2, QStringLiteral("Berger GmbH"));
    a.set(fZusatz, QStringLiteral("Einkauf"));
    a.set(fLand, QStringLiteral("A"));
    a.set(fPLZ, QStringLiteral("1010"));
    a.set(fOrt, QStringLiteral("Wien"));

    RecordingCanvas canvas;
    env.count(canvas);
    // The salutation and the street are drawn even when empty, hence the "" for the missing
    // street. Name2 and Zusatz take a line only when filled, and Land goes before the postcode.
    EXPECT_EQ(textsOf(canvas),
              (QStringList{"Herrn", "Berger", "Berger GmbH", "Einkauf", "", "A 1010 Wien"}));
}

TEST(EnvelopeRenderer, OnePagePerAddressAndNoneForEmptySequence)
{
    Envelope env;
    env.add(QStringLiteral("Erster"));
    env.add(QStringLiteral("Zweiter"));
    RecordingCanvas first;
    env.count(first);
    EXPECT_EQ(env.state.total, 2);
    EXPECT_TRUE(first.findText("Erster"));

    // A canvas made with true gets a white fill before anything else is drawn.
    RecordingCanvas second(true);
    env.draw(second, 2);
    EXPECT_TRUE(second.findText("Zweiter"));
    EXPECT_FALSE(second.findText("Erster"));
    EXPECT_EQ(second.calls().front().kind, Kind::FillWhite);
    EXPECT_EQ(env.pageTexts.last(), QStringLiteral("Seite 2 von 2"));

    RecordingCanvas beyond;
    // Page 3 of 2 must draw nothing at all.
    env.draw(beyond, 3);
    EXPECT_TRUE(beyond.calls().empty());

    // The plain fixture is used here because only the kind matters: without addresses there is no
    // page to lay out.
    for (int kind : {PrintKind::Envelope, PrintKind::IndexCardA4, PrintKind::IndexCardA5}) {
        RendererFixture empty;
        empty.job.kind = kind;
        RecordingCanvas canvas;
        empty.count(canvas);
        EXPECT_EQ(empty.state.total, 0) << kind;
        EXPECT_TRUE(canvas.calls().empty()) << kind;
    }
}

TEST(EnvelopeRenderer, LongNameBreaksAtTheRightEdge)
{
    Envelope env;
    // The block now starts at x = 1800, which leaves 400 units for the full name.
    env.job.envelope.receiverRight = 40;   // 40 mm up to the right edge
    TAdresse &a = env.add(QStringLiteral("Schmidt-Rottluff"));
    a.set(fVorname, QStringLiteral("Karl Friedrich"));
    RecordingCanvas canvas;
    env.count(canvas);
    const QStringList texts = textsOf(canvas);
    // The blank at the break stays at the end of the first part, so the search text has to include
    // it.
    const qsizetype at = texts.indexOf(QStringLiteral("Karl Friedrich "));
    ASSERT_GE(at, 0) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts[at + 1], QStringLiteral("Schmidt-Rottluff"));
}

TEST(EmptyPageRenderer, CodesOfNoKindGiveOneEmptyPage)
{
    for (int kind : {4, 99, -1}) {
        RendererFixture lists;
        lists.job.kind = kind;
        lists.add(QStringLiteral("Jemand"));
        RecordingCanvas preview(true);
        lists.count(preview);
        EXPECT_EQ(lists.state.total, 1);
        ASSERT_EQ(preview.calls().size(), 1u);
        EXPECT_EQ(preview.calls()[0].kind, Kind::FillWhite);
        // Counting reports twice: first with two blanks after "Seite", then with one. Both texts
        // are compared exactly.
        EXPECT_EQ(lists.pageTexts, (QStringList{"Seite  1 von 1", "Seite 1 von 1"}));
    }
}

TEST(IndexCardRenderer, LargeCardWithoutPicture)
{
    IndexCard card(false);
    card.userFieldNames = QStringList{"Geburtsort der Mutter", "Hobby"};
    TAdresse &a = card.add(QStringLiteral("Krause"));
    a.set(fVorname, QStringLiteral("Ina"));
    a.set(fTelefon1, QStringLiteral("0561 123"));
    // A picture file that cannot be found is skipped: no image is drawn and the rest of the card
    // is laid out as usual.
    a.set(fPicturePath, QStringLiteral("/nicht/vorhanden.bmp"));
    a.set(fInfo, QStringLiteral("Zeile eins") + kInfoLineBreak + QStringLiteral("Zeile zwei"));

    RecordingCanvas canvas;
    card.count(canvas);
    EXPECT_EQ(card.state.total, 1);

    const auto *heading = canvas.findText("Krause Ina");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->x1, 150);
    EXPECT_EQ(heading->y1, -100);
    EXPECT_TRUE(heading->font.bold);
    const auto *letter = canvas.findText(" K ");
    ASSERT_TRUE(letter);
    EXPECT_TRUE(letter->inverse);
    // The letter tab is 100 wide and ends at the right edge of the 2000 units.
    EXPECT_EQ(letter->x1, 2000 - 100);
    const auto lines = canvas.callsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].y1, -138);
    EXPECT_EQ(lines[0].x2, 1950);

    // Values start behind the width of this text in the card's font. The string only serves as a
    // measure and must match the renderer's letter for letter, and the font has to be set before
    // measuring.
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("Arial"), 38);
    const int valueColumn = 150 + probe.textWidth(QStringLiteral("AdredeKopf:AI+AAA"));
    const auto *name = canvas.findText("Name:");
    ASSERT_TRUE(name);
    // One line of 38 below the rule at 138. All field lines count from this 176.
    EXPECT_EQ(name->y1, -176);
    EXPECT_FALSE(name->font.bold);
    const auto *phone = canvas.findText("0561 123");
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->x1, valueColumn);
    EXPECT_EQ(phone->y1, -(176 + 24 * 38));   // the 25th field: 16 + 8 lines down
    // User field names, cut to 16 characters.
    const auto *user1 = canvas.findText("Geburtsort der...:");
    ASSERT_TRUE(user1);
    // The user fields start a second block 16 lines down, at 176 + 608 = 784.
    EXPECT_EQ(user1->y1, -(176 + 16 * 38));
    EXPECT_TRUE(canvas.findText("Hobby:"));

    EXPECT_TRUE(canvas.callsOf(Kind::Image).empty());
    // The info part begins 33 lines below the first field, at 176 + 1254 = 1430.
    const int infoLine = 176 + 33 * 38;
    const auto *info = canvas.findText("Info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->x1, 150);
    EXPECT_EQ(info->y1, -infoLine);
    const auto boxes = canvas.callsOf(Kind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x1, 150);
    EXPECT_EQ(boxes[0].y1, -(infoLine + 38));
    EXPECT_EQ(boxes[0].x2, 1950);
    // The box takes the remaining height, from 1468 down to 70 above the lower edge, which is
    // 2800.
    EXPECT_EQ(boxes[0].y2, -(2870 - 70));
    const auto wrapped = canvas.callsOf(Kind::WrappedText);
    ASSERT_EQ(wrapped.size(), 1u);
    // The stored line break mark becomes a real newline before the text is wrapped.
    EXPECT_EQ(wrapped[0].text, QStringLiteral("Zeile eins\nZeile zwei"));
    // The text keeps 10 units from the box on the left, top and right, and 50 at the bottom: 2750
    // against 2800.
    EXPECT_EQ(wrapped[0].x1, 160);
    EXPECT_EQ(wrapped[0].y1, -(infoLine + 48));
    EXPECT_EQ(wrapped[0].x2, 1940);
    EXPECT_EQ(wrapped[0].y2, -(2870 - 120));
}

TEST(IndexCardRenderer, CardWithoutNameKeepsHeadingAndBlackTab)
{
    IndexCard card(false);
    card.add(QString()).set(fVorname, QStringLiteral("Ina"));
    RecordingCanvas canvas;
    card.count(canvas);
    // The blank between name and first name stays, and the tab below keeps the two blanks that
    // normally surround the letter.
    EXPECT_TRUE(canvas.findText(" Ina"));
    const auto *tab = canvas.findText("  ");
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->inverse);
    EXPECT_EQ(tab->x1, 2000 - 100);
    EXPECT_EQ(tab->y1, -100);
}

TEST(IndexCardRenderer, UserFieldLabels)
{
    // A large card shows up to 16 characters; a longer name keeps its first 14 and gets three
    // dots. On a small card the limit is 9 and 7 characters are kept, so "Zehn Buchs" with its 10
    // becomes "Zehn Bu...".
    struct Case { QStringList names; bool small; const char *feld1, *feld3; };
    const Case cases[] = {
        {{}, false, "Feld1:", "Feld3:"},   // no names known: the field names
        {{"Kundennummer", "Hobby"}, false, "Kundennummer:", ":"},   // a missing name is empty
        {{"Sechzehn Zeichen", "", "Siebzehn Zeichen!"}, false, "Sechzehn Zeichen:",
         "Siebzehn Zeich...:"},
        {{"Neun Buch", "", "Zehn Buchs"}, true, "Neun Buch:", "Zehn Bu...:"},
    };
    for (const Case &c : cases) {
        IndexCard card(c.small);
        card.userFieldNames = c.names;
        card.add(QStringLiteral("Krause"));
        RecordingCanvas canvas;
        card.count(canvas);
        const auto texts = canvas.callsOf(Kind::Text);
        // Feld1 is the first label of the second block, Feld3 the third.
        const auto labelAt = [&](int line) {
            // Labels are found by position, because their text is what is tested. The second block
            // starts at x = 1100 and y = 176 on the small card, and at x = 150 and y = 784 on the
            // large one.
            const int x = c.small ? (10 * card.width - 300) / 2 + 250 : 150;
            const int d = c.small ? 176 + line * 38 : 176 + (16 + line) * 38;
            for (const auto &t : texts)
                if (t.x1 == x && t.y1 == -d)
                    return t.text;
            // Differs from ":", the label of an empty name, so a label that was not drawn shows up
            // in the failure.
            return QStringLiteral("(keine)");
        };
        EXPECT_EQ(labelAt(0), QString::fromUtf8(c.feld1)) << c.names.join(u'#').toStdString();
        EXPECT_EQ(labelAt(2), QString::fromUtf8(c.feld3)) << c.names.join(u'#').toStdString();
    }
}

TEST(IndexCardRenderer, PicturePlacementInBothVariants)
{
    TempProgramDir dir;
    const QString path = dir.file(QStringLiteral("bild.png"));
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));

    IndexCard large(false);
    large.add(QStringLiteral("Bild")).set(fPicturePath, path);
    RecordingCanvas a4;
    large.count(a4);
    auto images = a4.callsOf(Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    // 300 × 400 grows in steps of 10 to the 600 × 800 box.
    EXPECT_EQ(images[0].x2, 1950);
    // The picture hangs from the right margin at 1950 and the first field line at 176, so its 800
    // units end at 976.
    EXPECT_EQ(images[0].x1, 1950 - 600);
    EXPECT_EQ(images[0].y1, -176);
    EXPECT_EQ(images[0].y2, -976);
    EXPECT_EQ(a4.findText("Info")->x1, 150);

    IndexCard small(true);
    small.userFieldNames = QStringList{"Geburtsort"};
    small.add(QStringLiteral("Bild")).set(fPicturePath, path);
    RecordingCanvas a5;
    small.count(a5);
    images = a5.callsOf(Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    // The longer of the two columns has 17 lines and ends at 176 + 646 = 822; picture and info
    // text are placed below it.
    const int secondBlockEnd = 176 + 17 * 38;
    EXPECT_EQ(images[0].x1, 150);
    EXPECT_EQ(images[0].y1, -(secondBlockEnd + 29));
    // The width is limited to 350, so the height follows as 400 × 350 / 300.
    EXPECT_EQ(images[0].x2 - images[0].x1, 350);   // 350 × 466.7, rounded
    EXPECT_EQ(images[0].y1 - images[0].y2, 467);
    // The info text moves beside the picture: 150 + 350 for the picture and 20 for the gap.
    EXPECT_EQ(a5.findText("Info")->x1, 520);
    EXPECT_EQ(a5.findText("Info")->y1, -secondBlockEnd);
    // The second block has its own column, starting at the top again.
    const auto *user1 = a5.findText("Geburts...:");
    ASSERT_TRUE(user1);
    EXPECT_EQ(user1->x1, (2000 - 300) / 2 + 250);
    EXPECT_EQ(user1->y1, -176);
}
