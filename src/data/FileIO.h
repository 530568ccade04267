#pragma once

#include "data/Outcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The German text of a file error, from an errno value, the way the user
// knows it from other programs ("Dateizugriff verweigert", "E/A-Fehler 5").
QString fileErrorText(int errnoValue);

// The same, with the file named on a second line.
QString fileErrorText(int errnoValue, const QString &path);

// The temporary file that writeFileAtomically() fills before it replaces
// path: path + ".tmp". A run killed part-way can leave it behind; the next
// write of path removes it first.
QString temporaryFileFor(const QString &path);
// Removes that temporary file of path (through a symbolic link, of the file
// it names), left by a run killed while writing.
void removeLeftoverOf(const QString &path);

// The one way the program writes a file: into a temporary file beside the
// target (path + ".tmp"), in as many pieces as the writer likes; commit()
// flushes it to the disk, renames it over the target and syncs the folder.
// Until then, and after any failure, the target stays as it was: a file
// dropped without commit() (a failed step, an early return) is removed.
// The first failure sticks; every later call returns its errno. Through a
// symbolic link the file it names is replaced. A replaced file keeps its
// mode, writable for the owner; a device, a pipe or a folder is refused
// (EINVAL, EISDIR) and left alone.
class AtomicFile {
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // 0, or the errno of the failed step.
    int open();
    int write(QByteArrayView bytes);
    // The bytes on the disk, whole (a medium that kept less fails with EIO),
    // the temporary file closed; a valid time becomes its last-write time.
    // A set of files that must all change or none is flushed first, then
    // committed file by file.
    int flush(const QDateTime &modified = QDateTime());
    // Flushes when not done yet, then puts the file in place.
    int commit(const QDateTime &modified = QDateTime());
    int error() const { return m_error; }

private:
    void discard();

    QString m_target;
    QString m_temp;
    bool m_replacing = false;
    bool m_tempExists = false;
    bool m_flushed = false;
    unsigned m_mode = 0666;
    int m_fd = -1;
    int m_error = 0;
    qint64 m_written = 0;
    qint64 m_room = -1; // of the tests' write limit
};

// Writes bytes to the temporary file beside path, flushes it to the disk,
// renames it over path and syncs the directory, so a failure or a kill
// part-way leaves the old file as it was. The new file keeps the mode of the
// old one, writable for the owner. A valid `modified` becomes its last-write
// time. Returns 0, or the errno of the step that failed (the temporary file
// is then gone again).
int writeFileAtomically(const QString &path, const QByteArray &bytes,
                        const QDateTime &modified = QDateTime());

// The same as an outcome: the cause named with the file.
Outcome writeFile(const QString &path, const QByteArray &bytes,
                  const QDateTime &modified = QDateTime());

// Reads the whole file. Returns 0, or the errno of the step that failed.
int readWholeFile(const QString &path, QByteArray &bytes);

// Seams for tests of failures that need a full disk or a look at the order
// of the steps.
namespace FileIOTesting {
// Every later atomic write fails with ENOSPC after this many bytes of one
// file (as a full disk would); -1 lifts the limit.
void setWriteLimit(qint64 bytes);
// While set, the atomic writes log their steps: "sync <file>",
// "rename <from> <to>", "syncdir <dir>".
void setStepLog(QStringList *log);
} // namespace FileIOTesting
