/*
 * Turns the argument list into either a Request or a German error text. The first argument picks
 * the command, and that command's option list decides which options the loop accepts. After the
 * loop, checks per command look for missing, unknown or unfitting values. Later code can take an
 * empty string field to mean that the option was not given, because empty values are refused.
 */
#include "cli/Arguments.h"

#include "cli/KindNames.h"

#include <QSet>

namespace Cli {

namespace {

using Command = Request::Command;

struct CommandWord {
    const char *word;
    Command command;
};
// Order matters for a command with two words: commandOf() accepts either, but wordOf() returns the
// first, so messages after "--sync" speak of "--abgleichen". The comparison is exact, so "Drucken"
// is no command.
constexpr CommandWord kCommands[] = {
    {"exportieren", Command::Export},
    {"importieren", Command::Import},
    {"drucken", Command::Print},
    {"--abgleichen", Command::Sync},
    {"--sync", Command::Sync},
};

bool isHelpOption(const QString &a)
{
    return a == QLatin1String("--help") || a == QLatin1String("-h");
}

std::optional<Command> commandOf(const QString &word)
{
    for (const CommandWord &c : kCommands)
        if (word == QLatin1String(c.word))
            return c.command;
    return std::nullopt;
}

QString wordOf(Command command)
{
    for (const CommandWord &c : kCommands)
        if (c.command == command)
            return QLatin1String(c.word);
    return {};
}

// The options each command takes, all with a value.
QStringList optionsOf(Command command)
{
    // Being listed here only makes parse() accept an option; storing its value needs a branch in
    // the chain there, or the value is dropped without an error.
    switch (command) {
    case Command::Export:
        return {QStringLiteral("--format"), QStringLiteral("--kategorie"),
                QStringLiteral("--auswahl"), QStringLiteral("--profil"),
                QStringLiteral("--ausgabe"), QStringLiteral("--datenverzeichnis")};
    case Command::Import:
        return {QStringLiteral("--format"), QStringLiteral("--kategorie"),
                QStringLiteral("--trennzeichen"), QStringLiteral("--datenverzeichnis")};
    case Command::Print:
        return {QStringLiteral("--art"), QStringLiteral("--kategorie"),
                QStringLiteral("--auswahl"), QStringLiteral("--etikettenformat"),
                QStringLiteral("--zeile"), QStringLiteral("--spalte"),
                QStringLiteral("--layout"), QStringLiteral("--ausgabe"),
                QStringLiteral("--datenverzeichnis")};
    case Command::Sync:
        return {QStringLiteral("--datenverzeichnis")};
    case Command::Help:
        break;
    }
    return {};
}

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

Parsed failure(const QString &text)
{
    return Parsed{std::nullopt, text};
}

// A start row or column: 1 … 999 as decimal digits.
std::optional<int> position(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // toInt() fails on overflow and on text such as "0x10" but would take "+5", which is refused
    // separately. "007" gives 7, while "0" and "1000" give nothing.
    if (!ok || n < 1 || n > 999 || text.startsWith(u'+'))
        return std::nullopt;
    return n;
}

} // namespace

bool isCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return false;
    const QString &first = arguments.first();
    // Only the first argument counts: a "--help" further back does not make this a command line.
    return isHelpOption(first) || commandOf(first).has_value();
}

std::optional<QChar> separatorOf(const QString &text)
{
    if (text == QLatin1String(";") || text == QLatin1String(","))
        return text[0];
    // "TAB" and "Tab" pass too; an empty text gives no separator.
    if (text == QLatin1String("\t") || text.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0)
        return QChar(u'\t');
    return std::nullopt;
}

Parsed parse(const QStringList &arguments)
{
    Request r;
    if (arguments.isEmpty() || isHelpOption(arguments.first())) {
        // A leading "--help" must stand alone: "--help drucken" is an error, whereas "drucken
        // --help" gives the help of that command. With no arguments at all r keeps its default
        // command, Help.
        if (arguments.size() > 1)
            return failure(QStringLiteral("Nach %1 folgt nichts mehr.").arg(quoted(arguments[0])));
        return Parsed{r, {}};
    }
    const std::optional<Command> command = commandOf(arguments.first());
    if (!command)
        return failure(QStringLiteral("Unbekannter Befehl %1.").arg(quoted(arguments.first())));
    r.command = *command;
    const QString word = wordOf(*command);
    const QStringList known = optionsOf(*command);

    QSet<QString> seen;
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // The line is read from left to right, so an error further left is returned before help is
        // seen. A "--help" taken as the value of an option or placed after "--" does not count.
        if (isHelpOption(a)) {
            // Help wins over whatever came before it, and carries none of it.
            Request help;
            help.command = Command::Help;
            help.helpFor = r.command;
            return Parsed{help, {}};
        }
        // Everything behind it is a file, even with a leading dash, as in "importieren --
        // -alt.vcf".
        if (a == QLatin1String("--")) {
            files << arguments.mid(i + 1);
            break;
        }
        if (!a.startsWith(u'-') || a == QLatin1String("-")) {
            files << a;
            continue;
        }
        QString name = a;
        QString value;
        bool hasValue = false;
        // Splits at the first "=" only: "--ausgabe=a=b.pdf" gives the value "a=b.pdf".
        if (const qsizetype eq = a.indexOf(u'='); eq > 0) {
            name = a.left(eq);
            value = a.mid(eq + 1);
            hasValue = true;
        }
        // arg() with both texts in one call replaces in a single pass, so a "%2" in what the user
        // typed stays as typed.
        if (!known.contains(name))
            return failure(QStringLiteral("Unbekannte Option %1 für %2.").arg(quoted(name), quoted(word)));
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                return failure(QStringLiteral("Die Option %1 braucht einen Wert.").arg(quoted(name)));
            // The next argument is the value whatever it looks like, so "--kategorie --ausgabe"
            // sets the category "--ausgabe". Moving i on keeps it from being read again as an
            // option.
            value = arguments[++i];
        }
        if (seen.contains(name))
            return failure(QStringLiteral("Die Option %1 ist zweimal angegeben.").arg(quoted(name)));
        // seen also serves the checks after the loop, where a default value could not tell whether
        // the option was given.
        seen.insert(name);
        // Covers both "--format=" and an empty argument after "--format".
        if (value.isEmpty())
            return failure(QStringLiteral("Die Option %1 braucht einen Wert.").arg(quoted(name)));

        if (name == QLatin1String("--format"))
            r.format = value.toLower();
        else if (name == QLatin1String("--kategorie"))
            r.category = value;
        else if (name == QLatin1String("--auswahl"))
            r.selection = value;
        else if (name == QLatin1String("--profil"))
            r.profile = value;
        else if (name == QLatin1String("--ausgabe"))
            r.output = value;
        else if (name == QLatin1String("--datenverzeichnis"))
            r.dataDirectory = value;
        else if (name == QLatin1String("--trennzeichen"))
            r.separator = value;
        else if (name == QLatin1String("--art"))
            r.kind = value.toLower();
        else if (name == QLatin1String("--etikettenformat"))
            r.labelFormat = value;
        else if (name == QLatin1String("--layout"))
            r.layout = value;
        else if (name == QLatin1String("--zeile") || name == QLatin1String("--spalte")) {
            const std::optional<int> n = position(value);
            if (!n)
                return failure(QStringLiteral("%1 braucht eine Zahl ab 1, nicht %2.")
                                   .arg(quoted(name), quoted(value)));
            (name == QLatin1String("--zeile") ? r.row : r.column) = *n;
        }
    }

    // Each of the two alone defines the view that Run::applyView() sets up, so they cannot be
    // combined.
    if (!r.category.isEmpty() && !r.selection.isEmpty())
        return failure(QStringLiteral("Bitte nur eine der Optionen „--kategorie“ und „--auswahl“ angeben."));
    const auto missing = [](const char *option) {
        return failure(QStringLiteral("Die Option %1 fehlt.").arg(quoted(QLatin1String(option))));
    };

    switch (r.command) {
    case Command::Export:
        if (r.format.isEmpty())
            return missing("--format");
        if (r.format != QLatin1String("vcard") && r.format != QLatin1String("vcard3")
            && r.format != QLatin1String("text"))
            return failure(QStringLiteral("Unbekanntes Format %1: möglich sind vcard, vcard3 und text.")
                               .arg(quoted(r.format)));
        if (!r.profile.isEmpty() && r.format != QLatin1String("text"))
            return failure(QStringLiteral("Ein Exportschema gilt nur für das Format „text“."));
        // A profile may name the output file itself; Run::exportText() checks for that once it has
        // read the profile.
        if (r.output.isEmpty() && r.profile.isEmpty())
            return missing("--ausgabe");
        break;
    case Command::Import:
        if (files.size() != 1)
            return failure(files.isEmpty()
                               ? QStringLiteral("Welche Datei soll importiert werden?")
                               : QStringLiteral("Bitte nur eine Datei zum Importieren angeben."));
        r.input = files.first();
        // Emptied because the check after the switch refuses any file left over.
        files.clear();
        // An empty format is allowed: the import then looks at the file itself. "vcard3" is a
        // format for the export only.
        if (!r.format.isEmpty() && r.format != QLatin1String("vcard")
            && r.format != QLatin1String("text"))
            return failure(QStringLiteral("Unbekanntes Format %1: möglich sind vcard und text.")
                               .arg(quoted(r.format)));
        if (!r.separator.isEmpty() && !separatorOf(r.separator))
            return failure(QStringLiteral("Unbekanntes Trennzeichen %1: möglich sind \";\", \",\" und tab.")
                               .arg(quoted(r.separator)));
        break;
    case Command::Print:
        if (r.kind.isEmpty())
            return missing("--art");
        if (!kindCode(r.kind))
            return failure(QStringLiteral("Unbekannte Art %1; vld20 drucken --help nennt alle.")
                               .arg(quoted(r.kind)));
        // row and column default to 1, so only seen shows that "--zeile 1" was given with another
        // kind.
        for (const char *option : {"--etikettenformat", "--zeile", "--spalte"})
            if (seen.contains(QLatin1String(option)) && r.kind != QLatin1String("etiketten"))
                return failure(QStringLiteral("Die Option %1 gilt nur für „--art etiketten“.")
                                   .arg(quoted(QLatin1String(option))));
        if (seen.contains(QStringLiteral("--layout")) && r.kind != QLatin1String("benutzerliste"))
            return failure(QStringLiteral("Die Option „--layout“ gilt nur für „--art benutzerliste“."));
        if (r.output.isEmpty())
            return missing("--ausgabe");
        if (!r.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return failure(QStringLiteral("Die Ausgabedatei muss auf „.pdf“ enden."));
        break;
    case Command::Sync:
    case Command::Help:
        break;
    }
    // Only the import takes a file argument: "exportieren --format text --ausgabe a.txt b.txt"
    // fails here because of b.txt.
    if (!files.isEmpty())
        return failure(QStringLiteral("Unerwartetes Argument %1.").arg(quoted(files.first())));
    return Parsed{r, {}};
}

} // namespace Cli
