/*
 * Maps key paths onto the sections of an INI file. Each access builds its own IniFile, so the
 * object keeps nothing but the path between calls. Changes are made in that IniFile and reach the
 * disk through save(), whose result the caller gets.
 */
#include "platform/KeyStore.h"

#include "data/IniFile.h"
#include "platform/Paths.h"

namespace {

// Strips backslashes at both ends only, so "\A\B\" and "A\B" name the same section.
QString normalised(const QString &key)
{
    QString k = key;
    while (k.startsWith(QLatin1Char('\\')))
        k.remove(0, 1);
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    return k;
}

} // namespace

QString KeyStore::defaultPath()
{
    return Paths::windowsDirectory() + QStringLiteral("registry.ini");
}

KeyStore::KeyStore(const QString &path)
    : m_path(path)
{
}

QString KeyStore::readString(const QString &key, const QString &name, const QString &def) const
{
    IniFile ini(m_path);
    return ini.readString(normalised(key), name, def);
}

bool KeyStore::keyExists(const QString &key) const
{
    IniFile ini(m_path);
    return ini.sectionNames().contains(normalised(key), Qt::CaseInsensitive);
}

bool KeyStore::writeString(const QString &key, const QString &name, const QString &value)
{
    IniFile ini(m_path);
    ini.writeString(normalised(key), name, value);
    return ini.save();
}

bool KeyStore::deleteTree(const QString &key)
{
    const QString root = normalised(key);
    if (root.isEmpty())
        return false; // never the whole store
    IniFile ini(m_path);
    // The added backslash spares siblings: for root "A\B" the section "A\B\C" goes, but "A\BC"
    // stays.
    const QString below = root + QLatin1Char('\\');
    for (const QString &section : ini.sectionNames()) {
        if (section.compare(root, Qt::CaseInsensitive) == 0
            || section.startsWith(below, Qt::CaseInsensitive))
            ini.eraseSection(section);
    }
    return ini.save();
}
