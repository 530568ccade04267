/*
 * Turns the shortcut list into bytes and back, and loads or saves it as one file. Parsing walks a
 * forward-only reader until the end mark or the first failed read, while saving builds all bytes
 * in memory before a single write call. Broken data still yields a result, with a flag beside the
 * pairs gained so far; only a file that cannot be read yields none.
 */
#include "options/ShortcutFile.h"

#include "data/FileIO.h"
#include "data/FileNames.h"

#include <QFileInfo>

namespace ShortcutFile {

namespace {

enum : uchar { kListEnd = 0x00, kListStart = 0x01, kInt8 = 0x02, kInt16 = 0x03, kInt32 = 0x04 };

// Reads the stream from the front; every read fails once it runs out.
class Reader {
public:
    explicit Reader(QByteArrayView bytes)
        : m_p(reinterpret_cast<const uchar *>(bytes.data())), m_end(m_p + bytes.size()) {}

    std::optional<uchar> byte()
    {
        if (m_p == m_end)
            return std::nullopt;
        return *m_p++;
    }
    std::optional<uchar> peek() const
    {
        if (m_p == m_end)
            return std::nullopt;
        return *m_p;
    }
    // Reads a type byte, then its value bytes: 03 74 40 gives 0x4074. On failure the type byte
    // stays consumed, so a caller must stop there, as parse does.
    std::optional<qint32> integer()
    {
        const auto type = byte();
        if (!type)
            return std::nullopt;
        const int width = *type == kInt8 ? 1 : *type == kInt16 ? 2 : *type == kInt32 ? 4 : 0;
        if (width == 0 || m_end - m_p < width)
            return std::nullopt;
        // Unsigned, so that the fourth byte can be shifted into the top bit.
        quint32 value = 0;
        for (int i = 0; i < width; ++i)
            value |= quint32(m_p[i]) << (8 * i);
        m_p += width;
        // The narrow forms are signed.
        if (width == 1)
            return qint32(qint8(value));
        if (width == 2)
            return qint32(qint16(value));
        return qint32(value);
    }

private:
    const uchar *m_p;
    const uchar *m_end;
};

} // namespace

void appendInteger(QByteArray &out, qint32 value)
{
    int width = 4;
    if (value >= -128 && value <= 127) {
        out.append(char(kInt8));
        width = 1;
    } else if (value >= -32768 && value <= 32767) {
        // Shortcuts with the Alt flag exceed 32767 and need the long form: 0x8041 becomes 04 41 80
        // 00 00.
        out.append(char(kInt16));
        width = 2;
    } else {
        out.append(char(kInt32));
    }
    for (int i = 0; i < width; ++i)
        out.append(char(quint32(value) >> (8 * i)));
}

Content parse(QByteArrayView bytes)
{
    Content content;
    Reader in(bytes);
    // Empty input reads as nullopt, which also differs from the mark and counts as damaged.
    if (in.byte() != kListStart) {
        content.damaged = true;
        return content;
    }
    for (;;) {
        const auto next = in.peek();
        // At the end of the data next is empty and unequal to the mark, so the read below fails
        // and reports the damage.
        if (next == kListEnd)
            return content; // what may follow the list is not ours
        const auto tag = in.integer();
        const auto shortcut = tag ? in.integer() : std::nullopt;
        if (!shortcut) {
            content.damaged = true;
            return content;
        }
        // A shortcut is 16 bits wide; wider values keep their low bits, as
        // the menu's own shortcut property would.
        content.entries.push_back({*tag, quint16(*shortcut)});
    }
}

QByteArray serialize(const std::vector<Entry> &entries)
{
    QByteArray out;
    out.append(char(kListStart));
    for (const Entry &e : entries) {
        appendInteger(out, e.tag);
        appendInteger(out, e.shortcut);
    }
    out.append(char(kListEnd));
    return out;
}

QString filePath(const QString &programDirectory)
{
    return FileNames::findFile(programDirectory, QStringLiteral("vld20.mnu"));
}

std::optional<Content> read(const QString &path)
{
    QByteArray bytes;
    if (!QFileInfo::exists(path) || readWholeFile(path, bytes) != 0)
        return std::nullopt;
    return parse(bytes);
}

Outcome write(const QString &path, const std::vector<Entry> &entries)
{
    return writeFile(path, serialize(entries));
}

} // namespace ShortcutFile
