#pragma once

#include "data/AddressView.h"
#include "data/Outcome.h"

#include <QByteArray>
#include <QString>

// Marks act on the name list as shown; marks of addresses outside it stay.
namespace Marking {

// F5 and F6; false when the list has no current entry.
bool setCurrent(AddressView &view, bool marked);
// Ctrl+A and Ctrl+H.
void setAll(AddressView &view, bool marked);
// Ctrl+U.
void invertAll(AddressView &view);
// Inverts the entries from..to in either direction, both included; indices
// outside the list are clipped.
void invertRange(AddressView &view, int from, int to);

// Shift+click: inverts from the previously current entry (the clicked one
// alone when there was none) to the clicked one, which becomes current.
void shiftClick(AddressView &view, int clicked);
// Ctrl+click: the clicked entry becomes current and its mark is inverted.
void ctrlClick(AddressView &view, int clicked);

} // namespace Marking


// Mark files: one decimal ID per line, CR LF, for every marked live record in
// record-list order.
namespace MarkFile {

QByteArray bytes(const AddressBook &book);

struct Applied {
    int marked = 0;   // lines that found a live address
    int skipped = 0;  // lines that are not a whole number
};
// Marks the first live record of every ID read; marks already set stay.
Applied apply(AddressBook &book, const QByteArray &bytes);

// The name with its extension replaced by (or extended with) ".MAK"; an
// extension ".mak" in any letter case stays.
QString withExtension(const QString &path);

// 0 or the errno of the failed step.
Outcome write(const QString &path, const AddressBook &book);
int read(const QString &path, QByteArray &bytes);

// The note shown after reading when lines had to be skipped.
QString skippedMessage(int skipped);

} // namespace MarkFile
