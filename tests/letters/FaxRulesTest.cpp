/*
 * Checks the rules for faxing as plain functions: the comma-separated import lines, the import
 * file in code page 850, the shortened recipient name and the argument list for the fax program.
 * The command line is a template whose placeholders are filled with address values; whatever a
 * value holds, it must stay inside the argument its placeholder stood in. The last test proves
 * this with a real process that records the arguments it was given.
 */
#include "letters/FaxRules.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace FaxRules;

namespace {

TAdresse person(const char *vorname, const char *name, const char *fax, const char *telefon)
{
    TAdresse a;
    a.set(fVorname, QString::fromUtf8(vorname));
    a.set(fName, QString::fromUtf8(name));
    a.set(fFax, QString::fromUtf8(fax));
    a.set(fTelefon1, QString::fromUtf8(telefon));
    return a;
}

} // namespace

TEST(FaxRules, ImportLinesOfBothLayouts)
{
    // Winfax3 has 15 columns with the fax number in the 6th and the telephone in the 11th. Winfax8
    // has 37, with the surname before the first name in the 3rd and 4th, fax in the 9th and
    // telephone in the 17th. An empty value keeps its comma, or later columns would shift.
    const struct {
        TAdresse address;
        Layout layout;
        const char *line;
    } cases[] = {
        {person("Eva", "Kurz", "0301", "0302"), Layout::Winfax3, "Eva,Kurz,,,,0301,,,,,0302,,,,"},
        {person("Eva", "Kurz", "0301", ""), Layout::Winfax3, "Eva,Kurz,,,,0301,,,,,,,,,"},
        {person("Eva", "Kurz", "0301", "0302"), Layout::Winfax8,
         ",,Kurz,Eva,,,,,0301,,,,,,,,0302,,,,,,,,,,,,,,,,,,,,"},
        {person("", "Kurz", "0301", ""), Layout::Winfax8,
         ",,Kurz,,,,,,0301,,,,,,,,,,,,,,,,,,,,,,,,,,,,"},
    };
    for (const auto &c : cases) {
        const QString line = importLine(c.address, c.layout);
        EXPECT_EQ(line, QString::fromUtf8(c.line));
        EXPECT_EQ(line.count(u','), c.layout == Layout::Winfax3 ? 14 : 36);
    }
}

TEST(FaxRules, ImportFileHasLiveAddressesWithFaxInCodePage850)
{
    std::vector<TAdresse> records{person("Jürgen", "Müller", "089", "1"),
                                  person("Ohne", "Fax", "", "2"),
                                  person("Weg", "Gelöscht", "040", "3"),
                                  person("Eva", "Kurz", "030", "")};
    // This address has a fax number, so only the nonzero Deleted keeps it out of the file.
    records[2].Deleted = 4;
    int count = 0;
    const QByteArray file = importFile(records, Layout::Winfax3, &count);
    EXPECT_EQ(count, 2);
    // \x81 is "ü" in code page 850. Of four records, the one without fax and the deleted one are
    // missing.
    EXPECT_EQ(file, QByteArray("J\x81rgen,M\x81ller,,,,089,,,,,1,,,,\r\n"
                               "Eva,Kurz,,,,030,,,,,,,,,\r\n"));
}

TEST(FaxRules, RecipientNamesFromThirtyOneCharactersAreShortened)
{
    // 30 characters pass unchanged; at 31 the name becomes its first 28 characters and three dots.
    const QString thirty(30, u'a');
    EXPECT_EQ(recipientName(thirty), thirty);
    EXPECT_EQ(recipientName(thirty + u'b'), QString(28, u'a') + QStringLiteral("..."));
    EXPECT_EQ(recipientName(QString()), QString());
}

TEST(FaxRules, ValuesStayInsideTheirArgument)
{
    // Spaces, quotes and semicolons in a value must not begin a new argument, so the template has
    // to be split before the values go in.
    const QString command = QString::fromUtf8(kDefaultCommand);
    const struct {
        const char *recipient;
        const char *number;
        QStringList arguments;
    } cases[] = {
        {"Kurz", "030 1", {"sendfax", "-n", "-d", "Kurz@030 1", "/tmp/f.pdf"}},
        {"A \"B\"; rm -rf ~", "1;2 $(x)", {"sendfax", "-n", "-d", "A \"B\"; rm -rf ~@1;2 $(x)", "/tmp/f.pdf"}},
        // a value naming a placeholder is not replaced again
        {"<Datei>", "<Empfänger>", {"sendfax", "-n", "-d", "<Datei>@<Empfänger>", "/tmp/f.pdf"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(commandArguments(command, QString::fromUtf8(c.recipient),
                                   QString::fromUtf8(c.number), QStringLiteral("/tmp/f.pdf")),
                  c.arguments)
            << c.recipient;
    // Quotes keep a space inside one argument and "" yields an empty one, whereas surplus spaces
    // outside quotes yield none.
    EXPECT_EQ(splitCommand(QStringLiteral("  \"/opt/my fax/send\"  -x \"\" <Datei> ")),
              (QStringList{"/opt/my fax/send", "-x", "", "<Datei>"}));
}

TEST(FaxRules, TheFaxProgramGetsEachArgumentWhole)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("fax.sh"));
    const QString out = dir.filePath(QStringLiteral("args"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each argument is written with a zero byte behind it, which no argument can contain, so the
    // boundaries stay unambiguous.
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$FAX_OUT\"\n");
    // Closing flushes the script, and Linux refuses to run a file still open for writing.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QStringList arguments = commandArguments(
        QStringLiteral("fax.sh <Empfänger> <Faxnummer> <Datei>"), QStringLiteral("Müller \"M\"; x"),
        QStringLiteral("0 30; 1"), QStringLiteral("/tmp/a b.pdf"));
    QProcess fax;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FAX_OUT"), out);
    fax.setProcessEnvironment(env);
    // The program is passed by its full path, so the template's first word is skipped. QProcess
    // hands over the list without a shell.
    fax.start(script, arguments.mid(1));
    ASSERT_TRUE(fax.waitForFinished(10000));
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // The literal is split because "\0" followed by "0" would read as one octal escape. It holds
    // zero bytes, so the length is passed explicitly, less the terminator the compiler adds.
    static const char expected[] = "M\xc3\xbcller \"M\"; x\0"
                                   "0 30; 1\0/tmp/a b.pdf\0";
    EXPECT_EQ(result.readAll(), QByteArray(expected, sizeof expected - 1));
}
