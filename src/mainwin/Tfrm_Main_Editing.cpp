// New, edit and duplicate: the edit dialog's commands.
#include "mainwin/Tfrm_Main.h"

void Tfrm_Main::connectEditingCommands()
{
}
