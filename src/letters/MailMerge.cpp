/*
 * Steps through its own list of addresses and puts the chosen one into the document's fields.
 * Moving, printing and inserting a field all go through fill(), which uses the address at
 * m_position. The word processor is held by reference and must outlive this object.
 */
#include "letters/MailMerge.h"

#include "letters/LetterRules.h"
#include "letters/WordProcessor.h"

#include <QFileInfo>

MailMerge::MailMerge(WordProcessor &writer, std::vector<TAdresse> addresses)
    : m_writer(writer)
    , m_addresses(std::move(addresses))
{
}

QString MailMerge::positionText() const
{
    return QStringLiteral("%1 von %2").arg(m_position + 1).arg(count());
}

void MailMerge::open()
{
    m_writer.setFieldShading(true);
    m_writer.noFieldUpdateAtPrint();
    fill();
}

void MailMerge::moveTo(int position)
{
    // An empty list gives 0, as min(0, -1) is -1 and max lifts it; fill() then does nothing.
    m_position = std::max(0, std::min(position, count() - 1));
    fill();
}

void MailMerge::fill()
{
    if (m_position < count())
        LetterRules::fillMergeFields(m_writer, m_addresses[size_t(m_position)]);
}

// "brief.pdf" and 2 give "brief-2.pdf"; so does "brief", which has no extension.
QString MailMerge::pdfFileFor(const QString &pdfFile, int number)
{
    const QFileInfo info(pdfFile);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("pdf") : info.suffix();
    const QString base = info.suffix().isEmpty() ? pdfFile
                                                 : pdfFile.left(pdfFile.size() - suffix.size() - 1);
    return QStringLiteral("%1-%2.%3").arg(base).arg(number).arg(suffix);
}

int MailMerge::printAll(const Target &target, const std::function<bool()> &stop)
{
    m_writer.setFieldShading(false);
    if (target.pdfFile.isEmpty() && !target.printer.isEmpty())
        m_writer.setPrinter(target.printer);
    int printed = 0;
    for (int i = 0; i < count(); ++i) {
        if (stop && stop())
            break;
        // The position moves along and stays at the last letter begun.
        m_position = i;
        fill();
        const bool done = target.pdfFile.isEmpty()
            ? m_writer.print()
            : m_writer.exportPdf(pdfFileFor(target.pdfFile, i + 1));
        // A failed letter is not counted, but the run goes on.
        if (done)
            ++printed;
    }
    return printed;
}

QString MailMerge::insertField(const QString &entry)
{
    QStringList names;
    for (const FormField &field : m_writer.formFields())
        names << field.name;
    const QString name = LetterRules::newFieldName(entry, names);
    m_writer.bringToFront(true);
    m_writer.insertTextField(name);
    // The new field shows its value for the current address at once.
    fill();
    return name;
}
