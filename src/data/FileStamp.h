#pragma once

#include <QByteArray>
#include <QString>

// What the program knows of its data file: whether it took the file's
// content at start (or wrote it since) and what the file was then. Before a
// save writes over the file it checks that the file on disk is still that
// one; any other file there (changed or replaced by another program, a file
// the program refused or was told not to take) is asked about first.
struct FileStamp {
    enum class Kind {
        NoFile,   // nothing was there: a file found there later is someone else's
        Taken,    // its content is the book's: may be written over while unchanged
        NotTaken, // refused or unreadable: asked about before it is written over
        Declined, // an old file the user chose not to convert: never written over
    };

    Kind kind = Kind::NoFile;
    QString path;
    // Device, inode, size and modification time say quickly that it is still
    // the same file; the hash says so also after a tool rewrote the same bytes.
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    QByteArray hash;

    // The file at path as it is now, read as bytes.
    static FileStamp of(Kind kind, const QString &path, const QByteArray &bytes);
    // A file at path whose bytes could not be read.
    static FileStamp unread(const QString &path);

    // The file at path with these bytes is the one of this stamp.
    bool isFile(const QString &path, const QByteArray &bytes) const;
    // ... and its content was taken.
    bool isTakenFile(const QString &path, const QByteArray &bytes) const
    {
        return kind == Kind::Taken && isFile(path, bytes);
    }
};
