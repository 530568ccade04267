#pragma once

#include "data/Outcome.h"
#include "exchange/VCard.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class AddressBook;
class AddressView;
class ThrottledProgress;

// Writing addresses of the book into one vCard file: the rules the export
// wizard and the command line share.
namespace VCardExport {

// Record indexes of the live addresses of the name list, in list order;
// only the marked ones when any of them is marked.
std::vector<int> listedOrMarked(const AddressView &view);

struct Result {
    int count = 0; // addresses written
    Outcome outcome;
};

// Writes the records (indexes into book.records()) into path, replacing it
// whole or not at all.
Result run(const QString &path, const AddressBook &book, const std::vector<int> &records,
           const VCardWriter &writer, ThrottledProgress *progress = nullptr);

} // namespace VCardExport
