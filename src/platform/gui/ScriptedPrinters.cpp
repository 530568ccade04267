/*
 * Simulates printer selection, setup and dialogs from stored state and queued answers, and writes
 * documents to a PDF. Paper and orientation set beforehand feed both measurements and
 * startDocument, so a layout computed from the first fits the page made by the second. The path
 * must be set before startDocument, or no document starts.
 */
#include "platform/gui/ScriptedPrinters.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

namespace {
// Portrait size in mm; a name other than the two tested gives the DIN A4 size.
QSize paperMm(const QString &paper)
{
    if (paper == QLatin1String("DIN A5"))
        return {148, 210};
    if (paper == QLatin1String("DL"))
        return {110, 220};
    return {210, 297};
}
} // namespace

ScriptedPrinters::ScriptedPrinters() = default;
ScriptedPrinters::~ScriptedPrinters() = default;

QStringList ScriptedPrinters::names() const
{
    return {testPrinterName(), pdfPrinterName()};
}

bool ScriptedPrinters::setCurrent(const QString &name)
{
    // An unknown name leaves the current printer as it was.
    if (!names().contains(name))
        return false;
    m_current = name;
    return true;
}

void ScriptedPrinters::setOrientation(Orientation orientation)
{
    m_orientation = orientation;
    m_calls.append(orientation == Orientation::Portrait ? QStringLiteral("Hoch")
                                                        : QStringLiteral("Quer"));
}

void ScriptedPrinters::setPaper(const QString &name)
{
    // The name is recorded even when it is not one of the known papers; in that case m_paper keeps
    // its value.
    m_calls.append(name);
    if (name == QLatin1String("DIN A4") || name == QLatin1String("DIN A5")
        || name == QLatin1String("DL"))
        m_paper = name;
}

void ScriptedPrinters::setHighQuality()
{
    m_calls.append(QStringLiteral("Hohe Qualität"));
}

Printers::Measurements ScriptedPrinters::measurements() const
{
    QSize mm = paperMm(m_paper);
    // paperMm gives portrait sizes, so landscape swaps the sides: DIN A4 becomes 297 × 210.
    if (m_orientation == Orientation::Landscape)
        mm.transpose();
    // 254 dpi: one pixel is 0.1 mm.
    Measurements m;
    // DIN A4 portrait gives 2100 × 2970 pixels, an offset of 40 pixels and a printable area of 202
    // × 289 mm.
    m.dpiX = m.dpiY = 254;
    m.pageWidthPx = mm.width() * 10;
    m.pageHeightPx = mm.height() * 10;
    m.offsetXPx = m.offsetYPx = kOffsetMm * 10;
    m.printableWidthMm = mm.width() - 2 * kOffsetMm;
    m.printableHeightMm = mm.height() - 2 * kOffsetMm;
    return m;
}

bool ScriptedPrinters::pageSetup(QWidget *)
{
    if (m_setupAnswers.empty())
        return true;
    const bool accepted = m_setupAnswers.front();
    m_setupAnswers.pop_front();
    return accepted;
}

std::optional<Printers::PageRange> ScriptedPrinters::printDialog(QWidget *, int, int)
{
    // Unlike the page setup, an unanswered print dialog counts as cancelled. The page limits
    // passed in are not applied to the queued range.
    if (m_dialogAnswers.empty())
        return std::nullopt;
    const auto answer = m_dialogAnswers.front();
    m_dialogAnswers.pop_front();
    return answer;
}

QPrinter *ScriptedPrinters::startDocument(const QString &title)
{
    if (m_pdfPath.isEmpty())
        return nullptr;
    // The PDF gets the same page and printable area as the measurements.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(m_pdfPath);
    const QSize mm = paperMm(m_paper);
    // The size is passed in portrait form without a swap, because QPageLayout turns the page
    // itself for landscape.
    const QPageLayout layout(QPageSize(QSizeF(mm), QPageSize::Millimeter),
                             m_orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                    : QPageLayout::Landscape,
                             QMarginsF(kOffsetMm, kOffsetMm, kOffsetMm, kOffsetMm),
                             QPageLayout::Millimeter);
    m_printer->setPageLayout(layout);
    m_printer->setDocName(title);
    ++m_documents;
    m_lastTitle = title;
    // The printer stays owned by this object. The next successful start destroys it, so the caller
    // must neither delete the pointer nor keep it beyond that.
    return m_printer.get();
}
