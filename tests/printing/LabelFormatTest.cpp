/*
 * Checks how a label format, a line of fields ended by bars, is completed, read, shown, built and
 * stored. The order is name, columns, rows, width, height, left and top correction, next start row
 * and column, then font and size for sender and address. The first tests pass plain strings to
 * LabelFormat; the later ones create a TempProgramDir, then an IniFile on Paths::settingsFile(),
 * and look at the [Labels] entries or the dirty flag.
 */
#include "printing/LabelFormat.h"

#include "data/IniFile.h"
#include "data/Settings.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The thirteen-field form of the first built-in format; the default fonts are Arial 7 for the
// sender and Arial 9 for the address.
const QString kStandard1 = QStringLiteral("Standard1|2|7|99|42|0|0|1|1|Arial|7|Arial|9|");

} // namespace

TEST(LabelFormat, NineFieldTextIsCompletedWithDefaultFonts)
{
    struct Case { const char *text; const char *expected; };
    // The bar after the ninth field may be missing without changing the result. Fonts already
    // given stay, and a text without bars comes back as it is.
    const Case cases[] = {
        {"Standard1|2|7|99|42|0|0|1|1|", "Standard1|2|7|99|42|0|0|1|1|Arial|7|Arial|9|"},
        {"Standard1|2|7|99|42|0|0|1|1", "Standard1|2|7|99|42|0|0|1|1|Arial|7|Arial|9|"},
        {"Standard1|2|7|99|42|0|0|1|1|Times|8|Arial|10|",
         "Standard1|2|7|99|42|0|0|1|1|Times|8|Arial|10|"},
        {"Fehler", "Fehler"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LabelFormat::completed(c.text), QString::fromLatin1(c.expected)) << c.text;
}

TEST(LabelFormat, ListTextShowsSizesBeforeDescription)
{
    EXPECT_EQ(LabelFormat::listText(kStandard1),
              QStringLiteral("A4 Hoch\t (2x7) (99x42 mm)\tStandard1"));
    // Missing sizes are shown as empty text here, while geometry() turns the same gaps into 0.
    EXPECT_EQ(LabelFormat::listText(QStringLiteral("Fehler")),
              QStringLiteral("A4 Hoch\t (x) (x mm)\tFehler"));
}

TEST(LabelFormat, GeometryReadsFieldsByPosition)
{
    // Neighbouring fields hold different values, so a field read one place too far fails the test.
    const LabelGeometry g =
        LabelFormat::geometry(QStringLiteral("Avery|3|8|70|37|-2|3|4|2|Times|8|Courier|11|"));
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.rows, 8);
    EXPECT_EQ(g.width, 70);
    EXPECT_EQ(g.height, 37);
    EXPECT_EQ(g.leftCorrection, -2);
    EXPECT_EQ(g.topCorrection, 3);
    EXPECT_EQ(g.senderFont, QStringLiteral("Times"));
    EXPECT_EQ(g.senderSize, 8);
    EXPECT_EQ(g.addressFont, QStringLiteral("Courier"));
    EXPECT_EQ(g.addressSize, 11);
    // The start row stands before the start column, the reverse of columns before rows at the
    // front. Nine fields are enough here.
    EXPECT_EQ(LabelFormat::nextStartRow(QStringLiteral("Avery|3|8|70|37|-2|3|4|2|")), 4);
    EXPECT_EQ(LabelFormat::nextStartColumn(QStringLiteral("Avery|3|8|70|37|-2|3|4|2|")), 2);
}

TEST(LabelFormat, EmptyFontFieldsGetDefaultsAndBrokenNumbersCountAsZero)
{
    // The four font fields exist but are empty, so the defaults must come from the empty value and
    // not only from a short text.
    const LabelGeometry fonts = LabelFormat::geometry(QStringLiteral("Leer|2|7|99|42|0|0|1|1|||||"));
    EXPECT_EQ(fonts.senderFont, QStringLiteral("Arial"));
    EXPECT_EQ(fonts.senderSize, 7);
    EXPECT_EQ(fonts.addressFont, QStringLiteral("Arial"));
    EXPECT_EQ(fonts.addressSize, 9);

    const LabelGeometry broken = LabelFormat::geometry(QStringLiteral("Fehler"));
    EXPECT_EQ(broken.columns, 0);
    EXPECT_EQ(broken.rows, 0);
    EXPECT_EQ(broken.width, 0);
    EXPECT_EQ(broken.addressFont, QStringLiteral("Arial"));
    EXPECT_EQ(LabelFormat::geometry(QStringLiteral("X|zwei|7|99|42|0|0|1|1|")).columns, 0);
    // Start positions count from 1, so an unreadable one becomes 1, where an unreadable size
    // becomes 0.
    EXPECT_EQ(LabelFormat::nextStartRow(QStringLiteral("Fehler")), 1);
    EXPECT_EQ(LabelFormat::nextStartColumn(QStringLiteral("X|2|7|99|42|0|0|0|x|")), 1);
}

TEST(LabelFormat, NumbersAreBoundedToWhatASheetHolds)
{
    struct Case {
        const char *text;
        LabelGeometry expected; // the font names are not compared
        int startRow, startColumn;
    };
    // Bounds seen here: columns and rows 0 to 50, lengths 0 to 1200, corrections -1200 to 1200,
    // sender size 6 to 9, address size 9 to 14, start 1 to 50. A missing font size gives the
    // default 7 or 9, but a written 0 is raised to the lower bound, 6 or 9. 51 columns become 50,
    // while a number too big for an int counts as unreadable and gives 0.
    const Case cases[] = {
        {"|8|7|86649747", {8, 7, 1200, 0, 0, 0, {}, 7, {}, 9}, 1, 1},
        {"X|51|-3|-1|5000|-99999|99999|0|-4|Arial|2|Arial|40|",
         {50, 0, 0, 1200, -1200, 1200, {}, 6, {}, 14}, 1, 1},
        {"X|50|50|1200|1200|-1200|1200|50|50|Arial|9|Arial|14|",
         {50, 50, 1200, 1200, -1200, 1200, {}, 9, {}, 14}, 50, 50},
        {"X|2|7|99|42|0|0|51|2147483647|Arial|10|Arial|8|",
         {2, 7, 99, 42, 0, 0, {}, 9, {}, 9}, 50, 50},
        // Beyond any int: no number.
        {"X|99999999999|7|99|42|0|0|1|1|Arial|0|Arial|0|",
         {0, 7, 99, 42, 0, 0, {}, 6, {}, 9}, 1, 1},
    };
    for (const Case &c : cases) {
        const LabelGeometry g = LabelFormat::geometry(c.text);
        const LabelGeometry &e = c.expected;
        EXPECT_EQ((std::vector<int>{g.columns, g.rows, g.width, g.height, g.leftCorrection,
                                    g.topCorrection, g.senderSize, g.addressSize}),
                  (std::vector<int>{e.columns, e.rows, e.width, e.height, e.leftCorrection,
                                    e.topCorrection, e.senderSize, e.addressSize}))
            << c.text;
        EXPECT_EQ(LabelFormat::nextStartRow(c.text), c.startRow) << c.text;
        EXPECT_EQ(LabelFormat::nextStartColumn(c.text), c.startColumn) << c.text;
    }
}

TEST(LabelFormat, BuildEndsEveryFieldWithBar)
{
    EXPECT_EQ(LabelFormat::build("Neu", "3", "8", "70", "37", "0", "1", 1, 1, "Arial", 7,
                                 "Liberation Serif", 12),
              QStringLiteral("Neu|3|8|70|37|0|1|1|1|Arial|7|Liberation Serif|12|"));
}

TEST(LabelFormat, ReadListWithoutSectionWritesBuiltInsButNoCount)
{
    TempProgramDir dir;
    IniFile ini(Paths::settingsFile());
    // Reading has a side effect when the section is missing: the built-ins are put into the ini as
    // well, which the saved bytes below prove.
    EXPECT_EQ(LabelFormat::readList(ini), LabelFormat::builtIn());
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(dir.read(QStringLiteral("vld20.ini")),
              QByteArray("[Labels]\r\nLabel1=Standard1|2|7|99|42|0|0|1|1|Arial|7|Arial|9|\r\n"
                         "Label2=Standard2|3|8|70|37|0|0|1|1|Arial|7|Arial|9|\r\n"));
}

TEST(LabelFormat, ReadListCompletesSortsAndShowsMissingKeysAsFehler)
{
    TempProgramDir dir;
    // NrOf promises three entries but Label2 is absent, and Label1 still has the nine-field form.
    dir.write(QStringLiteral("vld20.ini"),
              "[Labels]\r\nNrOf=3\r\nLabel1=Zweckform|3|8|70|37|0|0|2|1|\r\n"
              "Label3=Avery|2|7|99|42|0|0|1|1|Arial|7|Arial|9|\r\n");
    IniFile ini(Paths::settingsFile());
    EXPECT_EQ(LabelFormat::readList(ini),
              (QStringList{"Avery|2|7|99|42|0|0|1|1|Arial|7|Arial|9|", "Fehler",
                           "Zweckform|3|8|70|37|0|0|2|1|Arial|7|Arial|9|"}));
    // Completing and sorting touch only the returned list, so merely reading an existing section
    // leads to no write.
    EXPECT_FALSE(ini.isDirty());
}

TEST(LabelFormat, NextStartPositionAfterPrintout)
{
    struct Case { int column, row, nextColumn, nextRow; };
    // 2 × 7: row 6 is the last one the renderer fills.
    const Case cases[] = {
        {1, 6, 2, 1},
        {2, 6, 1, 1},
        {1, 3, 1, 4},
        {2, 1, 2, 2},
    };
    for (const Case &c : cases) {
        TempProgramDir dir;
        IniFile ini(Paths::settingsFile());
        const QStringList copy{"Avery|3|8|70|37|0|0|1|1|Arial|7|Arial|9|", kStandard1,
                               "Zweckform|3|8|70|37|0|0|1|1|Arial|7|Arial|9|"};
        // The arguments after the list are the index of the printed format and the column and row
        // of its last label.
        LabelFormat::rememberPosition(ini, copy, 1, c.column, c.row);
        const QStringList saved = ini.readItemList("Labels", "Label");
        ASSERT_EQ(saved.size(), 3);
        EXPECT_EQ(saved[0], copy[0]);
        EXPECT_EQ(saved[1], copy[2]);
        // The changed format moves to the end of the stored list and the others close up. For
        // column 1, row 6 the fields become 1 and 2: row 1 of column 2.
        EXPECT_EQ(saved[2], QStringLiteral("Standard1|2|7|99|42|0|0|%1|%2|Arial|7|Arial|9|")
                                .arg(c.nextRow)
                                .arg(c.nextColumn))
            << c.column << "," << c.row;
    }
}

TEST(LabelFormat, NextStartPositionIsNotSavedWithoutColumnsOrPrintedLabel)
{
    TempProgramDir dir;
    IniFile ini(Paths::settingsFile());
    // Three reasons to store nothing: a format with 0 columns, a last position of 0,0 because no
    // label was printed, and an index past the two entries.
    LabelFormat::rememberPosition(ini, {"Fehler", kStandard1}, 0, 1, 1);
    LabelFormat::rememberPosition(ini, {"Fehler", kStandard1}, 1, 0, 0);
    LabelFormat::rememberPosition(ini, {"Fehler", kStandard1}, 2, 1, 1);
    EXPECT_FALSE(ini.isDirty());
}
