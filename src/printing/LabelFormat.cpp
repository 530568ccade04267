/*
 * Turns label formats between their stored "|" text and the bounded numbers used for layout, and
 * keeps the list of them in the settings. Reading a list fills up nine-field entries and sorts
 * them, with the built-in formats standing in when none are counted. After a printout the chosen
 * entry gets its next start position and the list is saved. Parsing and building share one field
 * order, so a change to the order has to be made in both.
 */
#include "printing/LabelFormat.h"

#include "data/IniFile.h"
#include "data/NameList.h"
#include "data/Settings.h"
#include "data/TextTools.h"

namespace LabelFormat {

namespace {

constexpr QChar kSep = u'|';

// Positions in the text, counted from 1, in the order in which build writes the fields.
enum FieldNo {
    Description = 1, Columns, Rows, Width, Height, LeftCorrection, TopCorrection,
    StartRow, StartColumn, SenderFont, SenderSize, AddressFont, AddressSize,
};

// Formats are typed by hand in the editor, so any field may be no number;
// such a field counts as 0.
int number(const QString &text, FieldNo field, int whenEmpty = 0)
{
    // Empty and unreadable fields differ: an empty sender size takes the default 7, while "abc"
    // gives 0, which bounded then lifts to 6.
    const QString item = GetItem(kSep, text, field).trimmed();
    if (item.isEmpty())
        return whenEmpty;
    return ParseInteger(item).value_or(0);
}

QString textOr(const QString &text, FieldNo field, const QString &whenEmpty)
{
    const QString item = GetItem(kSep, text, field);
    return item.isEmpty() ? whenEmpty : item;
}

} // namespace

QStringList builtIn()
{
    return {QStringLiteral("Standard1|2|7|99|42|0|0|1|1|Arial|7|Arial|9|"),
            QStringLiteral("Standard2|3|8|70|37|0|0|1|1|Arial|7|Arial|9|")};
}

QString completed(const QString &text)
{
    if (CountItems(kSep, text) != 9)
        return text;
    QString out = text;
    // Without the separator the first font name would run into the ninth field, turning "1" into
    // "1Arial".
    if (!out.endsWith(kSep))
        out += kSep;
    return out + QStringLiteral("Arial|7|Arial|9|");
}

QString listText(const QString &text)
{
    // The fields appear as stored, not bounded: an entry with 60 columns is listed with 60,
    // although geometry gives 50.
    const auto f = [&](FieldNo n) { return GetItem(kSep, text, n); };
    return QStringLiteral("A4 Hoch\t (") + f(Columns) + u'x' + f(Rows) + QStringLiteral(") (")
           + f(Width) + u'x' + f(Height) + QStringLiteral(" mm)") + u'\t' + f(Description);
}

LabelGeometry geometry(const QString &text)
{
    LabelGeometry g;
    g.columns = number(text, Columns);
    g.rows = number(text, Rows);
    g.width = number(text, Width);
    g.height = number(text, Height);
    g.leftCorrection = number(text, LeftCorrection);
    g.topCorrection = number(text, TopCorrection);
    g.senderFont = textOr(text, SenderFont, QStringLiteral("Arial"));
    g.senderSize = number(text, SenderSize, 7);
    g.addressFont = textOr(text, AddressFont, QStringLiteral("Arial"));
    g.addressSize = number(text, AddressSize, 9);
    return bounded(g);
}

LabelGeometry bounded(LabelGeometry g)
{
    g.columns = kLabels.bound(g.columns);
    g.rows = kLabels.bound(g.rows);
    g.width = kSize.bound(g.width);
    g.height = kSize.bound(g.height);
    g.leftCorrection = kCorrection.bound(g.leftCorrection);
    g.topCorrection = kCorrection.bound(g.topCorrection);
    g.senderSize = kSenderSize.bound(g.senderSize);
    g.addressSize = kAddressSize.bound(g.addressSize);
    return g;
}

// A position below 1 (or no number) would start outside the sheet.
int nextStartRow(const QString &text)
{
    // The upper bound is the 50 rows of the largest sheet, not the row count of this format.
    return kStart.bound(number(text, StartRow, 1));
}

int nextStartColumn(const QString &text)
{
    return kStart.bound(number(text, StartColumn, 1));
}

QString build(const QString &description, const QString &columns, const QString &rows,
              const QString &width, const QString &height, const QString &left,
              const QString &top, int startRow, int startColumn,
              const QString &senderFont, int senderSize,
              const QString &addressFont, int addressSize)
{
    const QStringList fields{description, columns, rows, width, height, left, top,
                             QString::number(startRow), QString::number(startColumn),
                             senderFont, QString::number(senderSize),
                             addressFont, QString::number(addressSize)};
    QString out;
    for (const QString &f : fields)
        out += f + kSep;
    return out;
}

QStringList storedList(const IniFile &ini)
{
    const QString section = QStringLiteral("Labels");
    // The count alone decides: when "NrOf" is missing, zero or negative, label keys already in the
    // section are not read.
    QStringList list = ini.readInteger(section, QStringLiteral("NrOf"), 0) <= 0
                           ? builtIn()
                           : ini.readItemList(section, QStringLiteral("Label"));
    // Completed before sorting, so that the order is that of the final texts.
    for (QString &entry : list)
        entry = completed(entry);
    SortListEntries(list);
    return list;
}

QStringList readList(IniFile &ini)
{
    const QString section = QStringLiteral("Labels");
    if (ini.readInteger(section, QStringLiteral("NrOf"), 0) <= 0) {
        // "NrOf" stays unwritten until the list is saved.
        const QStringList list = builtIn();
        for (int i = 0; i < list.size(); ++i)
            ini.writeString(section, QStringLiteral("Label") + QString::number(i + 1), list[i]);
    }
    // With the count still unwritten this returns the built-in formats, completed and sorted like
    // a stored list.
    return storedList(ini);
}

void rememberPosition(IniFile &ini, QStringList labelListCopy, int selectedIndex,
                      int lastColumn, int lastRow)
{
    // The index refers to the order of the list passed in. Without a valid selection nothing is
    // saved.
    if (selectedIndex < 0 || selectedIndex >= labelListCopy.size())
        return;
    // Nothing printed: the stored position is still the right one.
    if (lastColumn < 1 || lastRow < 1)
        return;
    QString entry = labelListCopy.takeAt(selectedIndex);
    // Bounded like the renderer's geometry, so the end of a column is judged by the same row count
    // as in the printout.
    const LabelGeometry g = geometry(entry);
    if (g.columns <= 0)
        return;

    // With 2 columns and 7 rows, a last label at column 1, row 5 leads to row 6 of that column.
    // After row 6 comes column 2, row 1, and after column 2, row 6 a new sheet begins at column 1,
    // row 1.
    int row = lastRow + 1;
    int column = lastColumn;
    // The renderer leaves the sheet's last row empty, so R - 1 ends a column.
    if (lastRow >= g.rows - 1) {
        row = 1;
        column = lastColumn >= g.columns ? 1 : lastColumn + 1;
    }
    entry = SetItem(kSep, entry, StartRow, QString::number(row));
    entry = SetItem(kSep, entry, StartColumn, QString::number(column));
    // The entry was taken out above, so the list keeps its length and the entry moves to the end.
    labelListCopy.append(entry);
    Settings::SaveLabelList(ini, labelListCopy);
}

} // namespace LabelFormat
