#pragma once

#include "data/Address.h"
#include "support/ModalSteps.h"

// What the print group's own tests and the window's tests of it share: the
// people of their books.
namespace PrintSteps {

struct Person {
    const char *name;

    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fKategorie, QStringLiteral("Privat"));
        a.set(fOrt, QStringLiteral("Kassel"));
    }
};

} // namespace PrintSteps
