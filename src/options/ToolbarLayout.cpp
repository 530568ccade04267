/*
 * Reads and writes the list of toolbar element names and computes from it where each button and
 * separator goes. The order of the names is the order on the bar, from left to right. The layout
 * works on plain numbers and asks a callback which names exist, so it needs no widgets.
 */
#include "options/ToolbarLayout.h"

#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/TextTools.h"
#include "data/FileNames.h"

#include <QFileInfo>

namespace ToolbarLayout {

QStringList defaultElements()
{
    return {QStringLiteral("bnSave"), QStringLiteral("bnPrint"), QStringLiteral("Bevel1"),
            QStringLiteral("bnAdd"),  QStringLiteral("bnEdit"),  QStringLiteral("bnMin"),
            QStringLiteral("Bevel2"), QStringLiteral("bnSelect"), QStringLiteral("Bevel3"),
            QStringLiteral("bnWord")};
}

QString buttonsFilePath(const QString &programDirectory)
{
    return FileNames::findFile(programDirectory, QStringLiteral("Buttons.dat"));
}

std::optional<QStringList> readElements(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QByteArray bytes;
    if (readWholeFile(path, bytes) != 0)
        return std::nullopt;
    const QString text = Cp1252::decode(bytes);
    QStringList names;
    const QList<QStringView> lines = SplitLines(text);
    // The last line end leaves no line behind it; an empty line before it
    // is an entry the dialog keeps.
    for (const QStringView line : lines) {
        const qsizetype semicolon = line.indexOf(u';');
        // Without a semicolon the whole line is the name; blanks around it are dropped either way.
        names << (semicolon < 0 ? line : line.left(semicolon)).trimmed().toString();
    }
    return names;
}

Outcome writeElements(const QString &path, const QStringList &names)
{
    QByteArray bytes;
    for (const QString &name : names) {
        Cp1252::encodeAppend(name, bytes);
        bytes += "\r\n";
    }
    return writeFile(path, bytes);
}

Arrangement arrange(const QStringList &names, bool big,
                    const std::function<bool(const QString &)> &exists, int smallBarHeight)
{
    const int width = big ? 69 : 27;
    const int height = big ? 45 : 26;
    const int top = big ? 1 : 3;
    Arrangement a;
    // Large buttons fix the bar height at 45 + 2 = 47; the caller's height counts only for small
    // ones.
    a.barHeight = big ? height + 2 : smallBarHeight;
    int x = 12;
    for (const QString &name : names) {
        if (!exists(name))
            continue;
        if (name.startsWith(QLatin1String("Bevel"))) {
            // The line is 2 pixels wide, 5 pixels into its 10. Small buttons at 12 and 40 leave x
            // at 68, so a separator stands at 73 and the next button at 78.
            a.items.push_back({name, x + 5, top + 1, 2, height - (big ? 3 : 2), true});
            x += 10;
        } else {
            a.items.push_back({name, x, top, width, height, false});
            x += width + 1;
        }
    }
    return a;
}

std::vector<Choice> choices(const QStringList &listed, const QStringList &elements)
{
    std::vector<Choice> out;
    for (const QString &name : listed)
        out.push_back({name, true});
    for (const QString &name : elements) {
        // Keeps a listed element from appearing a second time as hidden; repeats within the listed
        // names themselves stay.
        if (!listed.contains(name))
            out.push_back({name, false});
    }
    return out;
}

QString separatorListName(const QString &name)
{
    // Cuts off the 5 letters of "Bevel" and keeps the number behind them.
    return QStringLiteral("Trennbalken") + name.mid(5);
}

} // namespace ToolbarLayout
