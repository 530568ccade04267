/*
 * Recognises vCard files, finds and replaces characters the code page lacks, and appends the cards
 * read to the address book. The replacing pass belongs before the import, which stores the field
 * values as they come. The import walks addresses and pictures side by side, writes photo files as
 * it goes and passes all records to the book at the end.
 */
#include "exchange/VCardImport.h"

#include "categories/CategoryList.h"
#include "data/AddressBook.h"
#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/Progress.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <type_traits>

namespace VCardImport {

bool isVCardFile(const QString &path)
{
    // A matching extension decides without opening the file; its content is looked at only for
    // other names.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard"))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(4096);
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    // Dropping the zero bytes serves both byte orders, and the mark itself holds none, so it is
    // still two bytes long when it is cut off.
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        // UTF-16: the ASCII letters with their zero bytes left out.
        head.removeIf([](char c) { return c == '\0'; });
        head = head.sliced(2);
    }
    // The outer trim removes leading blank lines, the inner one the CR before the line feed. An
    // empty file gives an empty string, which does not match.
    const QByteArray first = head.trimmed().split('\n').value(0).trimmed();
    return first.compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0;
}

namespace {

// Plain ASCII, the usual value, without a look at the code page.
bool storable(const QString &text)
{
    return QtPrivate::isAscii(text) || Cp1252::canEncode(text);
}

// Calls f(character) for each character of text the code page lacks.
template <typename F>
void forUnstorable(const QString &text, F f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character of two units; a lone surrogate is tested by
        // itself.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString c = text.sliced(i, n);
        if (!Cp1252::canEncode(c))
            f(c);
        i += n - 1;
    }
}

bool sameBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // Comparing the sizes first avoids reading a file that cannot match.
    if (!QFileInfo(path).isFile() || file.size() != data.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == data;
}

// The list; for addresses that may change, also the addresses as the data
// file holds them.
template <typename Addresses>
QList<Unstorable> unstorable(Addresses &addresses)
{
    QList<Unstorable> list;
    // Maps a character to its position in list, which keeps the order of first appearance while
    // repeats are found quickly.
    QHash<QString, qsizetype> index;
    for (auto &a : addresses) {
        // Characters already counted for this address: one that occurs twice in one address and
        // once in another ends with a count of 2.
        QSet<QString> inThis;
        for (int f = 0; f < kFieldCount; ++f) {
            const QString v = a.value(f);
            if (storable(v))
                continue;
            forUnstorable(v, [&](const QString &c) {
                auto it = index.constFind(c);
                if (it == index.constEnd()) {
                    // Inserted before the append, while list.size() is still the position the new
                    // entry will get.
                    it = index.insert(c, list.size());
                    list.append({c, Cp1252::decode(Cp1252::encode(c)), 0});
                }
                if (!inThis.contains(c)) {
                    inThis.insert(c);
                    ++list[*it].addresses;
                }
            });
            // Compiled only for a non-const vector, so one template serves both the mere listing
            // and the replacement. Encoding and decoding the value gives the same substitutes as
            // those reported in the list.
            if constexpr (!std::is_const_v<Addresses>)
                a.set(f, Cp1252::decode(Cp1252::encode(v)));
        }
    }
    return list;
}

} // namespace

QList<Unstorable> unstorableCharacters(const std::vector<TAdresse> &addresses)
{
    return unstorable(addresses);
}

QList<Unstorable> makeStorable(std::vector<TAdresse> &addresses)
{
    return unstorable(addresses);
}

QString unstorableText(const QList<Unstorable> &list)
{
    QString text = QStringLiteral("Diese Zeichen der vCards kann Velunda nicht speichern; sie werden "
                                  "beim Import ersetzt:\n");
    constexpr int kShown = 30;
    // The message names at most 30 characters; with 42 in the list, the last line speaks of 12
    // more.
    for (int i = 0; i < list.size() && i < kShown; ++i) {
        const Unstorable &u = list[i];
        // The pair D83D DE00 gives the code 1F600; shorter codes are padded to four digits below,
        // so 141 appears as U+0141.
        const char32_t code = u.character.size() == 2 ? QChar::surrogateToUcs4(u.character[0], u.character[1])
                                                      : char32_t(u.character[0].unicode());
        text += QStringLiteral("\n%1 (U+%2) wird zu \"%3\" (in %4 %5)")
                    .arg(u.character)
                    .arg(QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'))
                    .arg(u.becomes)
                    .arg(u.addresses)
                    .arg(u.addresses == 1 ? QStringLiteral("Adresse") : QStringLiteral("Adressen"));
    }
    if (list.size() > kShown)
        text += QStringLiteral("\n... und %1 weitere Zeichen").arg(list.size() - kShown);
    return text;
}

QString unstorableQuestion(const QList<Unstorable> &list)
{
    return unstorableText(list) + QStringLiteral("\n\nTrotzdem importieren?");
}

bool needsCategory(const std::vector<TAdresse> &addresses)
{
    return std::any_of(addresses.begin(), addresses.end(), [](const TAdresse &a) { return a[fKategorie].isEmpty(); });
}

QStringList newCategories(const std::vector<TAdresse> &addresses, const QStringList &list)
{
    return Categories::collectFromRecords(addresses, list);
}

Outcome run(AddressBook &book, VCardReadResult read, const QString &category, const QString &pictureDirectory,
            ThrottledProgress *progress)
{
    Outcome outcome;
    const QString now = timeStamp(QDateTime::currentDateTime());
    std::vector<TAdresse> &records = read.addresses;
    // Moves only forward through the pictures, which works because they come in address order with
    // at most one for each address.
    size_t picture = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (progress)
            progress->advance(int(i + 1));
        TAdresse &a = records[i];
        if (a[fKategorie].isEmpty())
            a.set(fKategorie, category);
        // Each stamp is filled separately: a card that brought only one of them keeps it and gets
        // the import time for the other.
        for (const Field f : {fCreateTime, fLastTime}) {
            if (a[f].isEmpty())
                a.set(f, now);
        }
        a.Deleted = 0;
        a.Marked = true;
        // Allocated before the photo is handled, because the file name contains the ID.
        a.ID = book.allocateId();
        while (picture < read.pictures.size() && read.pictures[picture].address < i)
            ++picture;
        const VCardPicture *p = picture < read.pictures.size() && read.pictures[picture].address == i
                                    ? &read.pictures[picture]
                                    : nullptr;
        // A picture path from a card is kept only where its file is the
        // card's photo (our own card, back on the machine that wrote it): a
        // card never points an address at some other file of this machine.
        if (!a[fPicturePath].isEmpty() && !(p && sameBytes(a[fPicturePath], p->data)))
            a.set(fPicturePath, QString());
        // Without a photo, or with a path that passed the check above, there is no file to write.
        if (!p || !a[fPicturePath].isEmpty())
            continue;
        QString path = pictureDirectory + QStringLiteral("Foto%1.%2").arg(a.ID).arg(p->extension);
        // Existing files are not reused: for ID 12 and a taken "Foto12.jpg" the next names tried
        // are "Foto12-2.jpg" and "Foto12-3.jpg".
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = pictureDirectory + QStringLiteral("Foto%1-%2.%3").arg(a.ID).arg(n).arg(p->extension);
        if (const int error = writeFileAtomically(path, p->data)) {
            // A photo that cannot be written costs only the picture: the address is still
            // imported, with an empty path and a message for the caller.
            outcome.messages.append(fileErrorText(error, path));
            continue;
        }
        a.set(fPicturePath, path);
    }
    // Counted before the records are moved into the book.
    outcome.count = int(records.size());
    book.appendImported(std::move(records));
    return outcome;
}

} // namespace VCardImport
