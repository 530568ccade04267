// Reads the input as vCards, writes what was read as vCard 4.0 and 3.0 and
// reads that again: the second reading must give the same records, without
// error. Pictures stay out: a path in the input must not make the target
// read files.
#include "exchange/VCard.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const VCardReadResult first = VCardReader::read(bytes, QStringLiteral("fuzz.vcf"));
    if (first.addresses.empty())
        return 0;
    for (const auto &picture : first.pictures) {
        if (picture.address >= first.addresses.size() || picture.data.isEmpty()) {
            std::fprintf(stderr, "picture of no card\n");
            std::abort();
        }
    }

    for (const auto version : {VCardWriter::Version::V4_0, VCardWriter::Version::V3_0}) {
        VCardWriter writer(version);
        writer.setPictureLimit(0);
        const QByteArray written = writer.write(first.addresses);
        const VCardReadResult second = VCardReader::read(written, QStringLiteral("fuzz.vcf"));
        if (!second.ok() || second.addresses.size() != first.addresses.size()) {
            std::fprintf(stderr, "written cards not read back: %s\n", qPrintable(second.errorText));
            std::abort();
        }
        for (size_t i = 0; i < first.addresses.size(); ++i) {
            for (int f = 0; f < kFieldCount; ++f) {
                const QString a = first.addresses[i].value(f);
                const QString b = second.addresses[i].value(f);
                if (a != b) {
                    std::fprintf(stderr, "card %zu, field %s: \"%s\" came back as \"%s\"\n", i,
                                 qPrintable(fieldNames().at(f)), a.toUtf8().constData(), b.toUtf8().constData());
                    std::abort();
                }
            }
        }
    }
    return 0;
}
