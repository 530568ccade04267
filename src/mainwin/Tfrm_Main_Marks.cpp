// Marks, mark files, deletion and undo.
#include "mainwin/Tfrm_Main.h"

void Tfrm_Main::connectMarkCommands()
{
}
