/*
 * Reads, edits and writes the layout sections of list printouts. Columns travel as three parallel
 * lists, which reading brings to equal length and the editing functions change together on copies,
 * so nothing is stored until write is called. Margins stay text as typed and are checked by a
 * separate function, which has to run before writing because write itself checks nothing. User
 * layouts are numbered from 0 without gaps; naming a new one relies on this and deleting one
 * restores it.
 */
#include "printing/ListLayoutSettings.h"

#include "data/Address.h"
#include "data/IniFile.h"
#include "printing/PrintDialogSettings.h"

#include <utility>
#include <vector>

namespace ListLayoutSettings {

namespace {

const QString kUser = QStringLiteral("UsrListen");

QStringList split(const QString &list)
{
    // The form "a@b@" ends in a separator, which would otherwise give an empty last item. Empty
    // items inside the list are dropped too.
    return list.split(u'@', Qt::SkipEmptyParts);
}

} // namespace

QString joined(const QStringList &items)
{
    QString out;
    for (const QString &item : items)
        out += item + u'@';
    return out;
}

Columns readColumns(const IniFile &ini, const QString &section)
{
    Columns c;
    const QString fields = ini.readString(section, QStringLiteral("Fields"),
                                          QStringLiteral("Name@Vorname@Telefon1@"));
    c.fields = split(fields);
    // Without stored titles the field list itself serves, so each column is headed by its field
    // name.
    c.titles = split(ini.readString(section, QStringLiteral("FieldNames"), fields));
    c.widths = split(ini.readString(section, QStringLiteral("FieldWidth"),
                                    QStringLiteral("50@50@50")));
    // One title and one width for each field, so the three rows of the
    // editor's grid stay in step whatever a hand-edited section says.
    while (c.titles.size() < c.fields.size())
        c.titles.append(c.fields[c.titles.size()]);
    // Five fields with no stored widths get 50, 50, 50 from the default and then 30, 30 from here.
    while (c.widths.size() < c.fields.size())
        c.widths.append(QStringLiteral("30"));
    c.titles = c.titles.mid(0, c.fields.size());
    c.widths = c.widths.mid(0, c.fields.size());
    return c;
}

QStringList availableFields(const QStringList &used)
{
    // The second argument is a count, hence the + 1 that keeps Stichwort itself in the list.
    QStringList fields = fieldNames().mid(0, fStichwort + 1);
    // The inner loop runs backwards, so removing an item does not shift those still to be
    // compared.
    for (const QString &u : used)
        for (qsizetype i = fields.size() - 1; i >= 0; --i)
            if (fields[i].compare(u, Qt::CaseInsensitive) == 0)
                fields.removeAt(i);
    return fields;
}

Columns withColumn(Columns c, const QString &field)
{
    c.fields.append(field);
    c.titles.append(field);
    c.widths.append(QStringLiteral("30"));
    return c;
}

Columns withoutColumn(Columns c, int index)
{
    // A layout keeps at least one column, and an index outside the list changes nothing.
    if (c.fields.size() <= 1 || index < 0 || index >= c.fields.size())
        return c;
    c.fields.removeAt(index);
    if (index < c.titles.size())
        c.titles.removeAt(index);
    if (index < c.widths.size())
        c.widths.removeAt(index);
    return c;
}

std::optional<QString> badMargin(const Values &v)
{
    // Checked in the order left, right, top, bottom. An empty margin is returned as an optional
    // holding an empty string, so test the optional, not its text.
    for (const QString *m : {&v.left, &v.right, &v.top, &v.bottom}) {
        bool ok = false;
        const int n = m->trimmed().toInt(&ok);
        if (!ok || n < 0 || n > 1000)
            return *m;
    }
    return std::nullopt;
}

void write(IniFile &ini, const QString &section, const Values &v, const Columns *columns,
           bool font)
{
    ini.writeString(section, QStringLiteral("Bezeichnung"), v.name);
    ini.writeString(section, QStringLiteral("Title"), v.title);
    // badMargin accepts blanks around the number, so they are removed here before storing.
    ini.writeString(section, QStringLiteral("Left"), v.left.trimmed());
    ini.writeString(section, QStringLiteral("Right"), v.right.trimmed());
    ini.writeString(section, QStringLiteral("Top"), v.top.trimmed());
    ini.writeString(section, QStringLiteral("Bottom"), v.bottom.trimmed());
    ini.writeBool(section, QStringLiteral("IndexOnpage"), v.indexOnPage);
    ini.writeBool(section, QStringLiteral("IndexRight"), v.indexRight);
    ini.writeBool(section, QStringLiteral("IndexNewPage"), v.indexNewPage);
    ini.writeBool(section, QStringLiteral("PrintHorzLine"), v.horizontalLines);
    ini.writeBool(section, QStringLiteral("PrintVertLine"), v.verticalLines);
    // With a null pointer the stored columns, paper and orientation stay as they are.
    if (columns) {
        ini.writeString(section, QStringLiteral("Fields"), joined(columns->fields));
        ini.writeString(section, QStringLiteral("FieldNames"), joined(columns->titles));
        ini.writeString(section, QStringLiteral("FieldWidth"), joined(columns->widths));
        ini.writeString(section, QStringLiteral("PaperSize"), v.paper);
        ini.writeString(section, QStringLiteral("Orientation"), v.orientation);
    }
    if (font) {
        ini.writeString(section, QStringLiteral("FontName"), v.fontName);
        ini.writeInteger(section, QStringLiteral("FontSize"), v.fontSize);
    }
}

QString newUserSection(const IniFile &ini)
{
    // With layouts 0 to 2 the count is 3, which is the next free number.
    return kUser + QString::number(PrintDialogSettings::userListEntries(ini).size());
}

void deleteUserLayout(IniFile &ini, const QString &section)
{
    // Erased first, so that the loop below meets it as a gap and does not collect it.
    ini.eraseSection(section);
    // The sections left, in their order: a gap ends the list the print
    // dialog shows, so every one after the deleted moves down by one.
    using Section = std::vector<std::pair<QString, QString>>;
    std::vector<Section> kept;
    const int count = int(PrintDialogSettings::userListEntries(ini).size());
    // Ends only after two missing sections in a row and beyond the counted entries. With 1 of 0 to
    // 3 deleted, the single gap is crossed and 2 and 3 are still found.
    for (int n = 0, misses = 0; misses < 2 || n <= count + 1; ++n) {
        const QString name = kUser + QString::number(n);
        if (!ini.sectionExists(name)) {
            ++misses;
            continue;
        }
        misses = 0;
        // Keys and values are copied out before the section is erased, as they can't be read
        // afterwards.
        Section keys;
        for (const QString &key : ini.sectionKeys(name))
            keys.emplace_back(key, ini.readString(name, key));
        kept.push_back(std::move(keys));
        ini.eraseSection(name);
    }
    // Written only once all the old sections are gone, so none is overwritten before it was read
    // and no stale keys mix in. In the example, 2 becomes 1 and 3 becomes 2.
    for (size_t n = 0; n < kept.size(); ++n)
        for (const auto &[key, value] : kept[n])
            ini.writeString(kUser + QString::number(n), key, value);
}

} // namespace ListLayoutSettings
