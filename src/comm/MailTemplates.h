#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TAdresse;

// Mail templates: INI files "Mailvorlage" + number + ".Txt" in the program
// directory, section "Inhalt" with "Bezeichnung", "Betreff" and "Text"
// (line breaks stored as "##").
namespace MailTemplates {

struct Entry {
    QString shown;    // "Bezeichnung", else the file name
    QString fileName; // without directory
    // The sort key: shown name, byte 0x01, file name.
    QString key() const { return shown + QChar(1) + fileName; }
};

struct Template {
    QString name;
    QString subject;
    QString text; // with "##" for each line break, as stored
};

// The files matching "Mailvorlage*.*" (any letter case), sorted by key().
QList<Entry> list(const QString &programDirectory);

Template read(const QString &path);
// Writes the three keys; false with the reason in error on failure.
bool write(const QString &path, const Template &content, QString *error);
// The path for a new template: the smallest n from 0 whose file is not there.
QString newFilePath(const QString &programDirectory);

// Line breaks of an edited text as "##", and back (CR LF, LF or CR each
// count as one line break).
QString storedText(const QString &shown);
QString shownText(const QString &stored);

// Replaces the placeholders "##", "<Anrede>", "<Heute>", "<Morgen>",
// "<Gestern>" and "<Feld1>" … "<Feld8>" (letter case matters) in one pass:
// an inserted value is not searched again.
QString expand(const QString &text, const TAdresse &address, const QDate &today);

} // namespace MailTemplates
