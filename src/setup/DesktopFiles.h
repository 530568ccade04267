#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The Linux shortcuts: Desktop Entry files and the menu files of a submenu
// (their values escaped by platform/DesktopEntry).
namespace DesktopFiles {

// An application entry that starts program in directory, with an icon
// (a file path, or empty for none).
QByteArray applicationEntry(const QString &title, const QString &program,
                            const QString &directory, const QString &icon);

// The entry that names a submenu.
QByteArray directoryEntry(const QString &name, const QString &icon);

// The menu file that merges the submenu into the application menu, listing
// its entries by their desktop file IDs.
QByteArray mergedMenu(const QString &menuName, const QString &directoryFile,
                      const QStringList &desktopFileIds);

} // namespace DesktopFiles
