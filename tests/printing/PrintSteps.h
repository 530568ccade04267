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
        a[fName] = QString::fromUtf8(name);
        a[fKategorie] = QStringLiteral("Privat");
        a[fOrt] = QStringLiteral("Kassel");
    }
};

} // namespace PrintSteps
