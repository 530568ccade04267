#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

// The layout sections of the list printouts as the layout editor reads and
// writes them: the two standard phone lists and the user's layouts
// "UsrListen0", "UsrListen1", … numbered without gaps.
namespace ListLayoutSettings {

// What the editor shows; margins as typed.
struct Values {
    QString name;    // "Bezeichnung"
    QString title;
    QString left = QStringLiteral("10");
    QString right = QStringLiteral("0");
    QString top = QStringLiteral("10");
    QString bottom = QStringLiteral("10");
    bool indexOnPage = true;
    bool indexRight = true;
    bool indexNewPage = false;
    bool horizontalLines = false;
    bool verticalLines = false;
    QString paper = QStringLiteral("DIN A4");
    QString orientation = QStringLiteral("Hoch");
    QString fontName;
    int fontSize = 10;
};

// The columns of a user layout: field names, titles, widths in mm.
struct Columns {
    QStringList fields;
    QStringList titles;
    QStringList widths;
};

// The columns of a section, with the editor's defaults for missing keys.
Columns readColumns(const IniFile &ini, const QString &section);
// The field table from Name to Stichwort without the fields in use.
QStringList availableFields(const QStringList &used);
// The columns with one more, titled by its field name, 30 mm wide.
Columns withColumn(Columns columns, const QString &field);
// The columns without the one at index; the last one stays.
Columns withoutColumn(Columns columns, int index);

// The first margin that is no whole number from 0 to 1000 mm, as typed.
std::optional<QString> badMargin(const Values &values);
// Writes the page values; columns and paper only with the field page,
// the font only with the font page.
void write(IniFile &ini, const QString &section, const Values &values,
           const Columns *columns, bool font);

// "UsrListen" and the number of user layouts: the section of a new one.
QString newUserSection(const IniFile &ini);
// Erases a user layout and numbers the others from 0 again, in order.
void deleteUserLayout(IniFile &ini, const QString &section);

// The list form of "Fields", "FieldNames", "FieldWidth": each followed by "@".
QString joined(const QStringList &items);

} // namespace ListLayoutSettings
