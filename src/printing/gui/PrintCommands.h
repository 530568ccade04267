#pragma once

#include "printing/PageRenderer.h"
#include "printing/PrintJob.h"
#include "shell/CommandHost.h"

// The print dialog, the preview and printing. The job and the page state
// stay for the run: the next label sheet starts where the last one ended.
class PrintCommands : public Controller {
public:
    explicit PrintCommands(CommandHost &host);

    void mnuDruckenClick();
    // The data sheet of the current address, at once on the current printer.
    void mnuDruckeAktuelleClick();
    // The right button over the print button: only the marked addresses.
    void bnPrintRightRelease();

private:
    CommandHost &m_host;
    TPrintJob m_printJob;
    PageState m_pageState;
};
