#pragma once

#include <QString>

// An advisory lock (flock) on a file, held from a successful tryLock() until
// unlock() or destruction, also released by the system when the process
// ends. Any other open of the same file, in this process or another, cannot
// take it meanwhile. The file is created when missing and left in place.
class FileLock {
public:
    enum class Result { Locked, HeldElsewhere, Failed };

    explicit FileLock(QString path);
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
    int m_fd = -1;
};
