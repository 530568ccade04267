#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test: the program directory and the
// Windows directory point into it while it lives.
class TempProgramDir {
public:
    TempProgramDir();
    ~TempProgramDir();

    QString path() const { return m_dir.path() + u'/'; }
    QString file(const QString &name) const { return path() + name; }

    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldWinDir;
};

// Bytes from a readable form: "|" stands for 0x01, "~" for 0x02, and each
// "\n" becomes CR LF. Text is UTF-8 in the source and Windows-1252 in the result.
QByteArray hdb(const QString &readable);

// While it lives, a file of this process cannot grow beyond `bytes`: a write
// past it fails with EFBIG, as on a file system with a small limit (root is
// bound by it too, unlike by permissions).
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long m_old = 0;
    void (*m_handler)(int) = nullptr;
};

// A small file system of its own (a tmpfs), for tests of a full disk that
// the file size limit does not show (ENOSPC). Needs root; mounted() says
// whether it is there, else the test skips.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int kib);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QString path() const { return m_dir.path(); }
    // Takes the room away but `left` bytes.
    void fill(qint64 left);

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

