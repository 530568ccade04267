#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_programDirOverride;
}

namespace Paths {

QString withSeparator(const QString &dir)
{
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir;
    return dir + u'/';
}

QString programDirectory()
{
    if (!g_programDirOverride.isEmpty())
        return withSeparator(g_programDirOverride);
    const QString env = qEnvironmentVariable("VELUNDA_PROGRAM_DIR");
    if (!env.isEmpty())
        return withSeparator(env);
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

QString findFile(const QString &dir, const QString &name)
{
    const QString d = withSeparator(dir);
    if (QFileInfo::exists(d + name))
        return d + name;
    const QStringList entries = QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return d + entry;
    return d + name;
}

} // namespace Paths
