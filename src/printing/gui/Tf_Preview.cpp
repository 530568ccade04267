/*
 * Shows one print job page by page in a window and sends page ranges of it to the printer.
 * PrintOut does the work for both: it is built once in the constructor, gives the sheet size,
 * renders a page onto the preview's canvas and prints ranges. The current page and the page total
 * live in the PageState that the caller passes in, so the navigation buttons change that object
 * and then repaint. Zooming and resizing go through fitSheet, which places the sheet and the print
 * area; turning a page needs only a repaint.
 */
#include "printing/gui/Tf_Preview.h"

#include "data/IniFile.h"
#include "data/Settings.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Printers.h"
#include "printing/LabelFormat.h"
#include "printing/PainterCanvas.h"
#include "printing/PrintDialogSettings.h"
#include "printing/PrintKinds.h"
#include "platform/SettingsFile.h"
#include "shell/AppServices.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

TShow::TShow(Tf_Preview *preview, QWidget *parent)
    : QWidget(parent)
    , m_preview(preview)
{
}

// Show holds no page data of its own; the preview draws into this painter, so each repaint takes
// the page, sheet and ruler state as they are at that moment.
void TShow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_preview->drawPage(painter);
}

void PreviewSheet::setGrey(bool grey)
{
    m_grey = grey;
    update();
}

void PreviewSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_grey ? QColor(Qt::lightGray) : QColor(Qt::white));
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk first. On a widget 100 pixels wide the lines then fall on columns 0 and 99; without
    // this the right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The order of the steps matters. The controls come first, because the PrintOut callback writes
// into pnStatus; PrintOut comes before fitSheet, which does nothing while m_out is null. job and
// state are kept as references and must outlive the dialog.
Tf_Preview::Tf_Preview(AppServices &services, TPrintJob &job, const AddressView &list,
                       PageState &state, const QStringList &userFieldNames, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_job(job)
    , m_state(state)
{
    setObjectName(QStringLiteral("Tf_Preview"));
    setWindowTitle(QStringLiteral("Seitenvorschau"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    createControls();

    bnPrintDirect->setToolTip(QStringLiteral("Sofort drucken an: ")
                              + m_services.printers().current());
    setWindowState(Qt::WindowMaximized);
    m_zoom = false;

    m_out = std::make_unique<PrintOut>(m_services, m_job, list, m_state, userFieldNames,
                                       [this](const QString &text) { pnStatus->setText(text); });
    showStatusTexts();
    fitSheet();
}

Tf_Preview::~Tf_Preview() = default;

void Tf_Preview::createControls()
{
    const auto button = [this](const char *name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        return b;
    };
    bnFirstPage = button("bnFirstPage", QStringLiteral("I<"), QStringLiteral(" Zur ersten Seite "));
    bnDecPage = button("bnDecPage", QStringLiteral("<"), QStringLiteral(" Seite zurück"));
    bnIncPage = button("bnIncPage", QStringLiteral(">"), QStringLiteral(" Seite vor "));
    bnLastPage = button("bnLastPage", QStringLiteral(">I"), QStringLiteral(" Zur letzten Seite "));
    bnUnzoom = button("bnUnzoom", QStringLiteral("Verkleinert"),
                      QStringLiteral(" Seite verkleinert anzeigen "));
    bnZoom = button("bnZoom", QStringLiteral("Vollbild"),
                    QStringLiteral(" Seite in Vollbildansicht zeigen "));
    sbRand = button("sbRand", QStringLiteral("Lineal"),
                    QStringLiteral(" Seite mit oder ohne Lineal und Ränder zeigen"));
    sbRand->setCheckable(true);
    bnPrintDirect = button("bnPrintDirect", QStringLiteral("Sofort drucken"), QString());
    bnPrint = button("bnPrint", QStringLiteral("&Dialog"),
                     QStringLiteral(" Druckdialog zum Drucken einer oder mehrerer Seiten "));
    bnESC = button("bnESC", QStringLiteral("&Schließen"), QStringLiteral(" Vorschau verlassen "));

    connect(bnFirstPage, &QToolButton::clicked, this, &Tf_Preview::bnFirstPageClick);
    connect(bnDecPage, &QToolButton::clicked, this, &Tf_Preview::bnDecPageClick);
    connect(bnIncPage, &QToolButton::clicked, this, &Tf_Preview::bnIncPageClick);
    connect(bnLastPage, &QToolButton::clicked, this, &Tf_Preview::bnLastPageClick);
    connect(bnZoom, &QToolButton::clicked, this, &Tf_Preview::bnZoomClick);
    connect(bnUnzoom, &QToolButton::clicked, this, &Tf_Preview::bnUnzoomClick);
    // No new layout is needed here: the sheet turns grey or white, and drawPage reads the checked
    // state of sbRand when Show repaints.
    connect(sbRand, &QToolButton::toggled, this, [this](bool down) {
        Shape1->setGrey(down);
        Show->update();
    });
    connect(bnPrintDirect, &QToolButton::clicked, this, &Tf_Preview::bnPrintDirectClick);
    connect(bnPrint, &QToolButton::clicked, this, &Tf_Preview::bnPrintClick);
    connect(bnESC, &QToolButton::clicked, this, &QDialog::reject);

    pnStatus = new QLabel(this);
    pnStatus->setObjectName(QStringLiteral("pnStatus"));
    pnStatus->setMinimumWidth(120);
    pnStatus->setFrameShape(QFrame::StyledPanel);
    lbPaperSize = new QLabel(this);
    lbPaperSize->setObjectName(QStringLiteral("lbPaperSize"));
    lbFontName = new QLabel(this);
    lbFontName->setObjectName(QStringLiteral("lbFontName"));
    lbFontSize = new QLabel(this);
    lbFontSize->setObjectName(QStringLiteral("lbFontSize"));

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // fitSheet sets the size of the scrolled widget itself; with automatic resizing on, the scroll
    // area would override that size.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    // It is created without a parent because setWidget below hands its ownership to the scroll
    // area.
    auto *canvasArea = new QWidget;
    canvasArea->setObjectName(QStringLiteral("PaintBox"));
    Shape1 = new PreviewSheet(canvasArea);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    // Sheet and print area are siblings, and the one created later lies on top. If the two were
    // swapped, the sheet would cover the page.
    Show = new TShow(this, canvasArea);
    Show->setObjectName(QStringLiteral("Show"));
    ScrollBox->setWidget(canvasArea);
    // The viewport's size, not the dialog's, decides how the sheet fits, so its resize events are
    // watched in eventFilter.
    ScrollBox->viewport()->installEventFilter(this);

    auto *tools = new QHBoxLayout;
    for (QToolButton *b : {bnFirstPage, bnDecPage, bnIncPage, bnLastPage, bnUnzoom, bnZoom,
                           sbRand, bnPrintDirect, bnPrint, bnESC})
        tools->addWidget(b);
    tools->addStretch();
    auto *status = new QHBoxLayout;
    status->addWidget(pnStatus);
    status->addWidget(lbPaperSize);
    status->addWidget(lbFontName);
    status->addWidget(lbFontSize);
    status->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(tools);
    layout->addWidget(ScrollBox, 1);
    layout->addLayout(status);
}

void Tf_Preview::showStatusTexts()
{
    lbPaperSize->setText(QStringLiteral("Papierformat: ") + m_job.paper);
    const PrintKinds::Kind *kind = PrintKinds::find(m_job.kind);
    // The font labels appear only for a known kind that uses the list font and when the layout
    // names a font. find may give null for the kind, so that is tested first.
    const bool list = kind && kind->listFont && !m_job.layout.fontName.isEmpty();
    lbFontName->setVisible(list);
    lbFontSize->setVisible(list);
    if (list) {
        lbFontName->setText(QStringLiteral("Font: ") + m_job.layout.fontName);
        lbFontSize->setText(QStringLiteral("Font Größe: ")
                            + QString::number(m_job.layout.fontSize));
    }
}

// Places the sheet and the print area for the present viewport size and zoom state. The sheet is
// refreshed first, so the margin hint and both rectangles come from the same values. Calls that
// arrive before PrintOut exists are ignored.
void Tf_Preview::fitSheet()
{
    if (!m_out)
        return;
    m_out->refreshSheet();
    const PreviewGeometry::Sheet &sheet = m_out->sheet();
    Shape1->setToolTip(PreviewGeometry::marginHint(sheet));
    const QSize client = ScrollBox->viewport()->size();
    const auto p = PreviewGeometry::fit(sheet, client.width(), client.height(), m_zoom);
    Shape1->setGeometry(p.sheet);
    Show->setGeometry(p.printArea);
    QWidget *area = ScrollBox->widget();
    // Scroll only when the sheet does not fit.
    const int right = p.sheet.left() + p.sheet.width();
    const int bottom = p.sheet.top() + p.sheet.height();
    // Each direction is decided by itself. With a viewport 700 wide, a sheet from 10 with width
    // 800 ends at 810, so the area becomes 830 wide and scrolls; a sheet ending at 600 gives an
    // area of exactly 700 and no scrolling.
    area->resize(right <= client.width() ? client.width() : right + 20,
                 bottom <= client.height() ? client.height() : bottom + 8);
    Show->update();
}

void Tf_Preview::drawPage(QPainter &painter)
{
    if (!m_out)
        return;
    painter.setBackgroundMode(Qt::TransparentMode);
    const PreviewGeometry::Sheet &sheet = m_out->sheet();
    // The canvas gets the pixel rectangle of Show together with the printable size of the sheet,
    // so page and ruler are drawn with the same canvas at every zoom state. The ruler comes last
    // and lies over the page.
    PainterCanvas canvas(painter, QRectF(Show->rect()), sheet.printableWidth,
                         sheet.printableHeight, true);
    m_out->renderer().render(canvas, m_state.current);
    if (sbRand->isChecked())
        PreviewGeometry::drawRuler(canvas, sheet.printableWidth);
}

void Tf_Preview::showPage()
{
    Show->update();
}

bool Tf_Preview::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only looks on: the event still goes to the base class and on to the viewport. A
    // minimized window is left out, as its size says nothing about the space for the sheet.
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Resize
        && !isMinimized())
        fitSheet();
    return QDialog::eventFilter(watched, event);
}

void Tf_Preview::bnFirstPageClick()
{
    m_state.current = 1;
    showPage();
}

void Tf_Preview::bnDecPageClick()
{
    if (m_state.current > 1) {
        --m_state.current;
        showPage();
    }
}

void Tf_Preview::bnIncPageClick()
{
    if (m_state.current < m_state.total) {
        ++m_state.current;
        showPage();
    }
}

void Tf_Preview::bnLastPageClick()
{
    // With a total of 0 the current page stays at 1 instead of becoming 0; with a total of 5 it
    // becomes 5.
    m_state.current = std::max(1, m_state.total);
    showPage();
}

void Tf_Preview::bnZoomClick()
{
    m_zoom = true;
    fitSheet();
}

void Tf_Preview::bnUnzoomClick()
{
    m_zoom = false;
    fitSheet();
}

bool Tf_Preview::printPages(int from, int to)
{
    return m_out->printPages(from, to);
}

void Tf_Preview::bnPrintDirectClick()
{
    printPages(1, m_state.total);
}

void Tf_Preview::bnPrintClick()
{
    if (m_state.total < 1)
        return;
    const auto range = m_services.printers().printDialog(this, 1, m_state.total);
    // The dialog may have switched the printer.
    bnPrintDirect->setToolTip(QStringLiteral("Sofort drucken an: ")
                              + m_services.printers().current());
    if (!range)
        return;
    // A range of 2 to 4 prints those pages; if either end is 0, as when no range was chosen, the
    // whole job is printed. A cancelled dialog has already returned above.
    if (range->from > 0 && range->to > 0)
        printPages(range->from, range->to);
    else
        printPages(1, m_state.total);
}
