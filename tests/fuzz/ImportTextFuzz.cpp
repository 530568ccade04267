// Import text: the bytes read with each separator and code page, split into
// values and imported into a book by an assignment of every column.
#include "FuzzSupport.h"

#include "data/AddressBook.h"
#include "data/TextTools.h"
#include "exchange/ImportAssignment.h"
#include "exchange/ImportRecord.h"
#include "exchange/ImportText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses separator, code page, format and the heading.
    const uint8_t choice = data[0];
    static const QChar separators[] = {u',', u';', u'\t'};
    const QChar separator = separators[(choice & 3) % 3];
    const bool oem = choice & 0x04;
    const bool skipFirst = choice & 0x08;
    static const ImportFormat formats[] = {ImportFormat::Unbestimmt, ImportFormat::DInfo3,
                                           ImportFormat::DInfo97, ImportFormat::Unbestimmt};
    const ImportFormat format = formats[(choice >> 4) & 3];

    ImportText text;
    const QByteArray bytes = FuzzSupport::bytes(data + 1, size - 1);
    if (!text.setBytes(bytes, separator, oem, QStringLiteral("fuzz.txt"))) {
        FUZZ_CHECK(!text.errorText().isEmpty());
        FUZZ_CHECK(text.count() == 0);
        return 0;
    }
    FUZZ_CHECK(text.count() <= bytes.count('\n') + bytes.count('\r') + 1);

    QStringList values;
    for (QStringView record : text.records()) {
        FUZZ_CHECK(record.size() <= ImportText::kMaxLineLength);
        ImportText::values(record, separator, values);
        // Without quotes the values are the plain separated items.
        if (!record.contains(u'"')) {
            QStringList plain;
            for (QStringView v : SplitViews(separator, record))
                plain << v.toString();
            FUZZ_CHECK(values == plain);
        }
        const QStringView trimmed = ImportText::trimmed(record, separator);
        FUZZ_CHECK(trimmed.size() <= record.size());
    }

    ImportAssignment assignment;
    if (text.count() > 0)
        assignment.setColumns(ImportText::values(text.records().first(), separator));
    assignment.assignAll();
    const ImportRecordBuilder builder(assignment, format, QStringLiteral("Import"));
    // Made once: a book reserves room for hundreds of records.
    static AddressBook book;
    book.clear();
    const int imported = Importer::run(book, text, separator, skipFirst, builder);
    FUZZ_CHECK(imported >= 0 && imported <= text.count());
    FUZZ_CHECK(int(book.records().size()) == imported);
    return 0;
}
