#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What Setup wrote, kept beside the install log: every file with its size
// and SHA-256, the folders it made, the values it put into the key store.
// The uninstaller deletes by this record, not by the log alone, and only
// what is still as Setup wrote it.
struct InstallRecord {
    struct File {
        QString path;
        qint64 size = -1;
        QByteArray sha256; // hex
    };
    struct Value {
        QString key;
        QString name;
        QString value;
    };

    QString directory;  // the installation directory, as its real path
    QList<File> files;  // into the installation and the Windows directory
    QList<File> entries; // menu entries, menu files and shortcuts
    QStringList folders; // folders Setup made, each after its parent
    QList<Value> values; // key store values

    // An empty record when the file is missing or unreadable.
    static InstallRecord read(const QString &path);
    // Through IniFile: false with its error text.
    bool write(const QString &path, QString *error) const;

    static File describe(const QString &path, const QByteArray &bytes);
    // The file at f.path is a plain file (no link) with the size and hash
    // recorded.
    static bool unchanged(const File &f);

    const File *fileAt(const QString &path) const { return find(files, path); }
    const File *entryAt(const QString &path) const { return find(entries, path); }
    // Adds or replaces by path.
    static void put(QList<File> &list, const File &f);

private:
    static const File *find(const QList<File> &list, const QString &path);
};
