#pragma once

#include "data/Address.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The fax phone-book import files and the fax command.
namespace FaxRules {

enum class Layout { Winfax3, Winfax8 };

// One line without its line end, fields joined by "," without quotes.
QString importLine(const TAdresse &address, Layout layout);
// Every live address with a fax number, in record order, one line each in
// code page 850 ended by CR LF; count gets the number of lines.
QByteArray importFile(const std::vector<TAdresse> &records, Layout layout, int *count = nullptr);

// Name shortened to 28 characters and "..." from 31 characters on.
QString recipientName(const QString &name);

// The command line set in the options: its words, split at blanks (a word
// may be quoted with double quotes), then "<Empfänger>", "<Faxnummer>" and
// "<Datei>" replaced inside each word. The values never split a word or
// start a new one, whatever they hold.
inline const char *const kDefaultCommand = "sendfax -n -d <Empfänger>@<Faxnummer> <Datei>";
QStringList splitCommand(const QString &command);
QStringList commandArguments(const QString &command, const QString &recipient,
                             const QString &number, const QString &file);

} // namespace FaxRules
