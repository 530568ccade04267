// Any bytes as "Buttons.dat": the names read are laid out from the left
// without overlap, and written and read again they are the same list.
#include "FuzzSupport.h"

#include "data/FileIO.h"
#include "options/ToolbarLayout.h"

// Puts the input in a scratch file, reads button names from it, then runs those names through
// arranging, choosing and saving. Both paths are static, so each input overwrites the files of the
// one before. A check that fails aborts the process, so later steps can use what earlier ones
// established, such as dereferencing the names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzSupport::scratchFile(QStringLiteral("Buttons.dat"));
    static const QString again = FuzzSupport::scratchFile(QStringLiteral("again.dat"));
    FUZZ_CHECK(writeFileAtomically(path, FuzzSupport::bytes(data, size)) == 0);

    const std::optional<QStringList> names = ToolbarLayout::readElements(path);
    FUZZ_CHECK(names.has_value());
    for (const QString &name : *names)
        FUZZ_CHECK(!name.contains(u';') && !name.contains(u'\n'));

    const QStringList elements = ToolbarLayout::defaultElements() << QStringLiteral("Bevel5");
    for (const bool big : {true, false}) {
        const ToolbarLayout::Arrangement a = ToolbarLayout::arrange(
            *names, big, [&](const QString &name) { return elements.contains(name); });
        // Right edge of the previous item: one at x 10 with width 20 makes it 30, so the next may
        // touch 30 but not start at 29.
        int right = 0;
        for (const ToolbarLayout::Placement &p : a.items) {
            FUZZ_CHECK(elements.contains(p.name));
            FUZZ_CHECK(p.x >= right && p.width > 0 && p.height > 0);
            FUZZ_CHECK(p.y >= 0 && p.y + p.height <= a.barHeight);
            right = p.x + p.width;
        }
    }
    const std::vector<ToolbarLayout::Choice> choices = ToolbarLayout::choices(*names, elements);
    FUZZ_CHECK(choices.size() >= size_t(names->size()));

    FUZZ_CHECK(ToolbarLayout::writeElements(again, *names));
    // Compares optionals, so a failed second read counts as a difference too.
    FUZZ_CHECK(ToolbarLayout::readElements(again) == names);
    return 0;
}
