// The start argument: any text; what it asks for, written back as an
// argument, asks for the same again.
#include "FuzzSupport.h"

#include "mainwin/StartArgument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString argument = QString::fromUtf8(FuzzSupport::bytes(data, size));
    const StartArgument first = StartArgument::parse(argument);
    if (first.kind == StartArgument::None) {
        FUZZ_CHECK(first.name.isEmpty() && first.text().isEmpty());
        return 0;
    }
    FUZZ_CHECK(first.kind != StartArgument::Category || first.name.size() <= 255);
    const StartArgument again = StartArgument::parse(first.text());
    FUZZ_CHECK(again.kind == first.kind);
    FUZZ_CHECK(again.name == first.name);
    FUZZ_CHECK(again.text() == first.text());
    return 0;
}
