/*
 * Writes the addresses of a view as separated text, one line each below a heading. The builder
 * first resolves the assignment into field numbers and column names, so heading and address lines
 * share one column order. The run then encodes each line into a memory chunk, passes full chunks
 * to an atomic file and commits it at the end. Any file error ends the run with a count of 0.
 */
#include "exchange/ExportWriter.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/Cp1252.h"
#include "data/Cp850.h"
#include "data/FileIO.h"
#include "data/Progress.h"

namespace {

constexpr qsizetype kWriteChunk = 256 * 1024;

bool needsQuotes(QStringView value, QChar separator)
{
    for (const QChar c : value)
        if (c == separator || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

QString flattenedInfo(QString info, QChar separator)
{
    // Replacing the separator too means that afterwards only a double quote, or a stray CR or LF,
    // can still force quoting.
    info.replace(kInfoLineBreak, u' ');
    info.replace(separator, u' ');
    return info;
}

} // namespace

ExportLineBuilder::ExportLineBuilder(const ExportAssignment &assignment, QChar separator)
    : m_separator(separator)
{
    for (const ExportAssignment::Row &r : assignment.rows()) {
        if (!r.exported())
            continue;
        const int field = fieldIndex(r.field);
        // An unknown field is left out of both lists, which keeps m_columns and m_names in step.
        if (field < 0)
            continue;
        m_columns.push_back({field, r.field.compare(QLatin1String("Info"), Qt::CaseInsensitive) == 0});
        m_names.append(r.column);
    }
}

QString ExportLineBuilder::quoted(const QString &value, QChar separator)
{
    if (!needsQuotes(value, separator))
        return value;
    QString out = value;
    // Inner quotes are doubled before the outer pair is added: 5" pipe becomes "5"" pipe".
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString ExportLineBuilder::heading() const
{
    QString out;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (i > 0)
            out += m_separator;
        out += quoted(m_names[i], m_separator);
    }
    return out;
}

QString ExportLineBuilder::line(const TAdresse &record) const
{
    QString out;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            out += m_separator;
        const Column &c = m_columns[i];
        // Most values go out as they are: straight from the record.
        const qsizetype at = out.size();
        record.appendValue(c.field, out);
        // The value already stands at the end of out, from position at. If it needs work, it is
        // cut off and appended again: with ";" as separator, a;b is replaced by "a;b".
        if (c.info || needsQuotes(QStringView(out).sliced(at), m_separator)) {
            const QString value = out.sliced(at);
            out.truncate(at);
            out += quoted(c.info ? flattenedInfo(value, m_separator) : value, m_separator);
        }
    }
    return out;
}

namespace Exporter {

Result run(const QString &path, const AddressView &view, const ExportAssignment &assignment,
           QChar separator, bool toOem, ThrottledProgress *progress)
{
    Result result;
    AtomicFile file(path);
    const auto failed = [&] {
        result.outcome = Outcome::fileError(file.error(), path);
        result.count = 0;
        return result;
    };
    if (file.open() != 0)
        return failed();
    const ExportLineBuilder builder(assignment, separator);
    QByteArray chunk;
    chunk.reserve(kWriteChunk + 4096);
    Cp1252::encodeAppend(builder.heading(), chunk);
    chunk.append("\r\n");
    const TMyStrList &names = view.names();
    for (int i = 0; i < names.count(); ++i) {
        if (progress)
            progress->advance(i);
        // The name list holds record indexes, so its order decides the line order.
        const TAdresse &record = view.records()[size_t(names.objects(i))];
        if (record.Deleted != 0)
            continue;
        const QString line = builder.line(record);
        if (toOem)
            chunk.append(Cp850::encode(line));
        else
            Cp1252::encodeAppend(line, chunk);
        chunk.append("\r\n");
        ++result.count;
        if (chunk.size() >= kWriteChunk) {
            if (file.write(chunk) != 0)
                return failed();
            chunk.clear();
        }
    }
    // Writes the rest below the chunk size; commit is reached only if that write succeeded.
    if (file.write(chunk) != 0 || file.commit() != 0)
        return failed();
    return result;
}

} // namespace Exporter
