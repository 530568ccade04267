#pragma once

#include "data/Address.h"
#include "data/Outcome.h"
#include "exchange/ExportAssignment.h"

#include <QString>

#include <vector>

class AddressBook;
class AddressView;
class ThrottledProgress;

// The lines of an export file. A value that holds the separator, a double
// quote, CR or LF is written in double quotes with inner quotes doubled, so
// that it keeps its column for every reader; all other values are written as
// they are. Info is written on one line: its line breaks and separators
// become blanks.
class ExportLineBuilder {
public:
    ExportLineBuilder(const ExportAssignment &assignment, QChar separator);

    static QString quoted(const QString &value, QChar separator);

    QString heading() const;
    QString line(const TAdresse &record) const;

private:
    struct Column {
        int field;
        bool info;
    };
    std::vector<Column> m_columns;
    QStringList m_names;
    QChar m_separator;
};

namespace Exporter {

struct Result {
    int count = 0; // addresses written
    Outcome outcome;
};

// Writes the heading line and one line per live address of the name list,
// in list order; with toOem the address lines are in code page 850. The
// file replaces the old one only when it was written whole.
Result run(const QString &path, const AddressView &view, const ExportAssignment &assignment,
           QChar separator, bool toOem, ThrottledProgress *progress = nullptr);

} // namespace Exporter
