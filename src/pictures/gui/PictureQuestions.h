#pragma once

#include "pictures/PictureFile.h"

#include <QString>

#include <optional>

class Dialogs;

// What the detail panel and the edit dialog ask about an address's picture.

// A picture file the user chooses in the file dialog (starting in the program
// directory), loaded; nothing when cancelled or not readable.
std::optional<ChosenPicture> choosePicture(Dialogs &dialogs, const QString &programDirectory);

// Asks before a picture is taken off its address.
bool confirmPictureRemoval(Dialogs &dialogs);
