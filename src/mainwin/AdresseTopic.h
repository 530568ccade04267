#pragma once

#include "data/Address.h"

#include <QHash>
#include <QString>

#include <optional>
#include <span>

class AddressView;

// The data-exchange topic "Adresse": one item per field of the current
// address, for other programs of the user that ask the local server.

struct AdresseItem {
    const char *name;   // item name as clients ask for it
    Field field;
};

// The items in their published order. "Anrede" is the head salutation,
// "AnredeText" the letter salutation.
std::span<const AdresseItem> adresseItems();

// The field of an item; item names match without regard to case.
std::optional<Field> adresseItemField(QStringView itemName);

// An item's value for an address: the field trimmed of blanks; Info keeps
// its 0x02 line breaks. The transport adds the closing NUL.
QString adresseItemValue(const TAdresse &address, Field field);

// The item values as last published. They are taken from the current
// address each time a client opens a conversation.
class AdresseTopic {
public:
    AdresseTopic();

    // Takes the values of the current address; with an empty record list
    // there is none and the values stay as they were.
    void refresh(const AddressView &view);

    // Value of an item, nullopt for a name that is no item.
    std::optional<QString> value(QStringView itemName) const;

private:
    QHash<QString, QString> m_values;   // by lower-case item name
};
