/*
 * Packs and unpacks single files with an LZSS scheme and maps between packed and unpacked file
 * names. Both directions rely on one window layout: 4096 bytes of blanks at the start, with the
 * first data byte going to position 4080, so a constant changed for one side alone makes the
 * streams unreadable. expandFile reads a file, passes its image to expand and writes the result. A
 * failure comes back as an Expanded built by failed, which carries no partial data. The name
 * functions touch no files.
 */
#include "setup/Szdd.h"

#include "data/Cp1252.h"
#include "data/FileIO.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace Szdd {

namespace {

constexpr char kSignature[] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33'};
constexpr int kWindowSize = 4096;
constexpr int kWindowMask = kWindowSize - 1;
// The first data byte goes to 4096 - 16 = 4080. Both sides must agree on this, since a match names
// its source by window position, not by distance.
constexpr int kStartPosition = kWindowSize - 16;
// The stream keeps a match length in four bits as length - 3, so 0 to 15 stand for 3 to 18 bytes.
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 18;
// Candidates looked at per position; enough for installation files.
constexpr int kMaxChain = 128;

Expanded failed(Error error, const QString &text)
{
    Expanded result;
    result.error = error;
    result.errorText = text;
    return result;
}

quint32 readLength(const uchar *p)
{
    // Lowest byte first: 10 27 00 00 (hex) is 10000. Each byte is widened before the shift, as a
    // high byte of 0x80 or more would otherwise reach the sign bit of an int.
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// Different triples can share a value, so this only finds candidates; compress still compares the
// bytes themselves. The result indexes the 65536 slots of head.
int hashOf(const uchar *p)
{
    return ((p[0] << 8) ^ (p[1] << 4) ^ p[2]) & 0xFFFF;
}

} // namespace

bool hasSignature(QByteArrayView bytes)
{
    return bytes.size() >= qsizetype(sizeof kSignature)
           && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

Expanded expand(QByteArrayView bytes, const QString &nameForMessages)
{
    if (bytes.size() < kHeaderSize || !hasSignature(bytes))
        return failed(Error::NotCompressed,
                      QStringLiteral("Die Datei %1 ist keine komprimierte Installationsdatei.")
                          .arg(nameForMessages));
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    if (in[8] != 'A')
        return failed(Error::UnknownMethod,
                      QStringLiteral("Die Datei %1 ist mit einem unbekannten Verfahren komprimiert.")
                          .arg(nameForMessages));
    const QString truncated =
        QStringLiteral("Die Datei %1 ist unvollständig und kann nicht entpackt werden.")
            .arg(nameForMessages);
    const QString tooLong =
        QStringLiteral("Die Datei %1 ist beschädigt und kann nicht entpackt werden.")
            .arg(nameForMessages);

    // Signed 64 bits keep the product and the differences below from wrapping, even for a stated
    // length near 4 GB.
    const qint64 length = readLength(in + 10);
    const uchar *end = in + bytes.size();
    in += kHeaderSize;
    // A control byte and eight matches (17 bytes) give at most 144 bytes, so
    // a header claiming more than nine times the stream is cut off; checking
    // first keeps a forged length from reserving gigabytes.
    if (length > 9 * qint64(end - in))
        return failed(Error::Truncated, truncated);

    Expanded result;
    result.lastChar = char(bytes[9]);
    result.data.resize(qsizetype(length));
    auto *out = reinterpret_cast<uchar *>(result.data.data());
    qint64 written = 0;
    std::array<uchar, kWindowSize> window;
    window.fill(' ');
    int pos = kStartPosition;

    // A control byte governs up to eight items, lowest bit first: 1 is a literal byte, 0 a
    // two-byte match. The stream may end after any whole item; the bits left over are ignored.
    while (in < end) {
        const uchar control = *in++;
        for (int bit = 0; bit < 8 && in < end; ++bit) {
            if (control & (1 << bit)) {
                if (written == length)
                    return failed(Error::TooLong, tooLong);
                window[pos] = out[written++] = *in++;
                pos = (pos + 1) & kWindowMask;
                continue;
            }
            if (end - in < 2)
                return failed(Error::Truncated, truncated);
            // The upper half of the second byte holds bits 8 to 11 of the position, the lower half
            // the length. F0 F2 (hex) gives from = 0xFF0 = 4080 and count = 2 + 3 = 5.
            int from = in[0] | (in[1] & 0xF0) << 4;
            int count = (in[1] & 0x0F) + kMinMatch;
            in += 2;
            // Tested before copying, because out has room for exactly length bytes.
            if (length - written < count)
                return failed(Error::TooLong, tooLong);
            // Byte by byte: a match may repeat what it has just written.
            while (count--) {
                window[pos] = out[written++] = window[from];
                pos = (pos + 1) & kWindowMask;
                from = (from + 1) & kWindowMask;
            }
        }
    }
    // Surplus bytes were caught inside the loop, so a difference here means too few.
    if (written != length)
        return failed(Error::Truncated, truncated);
    return result;
}

// Greedy: the longest match found at a position is taken at once. "aaaa" becomes the control byte
// 01, the literal "a" and the match F0 F0 (position 4080, length 3), which overlaps its own
// output. Empty data gives the bare header.
QByteArray compress(QByteArrayView data, char lastChar)
{
    // The stream seen by the expander: the window's initial blanks, then the
    // data. A match at stream index j, at most one window back, is window
    // position j - 16.
    QByteArray stream(kWindowSize, ' ');
    stream.append(data);
    const auto *s = reinterpret_cast<const uchar *>(stream.constData());
    const qsizetype size = stream.size();

    // head holds the newest position for a hash, previous the next older one with the same hash;
    // -1 ends a chain.
    std::vector<int> head(0x10000, -1);
    std::vector<int> previous(size_t(size), -1);
    auto insert = [&](qsizetype i) {
        if (i + kMinMatch > size)
            return;
        const int h = hashOf(s + i);
        previous[size_t(i)] = head[size_t(h)];
        head[size_t(h)] = int(i);
    };
    // The blanks are entered too, so spaces at the start of the data can already be packed as a
    // match.
    for (qsizetype i = 0; i < kWindowSize; ++i)
        insert(i);

    QByteArray out(kSignature, sizeof kSignature);
    out.append('A');
    out.append(lastChar);
    const auto length = quint32(data.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char(length >> shift));

    qsizetype control = -1;
    int items = 8;
    for (qsizetype p = kWindowSize; p < size;) {
        if (items == 8) {
            // An index, not a pointer, as appending may move the buffer. The bits start at 0, so
            // only literals need marking later.
            control = out.size();
            out.append('\0');
            items = 0;
        }
        int bestLength = 0;
        qsizetype bestFrom = 0;
        const int limit = int(std::min<qsizetype>(kMaxMatch, size - p));
        if (limit >= kMinMatch) {
            int chain = kMaxChain;
            // Chains run from newest to oldest, so the first candidate beyond the window ends the
            // search. A distance of exactly 4096 still works: it is the slot the expander writes
            // next, and it reads that slot first.
            for (int j = head[size_t(hashOf(s + p))]; j >= 0 && p - j <= kWindowSize && chain-- > 0;
                 j = previous[size_t(j)]) {
                int n = 0;
                while (n < limit && s[j + n] == s[p + n])
                    ++n;
                if (n > bestLength) {
                    bestLength = n;
                    bestFrom = j;
                    if (n == limit)
                        break;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            const int offset = int(bestFrom + kStartPosition) & kWindowMask;
            out.append(char(offset & 0xFF));
            out.append(char((offset >> 4 & 0xF0) | (bestLength - kMinMatch)));
        } else {
            bestLength = 1;
            out[control] = char(out[control] | 1 << items);
            out.append(char(s[p]));
        }
        ++items;
        // Each byte the item covers is entered, so that later matches can begin inside it.
        for (int n = 0; n < bestLength; ++n)
            insert(p + n);
        p += bestLength;
    }
    return out;
}

QString expandedName(const QString &storedName, char lastChar)
{
    if (lastChar == 0 || storedName.isEmpty()
        || (!storedName.endsWith(u'_') && !storedName.endsWith(u'$')))
        return storedName;
    QChar c = Cp1252::decode(QByteArrayView(&lastChar, 1)).at(0);
    const qsizetype last = storedName.size() - 1;
    // After a digit or a dot there is no case to follow, and the character keeps the one from the
    // header.
    if (last > 0 && storedName[last - 1].isLetter())
        c = storedName[last - 1].isLower() ? c.toLower() : c.toUpper();
    return storedName.left(last) + c;
}

namespace {

// Compressed extension and the one it stands for.
constexpr struct {
    const char *compressed;
    const char *expanded;
} kExtensions[] = {
    {".EX_", ".EXE"}, {".HL_", ".HLP"}, {".DL_", ".DLL"}, {".VB_", ".VBX"}, {".RP_", ".RPT"},
    {".DO_", ".DOT"}, {".HD_", ".HDB"}, {".EP_", ".EPF"}, {".TX_", ".TXT"},
};

QChar inCaseOf(QChar c, QChar model)
{
    return model.isLower() ? c.toLower() : c.toUpper();
}

} // namespace

QString installedName(const QString &sourceName)
{
    const qsizetype dot = sourceName.lastIndexOf(u'.');
    if (dot < 0)
        return sourceName;
    const QString extension = sourceName.mid(dot).toUpper();
    for (const auto &row : kExtensions) {
        // The extension begins at the last dot and so does each table entry, so a hit lies at its
        // start. Text behind the "_" stays: "A.EX_1" becomes "A.EXE1".
        const qsizetype at = extension.indexOf(QLatin1String(row.compressed));
        if (at < 0)
            continue;
        QString name = sourceName;
        // For "Beispiel.HD_" this is 8 + 0 + 3 = 11, the index of the "_".
        const qsizetype underscore = dot + at + 3;
        name[underscore] = inCaseOf(QLatin1Char(row.expanded[3]), name[underscore - 1]);
        return name;
    }
    return sourceName;
}

QString compressedExtension(const QString &installedName)
{
    const qsizetype dot = installedName.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    const QString extension = installedName.mid(dot);
    for (const auto &row : kExtensions) {
        // The whole extension has to match here, so ".EXE1" finds nothing, although installedName
        // can produce it.
        if (extension.compare(QLatin1String(row.expanded), Qt::CaseInsensitive) == 0)
            return extension.left(3) + u'_';
    }
    return QString();
}

char lastCharOf(const QString &originalName)
{
    // 0 is what expandedName takes as unknown, so such a name is later left as stored.
    if (originalName.isEmpty() || !Cp1252::canEncode(originalName.right(1)))
        return 0;
    return Cp1252::encode(originalName.right(1)).at(0);
}

Expanded expandFile(const QString &sourcePath, const QString &destinationPath)
{
    QByteArray bytes;
    if (const int e = readWholeFile(sourcePath, bytes))
        return failed(Error::FileError, fileErrorText(e, sourcePath));
    Expanded result = expand(bytes, sourcePath);
    if (!result.ok())
        return result;
    if (const int e = writeFileAtomically(destinationPath, result.data))
        return failed(Error::FileError, fileErrorText(e, destinationPath));
    result.data.clear();
    return result;
}

} // namespace Szdd
