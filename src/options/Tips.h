#pragma once

#include <QList>
#include <QString>

// The tips of "TrickTip.Txt": one per line, the title, "^", and the text in
// which each "#" stands for a line break.
namespace Tips {

struct Tip {
    QString title;
    QString text; // line breaks as CR LF
};

// "TrickTip.Txt" beside the settings file, whatever its letter case.
QString filePath(const QString &programDirectory);

// The tips of the file's bytes (Windows-1252). A line without "^" is all
// title; empty lines are no tips.
QList<Tip> parse(const QByteArray &bytes);

// The tip an opening starts with: the one after the tip last confirmed,
// the first after the last one (and for a stored number out of range).
int startIndex(int storedIndex, int count);

// "Tip 3 von 12."
QString numberText(int index, int count);

} // namespace Tips
