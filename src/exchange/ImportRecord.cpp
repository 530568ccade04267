/*
 * Turns the lines of a delimited text into new addresses and hands them to the book. The import
 * loop trims and splits each line, lets the builder fill a fresh record by the column assignment,
 * then sets stamps, mark and ID itself. The book gets the records in one call after the last line.
 */
#include "exchange/ImportRecord.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "exchange/ImportText.h"
#include "data/Progress.h"

#include <QDateTime>

namespace {

constexpr int kSplitPartLength = 250;

void appendValue(QString &field, const QString &value)
{
    if (field.isEmpty())
        field = value;
    else
        field += u' ' + value;
}

// D-Info columns hold two fields: the text before the first blank and at
// most 250 characters behind it; false when there is no blank.
bool splitAtBlank(const QString &value, QString &first, QString &second)
{
    // With "Meier Anna Maria" first becomes "Meier" and second "Anna Maria". Without a blank
    // neither output is touched, so the caller can still append the whole value.
    const qsizetype blank = value.indexOf(u' ');
    if (blank < 0)
        return false;
    first = value.left(blank);
    second = value.mid(blank + 1, kSplitPartLength);
    return true;
}

// Line breaks of a quoted value: Info keeps them as its markers, other fields
// cannot hold them.
QString withoutLineBreaks(QString value, int field)
{
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    const QString mark = field == fInfo ? QString(kInfoLineBreak) : QStringLiteral(" ");
    // The pair CR LF goes first, so that it gives one mark instead of two.
    value.replace(QStringLiteral("\r\n"), mark);
    value.replace(u'\r', mark);
    value.replace(u'\n', mark);
    return value;
}

} // namespace

ImportRecordBuilder::ImportRecordBuilder(const ImportAssignment &assignment,
                                         ImportFormat format, const QString &category)
    : m_columns(assignment.columns()), m_format(format), m_category(category)
{
}

void ImportRecordBuilder::fill(const QStringList &values, TAdresse &address) const
{
    // Starting from the present values keeps the fields to which no column is assigned.
    TAdresse::Values record = address.allValues();
    for (int row = 0; row < int(m_columns.size()); ++row) {
        for (const int column : m_columns[size_t(row)]) {
            // Columns count from 1; a line with too few values gives an empty string here.
            const QString v = column <= values.size()
                                  ? withoutLineBreaks(values[column - 1], row)
                                  : QString();
            if (row == fName && m_format != ImportFormat::Unbestimmt
                && splitAtBlank(v, record[fName], record[fVorname]))
                continue;
            // A split overwrites both fields instead of appending: "53111 Bonn" sets fPLZ to
            // "53111" and fOrt to "Bonn". A value without a blank falls through to the append
            // below.
            if (row == fOrt && m_format == ImportFormat::DInfo3
                && splitAtBlank(v, record[fPLZ], record[fOrt]))
                continue;
            appendValue(record[size_t(row)], v);
        }
    }
    // A given category replaces whatever an assigned column brought.
    if (!m_category.isEmpty())
        record[fKategorie] = m_category;
    address.setAllValues(record);
}

namespace Importer {

void unmarkListed(AddressView &view)
{
    view.book().setMarks(view.recordsOfRows(0, view.names().count() - 1), [](bool) { return false; });
}

int run(AddressBook &book, const ImportText &text, QChar separator, bool skipFirst,
        const ImportRecordBuilder &builder, ThrottledProgress *progress)
{
    const QString now = timeStamp(QDateTime::currentDateTime());
    const QList<QStringView> &records = text.records();
    std::vector<TAdresse> imported;
    imported.reserve(size_t(records.size()));
    QStringList values;
    int count = 0;
    for (int i = skipFirst ? 1 : 0; i < records.size(); ++i) {
        if (progress)
            progress->advance(i + 1);
        const QStringView line = ImportText::trimmed(records[i], separator);
        if (line.isEmpty())
            continue;
        ImportText::values(line, separator, values);
        TAdresse record;
        builder.fill(values, record);
        // Stamped after fill(), so that a column assigned to these fields cannot override the
        // import time.
        record.set(fCreateTime, now);
        record.set(fLastTime, now);
        record.Marked = true;
        // Blank lines have been skipped by now and use up no ID.
        record.ID = book.allocateId();
        imported.push_back(std::move(record));
        ++count;
    }
    book.appendImported(std::move(imported));
    return count;
}

} // namespace Importer
