/*
 * Selects the addresses to export and writes them to a file as vCards. The selection yields record
 * indexes, which the writing loop looks up in the book and passes to the card writer. Cards
 * collect in a buffer that goes to the file in pieces, and the final commit puts the new file in
 * place.
 */
#include "exchange/VCardExport.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/FileIO.h"
#include "data/Progress.h"

namespace VCardExport {

std::vector<int> listedOrMarked(const AddressView &view)
{
    const TMyStrList &names = view.names();
    std::vector<int> listed, marked;
    listed.reserve(size_t(names.count()));
    for (int i = 0; i < names.count(); ++i) {
        const int r = names.objects(i);
        const TAdresse &a = view.records()[size_t(r)];
        // Checked before the mark, so a deleted record that is still marked cannot narrow the
        // export to marked ones.
        if (a.Deleted != 0)
            continue;
        listed.push_back(r);
        if (a.Marked)
            marked.push_back(r);
    }
    return marked.empty() ? listed : marked;
}

Result run(const QString &path, const AddressBook &book, const std::vector<int> &records,
           const VCardWriter &writer, ThrottledProgress *progress)
{
    // Written in pieces into a file beside the old one, which it replaces
    // only when all went well: 50,000 cards never sit in memory at once.
    constexpr qsizetype kChunk = 1 << 20;
    Result result;
    AtomicFile file(path);
    // Takes the error from the file at the moment of failure; count stays 0.
    const auto failed = [&] {
        result.outcome = Outcome::fileError(file.error(), path);
        return result;
    };
    if (file.open() != 0)
        return failed();
    QByteArray chunk;
    chunk.reserve(kChunk + 64 * 1024);
    for (size_t i = 0; i < records.size(); ++i) {
        if (progress)
            progress->advance(int(i));
        writer.append(book.records()[size_t(records[i])], chunk);
        if (chunk.size() >= kChunk) {
            if (file.write(chunk) != 0)
                return failed();
            chunk.clear();
        }
    }
    // Writes the rest below one chunk; a failed write skips the commit.
    if (file.write(chunk) != 0 || file.commit() != 0)
        return failed();
    result.count = int(records.size());
    return result;
}

} // namespace VCardExport
