// Reads the input as a server's multistatus answer. Every card in it is
// read, merged with a changed address and read again: the merged card must
// give back the address written into it.
#include "sync/CardMerge.h"
#include "sync/DavXml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DavMultiStatus answer = DavXml::parse(bytes);
    if (!answer.ok && !answer.responses.empty()) {
        std::fprintf(stderr, "responses of a broken answer\n");
        std::abort();
    }
    for (const DavResponse &response : answer.responses) {
        if (response.addressData.isEmpty())
            continue;
        std::optional<TAdresse> address = CardMerge::read(response.addressData);
        if (!address)
            continue;
        (*address).set(fOrt, QStringLiteral("Kassel"));
        address->set(fPicturePath, QString());
        const QByteArray merged = CardMerge::write(*address, QStringLiteral("uid-1"), response.addressData);
        const std::optional<TAdresse> back = CardMerge::read(merged);
        if (!back || !CardMerge::sameContent(*back, *address)) {
            std::fprintf(stderr, "merged card does not give the address back:\n%s\n", merged.constData());
            std::abort();
        }
    }
    return 0;
}
