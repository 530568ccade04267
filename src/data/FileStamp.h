#pragma once

#include <QByteArray>
#include <QString>

// What the program knows of its data file: whether it took the file's
// content at start (or wrote it since) and what the file held then. Before a
// save writes over the file it checks that the file on disk still holds
// that; any other file there (changed or replaced by another program, a file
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
    // The save reads the whole file for the backup copy anyway, so size and
    // hash of the bytes are the check: they also catch a change that kept
    // the file's time, and the same bytes written again count as unchanged.
    qint64 size = -1;
    QByteArray hash;

    // The file at path with these bytes.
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
