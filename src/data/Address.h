#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

// The one ordered list of the 38 text fields of an address. Every field
// picker, the data file's column line, import, export, printing, queries and
// letters take the field names from here.
inline constexpr const char *kFieldTable =
    "Name;Name2;Vorname;Titel;Geboren;Kategorie;Zusatz;Strasse;Land;PLZ;Ort;"
    "Staat;AnredeKopf;Anrede;Anmerkung1;Anmerkung2;Feld1;Feld2;Feld3;Feld4;"
    "Feld5;Feld6;Feld7;Feld8;Telefon1;Telefon2;Handy;Fax;Fax2;eMail;eMail2;"
    "Internet;Stichwort;Info;CreateTime;LastTime;NextRemind;PicturePath";

inline constexpr int kFieldCount = 38;

// Field positions in field-table order.
enum Field : int {
    fName, fName2, fVorname, fTitel, fGeboren, fKategorie, fZusatz, fStrasse,
    fLand, fPLZ, fOrt, fStaat, fAnredeKopf, fAnrede, fAnmerkung1, fAnmerkung2,
    fFeld1, fFeld2, fFeld3, fFeld4, fFeld5, fFeld6, fFeld7, fFeld8,
    fTelefon1, fTelefon2, fHandy, fFax, fFax2, feMail, feMail2, fInternet,
    fStichwort, fInfo, fCreateTime, fLastTime, fNextRemind, fPicturePath,
};

// Line breaks inside Info are this byte, in memory and in the data file.
inline constexpr QChar kInfoLineBreak = QChar(0x02);

// One address. A plain record: behaviour lives in the functions below and in
// the AddressBook. The values of one record share one block, so that a
// million addresses fit in memory about as they fit on disk: an end offset
// per filled field, then the values one after the other, in Windows-1252
// when every character has a byte there (what the data file holds), else in
// UTF-16. Empty fields take no room.
class TAdresse {
public:
    qint32 Deleted = 0;   // 0 = live; N = removed by deletion operation N
    bool Marked = false;  // not stored in the data file
    qint32 ID = 0;

    // A copy of the value; const, so that assigning to it cannot compile.
    const QString operator[](Field f) const { return value(f); }
    QString value(int field) const;
    // Appends the value to out, without a string of its own.
    void appendValue(int field, QString &out) const;
    bool isEmpty(Field f) const { return !has(f); }
    void set(int field, QStringView value);
    void set(int field, const QString &value) { set(field, QStringView(value)); }
    // All values at once, for rules that change many fields: one packing
    // instead of one per field.
    using Values = std::array<QString, kFieldCount>;
    Values allValues() const;
    void setAllValues(const Values &values);
    // Every field holds the same text (ID and state aside).
    bool sameValues(const TAdresse &other) const;

    // Calls use(view) with the value as it is kept: a QByteArrayView of
    // Windows-1252 or a QStringView. For passes over many records, which
    // then need not make a string of each value.
    template <typename Use> decltype(auto) visit(int field, Use &&use) const
    {
        if (!has(field))
            return use(QStringView());
        const auto [from, to] = span(field);
        if (m_wide)
            return use(QStringView(reinterpret_cast<const char16_t *>(valueBytes()) + from, to - from));
        return use(QByteArrayView(valueBytes() + from, to - from));
    }

    // Calls use(field, view) for each filled field in field order, the view
    // as visit() gives it.
    template <typename Use> void forEachFilled(Use &&use) const
    {
        const auto *ends = reinterpret_cast<const Offset *>(m_block.constData());
        const char *values = valueBytes();
        qsizetype from = 0;
        int k = 0;
        for (int f = 0; f < kFieldCount; ++f) {
            if (!has(f))
                continue;
            const qsizetype to = qsizetype(ends[k++]);
            if (m_wide)
                use(f, QStringView(reinterpret_cast<const char16_t *>(values) + from, to - from));
            else
                use(f, QByteArrayView(values + from, to - from));
            from = to;
        }
    }
    // Calls use(view) with all values one after another, as one view.
    template <typename Use> decltype(auto) visitAll(Use &&use) const
    {
        const qsizetype units = (m_block.size() - (valueBytes() - m_block.constData())) / (m_wide ? 2 : 1);
        if (m_wide)
            return use(QStringView(reinterpret_cast<const char16_t *>(valueBytes()), units));
        return use(QByteArrayView(valueBytes(), units));
    }

    // The values as Windows-1252 bytes, one per field in field order (the
    // data file's own form, so loading copies them as they are).
    void setFromCp1252(const std::array<QByteArrayView, kFieldCount> &values);

private:
    using Offset = quint32;

    bool has(int field) const { return (m_filled >> field) & 1u; }
    // Without the processor's instruction (not in the baseline of x86-64)
    // std::popcount is a library call; passes over many records count.
    static int bitCount(quint64 x)
    {
        x = x - ((x >> 1) & 0x5555555555555555u);
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return int((x * 0x0101010101010101u) >> 56);
    }
    int filledBefore(int field) const { return bitCount(m_filled & ((quint64(1) << field) - 1)); }
    std::pair<qsizetype, qsizetype> span(int field) const
    {
        const auto *ends = reinterpret_cast<const Offset *>(m_block.constData());
        const int k = filledBefore(field);
        return {k == 0 ? 0 : qsizetype(ends[k - 1]), qsizetype(ends[k])};
    }
    const char *valueBytes() const
    {
        return m_block.constData() + bitCount(m_filled) * qsizetype(sizeof(Offset));
    }

    QByteArray m_block;
    quint64 m_filled = 0; // bit f: field f is not empty
    bool m_wide = false;  // values in UTF-16
};

// The 38 field names, split once.
const QStringList &fieldNames();

// Index of a field by name: upper-cased and compared with the upper-case
// field names, with the aliases STRAßE, ANREDETEXT. -1 for any other name
// (including "ID").
int fieldIndex(QStringView name);

QString GetField(QStringView name, const TAdresse &address);
void SetField(QStringView name, TAdresse &address, const QString &value);

// Name of the address in the name list for the given key field.
QString displayName(const TAdresse &address, QStringView keyField);

// Whether the address belongs to the category: exact match, or any part of a
// "+"-joined Kategorie, trimmed.
bool belongsToCategory(const TAdresse &address, QStringView category);

// "yyyymmddhhnnss" of a local time.
QString timeStamp(const QDateTime &when);
// "dd.mm.yyyy" of a time stamp.
QString timeStampDate(QStringView stamp);

// Info with its 0x02 breaks as text lines and back (trimmed, as from a box).
QString infoToText(const QString &info, const QString &lineBreak = QStringLiteral("\r\n"));
QString infoFromText(const QString &text);
