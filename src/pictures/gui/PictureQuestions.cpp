/*
 * Asks the user to choose a picture or to confirm its removal, through the Dialogs passed in.
 */
#include "pictures/gui/PictureQuestions.h"

#include "platform/gui/Dialogs.h"

std::optional<ChosenPicture> choosePicture(Dialogs &dialogs, const QString &programDirectory)
{
    // An empty name and an unreadable file both give nothing, without a message here.
    return takePicture(dialogs.openFileName(QStringLiteral("Bild hinzufügen"), programDirectory,
                                            pictureFilter()));
}

bool confirmPictureRemoval(Dialogs &dialogs)
{
    return dialogs.question(Dialogs::Icon::Question,
                            QStringLiteral("Wollen Sie das Bild wirklich entfernen?"),
                            Dialogs::Yes | Dialogs::No, 0, QStringLiteral("Entfernen bestätigen"))
           == Dialogs::Yes;
}
