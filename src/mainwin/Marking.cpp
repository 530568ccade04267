/*
 * Changes marks for rows of the shown list, and writes and reads marks as files. The Marking
 * functions turn rows into record indices and pass them to setMarks in one call, with a function
 * that gives the new mark from the old one. MarkFile goes past the view and works by address ID on
 * the whole record list, so it also covers addresses that the list does not show.
 */
#include "mainwin/Marking.h"

#include "data/FileIO.h"
#include "data/TextTools.h"

#include <QHash>

#include <algorithm>

namespace {

bool hasEntry(const AddressView &view, int entry)
{
    return entry >= 0 && entry < view.names().count();
}

const auto invert = [](bool marked) { return !marked; };

} // namespace

namespace Marking {

bool setCurrent(AddressView &view, bool marked)
{
    // Without a current row there is no record to ask for, so this test comes before
    // currentRecord.
    if (view.currentRow() < 0)
        return false;
    view.book().setMarks({view.currentRecord()}, [marked](bool) { return marked; });
    return true;
}

// An empty list would give the range 0 to -1; the menu commands stop before that, in changeMarks.
void setAll(AddressView &view, bool marked)
{
    view.book().setMarks(view.recordsOfRows(0, view.names().count() - 1),
                  [marked](bool) { return marked; });
}

void invertAll(AddressView &view)
{
    invertRange(view, 0, view.names().count() - 1);
}

void invertRange(AddressView &view, int from, int to)
{
    view.book().setMarks(view.recordsOfRows(from, to), invert);
}

void shiftClick(AddressView &view, int clicked)
{
    if (!hasEntry(view, clicked))
        return;
    // Read before setCurrentRow, which would otherwise leave only the clicked row as the range.
    // With row 7 current, a click on row 4 inverts rows 4 to 7; a second one on row 4 inverts that
    // row alone.
    const int previous = view.currentRow() >= 0 ? view.currentRow() : clicked;
    view.setCurrentRow(clicked);
    invertRange(view, previous, clicked);
}

void ctrlClick(AddressView &view, int clicked)
{
    if (!hasEntry(view, clicked))
        return;
    view.setCurrentRow(clicked);
    // objects gives the index in the record list that belongs to the row, which is what setMarks
    // expects.
    view.book().setMarks({view.names().objects(clicked)}, invert);
}

} // namespace Marking

// ---------------------------------------------------------------- mark files

namespace MarkFile {

// Marked records 12 and 40 give "12\r\n40\r\n"; without marks the result is empty.
QByteArray bytes(const AddressBook &book)
{
    QByteArray out;
    for (const TAdresse &a : book.records())
        if (a.Marked && a.Deleted == 0)
            out += QByteArray::number(a.ID) + "\r\n";
    return out;
}

// With 12 live and 99 unknown, the lines "12", "abc" and "99" give marked 1 and skipped 1; the
// unknown ID counts in neither.
Applied apply(AddressBook &book, const QByteArray &bytes)
{
    // The first live record of each ID.
    QHash<qint32, int> firstLive;
    // Runs backwards because insert replaces an earlier value: if the live records 2 and 9 share
    // an ID, 9 goes in first and 2 takes its place.
    for (int i = int(book.records().size()) - 1; i >= 0; --i)
        if (book.records()[size_t(i)].Deleted == 0)
            firstLive.insert(book.records()[size_t(i)].ID, i);

    Applied result;
    std::vector<int> toMark;
    QList<QByteArray> lines = bytes.split('\n');
    // An empty file also splits into one empty piece, which is dropped here and so not counted as
    // skipped.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line
    for (const QByteArray &line : lines) {
        const std::optional<int> id = ParseInteger(QString::fromLatin1(line).trimmed());
        if (!id) {
            ++result.skipped;
            continue;
        }
        const auto found = firstLive.constFind(*id);
        if (found != firstLive.constEnd()) {
            // An ID listed twice is added and counted twice; the mark is simply set to true again.
            toMark.push_back(*found);
            ++result.marked;
        }
    }
    book.setMarks(toMark, [](bool) { return true; });
    return result;
}

// A dot counts as the start of an extension only after the last slash: "/a.b/list" becomes
// "/a.b/list.MAK", not "/a.MAK".
QString withExtension(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // "x.mak" stays as chosen: the same file as "x.MAK" to the user, and
    // Linux would otherwise keep both.
    if (dot > slash && path.mid(dot).compare(u".MAK", Qt::CaseInsensitive) == 0)
        return path;
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QStringLiteral(".MAK");
}

Outcome write(const QString &path, const AddressBook &book)
{
    return writeFile(path, bytes(book));
}

int read(const QString &path, QByteArray &bytes)
{
    return readWholeFile(path, bytes);
}

QString skippedMessage(int skipped)
{
    if (skipped == 1)
        return QStringLiteral("In der Markierungsdatei wurde 1 ungültige Zeile übersprungen.");
    return QStringLiteral("In der Markierungsdatei wurden %1 ungültige Zeilen übersprungen.")
        .arg(skipped);
}

} // namespace MarkFile
