#include "data/FileStamp.h"

#include "data/Parallel.h"

#include <QCryptographicHash>

#include <algorithm>
#include <vector>

namespace {

// Pieces hashed side by side; a fixed size, so that the hash of the same
// bytes is the same on every machine.
constexpr qsizetype kChunkBytes = 1 << 20;

QByteArray hashOf(const QByteArray &bytes)
{
    // Every save hashes the file on disk and the bytes it writes: BLAKE2b of
    // each piece, then of the pieces' hashes, so that a million addresses
    // take a few dozen milliseconds on the cores.
    const size_t chunks = size_t((bytes.size() + kChunkBytes - 1) / kChunkBytes);
    std::vector<QByteArray> hashes(chunks);
    Parallel::inParts(chunks, Parallel::partsFor(chunks, 1), [&](size_t, size_t first, size_t last) {
        for (size_t c = first; c < last; ++c)
            hashes[c] = QCryptographicHash::hash(
                QByteArrayView(bytes).sliced(qsizetype(c) * kChunkBytes)
                    .first(std::min(kChunkBytes, bytes.size() - qsizetype(c) * kChunkBytes)),
                QCryptographicHash::Blake2b_256);
    });
    QCryptographicHash all(QCryptographicHash::Blake2b_256);
    for (const QByteArray &h : hashes)
        all.addData(h);
    return all.result();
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
