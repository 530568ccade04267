/*
 * Prints the address list through the dialog and preview, or the current address directly on the
 * printer. The menu command and the right click on the print button share mnuDruckenClick and the
 * job kept in m_printJob. The direct way uses neither job nor dialog: it measures the page, starts
 * a document and lets AddressSheet draw on a PainterCanvas.
 */
#include "printing/gui/PrintCommands.h"

#include "data/AddressBook.h"
#include "platform/SharedSettings.h"
#include "shell/AppServices.h"
#include "platform/gui/MouseTrigger.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Printers.h"
#include "printing/AddressSheet.h"
#include "printing/PainterCanvas.h"
#include "printing/PreviewGeometry.h"
#include "printing/gui/Tf_Preview.h"
#include "printing/gui/Tf_Print.h"
#include "shell/RequestGate.h"

#include <QDate>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>

PrintCommands::PrintCommands(CommandHost &host)
    : m_host(host)
{
    host.commands().onCommand(QStringLiteral("mnuDrucken"), [this] { mnuDruckenClick(); });
    host.commands().onCommand(QStringLiteral("mnuDruckeAktuelle"),
                              [this] { mnuDruckeAktuelleClick(); });
    if (QToolButton *button = host.commands().toolButton(QStringLiteral("bnPrint")))
        MouseTrigger::install(button, MouseTrigger::Gesture::Release, Qt::RightButton,
                              [this] { bnPrintRightRelease(); });
}

void PrintCommands::mnuDruckenClick()
{
    if (m_host.list().names().isEmpty())
        return;
    // Carries the dialog's answer out of the block, at whose end the dialog is destroyed, before
    // the preview window exists.
    bool preview = true;
    {
        Tf_Print dialog(m_host.services(), m_printJob, m_host.list().markedCount(), m_host.window());
        if (dialog.exec() != QDialog::Accepted)
            return;
        preview = dialog.previewWanted();
    }
    AppServices &services = m_host.services();
    Tf_Preview window(services, m_printJob, m_host.list(), m_pageState,
                      services.settings().values().userFieldNames, m_host.window());
    if (preview)
        window.exec();
    else
        window.bnPrintDirectClick();
}

void PrintCommands::bnPrintRightRelease()
{
    QToolButton *print = m_host.commands().toolButton(QStringLiteral("bnPrint"));
    if (!print || !print->isEnabled())
        return;
    // Held to the end of the function, so the dialog and the printing run under it too, not just
    // the switch of the view.
    RequestGate::Hold hold(m_host.services().gate());
    m_host.view().showMarkedOnly();
    // Without marks the switch has said so and stayed up; the list is
    // printed as shown all the same.
    mnuDruckenClick();
}

void PrintCommands::mnuDruckeAktuelleClick()
{
    const TAdresse *address = m_host.list().current();
    if (!address)
        return;
    AppServices &services = m_host.services();
    Printers &printers = services.printers();
    const PreviewGeometry::Sheet sheet = PreviewGeometry::sheetOf(printers.measurements());
    // nullptr: the file name of the PDF entry was not given.
    QPrinter *printer = printers.startDocument(QStringLiteral("Velunda-Ausruck..."));
    if (!printer)
        return;
    // Stays false when the painter cannot begin on the printer, which leads to the error message
    // below.
    bool ok = false;
    QPainter painter;
    if (painter.begin(printer)) {
        ok = true;
        // The printable size in the printer's logical pixels: 190 mm at 600 dpi make about 4488.
        // The canvas gets the same size in millimetres, so the two must come from the same sheet.
        const QRectF area(0, 0, sheet.printableWidth * printer->logicalDpiX() / 25.4,
                          sheet.printableHeight * printer->logicalDpiY() / 25.4);
        PainterCanvas canvas(painter, area, sheet.printableWidth, sheet.printableHeight);
        // The callback starts a new page when the drawing asks for one. newPage stands before ok
        // so that it still runs after an earlier failure, and one failure keeps ok false.
        AddressSheet::draw(canvas, *address, sheet.printableWidth, sheet.printableHeight,
                           QDate::currentDate(), [&] { ok = printer->newPage() && ok; });
        // end comes first in the expression for the same reason: it must finish the document even
        // if a page has failed.
        ok = painter.end() && ok;
    }
    if (!ok)
        services.dialogs().message(Dialogs::Icon::Error,
                                   QStringLiteral("Fehler beim Drucken. Bitte Überprüfen Sie "
                                                  "Ihren Drucker."),
                                   0, QStringLiteral("Fehler"));
}
