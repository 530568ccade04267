#include "data/FileStamp.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace {

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

FileStamp FileStamp::of(Kind kind, const QString &path, const QByteArray &bytes)
{
    FileStamp stamp = unread(path);
    stamp.kind = kind;
    stamp.hash = hashOf(bytes);
    return stamp;
}

FileStamp FileStamp::unread(const QString &path)
{
    FileStamp stamp;
    stamp.kind = Kind::NotTaken;
    stamp.path = path;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        stamp.device = quint64(st.st_dev);
        stamp.inode = quint64(st.st_ino);
        stamp.size = qint64(st.st_size);
        stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    }
    return stamp;
}

bool FileStamp::isFile(const QString &otherPath, const QByteArray &bytes) const
{
    // The bytes are read for the backup copy anyway, so the hash costs little
    // and catches a change that kept size and time.
    return kind != Kind::NoFile && path == otherPath && size == bytes.size()
        && hash == hashOf(bytes);
}
