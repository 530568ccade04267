/*
 * Saves and loads the record of an installation as an INI file and checks files on disk against
 * it. Each list is a section with a Count and keys numbered from 1, and reading drops incomplete
 * entries instead of failing. describe() produces the size and hash that unchanged() later
 * compares, so both use the same hash format.
 */
#include "setup/InstallRecord.h"

#include "data/FileIO.h"
#include "data/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kCount = QStringLiteral("Count");

// Builds a numbered key: n("Path", 3) gives "Path3".
QString n(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i);
}

// A missing section counts as 0 entries. A gap in the numbers costs only that entry, as the loop
// runs on to Count.
QList<InstallRecord::File> readFiles(const IniFile &ini, const QString &section)
{
    QList<InstallRecord::File> list;
    const int count = ini.readInteger(section, kCount, 0);
    for (int i = 1; i <= count; ++i) {
        InstallRecord::File f;
        f.path = ini.readPath(section, n("Path", i));
        bool ok = false;
        f.size = ini.readString(section, n("Size", i)).toLongLong(&ok);
        f.sha256 = ini.readString(section, n("Hash", i)).toLatin1();
        // A SHA-256 is 32 bytes, hence 64 hex digits. An entry without a path, a numeric size or a
        // full-length hash could not be checked later, so it is left out.
        if (!f.path.isEmpty() && ok && f.sha256.size() == 64)
            list.append(f);
    }
    return list;
}

void writeFiles(IniFile &ini, const QString &section, const QList<InstallRecord::File> &list)
{
    ini.writeInteger(section, kCount, int(list.size()));
    for (int i = 1; i <= int(list.size()); ++i) {
        const InstallRecord::File &f = list[i - 1];
        ini.writeString(section, n("Path", i), f.path);
        ini.writeString(section, n("Size", i), QString::number(f.size));
        ini.writeString(section, n("Hash", i), QString::fromLatin1(f.sha256));
    }
}

} // namespace

InstallRecord InstallRecord::read(const QString &path)
{
    InstallRecord r;
    if (!QFileInfo(path).isFile())
        return r;
    const IniFile ini(path);
    r.directory = ini.readPath(QStringLiteral("General"), QStringLiteral("Directory"));
    r.files = readFiles(ini, QStringLiteral("Files"));
    r.entries = readFiles(ini, QStringLiteral("Entries"));
    // The order in the file is kept, because parents have to stay in front of their subfolders.
    const QString folders = QStringLiteral("Folders");
    for (int i = 1, count = ini.readInteger(folders, kCount, 0); i <= count; ++i) {
        const QString f = ini.readPath(folders, n("Path", i));
        if (!f.isEmpty())
            r.folders.append(f);
    }
    const QString values = QStringLiteral("Values");
    for (int i = 1, count = ini.readInteger(values, kCount, 0); i <= count; ++i) {
        const Value v{ini.readString(values, n("Key", i)), ini.readString(values, n("Name", i)),
                      ini.readString(values, n("Value", i))};
        // An empty value is legitimate; without key or name the entry would point nowhere.
        if (!v.key.isEmpty() && !v.name.isEmpty())
            r.values.append(v);
    }
    return r;
}

bool InstallRecord::write(const QString &path, QString *error) const
{
    // Starts from no file, so numbered keys of a longer earlier list cannot stay behind: with
    // Count 3, an old Path5 would be dead weight.
    QFile::remove(path);
    IniFile ini(path);
    ini.writeString(QStringLiteral("General"), QStringLiteral("Directory"), directory);
    writeFiles(ini, QStringLiteral("Files"), files);
    writeFiles(ini, QStringLiteral("Entries"), entries);
    const QString f = QStringLiteral("Folders");
    ini.writeInteger(f, kCount, int(folders.size()));
    for (int i = 1; i <= int(folders.size()); ++i)
        ini.writeString(f, n("Path", i), folders[i - 1]);
    const QString v = QStringLiteral("Values");
    ini.writeInteger(v, kCount, int(values.size()));
    for (int i = 1; i <= int(values.size()); ++i) {
        ini.writeString(v, n("Key", i), values[i - 1].key);
        ini.writeString(v, n("Name", i), values[i - 1].name);
        ini.writeString(v, n("Value", i), values[i - 1].value);
    }
    if (ini.save())
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}

InstallRecord::File InstallRecord::describe(const QString &path, const QByteArray &bytes)
{
    // toHex() yields lower-case digits, and unchanged() compares them exactly.
    return {path, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
}

bool InstallRecord::unchanged(const File &f)
{
    const QFileInfo info(f.path);
    // isFile() follows links, so links are ruled out separately. Comparing the size first saves
    // reading and hashing files that differ anyway.
    if (info.isSymLink() || !info.isFile() || info.size() != f.size)
        return false;
    QByteArray bytes;
    // A nonzero result is an error code; a file that cannot be read counts as changed.
    if (readWholeFile(f.path, bytes))
        return false;
    return describe(f.path, bytes).sha256 == f.sha256;
}

// Compares the path exactly as given and keeps the position of a replaced entry.
void InstallRecord::put(QList<File> &list, const File &f)
{
    for (File &old : list) {
        if (old.path == f.path) {
            old = f;
            return;
        }
    }
    list.append(f);
}

// Only the path asked for is cleaned, so stored paths must already be in clean form: "/opt/a//b"
// finds "/opt/a/b", but not the reverse.
const InstallRecord::File *InstallRecord::find(const QList<File> &list, const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    for (const File &f : list) {
        if (f.path == clean)
            return &f;
    }
    return nullptr;
}
