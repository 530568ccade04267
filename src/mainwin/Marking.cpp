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

// ---------------------------------------------------------------- deletion

bool Deletion::deleteCurrent()
{
    TMyStrList &names = m_book.names;
    const int current = names.CurrentIndex;
    if (!hasEntry(m_book, current))
        return false;
    m_undoRecord = names.objects(current);
    m_lastWasSingle = true;
    ++m_book.deletionCounter;
    m_book.records[size_t(m_undoRecord)].Deleted = m_book.deletionCounter;
    m_book.modified = true;
    m_undoEnabled = true;
    names.removeAt(current);
    settleCurrent(current);
    return true;
}

int Deletion::deleteMarked()
{
    TMyStrList &names = m_book.names;
    const int current = names.CurrentIndex;
    m_undoRecord = -1;
    m_lastWasSingle = false;
    ++m_book.deletionCounter;
    m_book.modified = true;
    m_undoEnabled = true;
    int removed = 0;
    for (int i = names.count() - 1; i >= 0; --i) {
        TAdresse &a = recordOf(m_book, i);
        if (!a.Marked)
            continue;
        a.Deleted = m_book.deletionCounter;
        names.removeAt(i);
        ++removed;
    }
    settleCurrent(current);
    return removed;
}

void Deletion::settleCurrent(int previousIndex)
{
    TMyStrList &names = m_book.names;
    if (names.isEmpty()) {
        names.CurrentIndex = -1;
        m_book.currentRecord = -1;
        return;
    }
    names.CurrentIndex = std::clamp(previousIndex, 0, names.count() - 1);
    m_book.currentRecord = names.objects(names.CurrentIndex);
}

int Deletion::undo()
{
    if (!m_undoEnabled)
        return 0;
    m_undoEnabled = false;
    TMyStrList &names = m_book.names;
    int lastRestored = -1;
    int restored = 0;
    if (m_lastWasSingle) {
        // Guard against a record list that changed under us.
        if (m_undoRecord >= 0 && size_t(m_undoRecord) < m_book.records.size()
            && m_book.records[size_t(m_undoRecord)].Deleted != 0) {
            m_book.records[size_t(m_undoRecord)].Deleted = 0;
            names.add(m_book.displayName(m_undoRecord), m_undoRecord);
            lastRestored = m_undoRecord;
            restored = 1;
        }
    } else {
        for (size_t i = 0; i < m_book.records.size(); ++i) {
            TAdresse &a = m_book.records[i];
            if (a.Deleted != m_book.deletionCounter)
                continue;
            a.Deleted = 0;
            names.add(m_book.displayName(int(i)), int(i));
            lastRestored = int(i);
            ++restored;
        }
    }
    if (lastRestored >= 0) {
        // Later insertions move earlier ones in a sorted list: look it up.
        names.CurrentIndex = names.indexOfObject(lastRestored);
        m_book.currentRecord = lastRestored;
        m_book.modified = true;
    }
    return restored;
}

QString Deletion::undoMessage(int restored) const
{
    if (m_lastWasSingle)
        return QStringLiteral("Eine Adresse wurde wieder hergestellt.");
    return QString::number(restored) + QStringLiteral(" Adresse(n) wurde(n) wieder hergestellt.");
}

void Deletion::reset()
{
    m_undoRecord = -1;
    m_undoEnabled = false;
    m_lastWasSingle = false;
}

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
