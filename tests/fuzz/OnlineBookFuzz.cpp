// The online service's address book: any bytes as "Adressen.dat". Every line
// read stays, in order, byte for byte; the added lines follow; a second
// update adds nothing and changes nothing.
#include "FuzzSupport.h"

#include "comm/MailLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    static const QList<MailLists::BookEntry> entries = {
        {QStringLiteral("Meier"), QStringLiteral("Jo"), QStringLiteral("jo@meier.de"), QString()},
        {QStringLiteral("Müller"), QString(), QStringLiteral("M@X.DE"), QStringLiteral("m2@x.de")},
        {QStringLiteral("Müller"), QString(), QStringLiteral("m@x.de"), QString()},
        {QStringLiteral("="), QStringLiteral("="), QStringLiteral("a=b"), QStringLiteral("\u00ff")},
    };
    const MailLists::BookUpdate update = MailLists::updateBook(input, entries);
    FUZZ_CHECK(update.added >= 0 && update.added <= entries.size());
    FUZZ_CHECK(update.bytes.isEmpty() || update.bytes.endsWith("\r\n"));

    QList<QByteArray> read = input.split('\n');
    if (!read.isEmpty() && read.last().isEmpty())
        read.removeLast();
    QList<QByteArray> written = update.bytes.split('\n');
    written.removeLast(); // after the last CR LF
    FUZZ_CHECK(written.size() == read.size() + update.added);
    for (qsizetype i = 0; i < read.size(); ++i) {
        QByteArray line = read.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        FUZZ_CHECK(written.at(i) == line + '\r');
    }

    const MailLists::BookUpdate again = MailLists::updateBook(update.bytes, entries);
    FUZZ_CHECK(again.added == 0);
    FUZZ_CHECK(again.bytes == update.bytes);
    return 0;
}
