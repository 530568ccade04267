// Saves the generations first, first + 1, … of the saver book into a
// folder, one after the other, until it is killed; with "once" only the
// first. The kill test runs it.
#include "SaverBook.h"

#include "data/DataFile.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s folder first-generation [once]\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]) + u'/';
    const int first = std::atoi(argv[2]);
    const bool once = argc > 3;
    for (int g = first;; ++g) {
        AddressBook book = saverBook(g);
        DataFile file({dir, dir});
        file.setClock([g] { return saverClock(g); });
        // Each generation writes over the one before, which this book did not load.
        const auto overwrite = [](const QString &, bool) {
            return DataFile::Target {DataFile::Target::Choice::Overwrite, {}};
        };
        if (!file.save(book, overwrite))
            return 1;
        if (once)
            return 0;
    }
}
