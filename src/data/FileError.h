#pragma once

#include <QString>

// The German text of a file error, from an errno value, the way the user
// knows it from other programs ("Dateizugriff verweigert", "E/A-Fehler 5").
QString fileErrorText(int errnoValue);

// The same, with the file named on a second line.
QString fileErrorText(int errnoValue, const QString &path);
