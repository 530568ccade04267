/*
 * Checks the command line of vld20 without starting the program: which argument lists count as
 * commands, what request or German error text parsing gives, and what the help must mention. Table
 * rows and literal lists pass through words() into a QStringList, as the functions under test take
 * it. A parse yields either a filled request or an error, so the failing cases check that the
 * request is empty and compare the whole message. The tests share no state and can run in any
 * order.
 */
#include "cli/Arguments.h"
#include "cli/KindNames.h"

#include <gtest/gtest.h>

using Cli::Request;

namespace {

// Decodes each C string as UTF-8, since the tables contain umlauts and German quotation marks.
// This form takes the count at run time for the table rows; with n = 0 the loop never touches
// list, so the data() of an empty vector is fine here.
QStringList words(const char *const *list, size_t n)
{
    QStringList out;
    for (size_t i = 0; i < n; ++i)
        out << QString::fromUtf8(list[i]);
    return out;
}

// Takes the length from the braced list itself, so a test can write words({"drucken", "--help"})
// and N becomes 2. It only forwards to the overload above.
template <size_t N> QStringList words(const char *const (&list)[N])
{
    return words(list, N);
}

} // namespace

TEST(CliArguments, OnlyCommandWordsAndHelpLeaveTheWindowOut)
{
    struct Case {
        std::vector<const char *> args;
        bool commandLine;
    };
    // Command words are matched with their case: "Drucken" still opens the window while "drucken"
    // does not. Arguments with a slash and Qt's own options such as -platform must leave the
    // window in place too.
    const Case cases[] = {
        {{}, false},
        {{"/K:Kunden"}, false},
        {{"/f:Meine Auswahl"}, false},
        {{"-platform", "offscreen"}, false},
        {{"Drucken"}, false},
        {{"drucken"}, true},
        {{"exportieren", "--format", "vcard"}, true},
        {{"importieren"}, true},
        {{"--help"}, true},
        {{"-h"}, true},
    };
    for (const Case &c : cases) {
        const QStringList args = words(c.args.data(), c.args.size());
        EXPECT_EQ(Cli::isCommandLine(args), c.commandLine) << args.join(u' ').toStdString();
    }
}

TEST(CliArguments, WrongCallsSayWhatIsWrong)
{
    struct Case {
        std::vector<const char *> args;
        const char *error;
    };
    // Some rows also fix which error comes first. "drucken -o a.pdf" lacks --art as well, yet the
    // unknown option is what gets reported. "--art=" with nothing behind it counts as a missing
    // value, just like "--art" at the end of the line, and 0 is tried for --zeile because it lies
    // directly below the smallest row allowed.
    const Case cases[] = {
        {{"löschen"}, "Unbekannter Befehl „löschen“."},
        {{"--help", "drucken"}, "Nach „--help“ folgt nichts mehr."},
        {{"drucken", "--art", "etiketten", "--farbe", "rot", "--ausgabe", "a.pdf"},
         "Unbekannte Option „--farbe“ für „drucken“."},
        {{"drucken", "-o", "a.pdf"}, "Unbekannte Option „-o“ für „drucken“."},
        {{"drucken", "--art"}, "Die Option „--art“ braucht einen Wert."},
        {{"drucken", "--art="}, "Die Option „--art“ braucht einen Wert."},
        {{"drucken", "--ausgabe", "a.pdf"}, "Die Option „--art“ fehlt."},
        {{"drucken", "--art", "plakat", "--ausgabe", "a.pdf"},
         "Unbekannte Art „plakat“; vld20 drucken --help nennt alle."},
        {{"drucken", "--art", "etiketten"}, "Die Option „--ausgabe“ fehlt."},
        {{"drucken", "--art", "etiketten", "--ausgabe", "a.ps"},
         "Die Ausgabedatei muss auf „.pdf“ enden."},
        {{"drucken", "--art", "etiketten", "--zeile", "0", "--ausgabe", "a.pdf"},
         "„--zeile“ braucht eine Zahl ab 1, nicht „0“."},
        {{"drucken", "--art", "etiketten", "--spalte", "zwei", "--ausgabe", "a.pdf"},
         "„--spalte“ braucht eine Zahl ab 1, nicht „zwei“."},
        {{"drucken", "--art", "umschlaege", "--zeile", "2", "--ausgabe", "a.pdf"},
         "Die Option „--zeile“ gilt nur für „--art etiketten“."},
        {{"drucken", "--art", "etiketten", "--layout", "Meine", "--ausgabe", "a.pdf"},
         "Die Option „--layout“ gilt nur für „--art benutzerliste“."},
        {{"drucken", "--art", "etiketten", "--kategorie", "A", "--auswahl", "B", "--ausgabe", "a.pdf"},
         "Bitte nur eine der Optionen „--kategorie“ und „--auswahl“ angeben."},
        {{"drucken", "--art", "etiketten", "--art", "umschlaege", "--ausgabe", "a.pdf"},
         "Die Option „--art“ ist zweimal angegeben."},
        {{"drucken", "--art", "etiketten", "--ausgabe", "a.pdf", "b.pdf"},
         "Unerwartetes Argument „b.pdf“."},
        {{"exportieren", "--format", "xml", "--ausgabe", "a.xml"},
         "Unbekanntes Format „xml“: möglich sind vcard, vcard3 und text."},
        {{"exportieren", "--ausgabe", "a.vcf"}, "Die Option „--format“ fehlt."},
        {{"exportieren", "--format", "vcard"}, "Die Option „--ausgabe“ fehlt."},
        {{"exportieren", "--format", "vcard", "--profil", "a.epf", "--ausgabe", "a.vcf"},
         "Ein Exportschema gilt nur für das Format „text“."},
        {{"importieren"}, "Welche Datei soll importiert werden?"},
        {{"importieren", "a.vcf", "b.vcf"}, "Bitte nur eine Datei zum Importieren angeben."},
        {{"importieren", "--format", "csv", "a.txt"},
         "Unbekanntes Format „csv“: möglich sind vcard und text."},
        {{"importieren", "--trennzeichen", "|", "a.txt"},
         "Unbekanntes Trennzeichen „|“: möglich sind \";\", \",\" und tab."},
        {{"importieren", "--ausgabe", "x", "a.txt"}, "Unbekannte Option „--ausgabe“ für „importieren“."},
    };
    for (const Case &c : cases) {
        const QStringList args = words(c.args.data(), c.args.size());
        // Puts the joined arguments into every failure message of this pass, as the rows share the
        // same checks.
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Cli::Parsed parsed = Cli::parse(args);
        EXPECT_FALSE(parsed.request.has_value());
        EXPECT_EQ(parsed.error, QString::fromUtf8(c.error));
    }
}

TEST(CliArguments, OptionsInBothFormsAndTheImportFile)
{
    // Mixes "--name=value" with "--name value" in one call. The kind is given as "Etiketten" and
    // expected back as "etiketten", whereas category and label format must keep their spelling,
    // spaces included.
    const Cli::Parsed print = Cli::parse(words(
        {"drucken", "--art=Etiketten", "--kategorie", "Kunden + Privat", "--etikettenformat=Standard2",
         "--zeile", "3", "--spalte=2", "--ausgabe", "/tmp/k.pdf", "--datenverzeichnis", "/d"}));
    // Has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(print.request) << print.error.toStdString();
    const Request &p = *print.request;
    EXPECT_EQ(p.command, Request::Command::Print);
    EXPECT_EQ(p.kind, QStringLiteral("etiketten"));
    EXPECT_EQ(p.category, QStringLiteral("Kunden + Privat"));
    EXPECT_EQ(p.labelFormat, QStringLiteral("Standard2"));
    EXPECT_EQ(p.row, 3);
    EXPECT_EQ(p.column, 2);
    EXPECT_EQ(p.output, QStringLiteral("/tmp/k.pdf"));
    EXPECT_EQ(p.dataDirectory, QStringLiteral("/d"));

    // A value may itself contain "=", and a file after "--" may start with "-".
    const Cli::Parsed import = Cli::parse(
        words({"importieren", "--kategorie=A=B", "--trennzeichen", "tab", "--", "-karten.vcf"}));
    ASSERT_TRUE(import.request) << import.error.toStdString();
    // Only the first "=" separates name and value: "--kategorie=A=B" splits into "--kategorie" and
    // "A=B".
    EXPECT_EQ(import.request->category, QStringLiteral("A=B"));
    EXPECT_EQ(import.request->input, QStringLiteral("-karten.vcf"));
    EXPECT_EQ(Cli::separatorOf(import.request->separator), QChar(u'\t'));

    // Help wins over everything else that follows a command word.
    const Cli::Parsed help = Cli::parse(words({"drucken", "--art", "plakat", "--help"}));
    // "plakat" is no known kind and would be an error by itself, so a filled request shows that
    // --help is honoured before the values are judged.
    ASSERT_TRUE(help.request);
    EXPECT_EQ(help.request->command, Request::Command::Help);
    // The command word is kept beside the Help command, so the help for printing can be told from
    // the general one.
    EXPECT_EQ(help.request->helpFor, Request::Command::Print);
}

TEST(CliArguments, SeparatorNames)
{
    EXPECT_EQ(Cli::separatorOf(QStringLiteral(";")), QChar(u';'));
    EXPECT_EQ(Cli::separatorOf(QStringLiteral(",")), QChar(u','));
    // The name of the tab is accepted in any case, and so is the tab character itself. Two
    // characters or an empty text give no separator.
    EXPECT_EQ(Cli::separatorOf(QStringLiteral("TAB")), QChar(u'\t'));
    EXPECT_EQ(Cli::separatorOf(QStringLiteral("\t")), QChar(u'\t'));
    EXPECT_FALSE(Cli::separatorOf(QStringLiteral(";;")));
    EXPECT_FALSE(Cli::separatorOf(QString()));
}

TEST(CliArguments, HelpNamesEveryCommandAndKind)
{
    const QString help = Cli::helpText();
    for (const char *word : {"vld20 exportieren", "vld20 importieren", "vld20 drucken",
                             "--datenverzeichnis", "Rückgabewerte"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
    const QString print = Cli::helpText(Request::Command::Print);
    // Walks the table of names instead of a fixed list, so a kind added there without a mention in
    // the printing help fails here. The upper-case lookup shows that kindCode ignores case.
    for (const Cli::KindName &k : Cli::kindNames()) {
        EXPECT_TRUE(print.contains(QLatin1String(k.name))) << k.name;
        EXPECT_EQ(Cli::kindCode(QString::fromLatin1(k.name).toUpper()), k.code);
    }
    // A mere beginning of a name, here of "etiketten", is not accepted as an abbreviation.
    EXPECT_FALSE(Cli::kindCode(QStringLiteral("etikett")));
}
