// "TrickTip.Txt": any bytes read as the tips; every tip is one line's title
// and text, and the numbering stays within the tips.
#include "FuzzSupport.h"

#include "options/Tips.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const QList<Tips::Tip> tips = Tips::parse(bytes);
    FUZZ_CHECK(tips.size() <= bytes.count('\n') + 1);
    for (const Tips::Tip &tip : tips) {
        FUZZ_CHECK(!tip.title.contains(u'^'));
        FUZZ_CHECK(!tip.title.contains(u'\n'));
        // A line break in the text is one that a "#" stood for.
        FUZZ_CHECK(tip.text.count(u'\n') == tip.text.count(QStringLiteral("\r\n")));
        FUZZ_CHECK(!tip.text.contains(u'#'));
    }
    const int count = int(tips.size());
    const int stored = size > 0 ? int(int8_t(data[0])) : 0;
    for (const int index : {stored, stored - 1, count - 1, count, -2}) {
        const int start = Tips::startIndex(index, count);
        FUZZ_CHECK(start == 0 || (start > 0 && start < count));
    }
    if (count > 0)
        FUZZ_CHECK(Tips::numberText(count - 1, count) ==
                   QStringLiteral("Tip %1 von %1.").arg(count));
    return 0;
}
