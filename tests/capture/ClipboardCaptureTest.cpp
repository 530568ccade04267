/*
 * Feeds clipboard texts to ClipboardCapture::capture and compares the returned address, outcome,
 * message and rewritten text with fixed expectations. In the table-driven part a row's flags
 * become a CaptureContext and its text a QString; the captured address is then flattened to
 * "Field=value" strings and compared as a whole list. Separate tests cover the texts that are
 * refused, the text handed back for the clipboard, the remembered text, the flags drawn from open
 * windows and the phone format. No real clipboard or directory program takes part: texts are
 * passed as arguments and the window search is a lambda. The tests share no changing state, so
 * their order does not matter.
 */
#include "capture/ClipboardCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Outcome = CaptureResult::Outcome;

// Separate bits, so one row can set several. The rows for KlickTel 99 pass Old | K99 because the
// window test further down reports both flags for that program.
enum Flags { None = 0, Old = 1, K99 = 2, D99 = 4 };

// Takes an int because Old | K99 has type int and does not convert back to Flags by itself.
// Whatever else the context holds, such as the remembered text, keeps its default.
CaptureContext context(int flags)
{
    CaptureContext c;
    // Each mask leaves zero or the bit itself: Old | K99 is 3, so old and k99 come out set and d99
    // clear.
    c.old = flags & Old;
    c.k99 = flags & K99;
    c.d99 = flags & D99;
    return c;
}

// The literals hold umlauts as UTF-8 bytes. Read as Latin-1, "ü" would turn into two characters,
// which would spoil both the comparisons and the text lengths.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The filled fields as "Field=value", Info breaks shown as "~"; empty
// fields are left out, so a stray value shows up as a difference.
std::vector<std::string> filledFields(const TAdresse &a)
{
    std::vector<std::string> out;
    // Walks the fields by index, so the result is in field-table order. The expected lists are
    // compared element by element and must keep that order too.
    for (int f = 0; f < kFieldCount; ++f) {
        if (a.value(f).isEmpty())
            continue;
        QString value = a.value(f);
        // Works on a copy, so the address keeps its own break character. Two Info lines such as
        // Treuhänder and Verwaltung read as "Treuhänder~Verwaltung".
        value.replace(kInfoLineBreak, u'~');
        // The name and the value are looked up with the same index. toStdString gives UTF-8, the
        // encoding of the expected literals, so umlauts compare equal.
        out.push_back((fieldNames()[f] + u'=' + value).toStdString());
    }
    return out;
}

// One row of the tables below. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique within its suite.
struct FillCase {
    const char *name;
    CaptureLayout layout;
    int flags;
    const char *text;
    std::vector<const char *> fields; // "Field=value" in field-table order
};

// GoogleTest finds this overload through the type's namespace and prints the row's name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const FillCase &c, std::ostream *os)
{
    *os << c.name;
}

class CaptureFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(CaptureFill, BoxesOfTheEditDialog)
{
    const FillCase &c = GetParam();
    const CaptureResult r = ClipboardCapture::capture(c.layout, u8(c.text), context(c.flags));
    // An ASSERT, so a refused text ends the test here with its message and does not go on to
    // report every field as missing.
    ASSERT_EQ(r.outcome, Outcome::Filled) << qPrintable(r.message());
    // Copied into strings because comparing const char pointers would compare addresses and not
    // the text.
    std::vector<std::string> expected(c.fields.begin(), c.fields.end());
    // Compares the whole list, so a field filled by mistake fails the row just as a missing one
    // does.
    EXPECT_EQ(filledFields(r.address), expected);
    // The list above does not show the ID, so it needs its own check.
    EXPECT_EQ(r.address.ID, 0);
}

constexpr auto DInfo = CaptureLayout::DInfo;
constexpr auto TeleInfo = CaptureLayout::TeleInfo;
constexpr auto Telekom = CaptureLayout::Telekom;
constexpr auto Herbst99 = CaptureLayout::TelekomHerbst99;
constexpr auto DTInfo = CaptureLayout::DTInfo;
constexpr auto Schweiz = CaptureLayout::Schweiz;

// The first line decides how the name is split. A leading Herrn or Frau is followed by first name
// and surname, Firma by a company name; without a salutation "Weiß, Jürgen" has the surname first,
// while K99 reads "Jürgen, Weiß" the other way round. With D99 the text behind the comma is the
// profession and goes to Info; before it, a title aside, two words are first name and surname, but
// "Karl von der Heide" stays whole as Name. In the two-line row the last line lands in Telefon1 as
// it stands, so PLZ and Ort stay empty.
INSTANTIATE_TEST_SUITE_P(
    DInfoKlickTel, CaptureFill,
    ::testing::Values(
        FillCase{"SalutationFirstNameSurname", DInfo, None,
                 "Herrn Hans Müller\r\nHauptstr. 5\r\n12345 Berlin\r\n030 123456",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "AnredeKopf=Herrn", "Telefon1=030 123456"}},
        FillCase{"SalutationKeepsParticlesWithTheSurname", DInfo, None,
                 "Frau Erika von der Heide\r\nMühlenstraße 3\r\n80331 München\r\n089 98765",
                 {"Name=von der Heide", "Vorname=Erika", "Strasse=Mühlenstraße 3", "Land=D",
                  "PLZ=80331", "Ort=München", "AnredeKopf=Frau", "Telefon1=089 98765"}},
        FillCase{"CompanyLineIsTheName", DInfo, None,
                 "Firma Autohaus Schmidt GmbH\r\nRingstr. 1\r\n50667 Köln\r\n0221 4711",
                 {"Name=Autohaus Schmidt GmbH", "Strasse=Ringstr. 1", "Land=D", "PLZ=50667",
                  "Ort=Köln", "AnredeKopf=Firma", "Telefon1=0221 4711"}},
        FillCase{"SalutationInsideTheLineIsNoSalutation", DInfo, None,
                 "Autohaus Herrn Schmidt\r\nRingstr. 1\r\n50667 Köln\r\n0221 4711",
                 {"Name=Autohaus Herrn Schmidt", "Strasse=Ringstr. 1", "Land=D", "PLZ=50667",
                  "Ort=Köln", "Telefon1=0221 4711"}},
        FillCase{"SurnameCommaFirstName", DInfo, None,
                 "Weiß, Jürgen\r\nHauptstr. 5\r\n12345 Berlin\r\n030 123456",
                 {"Name=Weiß", "Vorname=Jürgen", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030 123456"}},
        FillCase{"KlickTel99ReadsTheOtherOrder", DInfo, Old | K99,
                 "Jürgen, Weiß\r\nHauptstr. 5\r\n12345 Berlin\r\n030 123456",
                 {"Name=Weiß", "Vorname=Jürgen", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030 123456"}},
        FillCase{"KlickTel99OneLineFirstNameFirst", DInfo, Old | K99,
                 "Jürgen Weiß, Hauptstr. 5, 12345 Berlin, 030 123456",
                 {"Name=Weiß", "Vorname=Jürgen", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030 123456"}},
        FillCase{"ExtraLineDrIsTheTitle", DInfo, None,
                 "Müller, Hans\r\nDr.\r\nHauptstr. 5\r\n12345 Berlin\r\n030 123456",
                 {"Name=Müller", "Vorname=Hans", "Titel=Dr.", "Strasse=Hauptstr. 5", "Land=D",
                  "PLZ=12345", "Ort=Berlin", "Telefon1=030 123456"}},
        FillCase{"OtherExtraLineIsInfo", DInfo, None,
                 "Müller, Hans\r\nHinterhaus\r\nHauptstr. 5\r\n12345 Berlin\r\n030 123456",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030 123456", "Info=Hinterhaus"}},
        FillCase{"LinesEndingInLfAloneReadTheSame", DInfo, None,
                 "Herrn Hans Müller\nHauptstr. 5\n12345 Berlin\n030 123456",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "AnredeKopf=Herrn", "Telefon1=030 123456"}},
        FillCase{"OldTabLineWithSurnameFirst", DInfo, Old,
                 "Müller Hans\tHauptstr. 5\t12345 Berlin\t030 123456\r\n",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030 123456"}},
        FillCase{"OldCommaLineJoinsTheSecondStreetLine", DInfo, Old,
                 "Müller Hans, Praxis, Hauptstr. 5, Hinterhaus, 12345 Berlin, 030 123456",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5 / Hinterhaus", "Land=D",
                  "PLZ=12345", "Ort=Berlin", "Telefon1=030 123456", "Info=Praxis"}},
        FillCase{"D99FirstNameSurnameAndProfession", DInfo, D99,
                 "Hans Müller, Zahnarzt\r\nHauptstr. 5\r\n12345 Berlin\r\nTelefon: 030 123456",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030 123456", "Info=Zahnarzt"}},
        FillCase{"D99TitleAndSeveralNumbers", DInfo, D99,
                 "Prof. Dr. Eva Schulz, Ärztin\r\nHauptstr. 5\r\n12345 Berlin\r\n"
                 "Telefon: 030 123456\r\n0171 987654\r\nFax 030 654321",
                 {"Name=Schulz", "Vorname=Eva", "Titel=Prof. Dr.", "Strasse=Hauptstr. 5", "Land=D",
                  "PLZ=12345", "Ort=Berlin", "Telefon1=030 123456",
                  "Info=Ärztin~0171 987654~Fax 030 654321"}},
        // Two CRs mark a value wrapped onto the next line; it comes back whole.
        FillCase{"D99WrappedValuesAreJoined", DInfo, D99,
                 "Eva Schulz, Ärztin\r\nHauptstr. 5\r\n12345 Berlin\r\n"
                 "Telefon: 030 12\r\r\n3456\r\nMobil 0171\r\r98 76 54\r\r\r\nFax 030 654321",
                 {"Name=Schulz", "Vorname=Eva", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030 123456", "Info=Ärztin~Mobil 017198 76 54~Fax 030 654321"}},
        FillCase{"D99LongerNameIsACompany", DInfo, D99,
                 "Karl von der Heide, Architekt\r\nHauptstr. 5\r\n12345 Berlin\r\nTel.: 030 1",
                 {"Name=Karl von der Heide", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030 1", "Info=Architekt"}},
        FillCase{"D99SingleWordIsTheSurname", DInfo, D99,
                 "Stadtwerke, Energie\r\nHauptstr. 5\r\n12345 Berlin\r\nTel.: 030 1",
                 {"Name=Stadtwerke", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345", "Ort=Berlin",
                  "Telefon1=030 1", "Info=Energie"}},
        FillCase{"MissingStreetAndPhone", DInfo, None, "Müller, Hans\r\n12345 Berlin",
                 {"Name=Müller", "Vorname=Hans", "Land=D", "Telefon1=12345 Berlin"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Surname and first name stand on lines of their own here, and the phone follows a blank line. The
// street may be missing: "12345 Berlin" as the third line still gives PLZ and Ort. Unlike in the
// D-Info rows the number is normalised, so "(030) 12 34 56" becomes "030-123456". LF and CR LF
// line ends read alike.
INSTANTIATE_TEST_SUITE_P(
    TeleInfoLayout, CaptureFill,
    ::testing::Values(
        FillCase{"WithStreet", TeleInfo, None,
                 "Müller\nHans\nHauptstr. 5\n12345 Berlin\n\n(030) 12 34 56\n",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030-123456"}},
        FillCase{"WithoutStreet", TeleInfo, None, "Müller\nHans\n12345 Berlin\n\n(030) 12 34 56\n",
                 {"Name=Müller", "Vorname=Hans", "Land=D", "PLZ=12345", "Ort=Berlin",
                  "Telefon1=030-123456"}},
        FillCase{"WindowsLineEnds", TeleInfo, None,
                 "Weiß\r\nJürgen\r\nMühlenweg 2\r\n80331 München\r\n\r\n(089) 98 76\r\n",
                 {"Name=Weiß", "Vorname=Jürgen", "Strasse=Mühlenweg 2", "Land=D", "PLZ=80331",
                  "Ort=München", "Telefon1=089-9876"}},
        FillCase{"WithoutPhone", TeleInfo, None, "Müller\nHans\nHauptstr. 5\n12345 Berlin\n",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Titles follow the first name, and of several only the last is kept: "Prof. Dr. Dipl.Ing." gives
// "Dipl.Ing.". The first number goes to Telefon1, one marked Fax to Fax and a further one to Info,
// normalised as well: "(0171) 55 5" becomes "0171-555". An area code without brackets gets no
// hyphen, so "0221 4711" becomes "02214711". In the autumn 99 layout a double blank in the first
// line sets off the profession.
INSTANTIATE_TEST_SUITE_P(
    TelekomLayout, CaptureFill,
    ::testing::Values(
        FillCase{"FullEntryWithFax", Telekom, None,
                 "Müller, Hans Dr.\r\n Hauptstr. 5\r\n 12345 Berlin\r\n(030) 123456\r\nFax (030) 654321",
                 {"Name=Müller", "Vorname=Hans", "Titel=Dr.", "Strasse=Hauptstr. 5", "Land=D",
                  "PLZ=12345", "Ort=Berlin", "Telefon1=030-123456", "Fax=030-654321"}},
        FillCase{"LaterTitleWins", Telekom, None,
                 "Schmidt, Eva Prof. Dr. Dipl.Ing.\r\n Ringstr. 1\r\n 50667 Köln\r\n0221 4711",
                 {"Name=Schmidt", "Vorname=Eva", "Titel=Dipl.Ing.", "Strasse=Ringstr. 1",
                  "Land=D", "PLZ=50667", "Ort=Köln", "Telefon1=02214711"}},
        FillCase{"SecondNumberGoesToInfo", Telekom, None,
                 "Weiß, Jürgen\r\n Mühlenweg 2\r\n 80331 München\r\n(089) 98 76\r\n(0171) 55 5",
                 {"Name=Weiß", "Vorname=Jürgen", "Strasse=Mühlenweg 2", "Land=D", "PLZ=80331",
                  "Ort=München", "Telefon1=089-9876", "Info=0171-555"}},
        FillCase{"DotsMeanNoStreet", Telekom, None,
                 "Müller, Hans\r\n\r\n12345 Berlin\r\n(030) 123456\r\n...",
                 {"Name=Müller", "Vorname=Hans", "Land=D", "PLZ=12345", "Ort=Berlin",
                  "Telefon1=030-123456", "Info=..."}},
        FillCase{"CompanyWithoutComma", Telekom, None,
                 "Stadtwerke Köln GmbH\r\n Ringstr. 1\r\n 50667 Köln\r\n0221 4711",
                 {"Name=Stadtwerke Köln GmbH", "Strasse=Ringstr. 1", "Land=D", "PLZ=50667",
                  "Ort=Köln", "Telefon1=02214711"}},
        FillCase{"Autumn99MovesTheProfessionToInfo", Herbst99, None,
                 "Müller, Hans  Zahnarzt\r\n  Hauptstr. 5\r\n  12345 Berlin\r\n(030) 123456\r\n\n\r",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030-123456", "Info=Zahnarzt"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Fields count by position. For DTInfo the fifth field "Berlin" is dropped when no semicolon ends
// it, yet the first name in "Müller;Hans-Jürgen" is kept; area code and number are two fields
// joined to "030-123456". The Swiss row skips its first, fourth and ninth fields, joins street and
// house number to "Bahnhofstrasse 12", sets Land to CH, keeps the blanks in the numbers and takes
// the last field without a closing semicolon.
INSTANTIATE_TEST_SUITE_P(
    SemicolonLayouts, CaptureFill,
    ::testing::Values(
        FillCase{"DTInfoQuotedFields", DTInfo, None,
                 "\"Müller\";\"Hans\";\"Hauptstr. 5\";\"12345\";\"Berlin\";\"030\";\"12 34 56\";",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345",
                  "Ort=Berlin", "Telefon1=030-123456"}},
        FillCase{"DTInfoNameOnly", DTInfo, None, "Müller;Hans-Jürgen",
                 {"Name=Müller", "Vorname=Hans-Jürgen", "Land=D"}},
        FillCase{"DTInfoLineBreakInsideAFieldBecomesABlank", DTInfo, None,
                 "Müller\r\nGmbH;Hans;",
                 {"Name=Müller GmbH", "Vorname=Hans", "Land=D"}},
        FillCase{"DTInfoFieldWithoutSemicolonIsNotTaken", DTInfo, None,
                 "Müller;Hans;Hauptstr. 5;12345;Berlin",
                 {"Name=Müller", "Vorname=Hans", "Strasse=Hauptstr. 5", "Land=D", "PLZ=12345"}},
        FillCase{"SwissAllFields", Schweiz, None,
                 "1;Muster;Hans;x;Treuhänder;Verwaltung;Bahnhofstrasse ;12;9;8001;Zürich;"
                 "01 234 56 78;01 234 56 79",
                 {"Name=Muster", "Vorname=Hans", "Strasse=Bahnhofstrasse 12", "Land=CH",
                  "PLZ=8001", "Ort=Zürich", "Telefon1=01 234 56 78", "Fax=01 234 56 79",
                  "Info=Treuhänder~Verwaltung"}},
        FillCase{"SwissMissingFieldsStayEmpty", Schweiz, None, "7;Muster;Hans;",
                 {"Name=Muster", "Vorname=Hans", "Land=CH"}}),
    [](const auto &info) { return std::string(info.param.name); });

// What every layout refuses, whatever it would otherwise read.
TEST(CaptureRefusal, UnusableTexts)
{
    const CaptureLayout layouts[] = {DInfo, TeleInfo, Telekom, Herbst99, DTInfo, Schweiz};
    // Holds both a semicolon and CR LF line ends, so it meets the separator test of every layout.
    // A case built from it is therefore refused for its length or its inserted character.
    const QString sample = u8("Müller;Hans\r\nHauptstr. 5\r\n12345 Berlin\r\n030 123456");
    // Both short texts have exactly ten characters. The second would have 13 once its three LFs
    // became CR LF, so its refusal shows that the length counts before line ends are converted.
    // The inserted characters go into a copy of the sample, between "Mül" and "ler".
    struct Case {
        const char *name;
        QString text;
    } cases[] = {
        {"ten characters", QStringLiteral("M;H\r\nB\r\n12")},
        {"ten characters growing by their line ends", QStringLiteral("M;H\nB\nO\n12")},
        {"too long", sample + QString(ClipboardCapture::kMaxTextLength, u' ')},
        {"NUL byte", QString(sample).insert(3, QChar(0))},
        {"Info break byte", QString(sample).insert(3, kInfoLineBreak)},
        {"no separator at all", u8("Müller Hans Hauptstraße 5 Berlin")},
    };
    for (const CaptureLayout layout : layouts) {
        for (const Case &c : cases) {
            // The casts give the list a single type; a mix of Flags and int would not compile.
            // With six layouts, six texts and three flag sets this makes 108 captures.
            for (int flags : {int(None), int(Old | K99), int(D99)}) {
                const CaptureResult r = ClipboardCapture::capture(layout, c.text, context(flags));
                EXPECT_EQ(r.outcome, Outcome::Unusable) << c.name << " layout " << int(layout);
                EXPECT_EQ(r.message(), u8("Zwischenablage enthält keine verwertbaren Daten!"));
                // A refusal must not leave a half-read address behind.
                EXPECT_TRUE(filledFields(r.address).empty());
            }
        }
    }
    // The longest text still counts.
    const QString longest = sample + QString(ClipboardCapture::kMaxTextLength - sample.size(), u' ');
    // The blanks fill the text up to exactly kMaxTextLength, so the limit itself is still allowed.
    EXPECT_EQ(ClipboardCapture::capture(DInfo, longest, {}).outcome, Outcome::Filled);

    // The separator test belongs to the layout.
    const QString lfOnly = u8("Müller\nHans\n12345 Berlin");
    // The text has line breaks but no semicolon, which is what this layout needs.
    EXPECT_EQ(ClipboardCapture::capture(DTInfo, lfOnly, {}).outcome, Outcome::Unusable);
    // With 13 characters the text is long enough, so it is refused for having semicolons but no
    // line break.
    EXPECT_EQ(ClipboardCapture::capture(TeleInfo, QStringLiteral("Mü;Hans;Ort;1"), {}).outcome,
              Outcome::Unusable);
    // The same text that DTInfo refused above; a bare LF is enough of a separator here.
    EXPECT_EQ(ClipboardCapture::capture(TeleInfo, lfOnly, {}).outcome, Outcome::Filled);
}

TEST(CaptureRefusal, NoTextOnTheClipboard)
{
    for (const CaptureLayout layout : {DInfo, TeleInfo, Telekom, Herbst99, DTInfo, Schweiz}) {
        // nullopt stands for a clipboard without text. An empty QString is a different case,
        // answered with Unusable or Unchanged.
        const CaptureResult r = ClipboardCapture::capture(layout, std::nullopt, {});
        EXPECT_EQ(r.outcome, Outcome::NoText);
        EXPECT_EQ(r.message(), u8("Zwischenablage enthält keinen Text!"));
        EXPECT_FALSE(r.clipboardText);
    }
}

// clipboardText is set when a layout rewrote the text and is empty when the clipboard should stay
// as it is. It has to be looked at apart from the outcome.
TEST(CaptureClipboard, RewrittenTextGoesBackEvenWhenUnusable)
{
    // The old one-line layout of a surname and first name holds no line.
    CaptureResult r = ClipboardCapture::capture(DInfo, u8("Müller Hans\r\n"), context(Old));
    EXPECT_EQ(r.outcome, Outcome::Unusable);
    // The blank between surname and first name became a comma and a blank, and the line end was
    // dropped. One line is too little for an address, but the rewritten text is still returned.
    EXPECT_EQ(r.clipboardText, u8("Müller, Hans"));

    r = ClipboardCapture::capture(DInfo, u8("Müller Hans, Hauptstr. 5, 12345 Berlin, 030 1"),
                                  context(Old));
    EXPECT_TRUE(r.filled());
    // The separating commas turned into single CRs, without LF. The comma in the first line is the
    // one put between surname and first name.
    EXPECT_EQ(r.clipboardText, u8("Müller, Hans\rHauptstr. 5\r12345 Berlin\r030 1"));

    // Newer versions leave the clipboard alone.
    r = ClipboardCapture::capture(DInfo, u8("Müller, Hans\r\nHauptstr. 5\r\n12345 Berlin"), {});
    // Three lines are enough for an address, with no phone line needed.
    EXPECT_TRUE(r.filled());
    EXPECT_FALSE(r.clipboardText);

    r = ClipboardCapture::capture(
        Herbst99, u8("Müller, Hans  Zahnarzt\r\n  Hauptstr. 5\r\n  12345 Berlin\r\n(030) 1\r\n\n\r"), {});
    // The profession moved from behind the double blank to a line of its own at the end, in place
    // of the trailing line breaks. Line ends are now a single CR, while the two-blank indents of
    // the other lines stay.
    EXPECT_EQ(r.clipboardText, u8("Müller, Hans\r  Hauptstr. 5\r  12345 Berlin\r(030) 1\rZahnarzt"));
    // A double blank behind the first line end moves nothing.
    r = ClipboardCapture::capture(Herbst99, u8("Müller, Hans\r\n  Hauptstr. 5\r\n"), {});
    // The first line has no double blank, so only the line ends change and the final CR remains.
    EXPECT_EQ(r.clipboardText, u8("Müller, Hans\r  Hauptstr. 5\r"));
}

TEST(CaptureClipboard, Autumn99IgnoresTheRememberedText)
{
    CaptureContext c;
    // A fresh context remembers an empty text, so an empty clipboard equals it and counts as
    // unchanged, not as unusable.
    EXPECT_EQ(ClipboardCapture::capture(Herbst99, QString(), c).outcome, Outcome::Unchanged);
    c.rememberedText = u8("Müller, Hans\r\n  Hauptstr. 5\r\n");
    CaptureResult r = ClipboardCapture::capture(Herbst99, c.rememberedText, c);
    EXPECT_EQ(r.outcome, Outcome::Unchanged);
    // An unchanged text is no error, so there is no message to show.
    EXPECT_TRUE(r.message().isEmpty());
    // The previous test shows this very text being rewritten. Here nothing comes back, so the
    // comparison with the remembered text takes effect before any rewriting.
    EXPECT_FALSE(r.clipboardText);
    // The menu's Telekom layout has no such rule.
    EXPECT_EQ(ClipboardCapture::capture(Telekom, QString(), c).outcome, Outcome::Unusable);
}

// Checks how window class and title together set the flags, with lists of made-up windows in place
// of the desktop.
TEST(CaptureWindowTest, FlagsFromTheRunningPrograms)
{
    struct Window {
        const char *className;
        const char *title;
    };
    // Class and title must both fit. The KlickTel 99 title sets old and k99 in a TApplication
    // window but nothing in a TMainF window, and "D-Info '97" in a Notepad window does not set
    // old. "TAPPLICATION" and "KLICKTEL 99" show that case plays no part.
    struct Case {
        std::vector<Window> windows;
        bool old, k99, d99;
    } cases[] = {
        {{}, false, false, false},
        {{{"TApplication", "D-Info '97 - Adress- und Telefonauskunft Deutschland"}}, true, false, false},
        {{{"TAPPLICATION", "KlickTel Deutschland '98 - Adress- und Telefonauskunft "}}, true, false, false},
        {{{"TApplication", "KLICKTEL 99 - Die Telefonauskunft in Ihrem PC"}}, true, true, false},
        {{{"TMainF", "klickTel 99 - Die Telefonauskunft in Ihrem PC"}}, false, false, false},
        {{{"TMAINF", "D-Info '99 - Adressen"}, {"Notepad", "D-Info '97"}}, false, false, true},
    };
    for (const Case &c : cases) {
        // Takes the place of the real window search: an empty class name accepts any class, and
        // the title needs only to contain the wanted part. It holds c by reference, so it must not
        // be used after this pass of the loop.
        const auto find = [&c](const QString &className, const QString &titlePart) {
            for (const Window &w : c.windows)
                if ((className.isEmpty() || className.compare(QLatin1String(w.className), Qt::CaseInsensitive) == 0)
                    && QString::fromUtf8(w.title).toLower().contains(titlePart.toLower()))
                    return true;
            return false;
        };
        const CaptureContext got = CaptureContext::fromWindowTest(find);
        // The row is named by its first window's title. The check for an empty list is needed
        // because the first row has no windows and indexing it would be undefined.
        EXPECT_EQ(got.old, c.old) << (c.windows.empty() ? "" : c.windows[0].title);
        EXPECT_EQ(got.k99, c.k99) << (c.windows.empty() ? "" : c.windows[0].title);
        EXPECT_EQ(got.d99, c.d99) << (c.windows.empty() ? "" : c.windows[0].title);
    }
}

TEST(CapturePhone, Normalised)
{
    // The closing bracket becomes the hyphen; the opening one and the blanks are dropped.
    EXPECT_EQ(ClipboardCapture::normalizedPhone(QStringLiteral("(030) 12 34 56")), QStringLiteral("030-123456"));
    // A slash is kept as the separator and no hyphen is added; only the blanks go.
    EXPECT_EQ(ClipboardCapture::normalizedPhone(QStringLiteral("0171 / 55 5")), QStringLiteral("0171/555"));
}

} // namespace
