// Stored and temporary selections, find and replace, sort order.
#include "mainwin/Tfrm_Main.h"

void Tfrm_Main::connectSelectionCommands()
{
}
