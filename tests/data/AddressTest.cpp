/*
 * Checks the address record and the functions that work on it: field names and lookup, value
 * storage, display names, category membership, time stamps and the info text. A record keeps its
 * values either as code page bytes or as UTF-16, and several tests run the same expectation over
 * both forms, because callers must not notice which one is in use. The last tests turn to
 * AddressBook and AddressView, for the numbering of IDs, the list of mail domains and the choice
 * of records that get listed.
 */
#include "data/AddressBook.h"
#include "data/AddressView.h"

#include <gtest/gtest.h>

namespace {

TAdresse person(const QString &name, const QString &vorname)
{
    TAdresse a;
    a.set(fName, name);
    a.set(fVorname, vorname);
    return a;
}

} // namespace

TEST(FieldTable, HasThirtyEightNamesInOrder)
{
    // Asserted first because the loop below indexes the names up to kFieldCount.
    ASSERT_EQ(fieldNames().size(), kFieldCount);
    EXPECT_EQ(fieldNames().join(u';'), QString::fromLatin1(kFieldTable));
    for (int i = 0; i < kFieldCount; ++i)
        EXPECT_EQ(fieldIndex(fieldNames()[i]), i) << qPrintable(fieldNames()[i]);
}

// The record keeps its values in one block; whatever goes in comes out, in
// either form, and equal values give equal records.
TEST(RecordValues, EveryValueComesBackAsItWasSet)
{
    const QString longInfo(70000, u'x'); // beyond 16-bit offsets
    // Lists just the fields that are set; the remaining ones are expected to be empty.
    struct Case {
        const char *what;
        std::vector<std::pair<Field, QString>> values;
    };
    // Umlauts, the euro sign and German quotation marks exist in Windows-1252, while "Ł" and the
    // emoji do not and need UTF-16. The long value lies between two short ones, so a wrong offset
    // would show in the field after it.
    const Case cases[] = {
        {"empty", {}},
        {"first and last field", {{fName, QStringLiteral("Adler")}, {fPicturePath, QStringLiteral("/b.jpg")}}},
        {"code page letters", {{fName, QStringLiteral("Müller € „Öl“")}, {fOrt, QStringLiteral("Köln")}}},
        {"beyond the code page", {{fName, QStringLiteral("Łukasz")}, {fOrt, QStringLiteral("Kraków")},
                                  {fInfo, QStringLiteral("Gruß \U0001F600")}}},
        {"long value", {{fVorname, QStringLiteral("Eva")}, {fInfo, longInfo}, {fFax, QStringLiteral("1")}}},
    };
    for (const Case &c : cases) {
        TAdresse a;
        for (const auto &[f, v] : c.values)
            a.set(f, v);
        // Reads all fields, not just those that were set, so a value that slips into a
        // neighbouring field is noticed.
        for (int f = 0; f < kFieldCount; ++f) {
            QString want;
            for (const auto &[g, v] : c.values)
                if (g == f)
                    want = v;
            EXPECT_EQ(a.value(f), want) << c.what << " " << qPrintable(fieldNames()[f]);
            EXPECT_EQ(a.isEmpty(Field(f)), want.isEmpty()) << c.what;
        }
        TAdresse all;
        // A second record filled from the list of all values must equal the first, which checks
        // that path in both directions.
        all.setAllValues(a.allValues());
        EXPECT_TRUE(all.sameValues(a)) << c.what;
    }
}

TEST(RecordValues, FormFollowsTheValuesNotTheirHistory)
{
    TAdresse narrow;
    narrow.set(fName, QStringLiteral("Adler"));
    narrow.set(fOrt, QStringLiteral("Kassel"));

    // Through UTF-16 and back: the same record as one that never left the
    // code page.
    TAdresse a;
    // "Łódź" does not fit the code page, so this value forces the record into UTF-16. Replacing it
    // with "Kassel" below must give a record equal to one that never left the code page.
    a.set(fOrt, QStringLiteral("Łódź"));
    a.set(fName, QStringLiteral("Adler"));
    EXPECT_FALSE(a.sameValues(narrow));
    a.set(fOrt, QStringLiteral("Kassel"));
    EXPECT_TRUE(a.sameValues(narrow));

    // Emptying a field drops it; the bytes of a file come back as decoded.
    a.set(fName, QString());
    EXPECT_TRUE(a.isEmpty(fName));
    // The braces leave all entries as empty views, so fields not assigned below are read as empty.
    std::array<QByteArrayView, kFieldCount> bytes{};
    bytes[fName] = "\x80\x84\x93\x81"; // four bytes of the range code pages differ in
    bytes[fOrt] = "Kassel";
    TAdresse read;
    read.setFromCp1252(bytes);
    // In Windows-1252, 0x80, 0x84 and 0x93 are the euro sign and two quotation marks. 0x81 has no
    // character there and comes through as the control character U+0081.
    EXPECT_EQ(read.value(fName), QStringLiteral("€„“\u0081"));
    // Without the name both records hold just "Kassel", one read from bytes and one built by
    // set(), and they must be equal.
    read.set(fName, QString());
    EXPECT_TRUE(read.sameValues(a));
}

TEST(FieldAccess, NamesMatchUpperCasedWithAliases)
{
    TAdresse a;
    a.set(fStrasse, QStringLiteral("Hauptstraße 1"));
    a.set(fAnrede, QStringLiteral("Liebe Anna,"));
    a.set(fAnredeKopf, QStringLiteral("Frau"));
    a.set(feMail, QStringLiteral("anna@example.de"));
    a.ID = 7;

    // Upper-casing turns "ß" into "SS", so "straße", "STRAßE" and "Strasse" all meet at STRASSE.
    // "anrede" and "AnredeText" both lead to the same field.
    const struct { const char16_t *name; Field field; } hits[] = {
        {u"straße", fStrasse}, {u"STRASSE", fStrasse}, {u"Strasse", fStrasse},
        {u"STRAßE", fStrasse}, {u"anrede", fAnrede}, {u"AnredeText", fAnrede},
        {u"ANREDEKOPF", fAnredeKopf}, {u"email", feMail},
    };
    for (const auto &hit : hits)
        EXPECT_EQ(GetField(hit.name, a), a[hit.field]) << QString::fromUtf16(hit.name).toStdString();

    // The ID is a member of the record but not a field, so asking for it by name gives an empty
    // text although it is set to 7.
    for (const char16_t *miss : {u"ID", u"id", u"Strase", u"", u"Name "})
        EXPECT_TRUE(GetField(miss, a).isEmpty()) << QString::fromUtf16(miss).toStdString();
}

TEST(FieldAccess, SetFieldIgnoresUnknownNames)
{
    TAdresse a = person(QStringLiteral("Berger"), QStringLiteral("Anna"));
    a.ID = 5;
    const TAdresse before = a;
    // Writing to "ID" must have no effect either, or a caller could renumber a record through its
    // field names.
    SetField(u"ID", a, QStringLiteral("99"));
    SetField(u"Unbekannt", a, QStringLiteral("x"));
    EXPECT_EQ(a.ID, 5);
    EXPECT_TRUE(a.sameValues(before));

    SetField(u"straße", a, QStringLiteral("  Weg 2 "));
    EXPECT_EQ(a[fStrasse], QStringLiteral("  Weg 2 ")) << "values are stored unchanged";
}

TEST(DisplayName, ByKeyField)
{
    TAdresse ort = person(QStringLiteral("Berger"), QString());
    ort.set(fOrt, QStringLiteral("München"));
    // Under the key Name the first name is appended after a comma; a missing first name drops the
    // comma, while a missing surname keeps it, giving ", Anna". Other keys show their own field
    // alone, and an empty result becomes "-".
    const struct { TAdresse address; const char16_t *key; const char16_t *expected; } cases[] = {
        {person(QStringLiteral("Berger"), QStringLiteral("Anna")), u"Name", u"Berger, Anna"},
        {person(QStringLiteral("Berger"), QStringLiteral("Anna")), u"name", u"Berger, Anna"},
        {person(QStringLiteral("Berger"), QString()), u"Name", u"Berger"},
        {person(QString(), QStringLiteral("Anna")), u"Name", u", Anna"},
        {person(QString(), QString()), u"Name", u"-"},
        {ort, u"Ort", u"München"},
        {ort, u"PLZ", u"-"},
        {ort, u"Vorname", u"-"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(displayName(c.address, c.key), QString::fromUtf16(c.expected));
}

TEST(Category, MembershipOfSingleAndJoinedCategories)
{
    TAdresse joined;
    joined.set(fKategorie, QStringLiteral("Privat + Kunden"));
    TAdresse single;
    single.set(fKategorie, QStringLiteral("Privat"));
    TAdresse tight;
    // No blanks around the plus sign: they are optional when the field is split.
    tight.set(fKategorie, QStringLiteral("EDV+Ärzte"));

    EXPECT_TRUE(belongsToCategory(joined, u"Privat"));
    EXPECT_TRUE(belongsToCategory(joined, u"Kunden"));
    // The field is split at the plus signs, so the joined text is not itself a category.
    EXPECT_FALSE(belongsToCategory(joined, u"Privat + Kunden"));
    EXPECT_FALSE(belongsToCategory(joined, u"privat")) << "exact comparison";
    EXPECT_TRUE(belongsToCategory(single, u"Privat"));
    EXPECT_FALSE(belongsToCategory(single, u"Kunden"));
    // Blanks are trimmed from the parts of the field but not from the name asked for.
    EXPECT_FALSE(belongsToCategory(single, u"Privat "));
    EXPECT_TRUE(belongsToCategory(tight, u"Ärzte"));

    // The same rules whichever form the record keeps its values in: code
    // page bytes (with a no-break space, 0xA0, trimmed like a blank) or
    // UTF-16.
    for (const QString &name : {QStringLiteral("Müller"), QStringLiteral("Łukasz")}) {
        // The name decides the form of the whole record: "Müller" fits the code page, "Łukasz"
        // pushes the category into UTF-16 as well.
        TAdresse a;
        a.set(fName, name);
        // Splits into three parts: „Büro“, €-Kunden and, after the final plus sign, an empty one.
        // The quotation marks belong to the first name, so Büro without them does not match.
        a.set(fKategorie, QStringLiteral("„Büro“ +\u00a0€-Kunden\u00a0+"));
        EXPECT_TRUE(belongsToCategory(a, u"„Büro“")) << qPrintable(name);
        EXPECT_TRUE(belongsToCategory(a, u"€-Kunden")) << qPrintable(name);
        EXPECT_TRUE(belongsToCategory(a, u"")) << "the empty last part";
        EXPECT_FALSE(belongsToCategory(a, u"Büro")) << qPrintable(name);
    }
}

TEST(TimeStamp, FormatAndDateOnly)
{
    const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7));
    // Year, month, day, hour, minute and second, each padded with zeros, so stamps compared as
    // text are in time order.
    EXPECT_EQ(timeStamp(t), QStringLiteral("20260304050607"));
    EXPECT_EQ(timeStampDate(u"20260304050607"), QStringLiteral("04.03.2026"));
}

TEST(Info, LineBreaksBetweenTextAndRecord)
{
    const QString info = infoFromText(QStringLiteral("  erste Zeile\r\nzweite\ndritte  \r\n"));
    // Blanks and line breaks at the outer ends are removed, and both kinds of inner line break
    // become the byte 0x02. The literal is split before "dritte" because the compiler would
    // otherwise read the "d" as a further hex digit.
    EXPECT_EQ(info, QStringLiteral("erste Zeile\x02zweite\x02" "dritte"));
    // The way back writes CR LF for each separator, so the bare line feed of the input does not
    // return.
    EXPECT_EQ(infoToText(info), QStringLiteral("erste Zeile\r\nzweite\r\ndritte"));
}

TEST(AddressBook, IdsAreNeverReused)
{
    AddressBook book;
    AddressView view{book};
    book.noteId(41);
    TAdresse a;
    a.ID = book.allocateId();
    // The deleted record still uses up ID 42: the next two calls give 43 and 44.
    a.Deleted = 1; // removed in between
    book.append(a);
    EXPECT_EQ(a.ID, 42);
    EXPECT_EQ(book.allocateId(), 43);
    EXPECT_EQ(book.allocateId(), 44);
}

TEST(AddressBook, EmailDomainsAreLoweredSortedAndUnique)
{
    AddressBook book;
    AddressView view{book};
    book.setEmailDomains({});
    // Five addresses leave three domains. The two spellings of one domain merge in lower case, the
    // text without "@" adds nothing, and "q@r@s" is cut at its first "@", leaving "r@s".
    for (const char *address : {"x@Beispiel.DE", "y@beispiel.de", "ohne-at", "z@a.org", "q@r@s"})
        book.registerEmailDomain(QString::fromLatin1(address));
    EXPECT_EQ(book.emailDomains(),
              (QStringList{QStringLiteral("a.org"), QStringLiteral("beispiel.de"),
                           QStringLiteral("r@s")}));
}

TEST(AddressBook, RebuildNamesTakesLiveRecordsOfTheView)
{
    AddressBook book;
    AddressView view{book};
    int i = 0;
    for (const char *n : {"Zander", "Albers", "Mertens", "Albers"}) {
        TAdresse a = person(QString::fromLatin1(n), QString());
        a.set(fKategorie, i == 2 ? QStringLiteral("Privat") : QStringLiteral("Kunden"));
        // Zander, record 0, is deleted and must be missing from both lists below, although its
        // category would match the second filter.
        a.Deleted = i == 0 ? 1 : 0;
        book.append(a);
        ++i;
    }

    view.rebuildNames();
    ASSERT_EQ(view.names().count(), 3);
    EXPECT_EQ(view.names().strings(0), QStringLiteral("Albers"));
    EXPECT_EQ(view.names().strings(1), QStringLiteral("Albers")) << "duplicates stay";
    EXPECT_EQ(view.names().strings(2), QStringLiteral("Mertens"));

    view.rebuildNames([](const TAdresse &a) { return belongsToCategory(a, u"Kunden"); });
    ASSERT_EQ(view.names().count(), 2);
    // The two remaining entries have the same name, so their order is left open; adding the record
    // indices 1 and 3 checks both without depending on it.
    EXPECT_EQ(view.names().objects(0) + view.names().objects(1), 1 + 3);
}
