/*
 * Checks how patterns with field names in angle brackets are filled from addresses, and how the
 * scheme files holding such patterns are loaded and saved. Filling is tested on plain values; the
 * file tests work in a temporary directory, where scheme 0 is Standard.Abl and 1 and 2 are
 * Alterna1.Abl and Alterna2.Abl. Loading answers a file it cannot use with the default pattern,
 * whereas saving reports the failure through its Outcome.
 */
#include "data/Address.h"
#include "letters/CopyPattern.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Fields not listed keep the value of a fresh record, which the cases rely on as empty.
TAdresse address(std::initializer_list<std::pair<Field, const char *>> values)
{
    TAdresse a;
    for (const auto &[field, value] : values)
        a.set(field, QString::fromUtf8(value));
    return a;
}

struct FillCase {
    const char *what;
    QStringList pattern;
    TAdresse address;
    QStringList lines;
};

TEST(CopyPattern, FillGivesTheLines)
{
    const TAdresse kMuster = address({{fVorname, "Hans"}, {fName, "Muster"}, {fStrasse, "Hauptstr. 1"},
                                  {fPLZ, "12345"}, {fOrt, "Musterstadt"}});

    // A line whose placeholders leave nothing but spaces is dropped, as with Fax, but a blank line
    // of the pattern itself stays. Spaces left by empty values go too: without a title the name
    // line is "Hans Muster", and "Telefon: " becomes "Telefon:". Unknown names remain as text, and
    // in "<Nam<Name>>" only the inner placeholder is replaced, giving "<NamX>".
    const FillCase cases[] = {
        FillCase{"default pattern, no AnredeKopf, Name2, Zusatz, Titel, Land",
                 CopyPattern::defaultPattern(), kMuster,
                 {"Hans Muster", "Hauptstr. 1", "", "12345 Musterstadt"}},
        FillCase{"every line filled",
                 CopyPattern::defaultPattern(),
                 address({{fAnredeKopf, "Herrn"}, {fTitel, "Dr."}, {fVorname, "Jörg"},
                          {fName, "Weiß"}, {fName2, "Weiß & Söhne"}, {fZusatz, "c/o Amt"},
                          {fStrasse, "Am Bach 3"}, {fLand, "D"}, {fPLZ, "80331"},
                          {fOrt, "München"}}),
                 {"Herrn", "Dr. Jörg Weiß", "Weiß & Söhne", "c/o Amt", "Am Bach 3", "",
                  "D 80331 München"}},
        FillCase{"a fixed label stays when the value is empty",
                 {"Telefon: <Telefon1>", "  <Fax>  "}, kMuster, {"Telefon:"}},
        FillCase{"Info's breaks become line breaks",
                 {"<Name>", "Notiz: <Info>"},
                 address({{fName, "A"}, {fInfo, "erste\x02zweite\x02\x02vierte"}}),
                 {"A", "Notiz: erste\nzweite\n\nvierte"}},
        FillCase{"every occurrence, fields up to Info only, exact names",
                 {"<Name>/<Name>", "<name> <Stichwort> <CreateTime>", "<Nam<Name>>"},
                 address({{fName, "X"}, {fStichwort, "k"}, {fCreateTime, "2025"}}),
                 {"X/X", "<name> k <CreateTime>", "<NamX>"}},
        FillCase{"a value holding a placeholder is not filled again",
                 {"<Name> <Ort>"}, address({{fName, "<Ort>"}, {fOrt, "Bonn"}}),
                 {"<Ort> Bonn"}},
        FillCase{"an unclosed bracket is text", {"<Name> <PLZ"}, address({{fName, "A"}}),
                 {"A <PLZ"}},
    };
    for (const FillCase &c : cases) {
        // Names the failing case, since all share one expectation.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CopyPattern::fill(c.pattern, c.address), c.lines);
    }
}

TEST(CopyPattern, ResultJoinsTheAddressesWithoutSeparator)
{
    const TAdresse a = address({{fName, "A"}, {fOrt, "X"}});
    const TAdresse b = address({{fName, "B"}});
    // B has no town, so its second line drops out; neither a blank line between the addresses nor
    // a final line break is added. The addresses go in as pointers and must outlive the call.
    EXPECT_EQ(CopyPattern::result({"<Name>", "<Ort>"}, {&a, &b}), "A\nX\nB");
    EXPECT_EQ(CopyPattern::result({"<Name>"}, {}), "");
}

TEST(CopyPattern, FilesMissingUnreadableOrNotTextGiveTheDefault)
{
    TempProgramDir dir;
    // Has to come before Standard.Abl is written below, as it tests the missing file.
    EXPECT_EQ(CopyPattern::load(dir.path(), 0), CopyPattern::defaultPattern());

    // Control bytes make the whole file unusable; even its good first line is not kept.
    dir.write("Alterna1.Abl", QByteArray("<Name>\r\n\x01\x02\r\n"));
    EXPECT_EQ(CopyPattern::load(dir.path(), 1), CopyPattern::defaultPattern());

    ASSERT_TRUE(QDir(dir.path()).mkdir("Alterna2.Abl"));
    EXPECT_EQ(CopyPattern::load(dir.path(), 2), CopyPattern::defaultPattern());

    // Plain letters throughout, yet 70000 bytes in a single line are refused as well.
    dir.write("Standard.Abl", QByteArray(70000, 'a'));
    EXPECT_EQ(CopyPattern::load(dir.path(), 0), CopyPattern::defaultPattern());
}

TEST(CopyPattern, FileLinesInAnyLineEndsAndLetterCase)
{
    TempProgramDir dir;
    // The literal is split because the e would otherwise be read as a further hex digit of the
    // escape. CR LF, LF and a lone CR each end a line, and the closing CR adds no empty one. The
    // upper-case file name must be found even where the file system distinguishes case.
    dir.write("STANDARD.ABL", QByteArray("Stra\xdf" "e: <Strasse>\r\n\r\n<Ort>\n<PLZ>\r"));
    EXPECT_EQ(CopyPattern::load(dir.path(), 0),
              QStringList({"Straße: <Strasse>", "", "<Ort>", "<PLZ>"}));
}

TEST(CopyPattern, SaveWritesTheSchemeFileOrNamesTheError)
{
    TempProgramDir dir;
    EXPECT_TRUE(CopyPattern::save(dir.path(), 1, {"Grüße <Name>", ""}));
    // Umlauts are written as single Windows-1252 bytes. The empty last line gets its own CR LF,
    // which is what lets it survive the reload.
    EXPECT_EQ(dir.read("Alterna1.Abl"), QByteArray("Gr\xfc\xdf" "e <Name>\r\n\r\n"));
    EXPECT_EQ(CopyPattern::load(dir.path(), 1), QStringList({"Grüße <Name>", ""}));

    // A directory in the file's place forces the write to fail; both path and message must then
    // name it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Alterna2.Abl"));
    const Outcome saved = CopyPattern::save(dir.path(), 2, {"<Name>"});
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.path(), dir.file("Alterna2.Abl"));
    EXPECT_TRUE(saved.message().contains("Alterna2.Abl")) << saved.message().toStdString();
}

} // namespace
