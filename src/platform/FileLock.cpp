#include "platform/FileLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::FileLock(QString path) : m_path(std::move(path)) {}

FileLock::~FileLock()
{
    unlock();
}

FileLock::Result FileLock::tryLock()
{
    if (isLocked())
        return Result::Locked;
    m_error.clear();
    const QByteArray name = QFile::encodeName(m_path);
    // No symlink: it could point the lock (and its creation) anywhere.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = QStringLiteral("Die Sperrdatei %1 kann nicht geöffnet werden (%2).")
                      .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return Result::Failed;
    }
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_error = QStringLiteral("Die Sperrdatei %1 kann nicht gesperrt werden (%2).")
                      .arg(m_path, QString::fromLocal8Bit(std::strerror(error)));
        return Result::Failed;
    }
    m_fd = fd;
    return Result::Locked;
}

void FileLock::unlock()
{
    if (!isLocked())
        return;
    // Closing the only descriptor of this open releases the lock.
    ::close(m_fd);
    m_fd = -1;
}
