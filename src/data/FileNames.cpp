/*
 * Builds file paths and finds a file whatever its letter case: the exact name is tried first, and
 * the directory is listed only when that fails.
 */
#include "data/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace FileNames {

QString withSeparator(const QString &dir)
{
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir;
    return dir + u'/';
}

QString findFile(const QString &dir, const QString &name)
{
    // An empty dir stays empty, which leaves the path relative.
    const QString d = withSeparator(dir);
    if (QFileInfo::exists(d + name))
        return d + name;
    const QStringList entries = QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return d + entry;
    return d + name;
}

} // namespace FileNames
