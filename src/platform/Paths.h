#pragma once

#include <QString>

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

// Path of the file `name` in `dir` whatever the letter case on disk; when no
// such file exists, dir + name as given. Linux is case-sensitive, the file
// names of the program are not.
QString findFile(const QString &dir, const QString &name);

// The directory with a "/" appended unless it ends with one; "" stays "".
QString withSeparator(const QString &dir);

} // namespace Paths
