#pragma once

#include <QString>

// The start view asked for on the command line: "/K:" + category or
// "/F:" + stored selection, upper-cased as given.
struct StartArgument {
    enum Kind { None, Category, Selection };
    Kind kind = None;
    QString name;

    static StartArgument parse(const QString &firstArgument);
    QString text() const; // "/K:" + name, "/F:" + name or empty
};
