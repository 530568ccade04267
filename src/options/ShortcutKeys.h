#pragma once

#include <QKeyCombination>
#include <QString>

#include <optional>

// Stored shortcut values: the Windows virtual-key code in the low byte, plus
// flags for Shift, Ctrl and Alt; 0 is no shortcut. Letters, digits, function
// keys, the cursor block, the number pad and a few named keys have a Qt
// counterpart; keys whose character depends on the keyboard layout do not.
namespace ShortcutKeys {

constexpr quint16 kShift = 0x2000;
constexpr quint16 kCtrl = 0x4000;
constexpr quint16 kAlt = 0x8000;

// The Qt key of a stored value; nullopt for 0 and for values without one.
std::optional<QKeyCombination> toQt(quint16 shortcut);

// The stored value of a Qt key; 0 for no key, nullopt for a key or a
// modifier (Meta) that cannot be stored.
std::optional<quint16> fromQt(QKeyCombination key);

// The text form of a stored value: "Umsch+", "Strg+" and "Alt+" as present,
// then the key's name ("Strg+T", "F5"); empty for 0.
QString text(quint16 shortcut);

} // namespace ShortcutKeys
