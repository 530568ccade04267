#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure output for Qt strings (found by argument-dependent lookup).
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toUtf8().replace("\r", "\\r").replace("\n", "\\n").constData() << '"';
}

inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{';
    for (const QString &s : l) {
        PrintTo(s, os);
        *os << ' ';
    }
    *os << '}';
}
