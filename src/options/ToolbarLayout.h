#pragma once

#include "data/Outcome.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Which toolbar buttons show, in which order and size: the text file
// "Buttons.dat" in the program directory, one element name per line.
namespace ToolbarLayout {

QStringList defaultElements();

// "Buttons.dat" of the program directory, whatever its letter case.
QString buttonsFilePath(const QString &programDirectory);

// The element names (the part of each line before ";"); nullopt when the
// file does not exist.
std::optional<QStringList> readElements(const QString &path);
Outcome writeElements(const QString &path, const QStringList &names);

struct Placement {
    QString name;
    int x = 0, y = 0, width = 0, height = 0;
    bool separator = false;
};

struct Arrangement {
    int barHeight = 0;
    std::vector<Placement> items; // in display order
};

// Places the listed elements: large buttons 69 × 45 with captions, small
// ones 27 × 26; separators ("Bevel…") take 10 pixels. Names for which
// `exists` is false are passed over.
Arrangement arrange(const QStringList &names, bool big,
                    const std::function<bool(const QString &)> &exists,
                    int smallBarHeight = 32);

// An entry of the toolbar dialog's list.
struct Choice {
    QString name;
    bool shown = false;
};

// The listed names first, shown, in their order (names of no element
// included); then every element not listed, hidden, in the toolbar's order.
std::vector<Choice> choices(const QStringList &listed, const QStringList &elements);

// "Trennbalken1" for "Bevel1": the name the dialog shows for a separator.
QString separatorListName(const QString &name);

} // namespace ToolbarLayout
