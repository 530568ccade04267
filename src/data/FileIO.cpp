#include "data/FileIO.h"

#include <QFile>
#include <QSaveFile>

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
    default:
        return QStringLiteral("E/A-Fehler %1").arg(errnoValue);
    }
}

QString fileErrorText(int errnoValue, const QString &path)
{
    return fileErrorText(errnoValue) + QStringLiteral("\n\n") + path;
}

namespace {

// errno right after a failed call, else a value from Qt's error class.
int errnoOf(const QFileDevice &file, int savedErrno)
{
    if (savedErrno != 0)
        return savedErrno;
    switch (file.error()) {
    case QFileDevice::ResourceError: return ENOSPC;
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError: return EACCES;
    default: return EIO;
    }
}

} // namespace

int writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return errnoOf(file, errno);
    errno = 0;
    const bool written = file.write(bytes) == bytes.size();
    const int writeErrno = errno;
    if (!written || !file.commit()) {
        const int e = errnoOf(file, writeErrno ? writeErrno : errno);
        file.cancelWriting();
        return e;
    }
    return 0;
}

int readWholeFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return errnoOf(file, errno);
    errno = 0;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return errnoOf(file, errno);
    return 0;
}
