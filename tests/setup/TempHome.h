#pragma once

#include "setup/Locations.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// A home folder for one test: HOME and every XDG variable point into it
// while it lives, the Windows directory stand-in with them.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return path() + u'/' + relative; }
    Locations locations() const { return Locations::fromEnvironment(); }

    // Writes a file, making its folders.
    static void write(const QString &path, const QByteArray &bytes);
    static QByteArray read(const QString &path);

private:
    QTemporaryDir m_dir;
    QList<QPair<QByteArray, QByteArray>> m_saved; // variable, old value
    QList<QByteArray> m_unset;
};
