#pragma once

#include "data/AddressBook.h"

#include <QString>

#include <functional>

// The rules of the name list as the main window shows it: filling it for a
// category view, finding entries by typing, and the status bar texts.
namespace NameListView {

// Refills the name list: every live address of the view, or only the marked
// ones when onlyMarked is set. The first entry becomes current.
void fill(AddressBook &book, const QString &view, bool onlyMarked);

// First entry, from the top, that begins with the typed text (compared
// lower-cased); -1 when none does or the text is empty.
int findPrefix(const TMyStrList &names, const QString &typed);

// Whether a keyword field matches a term: the field, or one of its
// ","-separated parts trimmed, begins with the term; only A-Z are lowered.
bool keywordMatches(QStringView keywords, QStringView term);

// The term of a ":" search: the next up to 100 characters after the colon.
QString keywordTerm(const QString &searchText);

// Walks the name list from `from` to `to` (backwards when to < from) and
// returns the first entry whose address matches the term; -1 when none
// matches or `from` lies outside the list.
int keywordSearch(const AddressBook &book, const QString &term, int from, int to);

// Type-ahead in the grid: the entry after the current one when both begin
// with the key, else the first entry that begins with it. -1 when nothing
// changes.
int typeAhead(const TMyStrList &names, int current, QChar key);

// Shortens a text that does not fit a column: characters are dropped from
// the end until text + "..." fits into width - 4. Returns the text unchanged
// when text followed by two blanks fits.
QString shortened(const QString &text, int columnWidth,
                  const std::function<int(const QString &)> &textWidth);


struct StatusTexts {
    QString idText;   // " * 3 von 120 / 450"
    QString dates1;   // "Erfaßt dd.mm.yyyy"
    QString dates2;   // "Geändert dd.mm.yyyy", " " or empty
    QString auswahl;  // " " + selection name, or empty
};
StatusTexts statusTexts(const AddressBook &book, const QString &selectionName);

} // namespace NameListView
