// Clipboard text from a directory CD program, read by every layout under
// every combination of running versions. Checks what the edit dialog relies
// on: boxes trimmed and on one line, only the layout's boxes filled, Info
// breaks in the record's form, and the autumn-1999 preparation reading the
// same as the Telekom layout on the clipboard text it leaves.
#include "capture/ClipboardCapture.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

using Outcome = CaptureResult::Outcome;

void fail(const char *what, int line)
{
    std::fprintf(stderr, "CaptureTextFuzz:%d: %s\n", line, what);
    std::abort();
}
// A macro, so that the message carries the text of the condition and the line of the caller. Both
// branches are void, which lets it stand as a plain statement.
#define check(ok) ((ok) ? void() : fail(#ok, __LINE__))

// Holds a result to one of two forms: Unusable with a message and an address equal to a fresh one,
// or Filled with each field obeying the rules below. Other outcomes fail here, so a caller that
// may get Unchanged must not pass its result in.
void checkResult(const CaptureResult &r, const QString &text, std::initializer_list<Field> boxes,
                 const char *country)
{
    if (r.outcome != Outcome::Filled) {
        check(r.outcome == Outcome::Unusable);
        check(!r.message().isEmpty());
        check(r.address.sameValues(TAdresse()));
        return;
    }
    // Ten characters or fewer must never fill an address; eleven is the shortest text that may.
    check(text.size() > 10);
    check(r.address.ID == 0 && r.address.Deleted == 0);
    check(r.address[fLand] == QLatin1String(country));
    for (int f = 0; f < kFieldCount; ++f) {
        const QString &value = r.address.value(f);
        check(value == value.trimmed());
        check(!value.contains(u'\r') && !value.contains(u'\n'));
        if (f != fInfo)
            check(!value.contains(kInfoLineBreak));
        // A field outside the layout's boxes must stay empty, while a listed box may be empty or
        // filled.
        bool allowed = false;
        for (const Field b : boxes)
            allowed = allowed || b == f;
        check(allowed || value.isEmpty());
    }
}

bool sameAddress(const TAdresse &a, const TAdresse &b)
{
    return a.sameValues(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Invalid UTF-8 turns into replacement characters, so every input yields a text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // The three low bits run through all eight combinations: flags 5 sets old and d99 and leaves
    // k99 off.
    for (int flags = 0; flags < 8; ++flags) {
        CaptureContext c;
        c.old = flags & 1;
        c.k99 = flags & 2;
        c.d99 = flags & 4;
        const CaptureResult r = ClipboardCapture::capture(CaptureLayout::DInfo, text, c);
        checkResult(r, text,
                    {fName, fVorname, fTitel, fStrasse, fLand, fPLZ, fOrt, fAnredeKopf,
                     fTelefon1, fInfo},
                    "D");
        // Only a context with old set may hand back a new clipboard text.
        check(c.old || !r.clipboardText);
    }

    checkResult(ClipboardCapture::capture(CaptureLayout::TeleInfo, text, {}), text,
                {fName, fVorname, fStrasse, fLand, fPLZ, fOrt, fTelefon1}, "D");
    checkResult(ClipboardCapture::capture(CaptureLayout::DTInfo, text, {}), text,
                {fName, fVorname, fStrasse, fLand, fPLZ, fOrt, fTelefon1}, "D");
    checkResult(ClipboardCapture::capture(CaptureLayout::Schweiz, text, {}), text,
                {fName, fVorname, fStrasse, fLand, fPLZ, fOrt, fTelefon1, fFax, fInfo}, "CH");

    const auto telekomBoxes = {fName, fVorname, fTitel, fStrasse, fLand, fPLZ, fOrt,
                               fTelefon1, fFax, fInfo};
    const CaptureResult telekom = ClipboardCapture::capture(CaptureLayout::Telekom, text, {});
    checkResult(telekom, text, telekomBoxes, "D");

    const CaptureResult autumn = ClipboardCapture::capture(CaptureLayout::TelekomHerbst99, text, {});
    // Empty text leaves this layout Unchanged, whereas the calls above demand Unusable for it.
    // That is why its result is compared by hand and not given to checkResult.
    if (text.isEmpty()) {
        check(autumn.outcome == Outcome::Unchanged);
        return 0;
    }
    if (autumn.outcome == Outcome::Filled)
        check(autumn.address[fLand] == QLatin1String("D"));
    if (autumn.clipboardText) {
        // What the preparation leaves on the clipboard reads the same again.
        const CaptureResult again =
            ClipboardCapture::capture(CaptureLayout::Telekom, *autumn.clipboardText, {});
        // The second pass uses the plain Telekom layout, so the text left behind must be readable
        // without any further preparation.
        check(again.outcome == autumn.outcome);
        check(sameAddress(again.address, autumn.address));
    } else {
        // With no new clipboard text, the preparation must have had no effect: outcome and address
        // have to match the direct Telekom reading of the same input.
        check(autumn.outcome == telekom.outcome && sameAddress(autumn.address, telekom.address));
    }
    return 0;
}
