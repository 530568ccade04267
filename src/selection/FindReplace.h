#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class AddressBook;

namespace Selection {

// One run of "Suchen oder ersetzen...".
struct FindRequest {
    QString search;       // the text searched, any case
    QString replacement;
    QString field;        // one field of Name ... Info; empty: all of them
    QString category;     // empty: all categories
    bool replace = false;
};

struct FindResult {
    std::vector<int> found; // record indices in record-list order
    bool cancelled = false; // "Abbrechen" stopped the run
};

// Fields the search goes through: Name ... Info.
QStringList findFieldNames();

// Where lowerSearch occurs first in the lower-cased value, -1 when not; an
// empty search matches an empty value at 0. scratch is reused memory.
qsizetype matchPosition(QStringView value, const QString &lowerSearch, QString &scratch);

// The value with searchLength characters at pos replaced by the replacement.
QString replaceAt(const QString &value, qsizetype pos, qsizetype searchLength,
                  const QString &replacement);

// The question before one replacement.
QString replaceQuestion(const QString &field, const QString &value, const QString &search,
                        const QString &replacement);

// The answer to the question before one replacement.
enum class ReplaceAnswer { Yes, No, Cancel, All };
using AskReplace = std::function<ReplaceAnswer(const QString &question)>;

// Finds, or replaces asking before each replacement until "All", in every
// live address of the category. Replacing marks the book modified.
FindResult findAndReplace(AddressBook &book, const FindRequest &request, const AskReplace &ask);

} // namespace Selection
