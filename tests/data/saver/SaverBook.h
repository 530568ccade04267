#pragma once

#include "data/AddressBook.h"

#include <QDateTime>

// The book that the saver process writes as generation g: the same for the
// saver and for the test that checks what it left behind. Every name carries
// g, so the bytes of a file tell which generation it holds.
inline AddressBook saverBook(int generation)
{
    AddressBook book;
    for (int i = 0; i < 4000; ++i) {
        TAdresse a;
        a.ID = i + 1;
        a.set(fName, QStringLiteral("G%1-%2").arg(generation).arg(i));
        a.set(fOrt, QStringLiteral("Köln"));
        a.set(fInfo, QString(150, QChar(u'a' + (generation + i) % 26)));
        book.append(a);
    }
    return book;
}

// Alternates the day, so that every save of the next generation refreshes
// the backup copy.
inline QDateTime saverClock(int generation)
{
    return QDateTime(QDate(2026, 5, 1 + generation % 2), QTime(12, 0));
}
