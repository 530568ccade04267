/*
 * Gathers the folders that installing writes to or must spare, and judges whether a directory may
 * be taken as an installation. fromEnvironment() fills the paths with their links unresolved.
 * guardOf() resolves the stored ones through realPath() and compares them as text with a directory
 * that the caller must already have resolved, since an unresolved link would look like a different
 * folder.
 */
#include "setup/Locations.h"

#include "data/FileNames.h"
#include "platform/KeyStore.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A lone "/" survives because the loop stops at one character; "/home/u//" becomes "/home/u".
QString withoutSeparator(QString dir)
{
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

QString xdg(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // A relative value counts as unset, as the base directories have it.
    return withoutSeparator(QDir::isAbsolutePath(value) ? value : fallback);
}

// The added "/" keeps "/home/u2" from counting as inside "/home/u". The root already ends in one,
// and "//" would match no path.
bool within(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root == u'/' ? root : root + u'/');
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
    const struct {
        const char *variable;
        QStandardPaths::StandardLocation location;
    } folders[] = {
        {"XDG_DESKTOP_DIR", QStandardPaths::DesktopLocation},
        {"XDG_DOCUMENTS_DIR", QStandardPaths::DocumentsLocation},
        {"XDG_DOWNLOAD_DIR", QStandardPaths::DownloadLocation},
        {"XDG_MUSIC_DIR", QStandardPaths::MusicLocation},
        {"XDG_PICTURES_DIR", QStandardPaths::PicturesLocation},
        {"XDG_VIDEOS_DIR", QStandardPaths::MoviesLocation},
        {"XDG_TEMPLATES_DIR", QStandardPaths::TemplatesLocation},
        {"XDG_PUBLICSHARE_DIR", QStandardPaths::PublicShareLocation},
    };
    for (const auto &f : folders)
        l.userFolders.append(xdg(f.variable, QStandardPaths::writableLocation(f.location)));
    l.userFolders += {data, config, xdg("XDG_CACHE_HOME", l.home + QStringLiteral("/.cache")),
                      xdg("XDG_STATE_HOME", l.home + QStringLiteral("/.local/state")),
                      l.home + QStringLiteral("/.local"), l.windowsDirectory};
    // An empty entry must not stay: realPath() would turn it into the current directory, and
    // guardOf() would then refuse whichever folder the process runs in.
    l.userFolders.removeAll(QString());
    return l;
}

// With "/home/u/link" leading to "/data" and no "a" in it, "/home/u/link/a/b" is cut back to the
// link while rest grows to "/a/b"; the result is "/data/a/b".
QString Locations::realPath(const QString &path)
{
    QString rest;
    QString existing = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    // Up to the nearest folder that exists; ".." after a link is resolved
    // there, by the file system, not by the text.
    while (!QFileInfo::exists(existing) && existing != u'/') {
        const qsizetype slash = existing.lastIndexOf(u'/');
        rest.prepend(existing.mid(slash));
        existing = slash > 0 ? existing.left(slash) : QStringLiteral("/");
    }
    QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty())
        real = existing;
    return QDir::cleanPath(real + rest);
}

// The arguments of within() ask whether home lies in dir, so "/home" and "/home/u" give Home, but
// "/home/u/App" does not.
Locations::Guard Locations::guardOf(const QString &realDir) const
{
    const QString dir = QDir::cleanPath(realDir);
    const QString realHome = realPath(home);
    // The home folder and every folder that holds it.
    if (within(realHome, dir) || within(home, dir))
        return Guard::Home;
    // "/" and its folders, and the shared places for temporary files.
    if (dir.count(u'/') <= 1)
        return Guard::System;
    const QString system[] = {
        QStringLiteral("/usr/local"), QStringLiteral("/usr/share"), QStringLiteral("/usr/bin"),
        QStringLiteral("/usr/lib"),   QStringLiteral("/var/tmp"),   QStringLiteral("/var/lib"),
        QStringLiteral("/dev/shm"),   QStringLiteral("/run/user"),
    };
    // These match exactly: "/usr/local" is refused, "/usr/local/app" is not. The user folders
    // below work the same way.
    for (const QString &s : system) {
        if (dir == s)
            return Guard::System;
    }
    const QString temp = realPath(QDir::tempPath());
    if (dir == temp)
        return Guard::System;
    for (const QString &folder : userFolders) {
        if (dir == realPath(folder))
            return Guard::UserFolder;
    }
    return Guard::None;
}
