// Writes a data file of generated addresses, for trying the program on a
// large book: generate_book COUNT FOLDER writes FOLDER/VLD20.HDB.
#include "AddressGenerator.h"

#include "data/AddressBook.h"
#include "data/DataFile.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool ok = false;
    const int count = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 0;
    if (!ok || count < 0) {
        std::fprintf(stderr, "usage: generate_book COUNT FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    AddressBook book;
    appendGenerated(book, count);
    const QString path = QDir(folder).filePath(QStringLiteral("VLD20.HDB"));
    if (const int e = DataFile::writeFile(path, book)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), std::strerror(e));
        return 1;
    }
    return 0;
}
