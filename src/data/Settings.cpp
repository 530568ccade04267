/*
 * Builds on IniFile to store item lists and window positions. A position is written as one
 * "^"-separated text and read back through the list and number functions of TextTools, which
 * reject incomplete or non-numeric values before the result is fitted to the screen.
 */
#include "data/Settings.h"

#include "data/TextTools.h"

namespace {

constexpr QChar kPosSep = u'^';
// A window may stick out this far (its frame) before it counts as off screen.
constexpr int kScreenSlack = 8;

} // namespace

namespace Settings {

QStringList readItemListWithDefaults(IniFile &ini, const QString &section,
                                     const QString &prefix, const QStringList &defaults)
{
    const QStringList items = ini.readItemList(section, prefix);
    // A stored list with no items counts as empty too, so a list the user emptied gets the
    // defaults again; without defaults nothing is written.
    if (!items.isEmpty() || defaults.isEmpty())
        return items;
    ini.writeItemList(section, prefix, defaults);
    ini.save();
    return defaults;
}

void SaveWindowPos(IniFile &ini, const QString &name, const WindowPlacement &p)
{
    QString value;
    // The order must match the reading in RestoreWindowPos; a window gives for example
    // "10^20^810^620^1^".
    for (const int n : {p.left, p.top, p.right, p.bottom, p.showState}) {
        value += QString::number(n);
        value += kPosSep;
    }
    ini.writeString(QStringLiteral("WinPos"), name, value);
}

std::optional<WindowPlacement> RestoreWindowPos(const IniFile &ini, const QString &name,
                                                QSize screen)
{
    const QString value = ini.readString(QStringLiteral("WinPos"), name);
    if (CountItems(kPosSep, value) < 5)
        return std::nullopt;
    int numbers[5];
    for (int i = 0; i < 5; ++i) {
        // ParseInteger accepts no blanks, hence the trimming. GetItem counts from 1, the array
        // from 0.
        const std::optional<int> n = ParseInteger(GetItem(kPosSep, value, i + 1).trimmed());
        if (!n)
            return std::nullopt;
        numbers[i] = *n;
    }
    WindowPlacement p;
    p.left = numbers[0];
    p.top = numbers[1];
    p.right = numbers[2];
    p.bottom = numbers[3];
    p.showState = numbers[4];
    // With a screen 1920 wide, a right edge of 1928 stays as stored, while 1929 becomes 1920 with
    // left set to 0.
    if (p.right > screen.width() + kScreenSlack) {
        p.right = screen.width();
        p.left = 0;
    }
    if (p.bottom > screen.height() + kScreenSlack) {
        p.bottom = screen.height();
        p.top = 0;
    }
    return p;
}

void SaveLabelList(IniFile &ini, const QStringList &labels)
{
    ini.writeItemList(QStringLiteral("Labels"), QStringLiteral("Label"), labels);
}

} // namespace Settings
