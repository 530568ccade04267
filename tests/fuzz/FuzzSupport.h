#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A round trip or rule that does not hold ends the run: libFuzzer keeps the
// input as a crash, the replay driver's test fails.
#define FUZZ_CHECK(condition)                                                        \
    do {                                                                             \
        if (!(condition)) {                                                          \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__,    \
                         #condition);                                                \
            std::abort();                                                            \
        }                                                                            \
    } while (0)

namespace FuzzSupport {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A file name in a folder of this process that lives as long as the run.
QString scratchFile(const QString &name);

// Fonts and text measuring need a GUI application; made on first use.
void ensureGuiApplication();

} // namespace FuzzSupport
