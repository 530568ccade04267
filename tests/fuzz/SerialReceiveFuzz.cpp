// The bytes a serial port delivers with parity marking: any stream, split
// anywhere, decodes to the same data and events as read in one piece.
#include "FuzzSupport.h"

#include "platform/SerialThread.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first bytes choose the settings and where the stream is split.
    SerialInputDecoder::Settings settings;
    settings.eventChar = char(data[0]);
    settings.useErrorChar = data[1] & 1;
    settings.eliminateNullChar = data[1] & 2;
    settings.errorChar = (data[1] & 4) ? '\0' : '?';
    const int splitEvery = 1 + (data[1] >> 3);
    const QByteArray stream = FuzzSupport::bytes(data + 2, size - 2);

    SerialInputDecoder whole(settings);
    QByteArray all;
    const unsigned events = whole.decode(stream, all);
    FUZZ_CHECK(all.size() <= stream.size());
    FUZZ_CHECK(all.isEmpty() == !(events & SerialEvent::RxChar));

    SerialInputDecoder pieces(settings);
    QByteArray split;
    unsigned splitEvents = 0;
    for (qsizetype at = 0; at < stream.size(); at += splitEvery)
        splitEvents |= pieces.decode(stream.mid(at, splitEvery), split);
    FUZZ_CHECK(split == all);
    FUZZ_CHECK(splitEvents == events);

    // Through the receive queue as the event thread fills it and the owner
    // empties it: no byte lost, none held beyond the room it gave.
    SerialReceiveQueue queue;
    queue.reset(64, 48, 16);
    QByteArray taken;
    qsizetype at = 0;
    while (at < all.size() || queue.size() > 0) {
        const int room = queue.room();
        FUZZ_CHECK(room >= 0 && room <= 64);
        const QByteArray piece = all.mid(at, std::min<qsizetype>(room, splitEvery));
        queue.append(piece);
        at += piece.size();
        FUZZ_CHECK(queue.size() <= 64);
        taken += queue.take(splitEvery % 7 + 1);
    }
    FUZZ_CHECK(taken == all);
    return 0;
}
