#pragma once

#include "data/Outcome.h"

#include <QString>
#include <QStringList>

#include <vector>

class TAdresse;

// Copy patterns: lines of text in which "<Field>" (a field from Name up to
// Info, written exactly as in the field table) stands for the address's
// value. Three patterns are kept in files beside the program.
namespace CopyPattern {

inline constexpr int kSchemeCount = 3;

// "Standard", "Alternative 1", "Alternative 2".
QString schemeName(int scheme);
// "Standard.Abl", "Alterna1.Abl", "Alterna2.Abl".
QString schemeFileName(int scheme);
// The scheme's file in the program directory, whatever its letter case.
QString schemePath(const QString &programDirectory, int scheme);

// The pattern used when a scheme has no usable file.
QStringList defaultPattern();

// The pattern lines of the file's bytes (Windows-1252, any line ends);
// false for bytes that are no pattern (control bytes, or too long for one).
bool parse(const QByteArray &bytes, QStringList &lines);
// The scheme's pattern: its file, or the default when the file is missing,
// unreadable or not text.
QStringList load(const QString &programDirectory, int scheme);
// Writes the pattern into the scheme's file.
Outcome save(const QString &programDirectory, int scheme, const QStringList &lines);

// The lines of one address: every placeholder replaced by its value (Info's
// breaks as line breaks); a line that held an empty value loses its blanks
// at both ends and is left out when nothing remains. Lines empty in the
// pattern stay.
QStringList fill(const QStringList &pattern, const TAdresse &address);
// The lines of each address in turn, without a separator.
QString result(const QStringList &pattern, const std::vector<const TAdresse *> &addresses);

} // namespace CopyPattern
