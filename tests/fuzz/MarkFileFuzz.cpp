// Mark file: any bytes applied to a small book; the marks written out and
// applied to a fresh book mark the same addresses.
#include "FuzzSupport.h"

#include "mainwin/Marking.h"

#include <numeric>

namespace {

// IDs twice, deleted records and the ends of the ID range.
AddressBook smallBook()
{
    struct Entry { qint32 id; qint32 deleted; };
    static const Entry entries[] = {{1, 0}, {2, 0}, {3, 1}, {3, 0}, {5, 0}, {5, 0},
                                    {0, 0}, {-7, 0}, {2147483647, 0}, {12, 2}};
    AddressBook book;
    for (const Entry &e : entries) {
        TAdresse a;
        a.ID = e.id;
        a.Deleted = e.deleted;
        a.set(fName, QStringLiteral("Nr%1").arg(e.id));
        book.append(a);
    }
    return book;
}

std::vector<bool> marks(const AddressBook &book)
{
    std::vector<bool> out;
    for (const TAdresse &a : book.records())
        out.push_back(a.Marked);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    // Made once: a book reserves room for hundreds of records.
    static AddressBook book = smallBook();
    static AddressBook again = smallBook();
    for (AddressBook *b : {&book, &again}) {
        std::vector<int> all(size_t(b->recordCount()));
        std::iota(all.begin(), all.end(), 0);
        b->setMarks(all, [](bool) { return false; });
    }
    const MarkFile::Applied applied = MarkFile::apply(book, input);
    const qsizetype lines = input.count('\n') + (input.endsWith('\n') ? 0 : 1);
    FUZZ_CHECK(applied.marked >= 0 && applied.skipped >= 0);
    FUZZ_CHECK(applied.marked + applied.skipped <= lines);
    for (const TAdresse &a : book.records())
        FUZZ_CHECK(!a.Marked || a.Deleted == 0);

    const QByteArray written = MarkFile::bytes(book);
    const MarkFile::Applied reread = MarkFile::apply(again, written);
    FUZZ_CHECK(reread.skipped == 0);
    FUZZ_CHECK(marks(again) == marks(book));
    FUZZ_CHECK(MarkFile::bytes(again) == written);
    return 0;
}
