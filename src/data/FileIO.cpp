#include "data/FileIO.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString temporaryFileFor(const QString &path)
{
    return path + QStringLiteral(".tmp");
}

namespace {

qint64 g_writeLimit = -1;
QStringList *g_stepLog = nullptr;

void logStep(const QString &step)
{
    if (g_stepLog)
        g_stepLog->append(step);
}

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

// The rename is only durable once the directory entry is on the disk too.
// The file is already in place, so a failure here is not reported.
void syncDirectory(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
    logStep(QStringLiteral("syncdir ") + dir);
}

} // namespace

namespace {

// Through a symbolic link the file it points to is replaced, not the link.
QString replacedFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
}

} // namespace

void removeLeftoverOf(const QString &path)
{
    QFile::remove(temporaryFileFor(replacedFile(path)));
}

int writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    qint64 room = g_writeLimit < 0 ? left : g_writeLimit;
    while (left > 0) {
        if (room == 0)
            return ENOSPC;
        const ssize_t n = ::write(fd, data, size_t(std::min(left, room)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        left -= n;
        room -= n;
    }
    return 0;
}

int writeFileAtomically(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    const QString target = replacedFile(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QString temp = temporaryFileFor(target);
    const QByteArray tempName = QFile::encodeName(temp);

    mode_t mode = 0666;
    struct stat old {};
    const bool replacing = ::stat(targetName.constData(), &old) == 0;
    if (replacing)
        mode = (old.st_mode & 07777) | S_IWUSR;

    // A leftover of a killed run goes first; O_EXCL then makes sure that no
    // link planted under that name is followed.
    ::unlink(tempName.constData());
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return errno;

    int error = writeAll(fd, bytes);
    // The mode given to open() is cut by the umask; an old file's mode is kept.
    if (!error && replacing && ::fchmod(fd, mode) != 0)
        error = errno;
    if (!error && modified.isValid()) {
        const qint64 ms = modified.toMSecsSinceEpoch();
        const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
        if (::futimens(fd, times) != 0)
            error = errno;
    }
    if (!error) {
        if (::fsync(fd) != 0)
            error = errno;
        else
            logStep(QStringLiteral("sync ") + temp);
    }
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(tempName.constData(), targetName.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(tempName.constData());
        return error;
    }
    logStep(QStringLiteral("rename %1 %2").arg(temp, target));
    syncDirectory(QFileInfo(target).absolutePath());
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

namespace FileIOTesting {

void setWriteLimit(qint64 bytes)
{
    g_writeLimit = bytes;
}

void setStepLog(QStringList *log)
{
    g_stepLog = log;
}

} // namespace FileIOTesting
