/*
 * Turns a server card into an address and an address into a card to upload, working on raw lines.
 * Both ways sort the lines by propertyName() and ownedProperty(): read() hands just the owned ones
 * to VCardReader, write() drops exactly those from the server's card and appends VCardWriter's
 * lines instead. hash() and sameContent() leave out the same field and must stay in step, or they
 * would disagree on whether an address changed. Nothing is stored here; the functions work from
 * their arguments alone.
 */
#include "sync/CardMerge.h"

#include "exchange/VCard.h"

#include <QCryptographicHash>

#include <vector>

namespace {

// A card's logical lines, each with its folded continuation lines.
std::vector<QByteArray> logicalLines(const QByteArray &card)
{
    std::vector<QByteArray> lines;
    for (QByteArray line : card.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The line break stays inside the entry, so a folded property is kept or dropped as a
        // whole and goes out folded as it came in.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !lines.empty())
            lines.back() += "\r\n" + line;
        else if (!line.isEmpty())
            lines.push_back(line);
    }
    return lines;
}

// "item1.TEL;TYPE=CELL:..." -> "TEL"
QByteArray propertyName(const QByteArray &line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';')
        ++end;
    QByteArray name = line.left(end).toUpper();
    const qsizetype dot = name.lastIndexOf('.');
    return dot >= 0 ? name.mid(dot + 1) : name;
}

bool frame(const QByteArray &name)
{
    return name == "BEGIN" || name == "END" || name == "VERSION";
}

} // namespace

namespace CardMerge {

bool ownedProperty(QByteArrayView name)
{
    // Has to cover what VCardWriter emits: a property missing here would be kept from the server's
    // card by write() and added once more with each upload.
    static const QByteArrayView owned[] = {"FN", "N", "ORG", "ADR", "BDAY", "CATEGORIES",
                                           "TEL", "EMAIL", "URL", "NOTE"};
    for (const QByteArrayView o : owned)
        if (name == o)
            return true;
    return name.startsWith("X-VELUNDA-");
}

std::optional<TAdresse> read(const QByteArray &card)
{
    QByteArray owned;
    QByteArray version = "3.0";
    for (const QByteArray &line : logicalLines(card)) {
        const QByteArray name = propertyName(line);
        if (name == "VERSION")
            version = line.mid(line.indexOf(':') + 1).trimmed();
        else if (ownedProperty(name))
            owned += line + "\r\n";
    }
    const QByteArray bytes = "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + owned + "END:VCARD\r\n";
    VCardReadResult result = VCardReader::read(bytes, QStringLiteral("Server"));
    if (!result.ok() || result.addresses.size() != 1)
        return std::nullopt;
    return std::move(result.addresses.front());
}

QByteArray write(const TAdresse &address, const QString &uid, const QByteArray &serverCard)
{
    const std::vector<QByteArray> server = logicalLines(serverCard);
    bool v4 = false;
    for (const QByteArray &line : server)
        if (propertyName(line) == "VERSION")
            v4 = line.contains("4.0");
    VCardWriter writer(v4 ? VCardWriter::Version::V4_0 : VCardWriter::Version::V3_0);
    writer.setPictureLimit(0);
    QByteArray ours;
    TAdresse copy = address;
    copy.set(fPicturePath, QString());
    writer.append(copy, ours);

    QByteArray out = v4 ? "BEGIN:VCARD\r\nVERSION:4.0\r\n" : "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    bool hasUid = false;
    for (const QByteArray &line : server) {
        const QByteArray name = propertyName(line);
        if (frame(name) || ownedProperty(name))
            continue;
        // A UID in the server's card wins over the argument, which is used only when the card
        // brings none.
        hasUid = hasUid || name == "UID";
        out += line + "\r\n";
    }
    if (!hasUid)
        out += "UID:" + uid.toUtf8() + "\r\n";
    for (const QByteArray &line : logicalLines(ours))
        if (!frame(propertyName(line)))
            out += line + "\r\n";
    out += "END:VCARD\r\n";
    return out;
}

QByteArray hash(const TAdresse &address)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int f = 0; f < kFieldCount; ++f) {
        if (f == fPicturePath)
            continue;
        h.addData(address.value(f).toUtf8());
        // The zero byte ends each field, so "ab", "c" and "a", "bc" give different hashes. Its
        // length is passed because a plain "\0" would count as empty.
        h.addData(QByteArrayView("\0", 1));
    }
    return h.result().toHex().left(32);
}

bool sameContent(const TAdresse &a, const TAdresse &b)
{
    for (int f = 0; f < kFieldCount; ++f)
        if (f != fPicturePath && a.value(f) != b.value(f))
            return false;
    return true;
}

QString uidFor(const TAdresse &address)
{
    // Both parts must stay the same between attempts; an address with ID 7 gives a key that begins
    // with "7|".
    const QByteArray key = QByteArray::number(address.ID) + '|' + address[fCreateTime].toUtf8();
    return QStringLiteral("velunda-")
           + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

} // namespace CardMerge
