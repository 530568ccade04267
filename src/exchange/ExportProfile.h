#pragma once

#include "exchange/ExportAssignment.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// An export profile file (".EPF"): export file name, separator, conversion
// and one "field=column" line per row. The older form lacks the version line
// and the conversion line; both are read, the current form is written.
struct ExportProfile {
    static constexpr const char *kVersionLine = "[VLD-VER 3.0]";

    QString fileName;
    QString separatorLine;        // as in the file
    std::optional<bool> toAscii;  // only the current form has it
    QList<QPair<QString, QString>> fields;

    static ExportProfile parse(const QString &text);
    static ExportProfile of(const QString &fileName, QChar separator, bool toAscii,
                            const ExportAssignment &assignment);
    // CR LF lines, Windows-1252.
    QByteArray toBytes() const;

    // ",", ";" or TAB; nullopt for any other line.
    std::optional<QChar> separator() const;

    // The columns of the profile into the rows, keeping the row order. A row
    // the profile does not name is not exported.
    void applyTo(ExportAssignment &assignment) const;

    // The path with its extension changed to ".EPF".
    static QString withExtension(const QString &path);
};
