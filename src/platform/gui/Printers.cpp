/*
 * Drives one QPrinter that serves both the installed printers and the PDF entry, with m_current
 * holding the name of the chosen entry. setCurrent and printDialog change that name and the output
 * format; startDocument then reads the format to decide whether a file name is needed.
 * m_fileFromDialog carries a choice made in printDialog over to the next startDocument, so the
 * user is not asked twice. DeferredQtPrinters forwards to such an object and builds it at the
 * first call.
 */
#include "platform/gui/Printers.h"

#include "platform/gui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// These are the names paperName returns for the same sizes, so its result can be handed back to
// setPaper. The comparison is exact: "din a4" gives nullopt.
std::optional<QPageSize::PageSizeId> paperId(const QString &name)
{
    if (name == QLatin1String("DIN A4"))
        return QPageSize::A4;
    if (name == QLatin1String("DIN A5"))
        return QPageSize::A5;
    if (name == QLatin1String("DL"))
        return QPageSize::EnvelopeDL;
    return std::nullopt;
}
} // namespace

QtPrinters::QtPrinters(Dialogs &dialogs)
    : m_dialogs(dialogs)
    , m_printer(new QPrinter(QPrinter::HighResolution))
{
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty() && setCurrent(system))
        return;
    // Reached when the system has no default printer or setCurrent refused it. The list has at
    // least the PDF entry, so first() is valid even with no printer installed.
    const QStringList installed = names();
    setCurrent(installed.first());
}

QtPrinters::~QtPrinters()
{
    delete m_printer;
}

QStringList QtPrinters::names() const
{
    QStringList list = QPrinterInfo::availablePrinterNames();
    list.sort(Qt::CaseInsensitive);
    // Appended after the sort, so the entry stays last whatever the printers are called.
    list.append(pdfPrinterName());
    return list;
}

QString QtPrinters::current() const
{
    return m_current;
}

bool QtPrinters::setCurrent(const QString &name)
{
    if (name == pdfPrinterName()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_current = name;
        return true;
    }
    // Checked before anything is changed, so a refused name leaves both m_printer and m_current as
    // they were.
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        return false;
    // A file name left from the PDF entry would send the printer's output
    // into that file.
    m_printer->setOutputFileName(QString());
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setPrinterName(name);
    m_current = name;
    return true;
}

void QtPrinters::setOrientation(Orientation orientation)
{
    m_printer->setPageOrientation(orientation == Orientation::Portrait
                                      ? QPageLayout::Portrait
                                      : QPageLayout::Landscape);
}

void QtPrinters::setPaper(const QString &name)
{
    if (const auto id = paperId(name))
        m_printer->setPageSize(QPageSize(*id));
}

QString QtPrinters::paperName() const
{
    const QPageSize size = m_printer->pageLayout().pageSize();
    switch (size.id()) {
    case QPageSize::A4:
        return QStringLiteral("DIN A4");
    case QPageSize::A5:
        return QStringLiteral("DIN A5");
    case QPageSize::EnvelopeDL:
        return QStringLiteral("DL");
    default:
        return size.name();
    }
}

void QtPrinters::setHighQuality()
{
    // A PDF file has no device limits to respect.
    if (m_printer->outputFormat() != QPrinter::NativeFormat)
        return;
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_current);
    const QList<QPrinter::ColorMode> modes = info.supportedColorModes();
    // A printer that reports nothing says nothing about colour.
    applyHighQuality(*m_printer, info.supportedResolutions(),
                     !modes.isEmpty() && !modes.contains(QPrinter::Color));
}

void QtPrinters::applyHighQuality(QPrinter &printer, const QList<int> &resolutions,
                                  bool blackOnly)
{
    // Of 300, 600 and 1200 the printer gets 1200. With an empty list max_element would return
    // end(), which must not be dereferenced, so the resolution stays as it is.
    if (!resolutions.isEmpty())
        printer.setResolution(*std::max_element(resolutions.begin(), resolutions.end()));
    if (blackOnly)
        printer.setColorMode(QPrinter::GrayScale);
}

Printers::Measurements QtPrinters::measure(const QPrinter &printer)
{
    Measurements m;
    m.dpiX = printer.logicalDpiX();
    m.dpiY = printer.logicalDpiY();
    // Both rectangles are in device pixels, the sheet and the area inside its margins. A sheet
    // starting at 0 with a page starting at 118.1 gives offsetXPx 118.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    m.pageWidthPx = int(std::lround(paper.width()));
    m.pageHeightPx = int(std::lround(paper.height()));
    m.offsetXPx = int(std::lround(page.left() - paper.left()));
    m.offsetYPx = int(std::lround(page.top() - paper.top()));
    // A printer reports its printable size in whole millimetres.
    const QRectF mm = printer.pageRect(QPrinter::Millimeter);
    // The small addition absorbs rounding errors: 209.9999999 counts as 210, while 209.6 is still
    // cut to 209.
    m.printableWidthMm = int(std::floor(mm.width() + 1e-6));
    m.printableHeightMm = int(std::floor(mm.height() + 1e-6));
    return m;
}

Printers::Measurements QtPrinters::measurements() const
{
    return measure(*m_printer);
}

bool QtPrinters::pageSetup(QWidget *parent)
{
    // The dialog writes the accepted settings into m_printer itself, so nothing has to be copied
    // back.
    QPageSetupDialog dialog(m_printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<Printers::PageRange> QtPrinters::printDialog(QWidget *parent, int minPage,
                                                            int maxPage)
{
    // The QPrinter is kept between prints, so the range of the previous dialog is cleared before
    // this one opens.
    m_printer->setFromTo(0, 0);
    m_printer->setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(m_printer, parent);
    dialog.setMinMax(minPage, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog may have switched the printer or chosen a file itself.
    if (m_printer->outputFormat() == QPrinter::PdfFormat) {
        m_current = pdfPrinterName();
        // Without a file name the flag stays false, and startDocument asks for one.
        m_fileFromDialog = !m_printer->outputFileName().isEmpty();
    } else if (!m_printer->printerName().isEmpty()) {
        m_current = m_printer->printerName();
    }
    if (m_printer->printRange() == QPrinter::PageRange)
        return PageRange{m_printer->fromPage(), m_printer->toPage()};
    // Any other print range, AllPages among them, comes back as {0, 0}.
    return PageRange{};
}

QPrinter *QtPrinters::startDocument(const QString &title)
{
    m_printer->setDocName(title);
    // A folder in the dialog's file box is no file to print into.
    const bool fileChosen = std::exchange(m_fileFromDialog, false)
                            && !QFileInfo(m_printer->outputFileName()).isDir();
    // The exchange above has already cleared the flag, so a file chosen in the print dialog counts
    // for one document and the next PDF print asks again.
    if (m_printer->outputFormat() == QPrinter::PdfFormat && !fileChosen) {
        QString file = m_dialogs.saveFileName(
            QStringLiteral("Ausdruck als PDF-Datei speichern"), QString(),
            QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"));
        // At this point only the document name has been changed; the output format and file name
        // are still the old ones.
        if (file.isEmpty())
            return nullptr;
        // Case is ignored: "Karten.PDF" stays as typed, while "Karten" becomes "Karten.pdf".
        if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            file += QLatin1String(".pdf");
            // The file dialog asked only about the name as typed.
            if (QFileInfo::exists(file)
                && !m_dialogs.askYesNo(QStringLiteral("Die Datei \"%1\" gibt es bereits.\n"
                                                     "Soll sie überschrieben werden?")
                                          .arg(QDir::toNativeSeparators(file)),
                                      0, Dialogs::Icon::Question))
                return nullptr;
        }
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(file);
    }
    return m_printer;
}

DeferredQtPrinters::DeferredQtPrinters(Dialogs &dialogs)
    : m_dialogs(dialogs)
{
}

DeferredQtPrinters::~DeferredQtPrinters() = default;

// Const because the const getters pass through here too, which is why m_printers is mutable. Later
// calls get the same object, so the chosen printer, paper and orientation last from one call to
// the next.
QtPrinters &DeferredQtPrinters::printers() const
{
    if (!m_printers)
        m_printers = std::make_unique<QtPrinters>(m_dialogs);
    return *m_printers;
}
