#include "platform/SettingsFile.h"

#include "platform/Paths.h"

#include "data/FileIO.h"

SettingsFile::SettingsFile(const QString &directory)
    : m_directory(directory)
{
}

QString SettingsFile::path() const
{
    return Paths::settingsFileIn(m_directory);
}

void SettingsFile::removeLeftover() const
{
    removeLeftoverOf(path());
}

SettingsFile::Group::Group(SettingsFile &file)
    : m_file(file)
{
    if (m_file.m_depth++ == 0)
        m_file.m_open = std::make_unique<IniFile>(m_file.path());
}

SettingsFile::Group::~Group()
{
    // IniFile saves unsaved changes when it goes, ignoring failure, as a
    // group that saved nothing itself always did.
    if (--m_file.m_depth == 0)
        m_file.m_open.reset();
}
