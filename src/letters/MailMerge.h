#pragma once

#include "data/Address.h"

#include <QString>

#include <functional>
#include <vector>

class WordProcessor;

// The mail merge over the addresses of the name list as it was shown when
// the manager opened: the position, filling the document's fields for it,
// printing one letter per address, new fields at the cursor.
class MailMerge {
public:
    MailMerge(WordProcessor &writer, std::vector<TAdresse> addresses);

    int position() const { return m_position; }
    int count() const { return int(m_addresses.size()); }
    // "1 von 3"; "1 von 0" for an empty list.
    QString positionText() const;

    // Shading on, no field update at print, the fields of the first address.
    void open();
    void first() { moveTo(0); }
    void previous() { moveTo(m_position - 1); }
    void next() { moveTo(m_position + 1); }
    void last() { moveTo(count() - 1); }
    void fill();

    // Where the letters go: a printer of the word processor, or PDF files
    // named after pdfFile with "-1", "-2", … before the extension.
    struct Target {
        QString printer;
        QString pdfFile;
    };
    // stop is asked before each letter; true ends the run. Returns the
    // letters printed.
    int printAll(const Target &target, const std::function<bool()> &stop);
    static QString pdfFileFor(const QString &pdfFile, int number);

    // A new field named after the entry at the cursor; returns its name.
    QString insertField(const QString &entry);

private:
    void moveTo(int position);

    WordProcessor &m_writer;
    std::vector<TAdresse> m_addresses;
    int m_position = 0;
};
