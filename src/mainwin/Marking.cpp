#include "mainwin/Marking.h"

#include "data/FileIO.h"
#include "data/TextTools.h"

#include <QHash>

#include <algorithm>

namespace {

TAdresse &recordOf(AddressBook &book, int entry)
{
    return book.records[size_t(book.names.objects(entry))];
}

bool hasEntry(const AddressBook &book, int entry)
{
    return entry >= 0 && entry < book.names.count();
}

} // namespace

namespace Marking {

bool setCurrent(AddressBook &book, bool marked)
{
    if (!hasEntry(book, book.names.CurrentIndex))
        return false;
    recordOf(book, book.names.CurrentIndex).Marked = marked;
    return true;
}

void setAll(AddressBook &book, bool marked)
{
    for (int i = 0; i < book.names.count(); ++i)
        recordOf(book, i).Marked = marked;
}

void invertAll(AddressBook &book)
{
    invertRange(book, 0, book.names.count() - 1);
}

void invertRange(AddressBook &book, int from, int to)
{
    if (book.names.isEmpty())
        return;
    const int last = book.names.count() - 1;
    const int lo = std::clamp(std::min(from, to), 0, last);
    const int hi = std::clamp(std::max(from, to), 0, last);
    for (int i = lo; i <= hi; ++i) {
        TAdresse &a = recordOf(book, i);
        a.Marked = !a.Marked;
    }
}

void shiftClick(AddressBook &book, int clicked)
{
    if (!hasEntry(book, clicked))
        return;
    const int previous = hasEntry(book, book.names.CurrentIndex) ? book.names.CurrentIndex
                                                                 : clicked;
    invertRange(book, previous, clicked);
    book.names.CurrentIndex = clicked;
}

void ctrlClick(AddressBook &book, int clicked)
{
    if (!hasEntry(book, clicked))
        return;
    book.names.CurrentIndex = clicked;
    TAdresse &a = recordOf(book, clicked);
    a.Marked = !a.Marked;
}

} // namespace Marking

// ---------------------------------------------------------------- mark files

namespace MarkFile {

QByteArray bytes(const AddressBook &book)
{
    QByteArray out;
    for (const TAdresse &a : book.records)
        if (a.Marked && a.Deleted == 0)
            out += QByteArray::number(a.ID) + "\r\n";
    return out;
}

Applied apply(AddressBook &book, const QByteArray &bytes)
{
    // The first live record of each ID.
    QHash<qint32, int> firstLive;
    for (int i = int(book.records.size()) - 1; i >= 0; --i)
        if (book.records[size_t(i)].Deleted == 0)
            firstLive.insert(book.records[size_t(i)].ID, i);

    Applied result;
    QList<QByteArray> lines = bytes.split('\n');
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
            book.records[size_t(*found)].Marked = true;
            ++result.marked;
        }
    }
    return result;
}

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

int write(const QString &path, const AddressBook &book)
{
    return writeFileAtomically(path, bytes(book));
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
