#pragma once

#include <QString>

class TAdresse;

// The edit dialog as other command groups use it: the capture from
// telephone-directory programs hands it an address to complete. The group
// that owns the dialog offers this; Controllers.cpp hands it on.
class AddressEditing {
public:
    virtual ~AddressEditing() = default;

    // Opens the edit dialog for a new address under the caption, its boxes
    // filled from `boxes`; the address is added when the user accepts.
    // Returns whether it was.
    virtual bool addFilledAddress(const QString &caption, const TAdresse &boxes) = 0;
};
