/*
 * Works out the directories and settings files the program uses, from environment variables, the
 * executable's place and the home directory. Both directory functions pass their result through
 * withSeparator or append a "/", so callers can add a file name directly. Nothing is cached here:
 * a changed variable or test override counts from the next call.
 */
#include "platform/Paths.h"

#include "data/FileNames.h"
#include "data/IniFile.h"

#include <QCoreApplication>
#include <QDir>

using FileNames::withSeparator;

namespace {
QString g_programDirOverride;
}

namespace Paths {

QString programDirectory()
{
    // The test override outranks the environment variable; setting it to an empty string lets the
    // variable count again.
    if (!g_programDirOverride.isEmpty())
        return withSeparator(g_programDirOverride);
    const QString env = qEnvironmentVariable("VELUNDA_PROGRAM_DIR");
    if (!env.isEmpty())
        return withSeparator(env);
    // Qt needs an existing QCoreApplication for this call.
    return withSeparator(QCoreApplication::applicationDirPath());
}

void setProgramDirectoryForTests(const QString &dir)
{
    g_programDirOverride = dir;
}

QString windowsDirectory()
{
    const QString env = qEnvironmentVariable("VELUNDA_WINDIR");
    if (!env.isEmpty())
        return withSeparator(env);
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return withSeparator(config) + QStringLiteral("velunda/");
}

QString settingsFileIn(const QString &directory)
{
    return FileNames::findFile(directory, QStringLiteral("vld20.ini"));
}

QString settingsFile()
{
    return settingsFileIn(programDirectory());
}

QString winIni()
{
    return FileNames::findFile(windowsDirectory(), QStringLiteral("win.ini"));
}

DataFile::Location dataLocation(const QString &programDirectory, const IniFile &settings)
{
    DataFile::Location loc;
    loc.programDirectory = withSeparator(programDirectory);
    const QString dir = settings.readPath(QStringLiteral("Options"),
                                          QStringLiteral("Datenverzeichnis"));
    // An empty entry means the data lies beside the program.
    loc.dataDirectory = withSeparator(dir.isEmpty() ? loc.programDirectory : dir);
    return loc;
}

} // namespace Paths
