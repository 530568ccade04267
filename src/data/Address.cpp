/*
 * Packs the text fields of an address into one block, reads them back, and builds field lookup,
 * display names, category tests and date text on top. A write does not edit the block in place:
 * the setters gather one view per field, note which are filled and whether one needs UTF-16, and
 * packBlock builds a new block from them. The block, the filled mask and the wide flag describe
 * each other and must change together. Reading goes through visit(), which hands out the kept
 * form, so code here has to handle both bytes and UTF-16 units.
 */
#include "data/Address.h"

#include "data/Cp1252.h"

#include <QHash>
#include <QStringTokenizer>

#include <bit>
#include <cstring>
#include <type_traits>

namespace {

struct FieldLookup {
    QStringList names;
    QHash<QString, int> byUpperName;

    FieldLookup()
    {
        names = QString::fromLatin1(kFieldTable).split(u';');
        for (int i = 0; i < names.size(); ++i)
            byUpperName.insert(names[i].toUpper(), i);
        byUpperName.insert(QStringLiteral("STRAßE"), fStrasse);
        byUpperName.insert(QStringLiteral("STRASSE"), fStrasse);
        byUpperName.insert(QStringLiteral("ANREDETEXT"), fAnrede);
    }
};

const FieldLookup &lookup()
{
    // Built on the first call; C++ guarantees one initialisation even when several threads arrive
    // together, and afterwards the table is only read.
    static const FieldLookup table;
    return table;
}

} // namespace

// ---------------------------------------------------------------- the record

QString TAdresse::value(int field) const
{
    QString out;
    appendValue(field, out);
    return out;
}

void TAdresse::appendValue(int field, QString &out) const
{
    visit(field, [&out](auto v) {
        if constexpr (std::is_same_v<decltype(v), QStringView>) {
            out.append(v);
        } else {
            // The old length is taken first, as the place to write, and data() is asked after
            // resize(), which may move the buffer. One byte decodes to one UTF-16 unit, so
            // v.size() is the exact growth.
            const qsizetype at = out.size();
            out.resize(at + v.size());
            Cp1252::decodeInto(v, reinterpret_cast<char16_t *>(out.data()) + at);
        }
    });
}

namespace {

// One value on its way into a new block, in either form.
struct Piece {
    // Both views borrow their text, so its owner must outlive the packing. Only the view chosen by
    // isWide counts; a default piece has size 0.
    QByteArrayView narrow;
    QStringView wide;
    bool isWide = false;
    qsizetype size() const { return isWide ? wide.size() : narrow.size(); }
};

} // namespace

// Packs the filled pieces of the mask in field order; the block's form is
// wide exactly when some character has no Windows-1252 byte, so equal
// values give equal blocks.
static QByteArray packBlock(const std::array<Piece, kFieldCount> &pieces, quint64 filled, bool wide)
{
    using Offset = quint32;
    // Two fields "Ab" and "C" give the end offsets 2 and 3: 2 * 4 + 3 = 11 bytes in the narrow
    // form, 2 * 4 + 3 * 2 = 14 in the wide one.
    const int count = std::popcount(filled);
    qsizetype units = 0;
    for (int f = 0; f < kFieldCount; ++f)
        if ((filled >> f) & 1u)
            units += pieces[size_t(f)].size();
    QByteArray block(count * qsizetype(sizeof(Offset)) + units * (wide ? 2 : 1), Qt::Uninitialized);
    auto *ends = reinterpret_cast<Offset *>(block.data());
    char *values = block.data() + count * qsizetype(sizeof(Offset));
    // Counts characters, not bytes, in both forms; the pointer type of dst does the doubling for
    // UTF-16.
    qsizetype at = 0;
    int k = 0;
    for (int f = 0; f < kFieldCount; ++f) {
        if (!((filled >> f) & 1u))
            continue;
        const Piece &p = pieces[size_t(f)];
        if (wide) {
            auto *dst = reinterpret_cast<char16_t *>(values) + at;
            if (p.isWide)
                std::memcpy(dst, p.wide.utf16(), size_t(p.wide.size()) * 2);
            else
                Cp1252::decodeInto(p.narrow, dst);
        } else if (p.isWide) {
            // Needs every wide piece to be encodable, which the callers have checked before they
            // pass wide as false.
            Cp1252::encodeInto(p.wide, values + at);
        } else {
            std::memcpy(values + at, p.narrow.data(), size_t(p.narrow.size()));
        }
        at += p.size();
        // Only ends are stored: a value starts where the filled one before it ends, the first at
        // 0.
        ends[k++] = Offset(at);
    }
    return block;
}

// Repacks the whole record for one field. The views in pieces, and possibly value itself, point
// into the old block, so m_block is replaced only after packBlock has copied from them.
void TAdresse::set(int field, QStringView value)
{
    std::array<Piece, kFieldCount> pieces;
    bool wide = !Cp1252::canEncode(value);
    for (int f = 0; f < kFieldCount; ++f) {
        // The value being replaced is left out, so a record whose only character outside
        // Windows-1252 was in it goes back to the narrow form.
        if (f == field || !has(f))
            continue;
        visit(f, [&](auto v) {
            Piece &p = pieces[size_t(f)];
            if constexpr (std::is_same_v<decltype(v), QStringView>) {
                p.wide = v;
                p.isWide = true;
                wide = wide || !Cp1252::canEncode(v);
            } else {
                p.narrow = v;
            }
        });
    }
    pieces[size_t(field)] = {QByteArrayView(), value, true};
    // The 1 must be 64 bits wide, since field numbers reach 37.
    const quint64 bit = quint64(1) << field;
    const quint64 filled = value.isEmpty() ? m_filled & ~bit : m_filled | bit;
    m_block = filled ? packBlock(pieces, filled, wide) : QByteArray();
    m_filled = filled;
    // A record without values counts as narrow, whichever way it became empty, so sameValues()
    // finds it equal to a new one.
    m_wide = wide && filled;
}

// The bytes are taken over without decoding, so the block is narrow by definition. The views need
// to last only until the call returns.
void TAdresse::setFromCp1252(const std::array<QByteArrayView, kFieldCount> &values)
{
    std::array<Piece, kFieldCount> pieces;
    quint64 filled = 0;
    for (int f = 0; f < kFieldCount; ++f) {
        pieces[size_t(f)].narrow = values[size_t(f)];
        if (!values[size_t(f)].isEmpty())
            filled |= quint64(1) << f;
    }
    m_block = filled ? packBlock(pieces, filled, false) : QByteArray();
    m_filled = filled;
    m_wide = false;
}

TAdresse::Values TAdresse::allValues() const
{
    Values out;
    for (int f = 0; f < kFieldCount; ++f)
        out[size_t(f)] = value(f);
    return out;
}

// An empty string clears its field. ID, Deleted and Marked stay as they are.
void TAdresse::setAllValues(const Values &values)
{
    std::array<Piece, kFieldCount> pieces;
    quint64 filled = 0;
    bool wide = false;
    for (int f = 0; f < kFieldCount; ++f) {
        const QString &v = values[size_t(f)];
        pieces[size_t(f)] = {QByteArrayView(), v, true};
        if (!v.isEmpty()) {
            filled |= quint64(1) << f;
            wide = wide || !Cp1252::canEncode(v);
        }
    }
    m_block = filled ? packBlock(pieces, filled, wide) : QByteArray();
    m_filled = filled;
    m_wide = wide;
}

// The block comparison includes the end offsets: "ab" + "c" and "a" + "bc" hold the same
// characters but differ in their ends, 2, 3 against 1, 3. The mask tells apart equal texts in
// different fields.
bool TAdresse::sameValues(const TAdresse &other) const
{
    return m_filled == other.m_filled && m_wide == other.m_wide && m_block == other.m_block;
}

// ---------------------------------------------------------------- fields by name

const QStringList &fieldNames()
{
    return lookup().names;
}

int fieldIndex(QStringView name)
{
    // QString::toUpper keeps "ß" (its upper case is two letters), so "straße"
    // becomes "STRAßE", which is an alias.
    return lookup().byUpperName.value(name.toString().toUpper(), -1);
}

// An unknown name gives an empty string, just like an empty field; use fieldIndex() to tell them
// apart.
QString GetField(QStringView name, const TAdresse &address)
{
    const int i = fieldIndex(name);
    return i < 0 ? QString() : address.value(i);
}

// An unknown name is ignored without notice.
void SetField(QStringView name, TAdresse &address, const QString &value)
{
    const int i = fieldIndex(name);
    if (i >= 0)
        address.set(i, value);
}

// For the key "Name", "Meier" with the first name "Anna" becomes "Meier, Anna", and "Meier" alone
// stays as it is. An empty result, also from an unknown key field, becomes "-".
QString displayName(const TAdresse &address, QStringView keyField)
{
    QString result;
    if (keyField.compare(u"NAME", Qt::CaseInsensitive) == 0) {
        // Built in place: every address of the book gets its name at start.
        const auto size = [&address](Field f) { return address.visit(f, [](auto v) { return v.size(); }); };
        // Sizes are in characters in either form, so the reserve is exact: 5 + 4 + 2 = 11 for
        // "Meier, Anna".
        const qsizetype first = size(fVorname);
        result.reserve(size(fName) + (first > 0 ? first + 2 : 0));
        address.appendValue(fName, result);
        if (first > 0) {
            result += QStringLiteral(", ");
            address.appendValue(fVorname, result);
        }
    } else {
        result = GetField(keyField, address);
    }
    return result.isEmpty() ? QStringLiteral("-") : result;
}

namespace {

using Cp1252::unitOf;

// Exact, case-sensitive comparison. Lengths can be compared first because a Windows-1252 byte
// stands for one UTF-16 unit.
template <typename View> bool sameText(View value, QStringView text)
{
    if (value.size() != text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (unitOf(value[i]) != text[i].unicode())
            return false;
    return true;
}

// As QStringView::trimmed, in either form of a value.
template <typename View> View trimmedText(View value)
{
    qsizetype from = 0;
    qsizetype to = value.size();
    while (from < to && QChar(unitOf(value[from])).isSpace())
        ++from;
    while (to > from && QChar(unitOf(value[to - 1])).isSpace())
        --to;
    return value.sliced(from, to - from);
}

} // namespace

bool belongsToCategory(const TAdresse &address, QStringView category)
{
    // Walked in place, in the form the record keeps: a view filters every
    // record, so no string or list per record.
    return address.visit(fKategorie, [category](auto kat) {
        // A joined category holds its parts, each shorter than the whole;
        // only one without "+" is a category by itself.
        if (kat.size() < category.size())
            return false;
        // An empty category matches here when Kategorie is empty too.
        if (kat.size() == category.size())
            return sameText(kat, category) && !kat.contains('+');
        if (!kat.contains('+'))
            return false;
        // With "Kunde + Presse" and the category "Presse", the first part is "Kunde ", from moves
        // to 7, and the last part " Presse" matches once trimmed.
        qsizetype from = 0;
        while (true) {
            const qsizetype plus = kat.indexOf('+', from);
            const auto part = kat.sliced(from, (plus < 0 ? kat.size() : plus) - from);
            if (sameText(trimmedText(part), category))
                return true;
            if (plus < 0)
                return false;
            from = plus + 1;
        }
    });
}

QString timeStamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// "20240131120000" becomes "31.01.2024". mid() stops at the end of the text, so a short stamp
// gives short or empty parts between the dots.
QString timeStampDate(QStringView stamp)
{
    QString out;
    out.reserve(10);
    out.append(stamp.mid(6, 2)).append(u'.').append(stamp.mid(4, 2)).append(u'.').append(stamp.mid(0, 4));
    return out;
}

QString infoToText(const QString &info, const QString &lineBreak)
{
    QString text = info;
    return text.replace(kInfoLineBreak, lineBreak);
}

QString infoFromText(const QString &text)
{
    // Trimmed before the breaks are converted, because 0x02 is no white space and would stay at
    // the ends.
    QString info = text.trimmed();
    // The pair goes first; replacing "\n" alone first would leave each "\r" in the text.
    info.replace(QStringLiteral("\r\n"), QString(kInfoLineBreak));
    info.replace(u'\n', kInfoLineBreak);
    return info;
}
