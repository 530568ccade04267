#pragma once

#include <QString>

#include <memory>

// An advisory lock (flock) on a file, held from a successful tryLock() until
// unlock() or destruction, also released by the system when the process
// ends. Any other open of the same file, in this process or another, cannot
// take it meanwhile. The file is created when missing and left in place.
class FileLock {
public:
    enum class Result { Locked, HeldElsewhere, Failed };
    // A lock file of its own is made when missing and never followed through
    // a symlink; an existing file is only opened for reading.
    enum class Open { LockFile, ExistingFile };

    explicit FileLock(QString path, Open open = Open::LockFile);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    Result tryLock();
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // Why the last tryLock() failed, in German.
    QString errorString() const { return m_error; }

private:
    QString m_path;
    QString m_error;
    Open m_open;
    int m_fd = -1;
};

// One running copy per data file, whatever path leads to it: the lock file
// "VLD20.LCK" beside the file's real path (symbolic links resolved), and the
// data file itself (hard links share it). A save puts a new file in place;
// the lock stays on the file of the start, which other hard links still name.
class DataFileLock {
public:
    explicit DataFileLock(const QString &dataFile);

    // HeldElsewhere when either is held; Failed (with errorString) when
    // either cannot be taken, the other then still held.
    FileLock::Result tryLock();
    QString errorString() const { return m_error; }
    // The lock file beside the real data file.
    QString lockFile() const;

private:
    QString m_dataFile;
    QString m_error;
    std::unique_ptr<FileLock> m_beside;
    std::unique_ptr<FileLock> m_file;
};
