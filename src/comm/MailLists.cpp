/*
 * Turns the listed addresses into a clipboard text or into new lines of an address book file. Both
 * start from forListed, which walks the view in its shown order. For the book, locateBook finds
 * the folder, bookEntries collects the candidates, and updateBookFile reads the file, lets
 * updateBook compute the new bytes in memory and writes them back. The functions keep no state
 * between calls.
 */
#include "comm/MailLists.h"

#include "data/Address.h"
#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/FileNames.h"
#include "data/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace MailLists {

namespace {

// Each name in the view carries its record number as the attached object, so the loop index is a
// list position and never a record number.
template <typename F> void forListed(const AddressView &view, F &&f)
{
    const TMyStrList &names = view.names();
    for (int i = 0; i < names.count(); ++i)
        f(view.record(names.objects(i)));
}

QString entryAddress(const BookEntry &e)
{
    return e.email2.isEmpty() ? e.email : e.email + QStringLiteral(", ") + e.email2;
}

} // namespace

DistributionList distributionList(const AddressView &view, bool blindCopy)
{
    QStringList parts;
    forListed(view, [&](const TAdresse &a) {
        if (a[feMail].isEmpty())
            return;
        for (const QString &part : a[feMail].split(u' ', Qt::SkipEmptyParts))
            parts << part.trimmed();
    });
    DistributionList list{parts.join(QStringLiteral(", ")), int(parts.size())};
    if (blindCopy)
        list.text = u'(' + list.text + u')';
    return list;
}

QString distributionMessage(int count)
{
    return QStringLiteral("Es wurden insgesamt\n\n%1\n\n e-Mail Adressen in die Zwischenablage kopiert!")
        .arg(count);
}

QList<BookEntry> bookEntries(const AddressView &view)
{
    QList<BookEntry> entries;
    forListed(view, [&](const TAdresse &a) {
        if (!a[feMail].isEmpty())
            entries.push_back({a[fName], a[fVorname], a[feMail], a[feMail2]});
    });
    return entries;
}

BookUpdate updateBook(const QByteArray &file, const QList<BookEntry> &entries)
{
    QList<QByteArray> lines = file.split('\n');
    // A file ending in LF, like an empty one, splits into a last empty piece. Kept, it would come
    // back as an extra blank line before the added entries.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList known;
    for (QByteArray &line : lines) {
        // The CR is taken off because the final loop puts CR LF after every line; leaving it would
        // double it.
        if (line.endsWith('\r'))
            line.chop(1);
        // Lines without "=" are kept for the output but offer no address to compare with.
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0)
            known << Cp1252::decode(line.mid(equals + 1)).trimmed();
    }
    const auto isKnown = [&](const QString &address) {
        return known.contains(address.trimmed(), Qt::CaseInsensitive);
    };

    // As the file will hold them: in Windows-1252, one line each, and the
    // name without "=", which would move the address part of the line.
    const auto onDisk = [](QString text) {
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        return Cp1252::decode(Cp1252::encode(text));
    };
    BookUpdate update;
    for (const BookEntry &e : entries) {
        const QString email = onDisk(e.email);
        const QString address = onDisk(entryAddress(e));
        if (isKnown(email) || isKnown(email + QStringLiteral(", ") + onDisk(e.email2)))
            continue;
        QString shown = e.firstName.isEmpty() ? e.name : e.name + QStringLiteral(", ") + e.firstName;
        shown = onDisk(shown).replace(u'=', u'-');
        lines << Cp1252::encode(shown + u'=' + address);
        // Remembering the new address keeps a second entry with the same one from being added in
        // this run.
        known << address.trimmed();
        ++update.added;
    }
    for (const QByteArray &line : lines)
        update.bytes += line + "\r\n";
    return update;
}

QString bookMessage(int added)
{
    return QStringLiteral("Es wurden insgesamt (%1) e-Mail Adressen zum T-Online Adreßbuch hinzugefügt!")
        .arg(added);
}

QString bookFile(const QString &folder)
{
    return FileNames::findFile(FileNames::withSeparator(folder), QStringLiteral("Adressen.dat"));
}

namespace {

bool holdsBook(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(bookFile(folder)).isFile();
}

// A path written on Windows, found on a file system that minds the case.
QString findPath(const QString &start, const QStringList &parts)
{
    QString path = start;
    for (const QString &part : parts) {
        const QStringList folders = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto same = std::find_if(folders.cbegin(), folders.cend(), [&](const QString &folder) {
            return folder.compare(part, Qt::CaseInsensitive) == 0;
        });
        path = FileNames::withSeparator(path) + (same != folders.cend() ? *same : part);
    }
    return path;
}

} // namespace

QString locateBook(const QString &storedFolder, const QString &winIni)
{
    // A stored folder is decisive: if it doesn't hold the book, the result is empty and Win.ini
    // isn't consulted.
    if (!storedFolder.trimmed().isEmpty())
        return holdsBook(storedFolder.trimmed()) ? storedFolder.trimmed() : QString();
    const IniFile ini(winIni);
    QString program = ini.readString(QStringLiteral("T-Online Software"), QStringLiteral("email20"));
    if (program.isEmpty())
        return {};
    program.replace(u'\\', u'/');
    // For example, "C:\Online\prog.exe" becomes "C:/Online" and then
    // "C:/Online/email20/00005AUW.CXT".
    const QString candidate = findPath(QFileInfo(program).path(),
                                       {QStringLiteral("email20"), QStringLiteral("00005AUW.CXT")});
    return holdsBook(candidate) ? candidate : QString();
}

int updateBookFile(const QString &path, const QList<BookEntry> &entries, int *added)
{
    QByteArray old;
    if (const int error = readWholeFile(path, old))
        return error;
    const BookUpdate update = updateBook(old, entries);
    if (const int error = writeFileAtomically(path, update.bytes))
        return error;
    // The count is handed out only after the write succeeded; on an error the caller's variable
    // keeps its value.
    if (added)
        *added = update.added;
    return 0;
}

} // namespace MailLists
