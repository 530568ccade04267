#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line of vld20 as a request: a command word, its options and
// its file. Only parsing and checking the form here; whether a category, a
// profile or a label format exists is for the command to find out.
namespace Cli {

// What the process returns; scripts tell the cases apart by it.
enum Exit : int {
    Success = 0,
    Failure = 1,   // a file could not be read or written, nothing to do
    Usage = 2,     // unknown command, option, format, kind or name
    DataFileInUse = 3,   // a running Velunda holds the data file
};

struct Request {
    enum class Command { Help, Export, Import, Print, Sync };
    Command command = Command::Help;
    std::optional<Command> helpFor;   // "vld20 drucken --help"

    QString category;      // --kategorie
    QString selection;     // --auswahl
    QString dataDirectory; // --datenverzeichnis
    QString format;        // --format (lower case)
    QString profile;       // --profil
    QString output;        // --ausgabe
    QString input;         // the file to import
    QString separator;     // --trennzeichen, as given
    QString kind;          // --art (lower case)
    QString labelFormat;   // --etikettenformat
    QString layout;        // --layout
    int row = 1;           // --zeile
    int column = 1;        // --spalte
};

struct Parsed {
    std::optional<Request> request;
    QString error;   // German, when request is empty
};

// Whether the arguments (without the program name) are meant for the
// command line rather than for the window: a command word or a help option
// first. "/K:…", "/F:…" and Qt's own options go to the window as before.
bool isCommandLine(const QStringList &arguments);

Parsed parse(const QStringList &arguments);

// The separator an import option names: ";", ",", "tab" (or a tab); none
// for anything else.
std::optional<QChar> separatorOf(const QString &text);

// "vld20 --help" and the help of one command.
QString helpText();
QString helpText(Request::Command command);

} // namespace Cli
