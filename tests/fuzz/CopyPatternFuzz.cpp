// Reads arbitrary bytes as a copy pattern file and fills it with an address
// whose values hold brackets; a pattern that was read must save and read
// back the same, and filling never yields more lines than it has plus the
// breaks of the values.
#include "FuzzSupport.h"

#include "data/Address.h"
#include "data/Cp1252.h"
#include "letters/CopyPattern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList lines;
    if (!CopyPattern::parse(FuzzSupport::bytes(data, size), lines))
        return 0;
    QByteArray written;
    for (const QString &line : lines)
        written += Cp1252::encode(line) + "\r\n";
    QStringList again;
    FUZZ_CHECK(CopyPattern::parse(written, again));
    FUZZ_CHECK(again == lines);

    TAdresse a;
    a.set(fName, QStringLiteral("<Ort>"));
    a.set(fOrt, QStringLiteral("<<Name>>"));
    a.set(fInfo, QStringLiteral("a\x02<Info>\x02"));
    const QStringList filled = CopyPattern::fill(lines, a);
    FUZZ_CHECK(filled.size() <= lines.size());
    return 0;
}
