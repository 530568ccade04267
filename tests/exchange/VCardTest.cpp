/*
 * Checks reading vCards into address records, writing records as vCards, and above all that a
 * record survives the way out and back. VCardReader::read returns the addresses, the pictures with
 * the index of their address, and an error text; cards completed before an error are still
 * delivered. VCardWriter turns a span of records into the bytes of one file, in version 3.0 or
 * 4.0. The round trip tests feed the writer's output straight to the reader and compare field by
 * field, so a change to either side has to keep the other in step.
 */
#include "exchange/VCard.h"

#include "QtPrinters.h"

#include "data/AddressBook.h"
#include "data/DataFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using Expected = std::map<Field, const char *>; // fields not named stay empty

// Lets expected texts use "\n" where the record holds kInfoLineBreak between the lines of Info.
QString info(const char *utf8)
{
    return QString::fromUtf8(utf8).replace(u'\n', kInfoLineBreak);
}

// Every field: the named ones hold their text, all others are empty.
void expectFields(const TAdresse &a, const Expected &expected)
{
    // Going through the whole field list, and not just the expected entries, also catches a value
    // that landed in a second or wrong field. EXPECT lets the loop go on, so one run shows each
    // field that differs.
    for (int f = 0; f < kFieldCount; ++f) {
        const auto it = expected.find(Field(f));
        const QString want = it == expected.end() ? QString() : f == fInfo ? info(it->second)
                                                                            : QString::fromUtf8(it->second);
        EXPECT_EQ(a.value(f), want) << "field " << qPrintable(fieldNames().at(f));
    }
}

// Literals in the cases are split after a byte such as "\xdf" when the next letter is a hex digit:
// "\xdf" "er" is ß and then "er", while "\xdfe" would be read as one number.
struct CardCase {
    const char *name;
    QByteArray bytes;
    Expected fields;
};

// Prints the name alone, so that a failure does not dump the whole card. gtest finds it because it
// stands in the namespace of CardCase.
void PrintTo(const CardCase &c, std::ostream *os)
{
    *os << c.name;
}

class VCardRead : public ::testing::TestWithParam<CardCase> {};

// Fields are filled by rank and kind, not just by order in the file. In Phone30Groups the
// preferred 030 4 becomes fTelefon1 although 030 3 comes earlier, and the label "Handy privat"
// sends 0170 2 to fHandy. What finds no field goes to Info with its type in front. Kinds are not
// mixed for that: in MoreNumbersThanFields the second mobile number goes to Info even though
// fTelefon1 is empty.
TEST_P(VCardRead, CardAsProgramsWriteIt)
{
    const CardCase &c = GetParam();
    const VCardReadResult r = VCardReader::read(c.bytes, QStringLiteral("karte.vcf"));
    ASSERT_TRUE(r.ok()) << qPrintable(r.errorText);
    ASSERT_EQ(r.addresses.size(), 1u);
    expectFields(r.addresses[0], c.fields);
}

// Info is built in a fixed form: the text of NOTE first, then a heading such as "Weitere
// Adressen:" and one line for each value. FN counts only if N has no text, as in
// OnlyFormattedName. A company card without a person puts the company into fName and leaves fName2
// empty; with a person it goes to fName2. Commas separate categories in 2.1 too, but in a name of
// that version they are text, so "Meier, jun." stays whole. A second BDAY does not replace the
// first: in BirthdayForms "--02-29" goes to Info as written.
INSTANTIATE_TEST_SUITE_P(
    Cards, VCardRead,
    ::testing::Values(
        // A phone's 2.1 export: quoted-printable UTF-8 with a soft line
        // break inside a word, bare types, a folded base64 photo (which
        // becomes a picture, not a line of Info).
        CardCase{"Phone21QuotedPrintable",
                 "BEGIN:VCARD\r\n"
                 "VERSION:2.1\r\n"
                 "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;Dr.;\r\n"
                 "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Dr. J=C3=BCrgen M=C3=BCller\r\n"
                 "TEL;CELL:+49 171 1234567\r\n"
                 "TEL;HOME:0711 123456\r\n"
                 "TEL;WORK;FAX:0711 654321\r\n"
                 "EMAIL;HOME:juergen@example.de\r\n"
                 "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;K=C3=B6nigstra=C3=9Fe 1;Stuttg=\r\n"
                 "art;;70173;Deutschland\r\n"
                 "NOTE;ENCODING=QUOTED-PRINTABLE:Erste Zeile=0D=0AZweite Zeile\r\n"
                 "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQ\r\n"
                 "  AAAQABAAD/2wBD\r\n"
                 "\r\n"
                 "END:VCARD\r\n",
                 {{fName, "Müller"}, {fVorname, "Jürgen"}, {fTitel, "Dr."}, {fHandy, "+49 171 1234567"},
                  {fTelefon1, "0711 123456"}, {fFax, "0711 654321"}, {feMail, "juergen@example.de"},
                  {fStrasse, "Königstraße 1"}, {fOrt, "Stuttgart"}, {fPLZ, "70173"}, {fStaat, "Deutschland"},
                  {fInfo, "Erste Zeile\nZweite Zeile"}}},
        // A mail program's 2.1: Windows-1252 by CHARSET, in quoted-printable,
        // and once without any CHARSET; a preferred work address with region.
        CardCase{"Mail21Windows1252",
                 "BEGIN:VCARD\r\n"
                 "VERSION:2.1\r\n"
                 "N;LANGUAGE=de;CHARSET=Windows-1252:Gr\xf6\xdf" "er;J\xf6rg\r\n"
                 "FN;CHARSET=Windows-1252:J\xf6rg Gr\xf6\xdf" "er\r\n"
                 "ORG;CHARSET=Windows-1252:B\xe4" "ckerei Gr\xf6\xdf" "er GmbH;Verkauf\r\n"
                 "TITLE:Gesch\xe4" "ftsf\xfchrer\r\n"
                 "TEL;WORK;VOICE:+49 (89) 1234-0\r\n"
                 "TEL;WORK;FAX:+49 (89) 1234-99\r\n"
                 "ADR;HOME:;;Nebenweg 2;Freising;;85354\r\n"
                 "ADR;WORK;PREF;ENCODING=QUOTED-PRINTABLE;CHARSET=Windows-1252:;;Hauptstra=DFe 5;M=FCnchen;Bayern;80331;Deutschland\r\n"
                 "URL;WORK:http://www.example.de\r\n"
                 "EMAIL;PREF;INTERNET:jg@example.de\r\n"
                 "REV:20260101T120000Z\r\n"
                 "END:VCARD\r\n",
                 {{fName, "Größer"}, {fVorname, "Jörg"}, {fName2, "Bäckerei Größer GmbH"},
                  {fTelefon1, "+49 (89) 1234-0"}, {fFax, "+49 (89) 1234-99"}, {fStrasse, "Hauptstraße 5"},
                  {fOrt, "München"}, {fPLZ, "80331"}, {fStaat, "Deutschland"}, {fInternet, "http://www.example.de"},
                  {feMail, "jg@example.de"},
                  {fInfo, "Weitere Adressen:\nprivat: Nebenweg 2, 85354 Freising\n"
                          "Weitere Angaben:\nAbteilung: Verkauf\nPosition: Geschäftsführer\nRegion: Bayern"}}},
        // A phone's 3.0 with item groups and their labels, a birthday
        // without year, preferred values first, more than the record holds.
        CardCase{"Phone30Groups",
                 "BEGIN:VCARD\r\n"
                 "VERSION:3.0\r\n"
                 "PRODID:-//Apple Inc.//iPhone OS 17.0//EN\r\n"
                 "N:Schmidt;Eva;Maria;;\r\n"
                 "FN:Eva Maria Schmidt\r\n"
                 "item1.TEL:0170 2\r\n"
                 "item1.X-ABLabel:Handy privat\r\n"
                 "item2.TEL:030 3\r\n"
                 "item2.X-ABLabel:_$!<Other>!$_\r\n"
                 "TEL;type=HOME;type=VOICE;type=pref:030 4\r\n"
                 "TEL;type=WORK;type=FAX:030 5\r\n"
                 "item3.EMAIL;type=INTERNET:eva.s@example.com\r\n"
                 "item3.X-ABLabel:_$!<Other>!$_\r\n"
                 "EMAIL;type=INTERNET;type=WORK:eva@firma.example\r\n"
                 "EMAIL;type=INTERNET;type=HOME;type=pref:eva@example.de\r\n"
                 "BDAY;X-APPLE-OMIT-YEAR=1604:1604-07-21\r\n"
                 "ADR;type=WORK:;;Am Markt 1;Potsdam;;14467;\r\n"
                 "item4.ADR;type=HOME;type=pref:;;Lindenweg 3;Berlin;;10115;Deutschland\r\n"
                 "item4.X-ABADR:de\r\n"
                 "NOTE:Kennt Anna\\, Ben und Carl\\nRuft abends an\r\n"
                 "CATEGORIES:Privat,Sport\r\n"
                 "X-ABUID:5AD380FD-B2DE-4261-BA99-DE1D1DB52FBE\\:ABPerson\r\n"
                 "END:VCARD\r\n",
                 {{fName, "Schmidt"}, {fVorname, "Eva Maria"}, {fHandy, "0170 2"}, {fTelefon1, "030 4"},
                  {fTelefon2, "030 3"}, {fFax, "030 5"}, {feMail, "eva@example.de"}, {feMail2, "eva.s@example.com"},
                  {fGeboren, "21.07."}, {fStrasse, "Lindenweg 3"}, {fOrt, "Berlin"}, {fPLZ, "10115"},
                  {fStaat, "Deutschland"}, {fKategorie, "Privat + Sport"},
                  {fInfo, "Kennt Anna, Ben und Carl\nRuft abends an\n"
                          "Weitere E-Mail-Adressen:\ngeschäftlich: eva@firma.example\n"
                          "Weitere Adressen:\ngeschäftlich: Am Markt 1, 14467 Potsdam"}}},
        CardCase{"CompanyWithoutPersonName",
                 "BEGIN:VCARD\nVERSION:3.0\nN:;;;;\nFN:Stadtwerke Ulm\nORG:Stadtwerke Ulm;\n"
                 "X-ABShowAs:COMPANY\nTEL;type=MAIN:0731 1660\nEND:VCARD\n",
                 {{fName, "Stadtwerke Ulm"}, {fTelefon1, "0731 1660"}}},
        CardCase{"OnlyFormattedName", "BEGIN:VCARD\nVERSION:4.0\nFN:Hausmeister\nEND:VCARD\n",
                 {{fName, "Hausmeister"}}},
        // 4.0 with TYPE lists, tel: URIs, escapes in components and a line
        // folded inside the two bytes of an ß.
        CardCase{"Version40TypeLists",
                 "BEGIN:VCARD\r\n"
                 "VERSION:4.0\r\n"
                 "FN:Prof. Dr. Klaus Wei\xc3\r\n \x9f\r\n"
                 "N:Wei\xc3\x9f;Klaus;;Prof.,Dr.;\r\n"
                 "TEL;TYPE=\"cell,voice\";PREF=1;VALUE=uri:tel:+49-160-555\r\n"
                 "TEL;TYPE=work,fax:+49 40 777\r\n"
                 "TEL;TYPE=home:+49 40 888\r\n"
                 "EMAIL;TYPE=work:klaus@uni.example\r\n"
                 "BDAY:--0315\r\n"
                 "ADR;TYPE=work;LABEL=\"Uni\\nHamburg\":;Raum 12\\, Haus B;Edmund-Siemers-Allee 1;Hamburg;;20146;Deutschland\r\n"
                 "URL:https://uni.example/~weiss\r\n"
                 "NOTE:Sprechstunde:\\nDi\\, 10\xe2\x80\x93" "12 Uhr\r\n"
                 "CATEGORIES:Uni,Kunden\r\n"
                 "NICKNAME:Klausi\r\n"
                 "END:VCARD\r\n",
                 {{fName, "Weiß"}, {fVorname, "Klaus"}, {fTitel, "Prof. Dr."}, {fHandy, "+49-160-555"},
                  {fFax, "+49 40 777"}, {fTelefon1, "+49 40 888"}, {feMail, "klaus@uni.example"},
                  {fGeboren, "15.03."}, {fZusatz, "Raum 12, Haus B"}, {fStrasse, "Edmund-Siemers-Allee 1"},
                  {fOrt, "Hamburg"}, {fPLZ, "20146"}, {fStaat, "Deutschland"},
                  {fInternet, "https://uni.example/~weiss"}, {fKategorie, "Uni + Kunden"},
                  {fInfo, "Sprechstunde:\nDi, 10–12 Uhr\nWeitere Angaben:\nSpitzname: Klausi"}}},
        CardCase{"MoreNumbersThanFields",
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kurz;Ute\r\n"
                 "TEL;TYPE=CELL:0151 1\r\nTEL;TYPE=CELL,WORK:0151 2\r\nTEL;TYPE=PAGER:0168 3\r\n"
                 "TEL;TYPE=FAX:1\r\nTEL;TYPE=FAX:2\r\nTEL;TYPE=FAX:3\r\n"
                 "URL:a\r\nURL;TYPE=WORK:b\r\nEND:VCARD\r\n",
                 {{fName, "Kurz"}, {fVorname, "Ute"}, {fHandy, "0151 1"}, {fFax, "1"}, {fFax2, "2"},
                  {fInternet, "a"},
                  {fInfo, "Weitere Telefonnummern:\nMobil, geschäftlich: 0151 2\nPager: 0168 3\nFax: 3\n"
                          "Weitere Internetadressen:\ngeschäftlich: b"}}},
        CardCase{"Version21CommaIsText",
                 "BEGIN:VCARD\nVERSION:2.1\nN:Meier, jun.;Karl\nCATEGORIES:Kunden,Privat\nEND:VCARD\n",
                 {{fName, "Meier, jun."}, {fVorname, "Karl"}, {fKategorie, "Kunden + Privat"}}},
        CardCase{"BirthdayForms",
                 "BEGIN:VCARD\nVERSION:3.0\nN:A\nBDAY:1961-02-03T00:00:00Z\nBDAY:--02-29\nEND:VCARD\n",
                 {{fName, "A"}, {fGeboren, "03.02.1961"}, {fInfo, "Weitere Angaben:\nGeburtstag: --02-29"}}},
        // Quoted-printable is what the ENCODING parameter (or 2.1's bare
        // word) says: a soft break splitting a UTF-8 sequence joins, the
        // word in another parameter's value does not make one.
        CardCase{"SoftBreakInsideUtf8Sequence",
                 "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Gruss\r\n"
                 "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Viele Gr=C3=\r\n=BC=C3=9Fe=\r\n aus Ulm\r\n"
                 "END:VCARD\r\n",
                 {{fName, "Gruss"}, {fInfo, "Viele Grüße aus Ulm"}}},
        CardCase{"BareQuotedPrintableOf21",
                 "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Bar\r\nNOTE;QUOTED-PRINTABLE:Zeile=\r\nfortgesetzt\r\nEND:VCARD\r\n",
                 {{fName, "Bar"}, {fInfo, "Zeilefortgesetzt"}}},
        CardCase{"QuotedPrintableOnlyInAnotherParameter",
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Wort\r\n"
                 "NOTE;X-HINWEIS=QUOTED-PRINTABLE:Rabatt 5 =\r\nTEL:0711 1\r\n"
                 "NOTE;X-LABEL=\"ENCODING=QUOTED-PRINTABLE\":zweite =\r\nEMAIL:w@example.de\r\n"
                 "END:VCARD\r\n",
                 {{fName, "Wort"}, {fTelefon1, "0711 1"}, {feMail, "w@example.de"}, {fInfo, "Rabatt 5 =\nzweite ="}}},
        CardCase{"OrganisationUnitsGoToInfo",
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roth;Ina\r\nORG:Stadt Ulm;Bauamt;Abteilung Tiefbau\r\nEND:VCARD\r\n",
                 {{fName, "Roth"}, {fVorname, "Ina"}, {fName2, "Stadt Ulm"},
                  {fInfo, "Weitere Angaben:\nAbteilung: Bauamt, Abteilung Tiefbau"}}},
        CardCase{"RemotePhotoIsNotFetched",
                 "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Fern\r\nPHOTO;VALUE=uri:https://example.com/p.jpg\r\n"
                 "URL:http\\://www.example.com/a\\,b\r\nEND:VCARD\r\n",
                 {{fName, "Fern"}, {fInternet, "http://www.example.com/a,b"},
                  {fInfo, "Weitere Angaben:\nFoto: https://example.com/p.jpg"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VCardReadFile, SeveralCardsWithAnyLineEndsAndUtf16)
{
    // One card for each kind of line end: CR LF, LF and CR. The second is in lower case, as
    // property names and BEGIN/END are read without regard to case, and the last has no line end
    // after END:VCARD.
    const QByteArray cards = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Eins\r\nEND:VCARD\r\n"
                             "\r\n"
                             "begin:vcard\nversion:3.0\nn:Zwei\nend:vcard\n"
                             "BEGIN:VCARD\rVERSION:3.0\rN:Dr\xc3\xbc" "ck\rEND:VCARD";
    const QString text = QString::fromUtf8(cards);
    // FF FE announces little-endian text. The characters are copied as they lie in memory, two
    // bytes each, so mark and data agree on a little-endian machine.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);

    for (const QByteArray &bytes : {cards, utf16}) {
        const VCardReadResult r = VCardReader::read(bytes, QStringLiteral("k.vcf"));
        ASSERT_TRUE(r.ok()) << qPrintable(r.errorText);
        ASSERT_EQ(r.addresses.size(), 3u);
        EXPECT_EQ(r.addresses[0][fName], QStringLiteral("Eins"));
        EXPECT_EQ(r.addresses[1][fName], QStringLiteral("Zwei"));
        EXPECT_EQ(r.addresses[2][fName], QStringLiteral("Drück"));
    }
}

TEST(VCardReadFile, DamageKeepsTheCardsBefore)
{
    const QByteArray good = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Gut\r\nEND:VCARD\r\n";
    const QByteArray open = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Offen\r\n";
    const QByteArray longValue(VCardReader::kMaxLineLength + 1, 'x');
    QByteArray folded = "BEGIN:VCARD\r\nNOTE:";
    for (int i = 0; i < 5; ++i)
        folded += QByteArray(VCardReader::kMaxLineLength / 4, 'y') + "\r\n ";
    folded += "\r\nEND:VCARD\r\n";
    // Each NOTE stays 5 bytes under the line limit, "NOTE:" included. Three of them come to nearly
    // 12 MB, which only the limit of 8 MB for a whole card can stop.
    QByteArray bigCard = "BEGIN:VCARD\r\n";
    for (int i = 0; i < 3; ++i)
        bigCard += "NOTE:" + QByteArray(VCardReader::kMaxLineLength - 10, 'z') + "\r\n";
    bigCard += "END:VCARD\r\n";

    // good is the number of cards that must survive. Reading ends at the damage: in
    // EndMissingBeforeTheNext a complete card follows the open one and is still not delivered. The
    // Binary case gives its length, 19, because its text contains a null byte.
    const struct {
        const char *name;
        QByteArray bytes;
        size_t good;
        const char *error;
    } cases[] = {
        {"EndMissingAtTheEnd", good + open, 1, "Die vCard ab Zeile 5 der Datei k.vcf ist nicht abgeschlossen (END:VCARD fehlt)"},
        {"EndMissingBeforeTheNext", good + open + good, 1, "ist nicht abgeschlossen (END:VCARD fehlt)"},
        {"Binary", good + QByteArray("BEGIN:VCARD\r\nN:\x00\x01\x02\x03", 19) + "\r\nEND:VCARD\r\n", 1,
         "Die Datei k.vcf enthält in Zeile 6 keinen Text"},
        {"LineTooLong", good + "BEGIN:VCARD\r\nNOTE:" + longValue + "\r\nEND:VCARD\r\n", 1,
         "Die Zeile 6 der Datei k.vcf ist länger als 4 MB"},
        // The damage right after END:VCARD: the card it closes is whole.
        {"BinaryRightAfterTheEnd", good + good + QByteArray("\x00\x01PK\x03\x04", 6) + "\r\n" + good, 2,
         "Die Datei k.vcf enthält in Zeile 9 keinen Text"},
        {"LongLineRightAfterTheEnd", good + good + longValue + "\r\n" + good, 2,
         "Die Zeile 9 der Datei k.vcf ist länger als 4 MB"},
        {"BinaryAtTheVeryEnd", good + QByteArray("\x00", 1), 1, "Die Datei k.vcf enthält in Zeile 5 keinen Text"},
        {"FoldedLineTooLong", good + folded, 1, "Die Zeile 6 der Datei k.vcf ist länger als 4 MB"},
        {"CardTooLarge", good + bigCard, 1, "Die vCard ab Zeile 5 der Datei k.vcf ist größer als 8 MB"},
        {"NoCardAtAll", "Name;Vorname\r\nMüller;Anna\r\n", 0, "Die Datei k.vcf enthält keine vCard."},
        {"Empty", "", 0, "Die Datei k.vcf enthält keine vCard."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const VCardReadResult r = VCardReader::read(c.bytes, QStringLiteral("k.vcf"));
        ASSERT_EQ(r.addresses.size(), c.good);
        // The card that was open at the damage must not appear half filled, so the name "Offen"
        // may not turn up here.
        for (const TAdresse &a : r.addresses)
            EXPECT_EQ(a[fName], QStringLiteral("Gut"));
        EXPECT_TRUE(r.errorText.contains(QString::fromUtf8(c.error))) << qPrintable(r.errorText);
    }
}

TEST(VCardReadFile, MissingFileGivesTheFileError)
{
    // A file that cannot be opened is reported in errorText like damaged content, so callers have
    // one place to look.
    const VCardReadResult r = VCardReader::readFile(QStringLiteral("/nonexistent/adressen.vcf"));
    EXPECT_TRUE(r.addresses.empty());
    EXPECT_TRUE(r.errorText.contains(QStringLiteral("/nonexistent/adressen.vcf"))) << qPrintable(r.errorText);
}

TAdresse everyField()
{
    TAdresse a;
    // Each field first gets a text of its own. The number tells a swapped field from a lost one,
    // and comma, semicolon, backslash and colon are the characters with a meaning in vCard. The
    // fields set below replace this text with values in the form they normally hold, so they must
    // come after the loop.
    for (int f = 0; f < kFieldCount; ++f)
        a.set(size_t(f), QStringLiteral("Wert %1 äöüß, mit; Zeichen\\ und: Doppelpunkt €").arg(f));
    a.set(fName, QStringLiteral("Müller-Lüdenscheidt"));
    a.set(fName2, QStringLiteral("Bäckerei am Kreuzweg; Filiale 2, Süd"));
    a.set(fVorname, QStringLiteral("Jürgen Heinrich"));
    a.set(fTitel, QStringLiteral("Dr."));
    a.set(fKategorie, QStringLiteral("Privat + Kunden"));
    a.set(fTelefon1, QStringLiteral("0711 / 12 34-5"));
    a.set(fTelefon2, QStringLiteral("+49 711 99"));
    a.set(fHandy, QStringLiteral("0171 1"));
    a.set(fFax, QStringLiteral("0711 2"));
    a.set(fFax2, QStringLiteral("0711 3"));
    a.set(feMail, QStringLiteral("jürgen@müller.example"));
    a.set(feMail2, QStringLiteral("j.m@example.de"));
    a.set(fInternet, QStringLiteral("https://www.example.de/?a=1,b=2"));
    // Two breaks in a row make an empty line in the middle, which must not be dropped. The
    // backslash in front of "Pfad" must not be taken for an escape.
    a.set(fInfo, QStringLiteral("Erste Zeile; mit Ümlaut") + kInfoLineBreak + kInfoLineBreak
               + QStringLiteral("Dritte Zeile, C:\\Pfad"));
    a.set(fCreateTime, QStringLiteral("20261224120000"));
    a.set(fNextRemind, QStringLiteral("7"));
    return a;
}

TEST(VCardRoundTrip, EveryFieldComesBack)
{
    // A full date, a date without year, a text that is no date, and nothing. The third cannot be
    // written as a vCard date and must still come back word for word.
    const QString birthdays[] = {QStringLiteral("03.02.1961"), QStringLiteral("29.02."),
                                 QStringLiteral("um 1960"), QString()};
    for (const auto version : {VCardWriter::Version::V4_0, VCardWriter::Version::V3_0}) {
        for (const QString &geboren : birthdays) {
            SCOPED_TRACE(qPrintable(geboren + (version == VCardWriter::Version::V4_0 ? " 4.0" : " 3.0")));
            TAdresse a = everyField();
            a.set(fGeboren, geboren);
            VCardWriter writer(version);
            // The second name contains quotation marks. The name is written inside a quoted
            // X-LABEL parameter, where a bare quotation mark would end the value too early.
            writer.setUserFieldNames({QStringLiteral("Kunden-Nr."), QStringLiteral("Hobby \"Garten\"")});
            // {&a, 1} is a span over the one record, so the writer works on the same path as for a
            // whole list.
            const QByteArray card = writer.write({&a, 1});
            const VCardReadResult r = VCardReader::read(card, QStringLiteral("k.vcf"));
            ASSERT_TRUE(r.ok()) << qPrintable(r.errorText);
            ASSERT_EQ(r.addresses.size(), 1u);
            for (int f = 0; f < kFieldCount; ++f)
                EXPECT_EQ(r.addresses[0].value(f), a.value(f)) << qPrintable(fieldNames().at(f));
        }
    }
}

TEST(VCardWrite, PropertiesOfBothVersions)
{
    TAdresse a;
    a.set(fName, QStringLiteral("Müller"));
    a.set(fVorname, QStringLiteral("Anna"));
    a.set(fGeboren, QStringLiteral("05.11.1970"));
    a.set(fStrasse, QStringLiteral("Ring 1"));
    a.set(fOrt, QStringLiteral("Ulm"));
    a.set(fFeld1, QStringLiteral("4711"));
    a.set(fTelefon1, QStringLiteral("0711 1"));
    a.set(fHandy, QStringLiteral("0171 2"));
    a.set(feMail, QStringLiteral("anna@example.de"));
    a.set(fInfo, QStringLiteral("a,b") + kInfoLineBreak + QStringLiteral("c"));

    // The complete output is compared, so the order of the properties and the CR LF at each line
    // end count too. The versions differ in three places: the date is 19701105 in 4.0 and
    // 1970-11-05 in 3.0, type names are in lower or upper case, and only 3.0 adds TYPE=INTERNET to
    // EMAIL. Empty fields write no property, and this record needs no X-VELUNDA-CHECK.
    const struct {
        VCardWriter::Version version;
        const char *text;
    } cases[] = {
        {VCardWriter::Version::V4_0,
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna Müller\r\nN:Müller;Anna;;;\r\nBDAY:19701105\r\n"
         "ADR:;;Ring 1;Ulm;;;\r\nX-VELUNDA-FELD1;X-LABEL=\"Kunden-Nr.\":4711\r\nTEL;TYPE=voice:0711 1\r\n"
         "TEL;TYPE=cell:0171 2\r\nEMAIL:anna@example.de\r\nNOTE:a\\,b\\nc\r\nEND:VCARD\r\n"},
        {VCardWriter::Version::V3_0,
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Müller\r\nN:Müller;Anna;;;\r\nBDAY:1970-11-05\r\n"
         "ADR:;;Ring 1;Ulm;;;\r\nX-VELUNDA-FELD1;X-LABEL=\"Kunden-Nr.\":4711\r\nTEL;TYPE=VOICE:0711 1\r\n"
         "TEL;TYPE=CELL:0171 2\r\nEMAIL;TYPE=INTERNET:anna@example.de\r\nNOTE:a\\,b\\nc\r\nEND:VCARD\r\n"},
    };
    for (const auto &c : cases) {
        VCardWriter writer(c.version);
        writer.setUserFieldNames({QStringLiteral("Kunden-Nr.")});
        EXPECT_EQ(QString::fromUtf8(writer.write({&a, 1})), QString::fromUtf8(c.text));
    }
}

TEST(VCardWrite, FoldsAt75OctetsBetweenCharacters)
{
    TAdresse a;
    a.set(fName, QStringLiteral("x"));
    // Characters of two, three, four and one octets follow one another, so the limit falls at
    // different places within them. Info takes 200 + 9 + 120 + 80 = 409 octets, and with "NOTE:"
    // in front that fills one line of 75 and at least five continuations, whose leading blank
    // counts as well.
    a.set(fInfo, QString(100, u'ä') + QStringLiteral("€€€"));
    for (int i = 0; i < 30; ++i)
        a.set(fInfo, a[fInfo] + QStringLiteral("\U0001F600")); // four octets each
    a.set(fInfo, a[fInfo] + QString(80, u'o'));
    const QByteArray card = VCardWriter().write({&a, 1});

    int continuations = 0;
    for (const QByteArray &line : card.split('\n')) {
        EXPECT_LE(line.size(), 76) << line.constData(); // 75 octets and the CR
        // Stateless makes an incomplete character at the end of a line an error; otherwise the
        // decoder would keep it for the next call. The conversion to QString is what runs the
        // decoder, so it has to come before hasError().
        auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(decoder(line));
        EXPECT_FALSE(decoder.hasError()) << "a character split by folding";
        // A continuation line starts with a blank; the bool adds 1 for each.
        continuations += line.startsWith(' ');
    }
    EXPECT_GE(continuations, 4);
    const VCardReadResult r = VCardReader::read(card, QStringLiteral("k.vcf"));
    ASSERT_EQ(r.addresses.size(), 1u);
    // Folding must leave no trace: the reader has to remove exactly the break and the one blank.
    EXPECT_EQ(r.addresses[0][fInfo], a[fInfo]);
}

TEST(VCardWrite, FileCanBeReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("adressen.vcf"));
    std::vector<TAdresse> list(3, everyField());
    // The middle record gets another name, so that a wrong order in the file would show.
    list[1].set(fName, QStringLiteral("Zweite"));
    EXPECT_EQ(VCardWriter().writeFile(path, list), QString());
    const VCardReadResult r = VCardReader::readFile(path);
    ASSERT_TRUE(r.ok()) << qPrintable(r.errorText);
    ASSERT_EQ(r.addresses.size(), 3u);
    EXPECT_EQ(r.addresses[1][fName], QStringLiteral("Zweite"));
    // writeFile returns an empty text on success and a message on failure, here because the folder
    // does not exist.
    EXPECT_FALSE(VCardWriter().writeFile(dir.filePath(QStringLiteral("fehlt/a.vcf")), list).isEmpty());
}

TEST(VCardRead, BirthdayWithoutYearInEachForm)
{
    // The year 1604 means "no year" with or without the parameter, while 1900 is shown here only
    // with X-APPLE-OMIT-YEAR naming it. 1604 was a leap year, so 29 February fits into it. A time
    // after the date is ignored. "--0230" has the form of a date but no such day exists, so the
    // text is kept in the field unchanged.
    const struct {
        const char *line;
        const char *geboren;
    } cases[] = {
        {"BDAY;X-APPLE-OMIT-YEAR=1604:1604-07-21", "21.07."},
        {"BDAY;X-APPLE-OMIT-YEAR=1900:1900-07-21", "21.07."},
        {"BDAY:--0721", "21.07."},  // 4.0
        {"BDAY:--07-21", "21.07."}, // 3.0
        {"BDAY;VALUE=date:--0721", "21.07."},
        {"BDAY:1604-07-21", "21.07."}, // "no year" of programs and servers
        {"BDAY:16040721", "21.07."},
        {"BDAY:1604-07-21T00:00:00Z", "21.07."},
        {"BDAY:1961-07-21", "21.07.1961"},
        {"BDAY:--0230", "--0230"}, // no date: kept as written
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const QByteArray card = QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nN:Tag\r\n") + c.line + "\r\nEND:VCARD\r\n";
        const VCardReadResult r = VCardReader::read(card, QStringLiteral("k.vcf"));
        ASSERT_EQ(r.addresses.size(), 1u);
        EXPECT_EQ(r.addresses[0][fGeboren], QString::fromUtf8(c.geboren));
    }
}

QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(VCardRead, PhotosBecomePictures)
{
    const QByteArray png = pngBytes();
    const QByteArray b64 = png.toBase64();
    // A character outside the base64 alphabet is put in and the "=" at the end taken off. The data
    // bits are untouched, so a tolerant decoder still gets the same picture.
    QByteArray sloppy = b64; // as a widely used phone writes it: not strictly valid
    sloppy.insert(12, "*");
    while (sloppy.endsWith('='))
        sloppy.chop(1);
    // The forms differ in how the data is announced and broken into lines, and each must give the
    // same bytes. Folded21 claims to be a GIF while its data is a PNG, which tells the two sources
    // of the extension apart. EscapedDataUri has backslashes before the semicolon and the comma,
    // which must go before the URI is read.
    const struct {
        const char *name;
        QByteArray property;
    } cases[] = {
        {"Inline30", "PHOTO;ENCODING=b;TYPE=PNG:" + b64},
        {"DataUri40", "PHOTO:data:image/png;base64," + b64},
        {"EscapedDataUri", "PHOTO:data:image/png\\;base64\\," + b64},
        {"Folded21", "PHOTO;ENCODING=BASE64;TYPE=GIF:\r\n " + b64.first(20) + "\r\n " + b64.sliced(20) + "\r\n"},
        {"NotStrictlyValid", "PHOTO;ENCODING=b;TYPE=PNG:" + sloppy},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A card without a photo comes first, so the address index of the picture must be 1. With
        // a single card, an index left at 0 would pass unnoticed.
        const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Eins\r\nEND:VCARD\r\n"
                                "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Bild\r\n" + c.property + "\r\nEND:VCARD\r\n";
        const VCardReadResult r = VCardReader::read(card, QStringLiteral("k.vcf"));
        ASSERT_TRUE(r.ok()) << qPrintable(r.errorText);
        ASSERT_EQ(r.addresses.size(), 2u);
        // A photo that was read leaves no note in Info.
        EXPECT_EQ(r.addresses[1][fInfo], QString());
        ASSERT_EQ(r.pictures.size(), 1u);
        EXPECT_EQ(r.pictures[0].address, 1u);
        EXPECT_EQ(r.pictures[0].data, png);
        EXPECT_EQ(r.pictures[0].extension, QStringLiteral("png")); // the bytes say it, not the type
    }
}

TEST(VCardRead, DamagedPhotoIsNotedAndTheCardsAfterItAreRead)
{
    const QByteArray good = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Gut\r\nEND:VCARD\r\n";
    // Three ways to fail: the start of a JPEG that breaks off, a data URI with too little data,
    // and text with no base64 character in it. Tolerance towards stray characters is therefore not
    // enough; what is decoded must also be a picture.
    for (const QByteArray &photo : {QByteArray("PHOTO;ENCODING=b;TYPE=JPEG:/9j/4A@@Q"),
                                   QByteArray("PHOTO:data:image/png;base64,iVBO!!"),
                                   QByteArray("PHOTO;ENCODING=BASE64;TYPE=JPEG:%%%%")}) {
        SCOPED_TRACE(photo.constData());
        const QByteArray bytes = good + "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Foto\r\n" + photo + "\r\nEND:VCARD\r\n" + good;
        const VCardReadResult r = VCardReader::read(bytes, QStringLiteral("k.vcf"));
        // A damaged photo is no read error, unlike a damaged line. The address is kept with a note
        // in Info, and the card behind it is read as well.
        EXPECT_TRUE(r.ok()) << qPrintable(r.errorText);
        ASSERT_EQ(r.addresses.size(), 3u);
        EXPECT_EQ(r.addresses[1][fName], QStringLiteral("Foto"));
        EXPECT_EQ(r.addresses[1][fInfo], info("Weitere Angaben:\nFoto: beschädigt, nicht übernommen"));
        EXPECT_EQ(r.addresses[2][fName], QStringLiteral("Gut"));
        EXPECT_TRUE(r.pictures.empty());
    }
}

TEST(VCardWrite, UrisAreNotEscapedAndThePictureGoesInline)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.png"));
    const QByteArray png = pngBytes();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    // The writer opens the file by its path, so the bytes must be on disk before the first write()
    // below.
    file.close();

    TAdresse a;
    a.set(fName, QStringLiteral("Bild"));
    // Comma and semicolon would get a backslash in a text value such as NOTE. In a URL they must
    // stay as they are, or programs that take the value as a URI would get a different address.
    a.set(fInternet, QStringLiteral("https://example.de/a,b;c"));
    a.set(fPicturePath, path);
    for (const auto version : {VCardWriter::Version::V4_0, VCardWriter::Version::V3_0}) {
        const bool v4 = version == VCardWriter::Version::V4_0;
        SCOPED_TRACE(v4 ? "4.0" : "3.0");
        const QByteArray card = VCardWriter(version).write({&a, 1});
        EXPECT_TRUE(card.contains("\r\nURL:https://example.de/a,b;c\r\n")) << card.constData();
        // "iVBOR" is how the signature of a PNG file begins in base64. 4.0 carries the picture as
        // a data URI, 3.0 with ENCODING=b and a type.
        EXPECT_TRUE(card.contains(v4 ? "\r\nPHOTO:data:image/png;base64,iVBOR" : "\r\nPHOTO;ENCODING=b;TYPE=PNG:iVBOR"))
            << card.constData();
        // The reader hands over both the path and the inline picture. It does not choose between
        // them; that is left to VCardImport::run.
        const VCardReadResult r = VCardReader::read(card, QStringLiteral("k.vcf"));
        ASSERT_EQ(r.addresses.size(), 1u);
        EXPECT_EQ(r.addresses[0][fInternet], a[fInternet]);
        EXPECT_EQ(r.addresses[0][fPicturePath], path);
        ASSERT_EQ(r.pictures.size(), 1u);
        EXPECT_EQ(r.pictures[0].data, png);
    }
    VCardWriter withoutPictures;
    // A limit of 0 turns inline pictures off altogether, even for a small file.
    withoutPictures.setPictureLimit(0);
    EXPECT_FALSE(withoutPictures.write({&a, 1}).contains("PHOTO"));

    // Only pictures go inline: a path that came in with a card and names
    // another file, or a device, puts nothing of it into the card.
    const QString text = dir.filePath(QStringLiteral("geheim.txt"));
    QFile secret(text);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("PRIVATE KEY");
    secret.close();
    // A text file, a device and a folder. The device has no end, so the writer must not try to
    // read it whole before deciding that it is no picture.
    for (const QString &path : {text, QStringLiteral("/dev/zero"), dir.path()}) {
        a.set(fPicturePath, path);
        EXPECT_FALSE(VCardWriter().write({&a, 1}).contains("PHOTO")) << qPrintable(path);
    }
}

// Records made to lose something on the way through vCard.
std::vector<TAdresse> hardRecords()
{
    std::vector<TAdresse> list;
    // Fields not named stay empty, so each record tests just the difficulty it was made for.
    auto add = [&list](std::initializer_list<std::pair<Field, QString>> fields) {
        TAdresse a;
        for (const auto &[f, v] : fields)
            a.set(f, v);
        list.push_back(a);
    };
    const QChar br = kInfoLineBreak;
    // A company without a person is read back into fName, as CompanyWithoutPersonName shows. To
    // return to fName2 the record needs the extra properties the writer adds.
    add({{fName2, QStringLiteral("Stadtwerke Ulm GmbH")}, {fTelefon1, QStringLiteral("0731 1")}});
    // The semicolon would split ORG into company and department if it were not escaped.
    add({{fName2, QStringLiteral("Nur Firma; mit Abteilung, Süd")}});
    // The reader joins categories with " + ", so this spelling without blanks would come back
    // changed. The next two records do the same with a category listed twice and with blanks at
    // the ends.
    add({{fName, QStringLiteral("Kunz")}, {fKategorie, QStringLiteral("Kunden+Freunde")}});
    add({{fName, QStringLiteral("Lenz")}, {fKategorie, QStringLiteral("Privat + Kunden + Privat")}});
    add({{fName, QStringLiteral("Ott")}, {fKategorie, QStringLiteral(" Sport  ")}});
    // Blanks at the start and end are part of the value and must not be trimmed, in structured
    // properties, in own fields and in Info.
    add({{fName, QStringLiteral(" Müller ")}, {fVorname, QStringLiteral("  Änne")}, {fOrt, QStringLiteral("Ulm  ")},
         {fFeld1, QStringLiteral(" 42 ")}, {fInfo, QStringLiteral(" Text ")}});
    // The second field is filled and the first is empty. Filled in order of arrival, the number
    // would move from fTelefon2 to fTelefon1, and likewise for fax and e-mail.
    add({{fName, QStringLiteral("Lücke")}, {fTelefon2, QStringLiteral("0711 2")}, {fFax2, QStringLiteral("0711 3")},
         {feMail2, QStringLiteral("zwei@example.de")}});
    // Breaks at both ends and an empty line between: each of them must survive, not only those
    // between two texts.
    add({{fName, QStringLiteral("Zeilen")},
         {fInfo, br + QStringLiteral("Erste Zeile: äöü ß") + br + br + QStringLiteral("Dritte; Zeile, C:\\Pfad") + br}});
    // A real birth year of 1604, which a reader would otherwise take for "no year" and shorten to
    // 01.01.
    add({{fName, QStringLiteral("Jahr")}, {fGeboren, QStringLiteral("01.01.1604")}});
    // Free text that looks exactly like a 4.0 date. It must not come back as 03.02.1961.
    add({{fName, QStringLiteral("Text")}, {fGeboren, QStringLiteral("19610203")}});
    // "tel:" and "MAILTO:" look like URI schemes here but belong to the value, and the path has
    // backslashes, which are the escape character of vCard.
    add({{fName, QStringLiteral("Präfix")}, {fTelefon1, QStringLiteral("tel:+49 1")},
         {feMail, QStringLiteral("MAILTO:a@example.de")}, {fInternet, QStringLiteral("C:\\Web\\start.html")}});
    // A comma in the title separates two titles for the reader, which joins them with a blank:
    // "Prof.,Dr." would become "Prof. Dr.".
    add({{fName, QStringLiteral("Meier, jun.")}, {fTitel, QStringLiteral("Prof.,Dr.")},
         {fName2, QStringLiteral("A; B")}});
    // With no surname the card still names a person, so the company must stay in fName2.
    add({{fVorname, QStringLiteral("Nur Vorname")}, {fName2, QStringLiteral("Firma")}});
    add({{fName, QStringLiteral("Tab\tim Namen")}, {fFeld1, QStringLiteral("47\t11")},
         {fInfo, QStringLiteral("a\tb") + br + QStringLiteral("\tc")}});
    // A value that begins with U+FEFF, which UTF-8 writes as a byte order mark.
    add({{fName, QStringLiteral("\uFEFFMark")}, {fVorname, QStringLiteral("\uFEFF\uFEFFBen")}});
    // An empty record must still produce a card; otherwise the records after it would no longer
    // match by index.
    add({});
    list.push_back(everyField());
    return list;
}

TEST(VCardRoundTrip, SampleAndHardRecordsComeBackFieldForField)
{
    QFile sample(QStringLiteral(VELUNDA_SAMPLE_FILE));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    AddressBook book;
    ASSERT_TRUE(DataFile::read(sample.readAll(), sample.fileName(), book, {}).ok);
    std::vector<TAdresse> records = book.records();
    // Guards against a sample that loads but holds hardly anything, with which the comparison
    // would prove little.
    ASSERT_GT(records.size(), 10u);
    for (TAdresse &a : hardRecords())
        records.push_back(std::move(a));

    for (const auto version : {VCardWriter::Version::V4_0, VCardWriter::Version::V3_0}) {
        SCOPED_TRACE(version == VCardWriter::Version::V4_0 ? "4.0" : "3.0");
        VCardWriter writer(version);
        writer.setUserFieldNames({QStringLiteral("Kunden-Nr.")});
        // All records go through one file in one call, so a card that disturbs its neighbour shows
        // up too. The sizes are checked first, as the loop pairs written and read records by
        // index.
        const VCardReadResult r = VCardReader::read(writer.write(records), QStringLiteral("k.vcf"));
        ASSERT_TRUE(r.ok()) << qPrintable(r.errorText);
        ASSERT_EQ(r.addresses.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            for (int f = 0; f < kFieldCount; ++f) {
                EXPECT_EQ(r.addresses[i].value(f), records[i].value(f))
                    << "record " << i << " field " << qPrintable(fieldNames().at(f));
            }
        }
    }
}

TEST(VCardRoundTrip, AChangeByAnotherProgramWinsOverOurExactCopies)
{
    // Both values change when read as plain vCard: the company would move to fName and the
    // categories would gain blanks. So the writer adds exact copies in its own properties,
    // together with X-VELUNDA-CHECK, which lets the reader see whether the standard properties are
    // still those it was written with.
    TAdresse company;
    company.set(fName2, QStringLiteral("Stadtwerke Ulm GmbH"));
    company.set(fKategorie, QStringLiteral("Kunden+Freunde"));
    const QByteArray card = VCardWriter().write({&company, 1});
    ASSERT_TRUE(card.contains("X-VELUNDA-CHECK:")) << card.constData();

    // A phone kept the unknown properties but the user changed a value.
    QByteArray changed = card;
    // The standard property is changed and the copies are left alone, so the card now contradicts
    // itself. The copies must then lose as a whole: the category is the new one, and the company
    // is read into fName too, although nobody touched it.
    changed.replace("CATEGORIES:Kunden,Freunde", "CATEGORIES:Kunden,Familie");
    const VCardReadResult r = VCardReader::read(changed, QStringLiteral("k.vcf"));
    ASSERT_EQ(r.addresses.size(), 1u);
    EXPECT_EQ(r.addresses[0][fKategorie], QStringLiteral("Kunden + Familie"));
    EXPECT_EQ(r.addresses[0][fName], QStringLiteral("Stadtwerke Ulm GmbH")); // as any company card
    EXPECT_EQ(r.addresses[0][fName2], QString());

    // Untouched, the card gives the record back exactly.
    const VCardReadResult same = VCardReader::read(card, QStringLiteral("k.vcf"));
    ASSERT_EQ(same.addresses.size(), 1u);
    // With the check still matching, the copies count: the company is back in fName2, fName is
    // empty and the categories have no blanks around the plus sign.
    EXPECT_EQ(same.addresses[0][fName], QString());
    EXPECT_EQ(same.addresses[0][fName2], company[fName2]);
    EXPECT_EQ(same.addresses[0][fKategorie], company[fKategorie]);

    // A record vCard holds as it is gets no copies and no check.
    TAdresse plain;
    // " + " between the categories is the spelling the reader itself produces, so this record
    // needs no help and its card stays free of the program's own properties.
    plain.set(fName, QStringLiteral("Meier"));
    plain.set(fKategorie, QStringLiteral("Kunden + Freunde"));
    EXPECT_FALSE(VCardWriter().write({&plain, 1}).contains("X-VELUNDA-"));
}

} // namespace
