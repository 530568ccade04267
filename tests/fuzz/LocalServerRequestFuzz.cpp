// Request lines of the local server, fed as one client's stream the way the
// server feeds them: a chunk only when no request is complete. Every reply
// begins with + or -, carries no NUL, and does not depend on how the stream
// was cut into chunks.
#include "platform/LocalServer.h"

#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

struct Source : TopicSource {
    bool openConversation(const QString &topic) override
    {
        return topic.compare(u"Adresse", Qt::CaseInsensitive) == 0;
    }
    std::optional<QString> item(const QString &, const QString &item) override
    {
        if (item.compare(u"Name", Qt::CaseInsensitive) == 0)
            return QString::fromUtf8("M\xc3\xbcller\0x", 9); // the NUL must not get through
        if (item.compare(u"Info", Qt::CaseInsensitive) == 0)
            return QStringLiteral("Zeile 1\x02Zeile 2");
        return std::nullopt;
    }
};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

QList<QByteArray> replies(QByteArrayView stream, qsizetype chunk)
{
    Source source;
    LocalConversation conversation;
    QList<QByteArray> out;
    qsizetype fed = 0;
    for (;;) {
        const std::optional<LocalConversation::Reply> reply = conversation.next(&source);
        if (!reply) {
            if (fed == stream.size())
                return out;
            const qsizetype n = qMin(chunk, stream.size() - fed);
            conversation.append(stream.sliced(fed, n));
            fed += n;
            check(conversation.bufferedBytes() <= LocalConversation::MaxRequest + chunk);
            continue;
        }
        const QByteArray &text = reply->text;
        check(!text.isEmpty() && (text[0] == '+' || text[0] == '-') && !text.contains('\0'));
        using Action = LocalConversation::Reply::Action;
        if (reply->action == Action::Activate || reply->action == Action::Show)
            check(text == "+");
        if (reply->action == Action::Show)
            check(!reply->id.isEmpty() && !reply->id.contains(u' '));
        out << text + char('0' + int(reply->action)) + reply->id.toUtf8();
        if (reply->action == Action::Close) {
            check(!conversation.next(&source));
            return out;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView stream(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype small = size ? 1 + data[0] * 17 : 1;
    check(replies(stream, LocalServer::ReadChunk) == replies(stream, small));
    return 0;
}
