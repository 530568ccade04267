/*
 * Holds an INI file in memory as a list of lines, each with its full text and, for sections and
 * keys, the parsed name and value. Reads search that list anew, ignoring case; writes change,
 * insert or erase lines and set a dirty flag, so comments, blank lines and order survive. save(),
 * at the latest from the destructor, writes all lines back in Windows-1252 and replaces the file
 * atomically.
 */
#include "data/IniFile.h"

#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/TextTools.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// A damaged "NrOf" must not make the program build a list of billions.
constexpr int kMaxListItems = 100000;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Blanks only: QString::trimmed would also eat the no-break space (0xA0),
// which belongs to a value.
QString trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin).toString();
}

// A line break inside a value would split it into lines of its own.
QString oneLine(const QString &value)
{
    QString v = value;
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value with characters Windows-1252 does not have is written as UTF-8
// behind this marker (the UTF-8 byte order mark), as the code page reads it.
const QString &utf8Marker()
{
    static const QString marker = Cp1252::decode("\xEF\xBB\xBF");
    return marker;
}

// Example: "ł" is not in Windows-1252; its UTF-8 bytes C5 82 read as "Å‚" there, so the line holds
// "ï»¿Å‚", which the code page can encode.
QString stored(const QString &value)
{
    if (Cp1252::canEncode(value))
        return value;
    return utf8Marker() + Cp1252::decode(value.toUtf8());
}

// The UTF-8 text of the bytes, if they are UTF-8.
std::optional<QString> fromUtf8(const QByteArray &bytes)
{
    // Stateless, so that a sequence cut off at the end counts as an error instead of being held
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Undoes stored(): the marker is three characters long, hence mid(3). When the rest is not valid
// UTF-8, the value is returned as it stands, marker included.
QString unstored(const QString &value)
{
    if (!value.startsWith(utf8Marker()))
        return value;
    const std::optional<QString> text = fromUtf8(Cp1252::encode(QStringView(value).mid(3)));
    return text ? trimBlanks(*text) : value;
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    // A missing file counts as an empty one, which save() can create. One that exists but cannot
    // be read is remembered as unreadable, and save() then refuses to replace it.
    if (!QFileInfo::exists(path))
        return;
    QByteArray bytes;
    if (readWholeFile(path, bytes) != 0) {
        m_unreadable = true;
        return;
    }
    const QString text = Cp1252::decode(bytes);
    if (text.isEmpty())
        return;
    const QList<QStringView> lines = SplitLines(text);
    m_lines.reserve(size_t(lines.size()));
    for (QStringView line : lines)
        m_lines.push_back(parseLine(line.toString()));
}

// The result of this save is dropped; a caller that has to report a failure calls save() itself
// before.
IniFile::~IniFile()
{
    if (m_dirty)
        save();
}

// The untrimmed text is kept for writing back. Only the first "=" splits: " Name = A=B " gives the
// name "Name" and the value "A=B". Lines without a "=", or starting with one, keep the default
// kind and are merely carried along.
IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line;
    line.text = text;
    const QString t = trimBlanks(text);
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        line.kind = Line::Section;
        // Without a closing bracket the whole rest is the name: "[Main" and "[Main]" both give
        // "Main".
        line.name = trimBlanks(QStringView(t).mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    if (t.startsWith(u';'))
        return line; // comment
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return line;
    line.kind = Line::Key;
    line.name = trimBlanks(QStringView(t).left(eq));
    line.value = trimBlanks(QStringView(t).mid(eq + 1));
    return line;
}

// The range runs from the header line to one past the section's last line: with the header at 2
// and the next section at 6, end is 6. Only the first section of that name is found; a negative
// header means there is none.
IniFile::Range IniFile::findSection(const QString &section) const
{
    Range r;
    const qsizetype n = qsizetype(m_lines.size());
    for (qsizetype i = 0; i < n; ++i) {
        const Line &l = m_lines[size_t(i)];
        if (l.kind == Line::Section && sameName(l.name, section)) {
            r.header = i;
            break;
        }
    }
    if (r.header < 0)
        return r;
    r.end = r.header + 1;
    while (r.end < n && m_lines[size_t(r.end)].kind != Line::Section)
        ++r.end;
    return r;
}

qsizetype IniFile::findKey(const Range &r, const QString &key) const
{
    if (r.header < 0)
        return -1;
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const Line &l = m_lines[size_t(i)];
        if (l.kind == Line::Key && sameName(l.name, key))
            return i;
    }
    return -1;
}

// The pointer leads into m_lines, so it must not be used after a line was inserted or erased.
const IniFile::Line *IniFile::findValue(const QString &section, const QString &key) const
{
    const qsizetype i = findKey(findSection(section), key);
    return i < 0 ? nullptr : &m_lines[size_t(i)];
}

// The default stands in only for a missing key; a key with nothing behind "=" gives an empty text.
// The length limit applies to the default too.
QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const Line *l = findValue(section, key);
    const QString value = l ? unstored(l->value) : def;
    return value.size() > kMaxValueLength ? value.left(kMaxValueLength) : value;
}

// Reads like readString(), but may decode an unmarked value a second time: "Müller" saved as UTF-8
// first reads as "MÃ¼ller". Defaults, marked values and plain ASCII need no second look.
QString IniFile::readPath(const QString &section, const QString &key, const QString &def) const
{
    const Line *l = findValue(section, key);
    const QString value = readString(section, key, def);
    if (!l || l->value.startsWith(utf8Marker()))
        return value;
    bool ascii = true;
    for (QChar c : value)
        ascii = ascii && c.unicode() < 0x80;
    // The check for an existing file comes first, so a path that is right as read is not
    // reinterpreted.
    if (ascii || QFileInfo::exists(value))
        return value;
    // Written by an editor in UTF-8, without the marker.
    return fromUtf8(Cp1252::encode(value)).value_or(value);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const Line *l = findValue(section, key);
    if (!l)
        return def;
    return ParseInteger(l->value).value_or(def);
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Blanks at the ends would not be read back: the file holds what reads.
    const QString v = stored(trimBlanks(oneLine(value)));
    const Range r = findSection(section);
    if (r.header < 0) {
        m_lines.push_back(parseLine(u'[' + section + u']'));
        m_lines.push_back(parseLine(key + u'=' + v));
        m_dirty = true;
        return;
    }
    const qsizetype k = findKey(r, key);
    if (k >= 0) {
        Line &line = m_lines[size_t(k)];
        // Reads would give the same: leave the line alone.
        if (line.value == trimBlanks(v))
            return;
        // The key keeps the spelling it has in the file, while blanks around "=" go: "Name = a"
        // becomes "Name=b".
        line = parseLine(line.name + u'=' + v);
        m_dirty = true;
        return;
    }
    // Behind the section's last key, so that blank lines and comments
    // before the next section stay where they are.
    qsizetype at = r.header + 1;
    // With the header at 2, keys at 3 and 4 and a blank line at 5, the new key goes in at 5. A
    // section without keys gets it right behind the header.
    for (qsizetype i = r.header + 1; i < r.end; ++i)
        if (m_lines[size_t(i)].kind == Line::Key)
            at = i + 1;
    m_lines.insert(m_lines.begin() + at, parseLine(key + u'=' + v));
    m_dirty = true;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    Range r = findSection(section);
    // Repeated keys all go; otherwise the next one would turn up in reads once the first is
    // erased.
    for (qsizetype k = findKey(r, key); k >= 0; k = findKey(r, key)) {
        m_lines.erase(m_lines.begin() + k);
        // The section is now one line shorter; with the old end the search would run into the next
        // section's header and beyond.
        --r.end;
        m_dirty = true;
    }
}

void IniFile::eraseSection(const QString &section)
{
    // Searched again after each round, since erasing shifts the indexes and the name may occur
    // more than once.
    for (Range r = findSection(section); r.header >= 0; r = findSection(section)) {
        m_lines.erase(m_lines.begin() + r.header, m_lines.begin() + r.end);
        m_dirty = true;
    }
}

// A header with no key below it counts as not existing.
bool IniFile::sectionExists(const QString &section) const
{
    const Range r = findSection(section);
    for (qsizetype i = r.header + 1; r.header >= 0 && i < r.end; ++i)
        if (m_lines[size_t(i)].kind == Line::Key)
            return true;
    return false;
}

QStringList IniFile::sectionKeys(const QString &section) const
{
    QStringList keys;
    const Range r = findSection(section);
    for (qsizetype i = r.header + 1; r.header >= 0 && i < r.end; ++i) {
        const Line &l = m_lines[size_t(i)];
        if (l.kind == Line::Key && !keys.contains(l.name, Qt::CaseInsensitive))
            keys.append(l.name);
    }
    return keys;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Line &l : m_lines) {
        if (l.kind == Line::Section && !names.contains(l.name, Qt::CaseInsensitive))
            names.append(l.name);
    }
    return names;
}

QStringList IniFile::readItemList(const QString &section, const QString &prefix) const
{
    const Range r = findSection(section);
    if (r.header < 0)
        return {};
    // One pass over the section instead of one per item.
    QHash<QString, qsizetype> keys;
    for (qsizetype i = r.end - 1; i > r.header; --i) {
        const Line &l = m_lines[size_t(i)];
        if (l.kind == Line::Key)
            keys.insert(l.name.toCaseFolded(), i); // backwards: the first one wins
    }
    const auto valueOf = [&](const QString &key) -> const QString * {
        const auto it = keys.constFind(key.toCaseFolded());
        return it == keys.cend() ? nullptr : &m_lines[size_t(*it)].value;
    };
    const QString *nrOf = valueOf(QStringLiteral("NrOf"));
    // A missing or unparsable "NrOf" gives 0, and so an empty list.
    const int n = nrOf ? std::min(ParseInteger(*nrOf).value_or(0), kMaxListItems) : 0;
    QStringList items;
    if (n <= 0)
        return items;
    items.reserve(n);
    const QString missing = QStringLiteral("Fehler");
    // Items count from 1. A gap is filled so that later items keep their position: with "NrOf=3"
    // and no second item, the result has "Fehler" in the middle.
    for (int i = 1; i <= n; ++i) {
        const QString *v = valueOf(prefix + QString::number(i));
        items.append(v ? v->left(kMaxValueLength) : missing);
    }
    return items;
}

// Keys of an earlier, longer list stay in the section, but lie past the new "NrOf" and are not
// read by readItemList().
void IniFile::writeItemList(const QString &section, const QString &prefix, const QStringList &items)
{
    writeInteger(section, QStringLiteral("NrOf"), int(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        writeString(section, prefix + QString::number(i + 1), items[i]);
}

bool IniFile::save()
{
    if (!m_dirty)
        return true;
    // The cause on a line of its own, as the data file's messages name it.
    const QString error = QStringLiteral("nach ") + m_path
                        + QStringLiteral(" kann nicht geschrieben werden\n\n");
    // Never replace a file whose content we could not see.
    if (m_unreadable) {
        m_error = error + QStringLiteral("Die Datei kann nicht gelesen werden.");
        return false;
    }
    QByteArray bytes;
    for (const Line &line : m_lines) {
        Cp1252::encodeAppend(line.text, bytes);
        bytes += "\r\n";
    }
    // A folder that cannot be made shows in the write's own error.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (const int e = writeFileAtomically(m_path, bytes)) {
        m_error = error + fileErrorText(e);
        return false;
    }
    // Reached only after a successful write: after a failure the changes stay pending, and the
    // next save() tries again.
    m_dirty = false;
    m_error.clear();
    return true;
}

bool IniFile::writeSingleBool(const QString &path, const QString &section,
                              const QString &key, bool value)
{
    // Works on its own copy of the lines; another IniFile already open on this path does not see
    // the change.
    IniFile ini(path);
    ini.writeBool(section, key, value);
    return ini.save();
}
