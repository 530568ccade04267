/*
 * Turns the two callbacks into dialog boxes, where any answer but Yes means no; both lambdas hold
 * a reference, so dialogs must outlive the result.
 */
#include "editing/gui/AcceptQuestions.h"

#include "platform/gui/Dialogs.h"

namespace AddressInput {

Asking askThrough(Dialogs &dialogs)
{
    return {
        [&dialogs](const QString &question) {
            return dialogs.question(Dialogs::Icon::Question, question, Dialogs::Yes | Dialogs::No)
                   == Dialogs::Yes;
        },
        [&dialogs](const QString &message) {
            dialogs.message(Dialogs::Icon::Information, message, 0, QStringLiteral("Information"));
        },
    };
}

} // namespace AddressInput
