// Reads arbitrary bytes as the shortcut file; what was read, written and
// read again must be the same list, and an undamaged one.
#include "options/ShortcutFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ShortcutFile::Content first = ShortcutFile::parse(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QByteArray written = ShortcutFile::serialize(first.entries);
    const ShortcutFile::Content again = ShortcutFile::parse(written);
    if (again.damaged || again.entries != first.entries
        || ShortcutFile::serialize(again.entries) != written)
        std::abort();
    return 0;
}
