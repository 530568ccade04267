/*
 * Turns a print job into pages that can be previewed or sent to the current printer. Construction
 * runs in a fixed order: the address sequence, the printer's paper and orientation, the sheet
 * measured from that printer, a renderer built from these values, and a counting pass for the page
 * total. Printing reuses the same renderer and sheet and limits the requested range to that total.
 * Job and page state belong to the caller, so what is changed in them here outlives the printout.
 */
#include "printing/gui/PrintOut.h"

#include "data/AddressView.h"
#include "data/IniFile.h"
#include "platform/SettingsFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Printers.h"
#include "printing/LabelFormat.h"
#include "printing/PainterCanvas.h"
#include "printing/PrintDialogSettings.h"
#include "printing/PrintKinds.h"
#include "shell/AppServices.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

PrintOut::PrintOut(AppServices &services, TPrintJob &job, const AddressView &list,
                   PageState &state, const QStringList &userFieldNames,
                   std::function<void(const QString &)> showPageText)
    : m_services(services)
    , m_job(job)
    , m_state(state)
{
    m_state.current = 1;
    m_sequence = buildAddressSequence(m_job, list);
    m_stamp = PreviewGeometry::printStamp(QDateTime::currentDateTime());
    // Before refreshSheet, since paper and orientation decide what the printer then measures.
    setUpPage();
    refreshSheet();

    // The context carries pointers to the job, the book, the sequence and the state, not copies.
    // m_sequence is declared before m_renderer, so the renderer is destroyed first.
    RenderContext context;
    context.job = &m_job;
    context.book = &list.book();
    context.sequence = &m_sequence;
    context.state = &m_state;
    context.width = m_sheet.printableWidth;
    context.height = m_sheet.printableHeight;
    context.userFieldNames = userFieldNames;
    context.stamp = m_stamp;
    context.sheetWidth = m_sheet.width;
    context.sheetHeight = m_sheet.height;
    context.offsetX = m_sheet.offsetX;
    context.offsetY = m_sheet.offsetY;
    context.showPageText = std::move(showPageText);
    m_renderer = createRenderer(context);

    // The counting pass also draws page 1; it goes to a scratch image, the
    // preview draws it again when painted.
    QImage scratch(std::max(1, m_sheet.printableWidth), std::max(1, m_sheet.printableHeight),
                   QImage::Format_RGB32);
    // The scratch image has one pixel per millimetre. The lower bound of 1 matters for a sheet
    // measured as 0, because a QImage without area is null and cannot be painted on.
    QPainter painter(&scratch);
    PainterCanvas canvas(painter, QRectF(scratch.rect()), m_sheet.printableWidth,
                         m_sheet.printableHeight, true);
    m_state.counting = true;
    m_renderer->render(canvas, PageRenderer::CountingPage);
    m_state.counting = false;
}

PrintOut::~PrintOut() = default;

void PrintOut::setUpPage()
{
    using O = Printers::Orientation;
    using PrintKinds::PageFrom;
    Printers &printers = m_services.printers();
    const PrintKinds::Kind *kind = PrintKinds::find(m_job.kind);
    if (!kind || kind->pageFrom == PageFrom::Printer) {
        // Envelopes keep the paper chosen with "Briefformat...".
        m_job.paper = printers.paperName();
        return;
    }
    ListLayout &l = m_job.layout;
    O orientation = kind->orientation;
    QString paper = QString::fromUtf8(kind->paper);
    // Exact comparisons: "Hoch" gives portrait and other texts landscape, "DIN A5" stays and other
    // papers become A4. So "Hoch" with "DIN A3" ends as A4 portrait.
    if (kind->pageFrom == PageFrom::Layout) {
        const QString a5 = QStringLiteral("DIN A5");
        orientation = l.orientation == QLatin1String("Hoch") ? O::Portrait : O::Landscape;
        paper = l.paper == a5 ? a5 : QStringLiteral("DIN A4");
    }
    printers.setOrientation(orientation);
    // Index cards: the best print, asked for before the paper is set.
    if (kind->highQuality)
        printers.setHighQuality();
    m_job.paper = paper;
    printers.setPaper(paper);

    if (kind->userColumns) {
        m_services.settingsFile().read(
            [&l](const IniFile &ini) { PrintDialogSettings::readUserColumns(ini, l); });
    }
}

void PrintOut::refreshSheet()
{
    m_sheet = PreviewGeometry::sheetOf(m_services.printers().measurements());
}

bool PrintOut::printPages(int from, int to)
{
    // With 5 pages, 0 to 9 becomes 1 to 5, while 7 to 9 becomes 7 to 5 and ends before a document
    // is started.
    from = std::max(from, 1);
    to = std::min(to, m_state.total);
    if (from > to)
        return false;
    QPrinter *printer = m_services.printers().startDocument(QStringLiteral("Velunda-Ausruck..."));
    if (!printer)
        return false;
    QPainter painter;
    if (!painter.begin(printer)) {
        m_services.dialogs().error(
            QStringLiteral("Der Drucker \"%1\" konnte nicht geöffnet werden.")
                .arg(m_services.printers().current()));
        return false;
    }
    // The printable area of W × H whole millimetres from its top-left corner.
    const QRectF area(0, 0, m_sheet.printableWidth * printer->logicalDpiX() / 25.4,
                      m_sheet.printableHeight * printer->logicalDpiY() / 25.4);
    for (int page = from; page <= to; ++page) {
        // The area is in device dots: 190 mm at 600 dpi are 190 * 600 / 25.4, about 4488.
        PainterCanvas canvas(painter, area, m_sheet.printableWidth, m_sheet.printableHeight);
        m_renderer->render(canvas, page);
        if (page < to)
            printer->newPage();
    }
    painter.end();

    const PrintKinds::Kind *kind = PrintKinds::find(m_job.kind);
    // Reached only after the pages were drawn, so a failed start leaves the stored label position
    // alone. A failed save is reported, but the result stays true because the pages went out.
    if (kind && kind->remembersLabelPosition) {
        m_services.settingsFile().edit([this](IniFile &ini) {
            LabelFormat::rememberPosition(ini, m_job.labelList, m_job.listIndex,
                                          m_state.lastLabelColumn, m_state.lastLabelRow);
            if (!ini.save())
                m_services.dialogs().error(ini.errorString());
        });
    }
    return true;
}
