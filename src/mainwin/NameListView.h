#pragma once

#include "data/AddressView.h"

#include <QString>

#include <functional>

// The rules of the name list as the main window shows it: filling it for a
// category view, finding entries by typing, and the status bar texts.
namespace NameListView {

// Refills the name list: every live address of the view, or only the marked
// ones when onlyMarked is set. The first entry becomes current.
void fill(AddressView &view, const QString &category, bool onlyMarked,
          AddressView::Current current = AddressView::Current::First);

// First entry, from the top, that begins with the typed text (compared
// lower-cased); -1 when none does or the text is empty. A sorted list is
// searched by bisection in its own collation order.
int findPrefix(const TMyStrList &names, const QString &typed);

// Whether a keyword field matches a term: the field, or one of its
// ","-separated parts trimmed, begins with the term; only A-Z are lowered.
bool keywordMatches(QStringView keywords, QStringView term);

// The term of a ":" search: the next up to 100 characters after the colon.
QString keywordTerm(const QString &searchText);

// Walks the name list from `from` to `to` (backwards when to < from) and
// returns the first entry whose address matches the term; -1 when none
// matches or `from` lies outside the list.
int keywordSearch(const AddressView &view, const QString &term, int from, int to);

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
// `live` is the number of live addresses in the record list.
StatusTexts statusTexts(const AddressView &view, int live, const QString &selectionName);

// The number of live addresses, kept between changes: counted over the
// record list only when a change may have altered it, not for every status
// text a keystroke shows.
class LiveCount {
public:
    int value(const AddressView &view);
    // One new live address.
    void added();
    // Any change that can delete, restore or bring in addresses.
    void invalidate() { m_count = -1; }

private:
    int m_count = -1;
    int m_records = 0; // the size of the record list counted
};

} // namespace NameListView
