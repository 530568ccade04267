#pragma once

#include <QByteArray>
#include <QString>

// The German text of a file error, from an errno value, the way the user
// knows it from other programs ("Dateizugriff verweigert", "E/A-Fehler 5").
QString fileErrorText(int errnoValue);

// The same, with the file named on a second line.
QString fileErrorText(int errnoValue, const QString &path);

// Writes bytes to a temporary file beside path, flushes it and renames it
// over path, so a failure part-way leaves the old file as it was. Returns 0,
// or the errno of the step that failed.
int writeFileAtomically(const QString &path, const QByteArray &bytes);

// Reads the whole file. Returns 0, or the errno of the step that failed.
int readWholeFile(const QString &path, QByteArray &bytes);
