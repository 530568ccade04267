// Reads arbitrary bytes as a data file (every question answered yes), writes
// the book, reads that again and checks that nothing changed on the way.
#include "data/DataFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "data file round trip: %s\n", what);
        std::abort();
    }
}

// What writing makes of a value read from a line: only a lone CR can be in
// it, and the writer cleans it.
QString written(QString value, bool isInfo)
{
    return value.replace(u'\r', isInfo ? kInfoLineBreak : QChar(u' '));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     qsizetype(size));
    const DataFile::Ask yes = [](const QString &, int) { return true; };

    AddressBook first;
    const DataFile::Result read = DataFile::read(bytes, QStringLiteral("fuzz"), first, yes);
    check(read.ok || first.records().empty(), "a refused file loads nothing");

    const QByteArray out = DataFile::toBytes(first);
    AddressBook second;
    const DataFile::Result reread = DataFile::read(out, QStringLiteral("fuzz"), second, {});
    check(reread.ok, "the written file is refused");
    check(second.records().size() == first.records().size(), "address count");
    check(DataFile::toBytes(second) == out, "writing again gives other bytes");

    // IDs handed out past the bound of loading are renumbered by the next
    // load; only files that push the highest ID there see that.
    const bool idsStay = first.highestId() <= DataFile::kMaxLoadedId;
    if (idsStay)
        check(reread.messages.isEmpty(), "messages about the written file");
    for (size_t i = 0; i < first.records().size(); ++i) {
        const TAdresse &a = first.records()[i];
        const TAdresse &b = second.records()[i];
        check(!idsStay || a.ID == b.ID, "ID");
        for (int f = 0; f < kFieldCount; ++f)
            check(written(a.value(f), f == fInfo) == b.value(f), "field value");
    }
    return 0;
}
