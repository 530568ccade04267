/*
 * Hands out one dialogs object for the process: the installed one, which stays the caller's
 * property, else QtDialogs.
 */
#include "platform/gui/Dialogs.h"

#include "platform/gui/QtDialogs.h"

namespace {
Dialogs *g_installed = nullptr;
}

Dialogs &Dialogs::instance()
{
    if (g_installed)
        return *g_installed;
    static QtDialogs qtDialogs;
    return qtDialogs;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    g_installed = dialogs;
}
