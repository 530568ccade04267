// Expands arbitrary bytes as a compressed installation file; whatever
// expands must come back unchanged through the compressor.
#include "setup/Szdd.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Szdd::Expanded first = Szdd::expand(bytes, QStringLiteral("FUZZ.EX_"));
    if (!first.ok()) {
        if (first.errorText.isEmpty() || !first.data.isEmpty())
            std::abort();
        return 0;
    }
    const Szdd::Expanded again =
        Szdd::expand(Szdd::compress(first.data, first.lastChar), QStringLiteral("FUZZ.EX_"));
    if (!again.ok() || again.data != first.data || again.lastChar != first.lastChar)
        std::abort();
    return 0;
}
