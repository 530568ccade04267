// Modem answers: any bytes from the port, fed in pieces; the lines are taken
// off the front, a final answer is one of the known words, and what stays
// holds no line end.
#include "FuzzSupport.h"

#include "comm/ModemCall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    QByteArray pending;
    qsizetype fed = 0;
    qsizetype step = 1;
    while (fed < input.size()) {
        const QByteArray piece = input.mid(fed, step);
        fed += piece.size();
        step = step % 7 + 1;
        pending += piece;
        const qsizetype before = pending.size();
        if (const auto answer = ModemCall::takeFinalAnswer(pending)) {
            FUZZ_CHECK(ModemCall::endsCall(*answer));
            FUZZ_CHECK(pending.size() < before);
            // What follows the answer stays for the next read.
            continue;
        }
        FUZZ_CHECK(!pending.contains('\r') && !pending.contains('\n'));
    }
    return 0;
}
