#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The text of an import file, read and checked as a whole before anything
// is imported: a file that cannot be read, holds binary bytes or a line too
// long for an address is refused with a message and changes nothing.
//
// Encoding: a UTF-8 byte-order mark, or valid UTF-8 holding non-ASCII bytes,
// is UTF-8; everything else is Windows-1252, or code page 850 when the DOS
// conversion is asked for.
//
// Records: one per line (CR LF, LF or CR). A value that begins with a double
// quote ends at the next lone one, "" inside stands for one quote, and
// separators and line breaks inside belong to the value. An opening quote
// that is never closed is an ordinary character.
class ImportText {
public:
    // Longest line, and longest record, in bytes and characters.
    static constexpr qsizetype kMaxLineLength = 1024 * 1024;

    ImportText() = default;
    ImportText(const ImportText &) = delete; // records are views into the text
    ImportText &operator=(const ImportText &) = delete;

    // False with errorText() set when the file is refused.
    bool load(const QString &path, QChar separator, bool convertOem);
    QString errorText() const { return m_error; }

    bool isUtf8() const { return m_utf8; }
    // The records as in the file, line ends left off.
    const QList<QStringView> &records() const { return m_records; }
    int count() const { return int(m_records.size()); }

    // Decodes bytes and splits them, for text already in memory; the same
    // rules as load() without the file.
    bool setBytes(const QByteArray &bytes, QChar separator, bool convertOem,
                  const QString &nameForMessages);

    // The record without blanks and control characters at both ends; with
    // the tab as separator tabs stay, so empty first columns keep their place.
    static QStringView trimmed(QStringView record, QChar separator);
    // The values of a record; a separator at the very end opens no further
    // value (as with CountItems/GetItem).
    static QStringList values(QStringView record, QChar separator);
    // Appends the values to out (cleared first); the hot path of the import.
    static void values(QStringView record, QChar separator, QStringList &out);

private:
    void splitRecords(QChar separator);

    QString m_text;
    QList<QStringView> m_records;
    QString m_error;
    bool m_utf8 = false;
};
