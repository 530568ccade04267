#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A settings file in INI format, read and written by our own code in place
// of the Windows profile functions, with their rules: section and key names
// compare case-insensitively, values are trimmed of blanks when read, a
// missing file, section or key gives the caller's default.
//
// The file is read when the object is made and written by save(); make one
// for each group of accesses so that the next reader sees what was written.
// Writing keeps every other line of the file as it was. Windows-1252 on
// disk, lines end with CR LF (LF alone is accepted when reading).
class IniFile {
public:
    explicit IniFile(const QString &path);
    ~IniFile(); // saves unsaved changes, ignoring failure
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    // Values longer than 2047 characters are cut to 2047. A value with
    // characters beyond Windows-1252 was written as UTF-8 behind a marker
    // and reads whole.
    QString readString(const QString &section, const QString &key,
                       const QString &def = {}) const;
    // A folder or file name: as readString, and a name that a UTF-8 editor
    // wrote without the marker reads as that editor meant it.
    QString readPath(const QString &section, const QString &key,
                     const QString &def = {}) const;
    // Decimal digits with an optional minus; anything else gives def.
    int readInteger(const QString &section, const QString &key, int def) const;
    // An integer, any value other than 0 is true; missing or not a number
    // gives def.
    bool readBool(const QString &section, const QString &key, bool def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value); // "1"/"0"

    void deleteKey(const QString &section, const QString &key);
    // Removes the section with all of its lines.
    void eraseSection(const QString &section);
    // True when the section holds at least one key; an empty header is no
    // section, as the profile functions see it.
    bool sectionExists(const QString &section) const;
    // Key names in file order, spelled as in the file.
    QStringList sectionKeys(const QString &section) const;
    // Section names in file order, spelled as in the file.
    QStringList sectionNames() const;

    // "NrOf" items under prefix + 1 ... prefix + NrOf; a missing item reads
    // "Fehler".
    QStringList readItemList(const QString &section, const QString &prefix) const;
    // Writes "NrOf" and the items; keys beyond the new count stay as they are.
    void writeItemList(const QString &section, const QString &prefix, const QStringList &items);

    // Writes the file if anything changed: to a temporary file beside it,
    // renamed over the old one, so the old file stays whole on failure.
    // Creates the parent directory when missing. false on failure, with
    // errorString() naming the file and the cause.
    bool save();
    QString errorString() const { return m_error; }

    QString path() const { return m_path; }
    bool isDirty() const { return m_dirty; }

    // Writes one boolean and saves.
    static bool writeSingleBool(const QString &path, const QString &section,
                                const QString &key, bool value);

    // Longest text value readString returns.
    static constexpr int kMaxValueLength = 2047;

private:
    struct Line {
        enum Kind { Other, Section, Key };
        QString text; // as in the file, without the line end
        Kind kind = Other;
        QString name;  // section or key name, trimmed
        QString value; // key value, trimmed
    };
    struct Range {
        qsizetype header = -1; // -1: no such section
        qsizetype end = 0;     // one past its last line
    };

    static Line parseLine(const QString &text);
    Range findSection(const QString &section) const;
    qsizetype findKey(const Range &r, const QString &key) const;
    const Line *findValue(const QString &section, const QString &key) const;

    QString m_path;
    std::vector<Line> m_lines;
    QString m_error;
    bool m_dirty = false;
    bool m_unreadable = false; // the file exists but could not be read
};
