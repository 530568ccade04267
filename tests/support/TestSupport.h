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
