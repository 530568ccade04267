#pragma once

#include <QString>
#include <QStringList>

// Where installing puts things besides the installation directory, each
// without a trailing "/".
struct Locations {
    QString home;
    QString windowsDirectory; // the Windows directory stand-in
    QString applications;     // $XDG_DATA_HOME/applications: entries of the menu
    QString directories;      // $XDG_DATA_HOME/desktop-directories: submenu names
    QString menus;            // $XDG_CONFIG_HOME/menus/applications-merged
    QString desktop;          // XDG_DESKTOP_DIR
    QString keyStore;         // the registry stand-in's file
    // The user's own folders (desktop, documents, downloads, …) and the
    // base folders of the desktop's settings and data.
    QStringList userFolders;

    // From the environment (HOME and the XDG variables) as the desktop
    // reads them.
    static Locations fromEnvironment();

    // The folders where shortcuts and their menu files live.
    QStringList shortcutFolders() const { return {applications, directories, menus, desktop}; }

    // Why a folder can neither take an installation nor be removed as one.
    enum class Guard { None, Home, System, UserFolder };
    // For a real path (see realPath).
    Guard guardOf(const QString &realDir) const;

    // The path with every link resolved, also for a path that does not
    // exist yet: the real path of its nearest existing folder with the
    // rest appended.
    static QString realPath(const QString &path);
};
