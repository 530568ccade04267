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
    case EFBIG:
        return QStringLiteral("Datei zu groß");
    case EINVAL:
        return QStringLiteral("Keine gewöhnliche Datei");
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

namespace {

// Every byte, again after an interrupted call; at most `room` of them when
// room is not negative (the tests' full disk).
int writeBytes(int fd, QByteArrayView bytes, qint64 room)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    if (room < 0)
        room = left;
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

} // namespace

AtomicFile::AtomicFile(const QString &path)
    : m_target(replacedFile(path))
    , m_temp(temporaryFileFor(m_target))
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_tempExists)
        ::unlink(QFile::encodeName(m_temp).constData());
    m_tempExists = false;
}

int AtomicFile::open()
{
    const QByteArray tempName = QFile::encodeName(m_temp);
    struct stat old {};
    m_replacing = ::stat(QFile::encodeName(m_target).constData(), &old) == 0;
    // A device, a pipe or a folder is never replaced by a file.
    if (m_replacing && !S_ISREG(old.st_mode))
        return m_error = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    if (m_replacing)
        m_mode = (old.st_mode & 07777) | S_IWUSR;
    // A leftover of a killed run goes first; O_EXCL then makes sure that no
    // link planted under that name is followed.
    ::unlink(tempName.constData());
    m_fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(m_mode));
    if (m_fd < 0)
        return m_error = errno;
    m_tempExists = true;
    m_room = g_writeLimit;
    m_written = 0;
    return 0;
}

int AtomicFile::write(QByteArrayView bytes)
{
    if (m_error != 0)
        return m_error;
    if (m_fd < 0)
        return m_error = EBADF;
    // The tests' limit counts per file, over all its pieces.
    m_error = writeBytes(m_fd, bytes, m_room);
    if (m_room >= 0)
        m_room = std::max<qint64>(0, m_room - bytes.size());
    if (m_error != 0)
        discard();
    else
        m_written += bytes.size();
    return m_error;
}

int AtomicFile::flush(const QDateTime &modified)
{
    if (m_error != 0 || m_flushed)
        return m_error;
    if (m_fd < 0)
        return m_error = EBADF;
    // The mode given to open() is cut by the umask; an old file's mode is
    // kept where the file system has modes at all.
    if (m_replacing && ::fchmod(m_fd, mode_t(m_mode)) != 0 && errno != EPERM && errno != ENOTSUP)
        m_error = errno;
    if (m_error == 0 && modified.isValid()) {
        const qint64 ms = modified.toMSecsSinceEpoch();
        const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
        if (::futimens(m_fd, times) != 0)
            m_error = errno;
    }
    if (m_error == 0) {
        if (::fsync(m_fd) != 0)
            m_error = errno;
        else
            logStep(QStringLiteral("sync ") + m_temp);
    }
    struct stat st {};
    if (m_error == 0 && ::fstat(m_fd, &st) != 0)
        m_error = errno;
    // A medium that takes less than it was given holds no copy.
    if (m_error == 0 && st.st_size != m_written)
        m_error = EIO;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && m_error == 0)
        m_error = errno;
    m_flushed = true;
    if (m_error != 0)
        discard();
    return m_error;
}

int AtomicFile::commit(const QDateTime &modified)
{
    if (flush(modified) != 0)
        return m_error;
    if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = errno;
        discard();
        return m_error;
    }
    m_tempExists = false;
    logStep(QStringLiteral("rename %1 %2").arg(m_temp, m_target));
    syncDirectory(QFileInfo(m_target).absolutePath());
    return 0;
}

int writeFileAtomically(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    AtomicFile file(path);
    if (file.open() == 0)
        file.write(bytes);
    return file.error() != 0 ? file.error() : file.commit(modified);
}

Outcome writeFile(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    if (const int e = writeFileAtomically(path, bytes, modified))
        return Outcome::fileError(e, path);
    return {};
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
