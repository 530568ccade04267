/*
 * Builds the callback that the list editor runs before it renames an entry; true lets the rename
 * go on, false stops it.
 */
#include "categories/gui/RenameQuestion.h"

#include "categories/CategoryList.h"
#include "platform/gui/Dialogs.h"

namespace Categories {

std::function<bool(const QString &, const QString &)> renameCheck(AddressBook &book,
                                                                  Dialogs &dialogs)
{
    // Holds references, so book and dialogs must outlive the returned function.
    return [&book, &dialogs](const QString &oldName, const QString &newName) {
        const Dialogs::Button answer = dialogs.question(
            Dialogs::Icon::Question,
            QStringLiteral("Sollen alle bereits existierenden Einträge in der Adressendatei "
                           "entsprechend geändert werden?"),
            Dialogs::Buttons(Dialogs::Yes | Dialogs::No | Dialogs::Cancel), 0,
            QStringLiteral("Bestätigung!"));
        if (answer == Dialogs::Cancel)
            return false;
        if (answer == Dialogs::Yes) {
            // The addresses change at once, before the list entry does, and leaving the editor
            // with Abbrechen later does not take this back.
            const int count = renameInAddresses(book, oldName, newName);
            dialogs.message(Dialogs::Icon::Information,
                            QStringLiteral("Es wurde(n) ") + QString::number(count)
                                + QStringLiteral(" Änderung(en) durchgeführt!"),
                            0, QStringLiteral("Ergebnis"));
        }
        return true;
    };
}

} // namespace Categories
