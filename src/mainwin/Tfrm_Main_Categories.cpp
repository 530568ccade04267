// The category list and the names of the user fields.
#include "mainwin/Tfrm_Main.h"

void Tfrm_Main::connectCategoryCommands()
{
}
