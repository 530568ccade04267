#pragma once

#include "data/Address.h"

#include <QString>

#include <functional>
#include <optional>

// The clipboard layouts of the directory CD programs. Each turns the text a
// program copied into the boxes of the edit dialog for a new address.
enum class CaptureLayout {
    DInfo,           // D-Info and KlickTel, every version
    TeleInfo,
    Telekom,         // "Das Telefonbuch für Deutschland"
    TelekomHerbst99, // its autumn-1999 edition: a preparation, then Telekom
    DTInfo,
    Schweiz,         // the Swiss "Telefonbuch-CD"
};

// What the caller found out when the command started: which D-Info or
// KlickTel version runs, and the clipboard text remembered when a directory
// program was last started or activated.
struct CaptureContext {
    bool old = false; // D-Info '97, KlickTel '98 or klickTel 99 (one-line layouts)
    bool k99 = false; // klickTel 99: first name before surname
    bool d99 = false; // D-Info '99
    QString rememberedText;

    // The flags from the window test: find(className, titlePart) says
    // whether a visible top-level window of that class (any class when
    // empty) has a title containing titlePart, compared in lower case.
    static CaptureContext fromWindowTest(
        const std::function<bool(const QString &className, const QString &titlePart)> &find);
};

struct CaptureResult {
    enum class Outcome {
        Filled,    // address holds the boxes of the edit dialog
        NoText,    // the clipboard holds no text
        Unusable,  // the text does not fit the layout: beep and message
        Unchanged, // the text is the remembered one: nothing happens
    };

    Outcome outcome = Outcome::Unusable;
    // Every box trimmed, Info with its line breaks as kInfoLineBreak, Land
    // set to the layout's country.
    TAdresse address;
    // Set when the layout rewrote the clipboard text: the caller puts it back
    // on the clipboard, whatever the outcome.
    std::optional<QString> clipboardText;

    bool filled() const { return outcome == Outcome::Filled; }
    // The German message for NoText and Unusable, else empty.
    QString message() const;
};

namespace ClipboardCapture {

// Longest clipboard text looked at; anything longer holds no address.
inline constexpr qsizetype kMaxTextLength = 1024 * 1024;

QString noTextMessage();   // "Zwischenablage enthält keinen Text!"
QString unusableMessage(); // "Zwischenablage enthält keine verwertbaren Daten!"

// Caption of the edit dialog for the layout.
QString caption(CaptureLayout layout);

// Reads the clipboard text (nullopt: the clipboard holds no text) by the
// layout's rules. Texts longer than kMaxTextLength or holding control
// characters other than TAB, LF, VT, FF and CR are unusable.
CaptureResult capture(CaptureLayout layout, const std::optional<QString> &clipboardText,
                      const CaptureContext &context);

// Brackets and blanks out of a telephone number: "(030) 12 34" -> "030-1234".
QString normalizedPhone(QString number);

} // namespace ClipboardCapture
