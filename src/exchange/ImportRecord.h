#pragma once

#include "data/Address.h"
#include "exchange/ImportAssignment.h"

#include <QString>
#include <QStringList>

#include <vector>

class AddressBook;
class AddressView;
class ImportText;
class ThrottledProgress;

// The special layouts of two telephone-directory programs: surname and first
// names in one column, and with the older one also postcode and town.
enum class ImportFormat { Unbestimmt, DInfo3, DInfo97 };

// Turns the values of one import line into an address by the assignment:
// each assigned column is appended to its field after a blank.
class ImportRecordBuilder {
public:
    ImportRecordBuilder(const ImportAssignment &assignment, ImportFormat format,
                        const QString &category);

    // The fields of a new record from the values (value n is column n + 1).
    void fill(const QStringList &values, TAdresse &record) const;

private:
    std::vector<std::vector<int>> m_columns;
    ImportFormat m_format;
    QString m_category;
};

namespace Importer {

// Takes every marked flag of the listed addresses away.
void unmarkListed(AddressView &view);

// Appends one marked record per non-empty line (after the first when
// skipFirst), stamped with now and numbered with the next IDs. Returns the
// number of records appended.
int run(AddressBook &book, const ImportText &text, QChar separator, bool skipFirst,
        const ImportRecordBuilder &builder, ThrottledProgress *progress = nullptr);

} // namespace Importer
