#pragma once

#include "data/Address.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

// The photo of a card, decoded; the caller decides where it is kept.
struct VCardPicture {
    size_t address;    // index into VCardReadResult::addresses
    QByteArray data;   // the image file's bytes
    QString extension; // "jpg", "png", ... from the bytes or the card's type
};

// What reading a vCard file gave: the addresses of the cards read, and,
// when the input is damaged, why reading stopped. Cards before the damage
// are kept; the damaged card and everything after it are not read. A photo
// that cannot be decoded is no damage: Info notes it.
struct VCardReadResult {
    std::vector<TAdresse> addresses;
    std::vector<VCardPicture> pictures; // in address order, at most one each
    QString errorText; // empty when the whole input was read
    bool ok() const { return errorText.isEmpty(); }
};

// Reads vCard 2.1, 3.0 and 4.0: any number of cards, folded lines, quoted-
// printable values with their CHARSET, escapes, grouped properties with
// their labels. Bytes are UTF-8 unless a CHARSET says otherwise; a value
// that is not valid UTF-8 is read as Windows-1252. The records come without
// ID and time stamps; those are the caller's to give.
class VCardReader {
public:
    // A longer unfolded line, or a larger card, is damage, not an address.
    static constexpr qsizetype kMaxLineLength = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxCardLength = 8 * 1024 * 1024;

    static VCardReadResult read(QByteArrayView bytes, const QString &nameForMessages);
    static VCardReadResult readFile(const QString &path);
};

// Writes addresses as vCard 4.0 or 3.0: UTF-8, CR LF, lines folded at 75
// octets, fields without a vCard property as X-VELUNDA- properties. Where
// the standard property would not give a field back exactly (a company
// without a person, blanks at the ends, a category text in its own
// spelling, ...) an X-VELUNDA- copy of the field follows, which the reader
// prefers. The picture file of PicturePath goes inline as PHOTO.
class VCardWriter {
public:
    enum class Version { V3_0, V4_0 };

    explicit VCardWriter(Version version = Version::V4_0) : m_version(version) {}

    // Display names of Feld1 ... Feld8, written beside their values as X-LABEL.
    void setUserFieldNames(const QStringList &names) { m_userFieldNames = names; }
    // Pictures larger than this stay out of the card (0: no pictures).
    void setPictureLimit(qsizetype bytes) { m_pictureLimit = bytes; }
    static constexpr qsizetype kDefaultPictureLimit = 2 * 1024 * 1024;

    void append(const TAdresse &address, QByteArray &out) const;
    QByteArray write(std::span<const TAdresse> addresses) const;
    // Empty on success, else the German error text.
    QString writeFile(const QString &path, std::span<const TAdresse> addresses) const;

private:
    Version m_version;
    QStringList m_userFieldNames;
    qsizetype m_pictureLimit = kDefaultPictureLimit;
};

// The file name extension for image bytes ("jpg", "png", "gif", "bmp",
// "webp"), or the declared type in lower case; "jpg" when neither says.
QString pictureExtension(QByteArrayView data, QByteArrayView declaredType = {});
// The media type of a file name extension ("image/jpeg").
QByteArray pictureMediaType(const QString &extension);
