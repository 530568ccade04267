/*
 * Makes itself the HelpViewer instance when built and passes null when destroyed.
 */
#include "platform/RecordingHelpViewer.h"

RecordingHelpViewer::RecordingHelpViewer()
{
    HelpViewer::setInstance(this);
}

RecordingHelpViewer::~RecordingHelpViewer()
{
    HelpViewer::setInstance(nullptr);
}
