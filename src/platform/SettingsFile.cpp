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

DataFile::Location SettingsFile::dataLocation()
{
    return read([this](const IniFile &ini) { return Paths::dataLocation(m_directory, ini); });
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
    if (--m_file.m_depth != 0)
        return;
    const std::unique_ptr<IniFile> ini = std::move(m_file.m_open);
    if (ini->isDirty() && !ini->save() && m_file.m_report)
        m_file.m_report(ini->errorString());
}
