#pragma once

#include "reminders/BirthdayRule.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class AddressBook;

// One person of the birthday list.
struct BirthdayLine {
    QString remind;  // remind-again distance the list shows and "&Ok" stores
    qint32 id = 0;
    QString geboren; // as stored
    QString name;    // "(!) " for a passed birthday, then name and first name
    QString phone;   // "Tel: " and both telephone numbers
};

// The check over all live addresses of a book.
struct BirthdayCheck {
    QList<BirthdayLine> lines; // by month and day, equal dates in record order
    QStringList invalid;       // one message per address with an unreadable date or distance

    static BirthdayCheck run(const AddressBook &book, const QDate &today, int lookAhead,
                             Birthday::Check check);

    // What "&Ok" stores: at start a birthday reached clears the distance,
    // otherwise each line's distance is taken where it differs. Returns how
    // many addresses changed (each marks the book modified).
    static int store(AddressBook &book, const QList<BirthdayLine> &lines, const QDate &today,
                     int lookAhead, Birthday::Check check);
};

// The message for an address whose date or distance cannot be read.
QString invalidBirthdayMessage(const QString &name, const QString &firstName);
