/*
 * Works out the target folders from the home directory and the XDG variables, falling back to the
 * usual defaults. Paths are only computed, no folder is created here. Separators at the end are
 * removed so that the suffixes can be appended with their own "/".
 */
#include "setup/Locations.h"

#include "data/FileNames.h"
#include "platform/KeyStore.h"
#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString withoutSeparator(QString dir)
{
    // The size test keeps the root: "/" stays as it is, while "/home/a//" becomes "/home/a".
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

// An unset variable reads as an empty string, which is not absolute either, so it takes the
// fallback too.
QString xdg(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // A relative value counts as unset, as the base directories have it.
    return withoutSeparator(QDir::isAbsolutePath(value) ? value : fallback);
}

} // namespace

Locations Locations::fromEnvironment()
{
    Locations l;
    l.home = withoutSeparator(QDir::homePath());
    const QString data = xdg("XDG_DATA_HOME", l.home + QStringLiteral("/.local/share"));
    const QString config = xdg("XDG_CONFIG_HOME", l.home + QStringLiteral("/.config"));
    l.windowsDirectory = withoutSeparator(Paths::windowsDirectory());
    l.applications = data + QStringLiteral("/applications");
    l.directories = data + QStringLiteral("/desktop-directories");
    l.menus = config + QStringLiteral("/menus/applications-merged");
    l.desktop = xdg("XDG_DESKTOP_DIR",
                    QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    l.keyStore = KeyStore::defaultPath();
    return l;
}
