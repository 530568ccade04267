// The clipboard as another program offers it: a "text/plain;charset=" of any
// name with any bytes, or X11's Latin-1 "STRING", read as text and handed to
// the capture, and the two copies the older Telekom program gives joined.
// Input: the charset name, a NUL, the bytes.
#include "capture/AutoCapture.h"
#include "capture/gui/CaptureCommands.h"
#include "platform/RecordingWindowSystem.h"

#include <QMimeData>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char *what, int line)
{
    std::fprintf(stderr, "ClipboardTextFuzz:%d: %s\n", line, what);
    std::abort();
}
// Unlike assert, this stays active when NDEBUG is defined. The condition is evaluated once, and
// its source text becomes the message.
#define check(ok) ((ok) ? void() : fail(#ok, __LINE__))

// Holds the text in memory. The content is public so that the key handler below can fill it
// directly, as a copy in another program would.
class Clipboard : public CaptureClipboard {
public:
    std::optional<QString> text() override { return content; }
    void setText(const QString &text) override { content = text; }
    void clear() override { content.reset(); }
    std::optional<QString> content;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nul = input.indexOf('\0');
    // Without a NUL the whole input is text: "abc" is read as three bytes of windows-1252. With a
    // NUL in front, the charset name is empty.
    const QByteArray charset = nul < 0 ? QByteArray("windows-1252") : input.left(nul);
    const QByteArray bytes = nul < 0 ? input : input.mid(nul + 1);

    for (const QString &format : {QStringLiteral("text/plain;charset=") + QString::fromLatin1(charset),
                                  QStringLiteral("STRING")}) {
        QMimeData mime;
        mime.setData(format, bytes);
        const std::optional<QString> text = SystemClipboard::textOf(&mime);
        // No text in this format ends only this pass; the other format still gets its turn.
        if (!text)
            continue;
        for (CaptureLayout layout : {CaptureLayout::DInfo, CaptureLayout::TeleInfo, CaptureLayout::Telekom,
                                     CaptureLayout::TelekomHerbst99, CaptureLayout::DTInfo,
                                     CaptureLayout::Schweiz}) {
            const CaptureResult r = ClipboardCapture::capture(layout, text, {});
            check(r.outcome != CaptureResult::Outcome::NoText);
            // A capture that fills nothing must not leave a half-read address: its values equal
            // those of a new one.
            check(r.filled() || r.address.sameValues(TAdresse()));
        }

        RecordingWindowSystem windows;
        windows.add(QStringLiteral("Telefonbuch für Deutschland"), {QStringLiteral("TELEKOM")});
        windows.add(QStringLiteral("Teilnehmer-Vollanzeige"));
        Clipboard clipboard;
        int captures = 0;
        AutoCapture autoCapture(windows, clipboard, [&](CaptureLayout) { ++captures; });
        autoCapture.start(QString());
        // Plays the other program: a sent Ctrl+Insert puts the same text on the clipboard. It must
        // be set before fire(), which sends the keys.
        windows.onKeys = [&](const QStringList &keys) {
            if (keys.contains(QStringLiteral("Ctrl+Insert")))
                clipboard.content = *text;
        };
        check(autoCapture.ready());
        autoCapture.fire();
        check(captures == 1);
        // The text left behind must be free of line feeds, even for input such as "a\nb".
        check(clipboard.content && !clipboard.content->contains(u'\n'));
    }
    return 0;
}
