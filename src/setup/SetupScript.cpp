/*
 * Reads the setup script from an INI file and prepares the names taken from it. read() fills a
 * SetupScript section by section, using numberedEntries() for the file lists. The other helpers in
 * SetupNames turn written paths and titles into forms usable on Linux.
 */
#include "setup/SetupScript.h"

#include "data/IniFile.h"

#include <QDir>

SetupScript SetupScript::read(const QString &path)
{
    const IniFile ini(path);
    SetupScript s;
    // The field's own initial value serves as the default, so a missing key leaves it unchanged.
    s.name = ini.readString(QStringLiteral("General"), QStringLiteral("Name"), s.name);
    s.defaultPath = ini.readString(QStringLiteral("General"), QStringLiteral("defaultPath"), s.defaultPath);
    s.folder = ini.readString(QStringLiteral("StartMenu"), QStringLiteral("Folder"), s.folder);
    s.group = ini.readString(QStringLiteral("Group"), QStringLiteral("Name"), s.group);
    s.programFiles = SetupNames::numberedEntries(ini, QStringLiteral("programfiles"));
    s.windowsFiles = SetupNames::numberedEntries(ini, QStringLiteral("Windows"));
    const QString items = QStringLiteral("Items");
    // The order of the keys is kept, and it matters: the installer takes the first item for the
    // desktop shortcut and as the fallback icon.
    for (const QString &key : ini.sectionKeys(items))
        s.items.append({key, ini.readString(items, key)});
    return s;
}

namespace SetupNames {

bool isSetupName(const QString &programFileName)
{
    const QString upper = programFileName.toUpper();
    return upper == QLatin1String("SETUP") || upper == QLatin1String("SETUP.EXE");
}

QStringList numberedEntries(const IniFile &ini, const QString &section)
{
    QStringList entries;
    // The number of keys sets the upper limit, so they must be numbered from 1 without gaps: three
    // keys are read as "1", "2" and "3".
    const qsizetype count = ini.sectionKeys(section).size();
    for (qsizetype i = 1; i <= count; ++i)
        entries.append(ini.readString(section, QString::number(i)));
    return entries;
}

// Maps a path in Windows or Linux style to an absolute one. With home "/home/a", "C:\Adressen"
// loses its drive letter and becomes "/home/a/Adressen", as do "~/Adressen" and plain "Adressen".
// Only a path that begins with a slash or backslash stays outside home: "/opt/x" is returned
// merely cleaned.
QString linuxPath(const QString &written, const QString &home)
{
    QString path = written.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        path = path.mid(2);
    else if (path == u'~' || path.startsWith(QLatin1String("~/")))
        path = path.mid(1);
    else if (path.startsWith(u'/'))
        return QDir::cleanPath(path);
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return QDir::cleanPath(home + QLatin1Char('/') + path);
}

// Makes a single path component of a title: "Ein/Aus" becomes "Ein-Aus", so no subfolder arises.
QString fileNameOf(const QString &title)
{
    QString name = title.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QChar(0));
    // These two name directories, not files. The empty result tells callers such as hasGroup() and
    // writeShortcut() that there is no usable name.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

} // namespace SetupNames
