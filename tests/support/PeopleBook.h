#pragma once

#include "data/AddressBook.h"

#include <initializer_list>

// Records with IDs 1, 2, … and fixed time stamps, in the order given.
// Person describes one address; its fill() sets the fields.
template <typename Person> AddressBook peopleBook(std::initializer_list<Person> people)
{
    AddressBook book;
    for (const Person &p : people) {
        TAdresse a;
        a.ID = book.allocateId();
        a.set(fCreateTime, QStringLiteral("20250113101500"));
        a.set(fLastTime, QStringLiteral("20250602080000"));
        p.fill(a);
        book.append(a);
    }
    return book;
}
