#include "exchange/VCardExport.h"

#include "data/AddressBook.h"
#include "data/FileIO.h"
#include "shell/Progress.h"

namespace VCardExport {

std::vector<int> listedOrMarked(const AddressBook &book)
{
    const TMyStrList &names = book.names();
    std::vector<int> listed, marked;
    listed.reserve(size_t(names.count()));
    for (int i = 0; i < names.count(); ++i) {
        const int r = names.objects(i);
        const TAdresse &a = book.records()[size_t(r)];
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
    Result result;
    QByteArray out;
    out.reserve(qsizetype(records.size()) * 400);
    for (size_t i = 0; i < records.size(); ++i) {
        if (progress)
            progress->advance(int(i));
        writer.append(book.records()[size_t(records[i])], out);
    }
    if (const int error = writeFileAtomically(path, out)) {
        result.errorText = fileErrorText(error, path);
        return result;
    }
    result.count = int(records.size());
    return result;
}

} // namespace VCardExport
