#include "data/FileStamp.h"

#include <QCryptographicHash>

namespace {

QByteArray hashOf(const QByteArray &bytes)
{
    // Every save hashes the file on disk and the bytes it writes: BLAKE2b
    // is as sound a check and three times as fast as Qt's SHA-256.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}

} // namespace

FileStamp FileStamp::of(Kind kind, const QString &path, const QByteArray &bytes)
{
    return {kind, path, bytes.size(), hashOf(bytes)};
}

FileStamp FileStamp::unread(const QString &path)
{
    return {Kind::NotTaken, path, -1, {}};
}

bool FileStamp::isFile(const QString &otherPath, const QByteArray &bytes) const
{
    return kind != Kind::NoFile && path == otherPath && size == bytes.size()
        && hash == hashOf(bytes);
}
