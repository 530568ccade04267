/*
 * Converts between an export profile's text, its in-memory form and the rows of an assignment.
 * Loading goes through parse, then applyTo; saving goes through of, then toBytes. The separator
 * stays a raw line until separator() checks it, so a profile with an unknown separator can still
 * be read.
 */
#include "exchange/ExportProfile.h"

#include "data/Cp1252.h"
#include "data/TextTools.h"

ExportProfile ExportProfile::parse(const QString &text)
{
    ExportProfile p;
    const QList<QStringView> lines = SplitLines(text);
    qsizetype next = 0;
    const auto line = [&](qsizetype i) {
        // A short or empty text gives empty strings here instead of an index out of range.
        return i < lines.size() ? lines[i].toString() : QString();
    };
    if (line(0) == QLatin1String(kVersionLine)) {
        p.fileName = line(1);
        p.separatorLine = line(2);
        p.toAscii = line(3) == QLatin1String("ToAscii");
        next = 4;
    } else {
        p.fileName = line(0);
        p.separatorLine = line(1);
        next = 2;
    }
    for (qsizetype i = next; i < lines.size(); ++i) {
        const QStringView l = lines[i];
        const qsizetype eq = l.indexOf(u'=');
        // A line without "=" still names its field, but with an empty column, so the row is not
        // exported.
        if (eq < 0) {
            p.fields.append({l.toString(), QString()});
            continue;
        }
        // The column ends at a second "=": "Name=A=B" gives field "Name" and column "A".
        const qsizetype second = l.indexOf(u'=', eq + 1);
        const QStringView column =
            second < 0 ? l.mid(eq + 1) : l.mid(eq + 1, second - eq - 1);
        p.fields.append({l.left(eq).toString(), column.toString()});
    }
    return p;
}

ExportProfile ExportProfile::of(const QString &fileName, QChar separator, bool toAscii,
                                const ExportAssignment &assignment)
{
    ExportProfile p;
    p.fileName = fileName;
    p.separatorLine = QString(separator);
    p.toAscii = toAscii;
    for (const ExportAssignment::Row &r : assignment.rows())
        p.fields.append({r.field, r.column});
    return p;
}

QByteArray ExportProfile::toBytes() const
{
    // An unset toAscii, as read from the older form, is written as "ToAnsi".
    QString text = QLatin1String(kVersionLine) + QStringLiteral("\r\n") + fileName
                   + QStringLiteral("\r\n") + separatorLine + QStringLiteral("\r\n")
                   + (toAscii.value_or(false) ? QStringLiteral("ToAscii")
                                              : QStringLiteral("ToAnsi"))
                   + QStringLiteral("\r\n");
    for (const auto &f : fields)
        text += f.first + u'=' + f.second + QStringLiteral("\r\n");
    return Cp1252::encode(text);
}

std::optional<QChar> ExportProfile::separator() const
{
    if (separatorLine == QLatin1String(",") || separatorLine == QLatin1String(";")
        || separatorLine == QLatin1String("\t"))
        return separatorLine[0];
    return std::nullopt;
}

void ExportProfile::applyTo(ExportAssignment &assignment) const
{
    // Rows the profile leaves out are cleared as well: a column name without
    // "ja" would stand in the heading line over no values.
    for (int r = 0; r < assignment.count(); ++r)
        assignment.setColumn(r, QString());
    // When a field occurs twice in the profile, the later line wins; a field with no matching row
    // changes nothing.
    for (const auto &f : fields)
        for (const int r : assignment.rowsOf(f.first))
            assignment.setColumn(r, f.second);
}

QString ExportProfile::withExtension(const QString &path)
{
    // A dot before the last slash belongs to a folder: "/a.b/list" becomes "/a.b/list.EPF", while
    // "/a.b/list.txt" loses ".txt".
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // "x.epf" stays as chosen: to the user it is the file "x.EPF", and Linux
    // would otherwise keep both.
    if (dot > slash && path.mid(dot).compare(u".EPF", Qt::CaseInsensitive) == 0)
        return path;
    return (dot > slash ? path.left(dot) : path) + QStringLiteral(".EPF");
}
