#pragma once

#include <QString>

// File names as the program uses them on a case-sensitive file system.
namespace FileNames {

// Path of the file `name` in `dir` whatever the letter case on disk; when no
// such file exists, dir + name as given. The program's own file names come
// from a system that ignored case.
QString findFile(const QString &dir, const QString &name);

// The directory with a "/" appended unless it ends with one; "" stays "".
QString withSeparator(const QString &dir);

} // namespace FileNames
