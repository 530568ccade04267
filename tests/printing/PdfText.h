#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Reading back a printed PDF with poppler's tools.
namespace PdfText {

inline bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString run(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pages(const QString &path)
{
    for (const QString &line : run(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The text of every page, or of page first … last; pages are split at the
// form feed pdftotext puts after each.
inline QStringList pageTexts(const QString &path)
{
    QStringList texts = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path,
                                                          QStringLiteral("-")})
                            .split(u'\f');
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast();
    return texts;
}

} // namespace PdfText
