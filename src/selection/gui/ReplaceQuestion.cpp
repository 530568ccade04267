/*
 * Turns a message box into the AskReplace callback by translating the pressed button into a
 * ReplaceAnswer.
 */
#include "selection/gui/ReplaceQuestion.h"

#include "platform/gui/Dialogs.h"

namespace Selection {

AskReplace askReplaceThrough(Dialogs &dialogs)
{
    // Holds a reference, so dialogs must outlive the returned function.
    return [&dialogs](const QString &question) {
        switch (dialogs.question(Dialogs::Icon::Question, question,
                                 Dialogs::Yes | Dialogs::No | Dialogs::Cancel | Dialogs::All)) {
        case Dialogs::Yes: return ReplaceAnswer::Yes;
        case Dialogs::No: return ReplaceAnswer::No;
        case Dialogs::All: return ReplaceAnswer::All;
        // Any other result counts as Cancel, which ends the run without a replacement.
        default: return ReplaceAnswer::Cancel;
        }
    };
}

} // namespace Selection
