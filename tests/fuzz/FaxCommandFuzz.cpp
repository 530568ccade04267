// Reads arbitrary bytes as the fax command of the options: the values put
// in never add or remove an argument, and each appears whole.
#include "letters/FaxRules.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString command =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString recipient = QStringLiteral("A \"B\" <Datei>; C");
    const QStringList words = FaxRules::splitCommand(command);
    const QStringList arguments =
        FaxRules::commandArguments(command, recipient, QStringLiteral("0 1"), QStringLiteral("/t f"));
    if (arguments.size() != words.size())
        std::abort();
    for (qsizetype i = 0; i < words.size(); ++i)
        if (words[i] == QStringLiteral("<Empfänger>") && arguments[i] != recipient)
            std::abort();
    return 0;
}
