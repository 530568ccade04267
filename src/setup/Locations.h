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

    // From the environment (HOME and the XDG variables) as the desktop
    // reads them.
    static Locations fromEnvironment();

    // The folders where shortcuts and their menu files live.
    QStringList shortcutFolders() const { return {applications, directories, menus, desktop}; }
};
