// Reads arbitrary bytes as a reply line of the word-processor helper: a
// failure always has a reason, and the field list takes only objects.
#include "letters/LibreOfficeWriter.h"

#include <QJsonArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LibreOfficeWriter::Reply reply = LibreOfficeWriter::parseReply(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!reply.ok && reply.error.isEmpty())
        std::abort();
    const QList<FormField> fields = LibreOfficeWriter::fieldsOf(reply.values);
    if (fields.size() > reply.values.value(QLatin1String("fields")).toArray().size())
        std::abort();
    return 0;
}
