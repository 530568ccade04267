// "Buttons.dat": any bytes read as the toolbar's element list; written and
// read again it is the same list, and the arranged buttons never overlap.
#include "FuzzSupport.h"

#include "options/ToolbarLayout.h"

#include <QFile>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzSupport::scratchFile(QStringLiteral("Buttons.dat"));
    static const QString again = FuzzSupport::scratchFile(QStringLiteral("Buttons2.dat"));
    put(path, FuzzSupport::bytes(data, size));
    const std::optional<QStringList> names = ToolbarLayout::readElements(path);
    FUZZ_CHECK(names.has_value());

    FUZZ_CHECK(ToolbarLayout::writeElements(again, *names));
    // An empty line names no element; whether a last one is kept differs.
    const auto named = [](QStringList list) {
        list.removeAll(QString());
        return list;
    };
    const std::optional<QStringList> reread = ToolbarLayout::readElements(again);
    FUZZ_CHECK(reread && named(*reread) == named(*names));

    for (const bool big : {false, true}) {
        const ToolbarLayout::Arrangement a = ToolbarLayout::arrange(
            *names, big, [](const QString &name) { return !name.isEmpty(); });
        int right = 0;
        for (const ToolbarLayout::Placement &p : a.items) {
            FUZZ_CHECK(!p.name.isEmpty());
            FUZZ_CHECK(p.x >= right && p.width > 0 && p.height > 0);
            FUZZ_CHECK(p.y >= 0 && p.y + p.height <= a.barHeight);
            right = p.x + p.width;
        }
    }
    return 0;
}
