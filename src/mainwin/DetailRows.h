#pragma once

#include "data/Address.h"
#include "pictures/PictureFile.h" // fitPicture

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

// The rules of the detail panel, without widgets: which rows the detail grid
// shows for an address, what a clicked line means, where the grey markers
// are. The picture's fitting is shared with the edit dialog.

inline constexpr int kDetailRowCount = 40;
inline constexpr int kDetailRowHeight = 18;   // normal row height in pixels

// A separator is a "line" row of a quarter or half row height. Wide texts
// get double height when they are drawn, not here.
enum class RowHeight { Normal, Quarter, Half };

struct DetailRow {
    // "pers", "kom", "fax", "ha", "email", "inter", "feld", "sw", "kat",
    // "line" or empty; decides the icon of the tag column.
    QString tag;
    QString text;
    RowHeight height = RowHeight::Normal;

    bool operator==(const DetailRow &) const = default;
};

using DetailRows = std::array<DetailRow, kDetailRowCount>;

DetailRows buildDetailRows(const TAdresse &address);

// Pixel height of a row kind for the given normal height.
int rowHeightPixels(RowHeight height, int normalHeight = kDetailRowHeight);

// The text of a clicked line as the edit dialog looks for it: the markers
// "(F1)", "(F2)", "(T1)", "(T2)", "(Ha)" removed, trimmed.
QString focusLineOf(const QString &lineText);

// The markers "(T1)", "(T2)", "(F1)", "(F2)" that are drawn in grey: the
// first occurrence of each, ordered by position.
struct MarkerSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const MarkerSpan &) const = default;
};
QList<MarkerSpan> greyMarkers(const QString &text);

