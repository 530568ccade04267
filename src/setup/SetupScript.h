#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IniFile;

// The setup script "Setup.lst" beside the installer.
struct SetupScript {
    QString name = QStringLiteral("Programm");      // General/Name
    QString defaultPath = QStringLiteral("C:\\App"); // General/defaultPath, as written
    QString folder = QStringLiteral("Unbenannt");   // StartMenu/Folder: the uninstall key
    QString group = QStringLiteral("Gruppex");      // Group/Name: the program group
    QStringList programFiles;                       // to the installation directory
    QStringList windowsFiles;                       // to the Windows directory
    QList<QPair<QString, QString>> items;           // target file name, shortcut title

    static SetupScript read(const QString &path);
};

namespace SetupNames {

// The script and the log, as the programs name them.
inline const QString kScript = QStringLiteral("Setup.lst");
inline const QString kLog = QStringLiteral("Install1.log");
// What Setup wrote, beside the log (see InstallRecord).
inline const QString kRecord = QStringLiteral("Install1.rec");
inline const QString kReadme = QStringLiteral("Liesmich.txt");
// The copy of the installer that uninstalls.
inline const QString kUninstaller = QStringLiteral("Uninstal");

// Installing when the program file is called "Setup" (or "SETUP.EXE"),
// in any letter case; under any other name it uninstalls.
bool isSetupName(const QString &programFileName);

// The values of a numbered section: entry i is the value of key i, for i
// from 1 up to the number of keys of the section.
QStringList numberedEntries(const IniFile &ini, const QString &section);

// A directory as the user or the script writes it, as a Linux path:
// backslashes are separators, a drive ("C:") and "~" stand for the home
// folder, and a relative path lies in it. "C:\App" is "$HOME/App".
QString linuxPath(const QString &written, const QString &home);

// A title or group name as one file name: "/" becomes "-"; empty for a
// name that makes no file name of its own ("", ".", "..").
QString fileNameOf(const QString &title);

} // namespace SetupNames
