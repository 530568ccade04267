#pragma once

#include <QString>

#include <functional>

class AddressBook;
class Dialogs;

namespace Categories {

// The list editor's rename check for the category list: asks whether the
// addresses change too (Ja renames them and reports the count, Nein only
// the list, Abbrechen stops the rename).
std::function<bool(const QString &, const QString &)> renameCheck(AddressBook &book,
                                                                  Dialogs &dialogs);

} // namespace Categories
