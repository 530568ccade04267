// Export profile: read, written in the current form, read again; the two
// readings agree and the second writing is the first.
#include "FuzzSupport.h"

#include "data/Cp1252.h"
#include "exchange/ExportProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Cp1252::decode(FuzzSupport::bytes(data, size));
    const ExportProfile first = ExportProfile::parse(text);
    const QByteArray written = first.toBytes();
    const ExportProfile second = ExportProfile::parse(Cp1252::decode(written));
    FUZZ_CHECK(second.fileName == first.fileName);
    FUZZ_CHECK(second.separatorLine == first.separatorLine);
    FUZZ_CHECK(second.toAscii == first.toAscii.value_or(false));
    FUZZ_CHECK(second.fields == first.fields);
    FUZZ_CHECK(second.separator() == first.separator());
    FUZZ_CHECK(second.toBytes() == written);

    ExportAssignment assignment;
    first.applyTo(assignment);
    FUZZ_CHECK(assignment.count() == ExportAssignment::kRows);
    return 0;
}
