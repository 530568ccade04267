#pragma once

#include "selection/FindReplace.h"

class Dialogs;

namespace Selection {

// The question before a replacement as a box with "Ja", "Nein",
// "Abbrechen" and "Alle".
AskReplace askReplaceThrough(Dialogs &dialogs);

} // namespace Selection
