/*
 * Checks how raw bytes become records and values, and which files are refused with a message.
 * setBytes and load decode the bytes and find the records; trimmed and values then cut one record
 * into its columns. splitAll does that for a whole text, so a split case compares records and
 * values in one nested list.
 */
#include "exchange/ImportText.h"

#include "support/TestSupport.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char *name;
    const char *bytes; // Windows-1252 unless a case says otherwise
    QChar separator;
    std::vector<std::vector<const char *>> records; // trimmed records' values
};

// Trimming comes before splitting, as the expected values assume: a line of three blanks ends up
// with no value at all, while it still counts as a record.
std::vector<std::vector<QString>> splitAll(const ImportText &text, QChar sep)
{
    std::vector<std::vector<QString>> out;
    for (const QStringView r : text.records()) {
        std::vector<QString> values;
        for (const QString &v : ImportText::values(ImportText::trimmed(r, sep), sep))
            values.push_back(v);
        out.push_back(values);
    }
    return out;
}

class ImportTextSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ImportTextSplit, RecordsAndValues)
{
    const SplitCase &c = GetParam();
    ImportText text;
    ASSERT_TRUE(text.setBytes(QByteArray(c.bytes), c.separator, false, QStringLiteral("f")))
        << qPrintable(text.errorText());
    std::vector<std::vector<QString>> expected;
    for (const auto &r : c.records) {
        std::vector<QString> values;
        for (const char *v : r)
            values.push_back(QString::fromUtf8(v));
        expected.push_back(values);
    }
    EXPECT_EQ(splitAll(text, c.separator), expected);
}

// A separator at the end closes a value and opens none, so "a;;" gives "a" and one empty value,
// and ";" alone gives a single empty value. A quote has a meaning only at the start of a value,
// and only if a closing one follows; otherwise it is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportTextSplit,
    ::testing::Values(
        SplitCase{"LineEnds", "a;b\r\nc;d\ne;f\rg", u';', {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g"}}},
        SplitCase{"TrailingSeparatorOpensNoValue", "a;b;\r\n;\r\na;;", u';',
                  {{"a", "b"}, {""}, {"a", ""}}},
        SplitCase{"EmptyAndBlankLines", "a\r\n\r\n   \r\nb\r\n", u';', {{"a"}, {}, {}, {"b"}}},
        SplitCase{"QuotedSeparatorAndDoubledQuotes",
                  "\"M\xfcller; Hans\";\"Zur \"\"Post\"\"\";\"\";x", u';',
                  {{"Müller; Hans", "Zur \"Post\"", "", "x"}}},
        SplitCase{"QuotedLineBreakStaysInTheValue", "\"Zeile 1\r\nZeile 2\";b\r\nc", u';',
                  {{"Zeile 1\r\nZeile 2", "b"}, {"c"}}},
        SplitCase{"QuoteInsideAValueIsText", "5\" Diskette;b", u';', {{"5\" Diskette", "b"}}},
        SplitCase{"UnclosedQuoteIsText", "\"offen;b\r\nc;d", u';', {{"\"offen", "b"}, {"c", "d"}}},
        SplitCase{"TabFilesKeepLeadingEmptyColumns", "\t\tM\xfcller \t\r\n", u'\t',
                  {{"", "", "Müller "}}},
        SplitCase{"CommaFilesTrimBlanksAndControls", "  a,b \x1a", u',', {{"a", "b"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ImportTextEncoding, ChosenFromTheBytes)
{
    // Valid UTF-8 wins over convert, and a byte order mark is not part of the text. With convert
    // set, 0x81 and 0xE1 are read as ü and ß, as in the DOS code pages; without it 0x80 is the €
    // of Windows-1252. Plain ASCII reports isUtf8() as false. "\xE1" "e" is written in two pieces
    // because the e would otherwise be read as a further hex digit.
    struct Case {
        QByteArray bytes;
        bool convert;
        QString text;
        bool utf8;
    } cases[] = {
        {QByteArray("\xEF\xBB\xBFM\xC3\xBCller"), false, QStringLiteral("Müller"), true},
        {QByteArray("M\xC3\xBCller"), true, QStringLiteral("Müller"), true},
        {QByteArray("M\xFCller \x80"), false, QStringLiteral("Müller €"), false},
        {QByteArray("M\x81ller Stra\xE1" "e"), true, QStringLiteral("Müller Straße"), false},
        {QByteArray("plain"), true, QStringLiteral("plain"), false},
    };
    for (const Case &c : cases) {
        ImportText text;
        ASSERT_TRUE(text.setBytes(c.bytes, u';', c.convert, QStringLiteral("f")));
        ASSERT_EQ(text.count(), 1);
        EXPECT_EQ(text.records()[0].toString(), c.text);
        EXPECT_EQ(text.isUtf8(), c.utf8) << qPrintable(c.text);
    }
}

TEST(ImportTextRefusal, MissingBinaryAndOverlongFilesGiveAMessage)
{
    TempProgramDir dir;
    // The length 17 has to be given: 10 bytes of heading and 7 of data. Without it the array would
    // end at the null byte that makes the file binary.
    dir.write(QStringLiteral("bin.dat"), QByteArray("Name;Ort\r\nA\0B;C\r\n", 17));
    QByteArray longLine = "Name;Ort\r\n";
    longLine += QByteArray(10 * 1024 * 1024, 'x');
    dir.write(QStringLiteral("long.txt"), longLine);
    // A line of exactly kMaxLineLength is still accepted, so the limit is inclusive.
    dir.write(QStringLiteral("ok.txt"), QByteArray(ImportText::kMaxLineLength, 'x'));

    struct Case {
        const char *file;
        const char *message;
    } cases[] = {
        {"fehlt.txt", "fehlt.txt"},
        {"bin.dat", "enthält keinen Text und kann nicht importiert werden!"},
        {"long.txt", "Die Zeile 2 der Datei"},
    };
    for (const Case &c : cases) {
        ImportText text;
        EXPECT_FALSE(text.load(dir.file(QLatin1String(c.file)), u';', false)) << c.file;
        EXPECT_TRUE(text.errorText().contains(QString::fromUtf8(c.message)))
            << qPrintable(text.errorText());
        // A refused file leaves no records behind, not even the good heading line before the
        // damage.
        EXPECT_EQ(text.count(), 0);
    }
    ImportText text;
    EXPECT_TRUE(text.load(dir.file(QStringLiteral("ok.txt")), u';', false));
}

} // namespace
