/*
 * Translates stored shortcut values to Qt key combinations and back, and into German display text.
 * Both directions use the same ranges and the same table, so a new key has to fit both; text()
 * finds its key name through toQt(). Keys without a counterpart give nullopt, which is distinct
 * from the value 0 for no shortcut.
 */
#include "options/ShortcutKeys.h"

#include <QKeySequence>

#include <iterator>

namespace ShortcutKeys {

namespace {

constexpr quint16 kModifiers = kShift | kCtrl | kAlt;

// With keypad set, the entry stands for the number pad's key only: toQt() adds the keypad modifier
// and fromQt() demands it.
struct NamedKey {
    quint8 vk;
    Qt::Key key;
    bool keypad;
};

// Letters, digits and function keys run in step on both sides and are
// handled as ranges; these are the rest.
constexpr NamedKey kNamedKeys[] = {
    {0x08, Qt::Key_Backspace, false}, {0x09, Qt::Key_Tab, false},
    {0x0D, Qt::Key_Return, false},    {0x13, Qt::Key_Pause, false},
    {0x1B, Qt::Key_Escape, false},    {0x20, Qt::Key_Space, false},
    {0x21, Qt::Key_PageUp, false},    {0x22, Qt::Key_PageDown, false},
    {0x23, Qt::Key_End, false},       {0x24, Qt::Key_Home, false},
    {0x25, Qt::Key_Left, false},      {0x26, Qt::Key_Up, false},
    {0x27, Qt::Key_Right, false},     {0x28, Qt::Key_Down, false},
    {0x2C, Qt::Key_Print, false},     {0x2D, Qt::Key_Insert, false},
    {0x2E, Qt::Key_Delete, false},    {0x6A, Qt::Key_Asterisk, true},
    {0x6B, Qt::Key_Plus, true},       {0x6D, Qt::Key_Minus, true},
    {0x6E, Qt::Key_Period, true},     {0x6F, Qt::Key_Slash, true},
};

constexpr quint8 kVkNumpad0 = 0x60;
constexpr quint8 kVkF1 = 0x70;
// The function keys therefore fill 0x70 to 0x87.
constexpr int kFunctionKeys = 24;

} // namespace

// Splits the value into flags and key code: 0x4054 is kCtrl plus 0x54, the letter T, so Ctrl+T.
// The value 0 matches no range and no table entry, so callers have to handle it themselves.
std::optional<QKeyCombination> toQt(quint16 shortcut)
{
    // Bits between the key code and the flags (0x1F00) have no meaning here; a value that uses
    // them is refused rather than trimmed.
    if (shortcut & ~(kModifiers | 0xFF))
        return std::nullopt;
    const int vk = shortcut & 0xFF;
    Qt::KeyboardModifiers modifiers;
    if (shortcut & kShift)
        modifiers |= Qt::ShiftModifier;
    if (shortcut & kCtrl)
        modifiers |= Qt::ControlModifier;
    if (shortcut & kAlt)
        modifiers |= Qt::AltModifier;

    // For digits and capital letters the key code, the character and the Qt key are the same
    // number.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return QKeyCombination(modifiers, Qt::Key(vk));
    // 0x74 lies 4 above kVkF1 and gives F5.
    if (vk >= kVkF1 && vk < kVkF1 + kFunctionKeys)
        return QKeyCombination(modifiers, Qt::Key(Qt::Key_F1 + (vk - kVkF1)));
    // Qt has no separate keys for number pad digits; 0x65 becomes Key_5, told apart by the keypad
    // modifier.
    if (vk >= kVkNumpad0 && vk <= kVkNumpad0 + 9)
        return QKeyCombination(modifiers | Qt::KeypadModifier, Qt::Key(Qt::Key_0 + (vk - kVkNumpad0)));
    for (const NamedKey &n : kNamedKeys) {
        if (n.vk == vk)
            return QKeyCombination(n.keypad ? modifiers | Qt::KeypadModifier : modifiers, n.key);
    }
    return std::nullopt;
}

std::optional<quint16> fromQt(QKeyCombination combination)
{
    const Qt::Key key = combination.key();
    // Tested before the modifiers, so a combination without a key is 0 whatever modifiers it
    // carries.
    if (key == Qt::Key(0) || key == Qt::Key_unknown)
        return quint16(0);
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // The stored form has no flag for these; dropping them would store a different shortcut.
    if (modifiers & (Qt::MetaModifier | Qt::GroupSwitchModifier))
        return std::nullopt;
    quint16 flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= kShift;
    if (modifiers & Qt::ControlModifier)
        flags |= kCtrl;
    if (modifiers & Qt::AltModifier)
        flags |= kAlt;
    const bool keypad = modifiers & Qt::KeypadModifier;

    // The 5 of the main block gives 0x35, that of the number pad 0x65.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return quint16(flags | (keypad ? kVkNumpad0 + (key - Qt::Key_0) : key));
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return quint16(flags | key);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys)
        return quint16(flags | (kVkF1 + (key - Qt::Key_F1)));
    // The number pad's Enter is the same virtual key as Return.
    if (key == Qt::Key_Enter)
        return quint16(flags | 0x0D);
    // Outside the number pad, keys like "+" depend on the layout; keypad
    // arrows and the like are the same keys as the cursor block.
    for (const NamedKey &n : kNamedKeys) {
        // A "+" without the keypad modifier finds no entry and cannot be stored. Left on the
        // number pad is stored as 0x25, which toQt() returns without the keypad modifier.
        if (n.key == key && (!n.keypad || keypad))
            return quint16(flags | n.vk);
    }
    return std::nullopt;
}

QString text(quint16 shortcut)
{
    if (shortcut == 0)
        return QString();
    QString out;
    if (shortcut & kShift)
        out += QStringLiteral("Umsch+");
    if (shortcut & kCtrl)
        out += QStringLiteral("Strg+");
    if (shortcut & kAlt)
        out += QStringLiteral("Alt+");
    // The flags are masked out because their German names are already in the text; Qt would
    // otherwise add its own. A code without a Qt key is shown as a number: kCtrl with 0xBB gives
    // "Strg+#187".
    const std::optional<QKeyCombination> key = toQt(shortcut & ~kModifiers);
    if (!key)
        return out + QStringLiteral("#%1").arg(shortcut & 0xFF);
    return out + QKeySequence(*key).toString(QKeySequence::NativeText);
}

} // namespace ShortcutKeys
