#pragma once

#include "data/DataFile.h"

#include <QString>

class IniFile;

// Where the program's files are on Linux.
namespace Paths {

// Directory of the running executable, with a trailing "/". The environment
// variable VELUNDA_PROGRAM_DIR overrides it (tests give the program a
// temporary program directory this way).
QString programDirectory();
void setProgramDirectoryForTests(const QString &dir); // empty = back to default

// The stand-in of the Windows directory: $VELUNDA_WINDIR, else
// $XDG_CONFIG_HOME/velunda (~/.config/velunda). With a trailing "/".
QString windowsDirectory();

// "vld20.ini" in the directory, whatever its letter case on disk.
QString settingsFileIn(const QString &directory);
// The one in the program directory.
QString settingsFile();
// "win.ini" in the Windows directory stand-in.
QString winIni();

// The data directory from "Options"/"Datenverzeichnis" of the settings,
// else the program directory. A run reads it once, at its start.
DataFile::Location dataLocation(const QString &programDirectory, const IniFile &settings);

} // namespace Paths
