/*
 * Maps errno values to a few German messages, one for each group of related causes, and can add
 * the file's path below a blank line.
 */
#include "data/FileError.h"

#include <cerrno>

QString fileErrorText(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Datei nicht gefunden");
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return QStringLiteral("Dateizugriff verweigert");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele geöffnete Dateien");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Disk voll");
    case ENAMETOOLONG:
    case EISDIR:
        return QStringLiteral("Ungültiger Dateiname");
    // Other codes keep their number in the text: EIO, 5 on Linux, gives "E/A-Fehler 5".
    default:
        return QStringLiteral("E/A-Fehler %1").arg(errnoValue);
    }
}

QString fileErrorText(int errnoValue, const QString &path)
{
    return fileErrorText(errnoValue) + QStringLiteral("\n\n") + path;
}
