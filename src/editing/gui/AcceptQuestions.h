#pragma once

#include "editing/AddressInput.h"

class Dialogs;

namespace AddressInput {

// The checks' questions as the edit dialog shows them: yes/no questions,
// messages in an information box.
Asking askThrough(Dialogs &dialogs);

} // namespace AddressInput
