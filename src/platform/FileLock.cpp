/*
 * Takes exclusive flock locks without waiting, an open descriptor being the sign that one is held.
 * DataFileLock combines two of them: first the lock file beside the resolved data file, then the
 * data file itself if it exists. A lock held elsewhere ends the attempt at once, while an error on
 * the first is only noted and the second is still tried.
 */
#include "platform/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QStringList>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::FileLock(QString path, Open open) : m_path(std::move(path)), m_open(open) {}

FileLock::~FileLock()
{
    unlock();
}

FileLock::Result FileLock::tryLock()
{
    // A second open of the same file would conflict with our own lock, so a repeated call must not
    // get as far as open().
    if (isLocked())
        return Result::Locked;
    m_error.clear();
    const QByteArray name = QFile::encodeName(m_path);
    // No symlink: it could point the lock (and its creation) anywhere.
    const int fd = m_open == Open::LockFile
        ? ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)
        : ::open(name.constData(), O_RDONLY | O_CLOEXEC);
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
        // close() may overwrite errno, which both the decision and the message below still need.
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

namespace {

// The data file's path with every symbolic link resolved; for a file not
// there yet, its folder's.
QString realPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // With /a/link pointing to /b and new.dat missing, "/a/link/new.dat" becomes "/b/new.dat". If
    // the folder is missing too, the path is only made absolute.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
}

} // namespace

DataFileLock::DataFileLock(const QString &dataFile) : m_dataFile(dataFile) {}

QString DataFileLock::lockFile() const
{
    return QFileInfo(realPath(m_dataFile)).absolutePath() + QStringLiteral("/VLD20.LCK");
}

FileLock::Result DataFileLock::tryLock()
{
    using Result = FileLock::Result;
    m_error.clear();
    // Made once: later attempts keep the path resolved at the first, even if a link has changed
    // since.
    if (!m_beside)
        m_beside = std::make_unique<FileLock>(lockFile());
    const Result beside = m_beside->tryLock();
    if (beside == Result::HeldElsewhere)
        return beside;
    QStringList errors;
    if (beside == Result::Failed)
        errors << m_beside->errorString();

    const QString real = realPath(m_dataFile);
    // A data file not there yet is covered by the lock file alone.
    if (QFileInfo::exists(real)) {
        if (!m_file)
            m_file = std::make_unique<FileLock>(real, FileLock::Open::ExistingFile);
        const Result file = m_file->tryLock();
        if (file == Result::HeldElsewhere) {
            // Gives the first lock back, so that this HeldElsewhere leaves neither lock with us.
            m_beside->unlock();
            return file;
        }
        if (file == Result::Failed)
            errors << m_file->errorString();
    }
    m_error = errors.join(u'\n');
    return errors.isEmpty() ? Result::Locked : Result::Failed;
}
