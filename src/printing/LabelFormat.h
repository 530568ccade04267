#pragma once

#include "printing/PrintJob.h"

#include <QString>
#include <QStringList>

class IniFile;

// A label format: 13 fields, each followed by "|": description, columns,
// rows, width, height, left and top correction, next start row and column,
// sender font and size, address font and size.
namespace LabelFormat {

// What one sheet can hold. Formats are typed by hand and stored as text, so
// every number read from one is brought into these bounds; the print
// dialog and the editor offer the same ranges.
struct Range {
    int low;
    int high;
    constexpr int bound(int value) const
    {
        return value < low ? low : (value > high ? high : value);
    }
};
inline constexpr Range kLabels{0, 50};          // columns or rows of a sheet
inline constexpr Range kStart{1, kLabels.high}; // next start row or column
inline constexpr Range kSize{0, 1200};          // label width or height in mm (A0 is 1189 long)
inline constexpr Range kCorrection{-kSize.high, kSize.high};
inline constexpr Range kSenderSize{6, 9};       // points
inline constexpr Range kAddressSize{9, 14};

QStringList builtIn();

// A 9-field text completed with the default fonts.
QString completed(const QString &text);

// The entry as the print dialog lists it ("A4 Hoch\t (2x7) (99x42 mm)\t…").
QString listText(const QString &text);

// The geometry and fonts the job takes from the format.
LabelGeometry geometry(const QString &text);
// The numbers brought into the ranges above; the renderer lays out every job
// through it, whoever filled the job.
LabelGeometry bounded(LabelGeometry geometry);
int nextStartRow(const QString &text);
int nextStartColumn(const QString &text);

// The text "O&k" of the editor builds; start row and column 1 for a new one.
QString build(const QString &description, const QString &columns, const QString &rows,
              const QString &width, const QString &height, const QString &left,
              const QString &top, int startRow, int startColumn,
              const QString &senderFont, int senderSize,
              const QString &addressFont, int addressSize);

// The formats of section "Labels", sorted; the built-in ones when there are
// none.
QStringList storedList(const IniFile &ini);
// The same, and writes the built-in formats when there are none (the count
// is written by the next save). The functions here only change ini; the
// caller saves it.
QStringList readList(IniFile &ini);

// The next start position after a printout whose last label was at column
// c, row r; the entry with it is appended to the list copy, which is saved
// as the section. Nothing when the format has no columns or no label was
// printed (lastColumn or lastRow below 1).
void rememberPosition(IniFile &ini, QStringList labelListCopy, int selectedIndex,
                      int lastColumn, int lastRow);

} // namespace LabelFormat
