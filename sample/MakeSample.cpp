// Turns the readable sample addresses (UTF-8 blocks of Field=value lines)
// into a data file, written by the program's own writer.
#include "data/AddressBook.h"
#include "data/DataFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

// The exit code is 2 for wrong arguments and 1 for an unreadable source, a bad line or a failed
// write. The target is written only after the whole source has parsed, so a bad line leaves it
// untouched.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velunda_make_sample SOURCE.txt TARGET.HDB\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    AddressBook book;
    TAdresse record;
    bool inRecord = false;
    // Ends a block. Without a field since the last call it does nothing, so several blank lines in
    // a row add no empty record.
    auto finish = [&] {
        if (!inRecord)
            return;
        record.ID = book.allocateId();
        book.append(record);
        record = TAdresse();
        inRecord = false;
    };
    QTextStream in(&source);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty()) {
            finish();
            continue;
        }
        if (line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // A missing '=' and an empty name both end in the same error as an unknown field.
        const int field = eq > 0 ? fieldIndex(line.left(eq)) : -1;
        if (field < 0) {
            std::fprintf(stderr, "%s:%d: not a Field=value line\n", argv[1], lineNo);
            return 1;
        }
        QString value = record.value(field);
        // A repeated fInfo line is joined with a line break; other repeated fields are joined
        // directly.
        if (field == fInfo && !value.isEmpty())
            value += kInfoLineBreak;
        value += line.mid(eq + 1);
        record.set(field, value);
        inRecord = true;
    }
    // The last block may end without a blank line.
    finish();
    if (const int e = DataFile::writeFile(QString::fromLocal8Bit(argv[2]), book)) {
        std::fprintf(stderr, "cannot write %s (errno %d)\n", argv[2], e);
        return 1;
    }
    return 0;
}
