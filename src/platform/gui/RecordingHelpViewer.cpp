/*
 * Registers the object as the shared HelpViewer instance for its own lifetime. The destructor sets
 * null instead of an earlier instance, so two lifetimes must not overlap.
 */
#include "platform/gui/RecordingHelpViewer.h"

RecordingHelpViewer::RecordingHelpViewer()
{
    HelpViewer::setInstance(this);
}

RecordingHelpViewer::~RecordingHelpViewer()
{
    HelpViewer::setInstance(nullptr);
}
