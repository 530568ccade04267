/*
 * Checks how an address becomes the text of a letter: receiver blocks, form field values,
 * placeholders and mail merge copies. The shared address holds a different value in each field it
 * sets, so a value taken from the wrong field shows up at once. LetterParts is built from that
 * address and then given the betreff and bezug the address lacks. The text rules are compared with
 * literal results, while insertLetter and MailMerge run against FakeWordProcessor, whose fields,
 * text, printouts and call list are read afterwards.
 */
#include "letters/FakeWordProcessor.h"
#include "letters/LetterRules.h"
#include "letters/MailMerge.h"

#include <gtest/gtest.h>

using namespace LetterRules;

namespace {

// Some fields stay unset on purpose of the tables below: Feld4_ and Stichwort_ must give an empty
// value there, so setting those fields here breaks these cases.
TAdresse fullAddress()
{
    TAdresse a;
    a.set(fAnredeKopf, QStringLiteral("Herrn"));
    a.set(fTitel, QStringLiteral("Dr."));
    a.set(fVorname, QStringLiteral("Jürgen"));
    a.set(fName, QStringLiteral("Müller"));
    a.set(fName2, QStringLiteral("Müller & Söhne"));
    a.set(fZusatz, QStringLiteral("z. Hd. Einkauf"));
    a.set(fStrasse, QStringLiteral("Hauptstraße 5"));
    a.set(fLand, QStringLiteral("D"));
    a.set(fPLZ, QStringLiteral("80331"));
    a.set(fOrt, QStringLiteral("München"));
    a.set(fStaat, QStringLiteral("Deutschland"));
    a.set(fAnrede, QStringLiteral("Sehr geehrter Herr Dr. Müller,"));
    a.set(fAnmerkung1, QStringLiteral("A1"));
    a.set(fAnmerkung2, QStringLiteral("A2"));
    a.set(fGeboren, QStringLiteral("01.02.1960"));
    a.set(fKategorie, QStringLiteral("Kunden"));
    a.set(fTelefon1, QStringLiteral("089 1"));
    a.set(fTelefon2, QStringLiteral("089 2"));
    a.set(fFax, QStringLiteral("089 3"));
    a.set(fFax2, QStringLiteral("089 4"));
    a.set(fHandy, QStringLiteral("0170"));
    a.set(feMail, QStringLiteral("j@m.de"));
    a.set(feMail2, QStringLiteral("j2@m.de"));
    a.set(fInternet, QStringLiteral("www.m.de"));
    a.set(fFeld3, QStringLiteral("F3"));
    // The two lines are joined with the stored break, which the rules translate:
    // insertionFieldValue gives "Zeile 1\rZeile 2", mergeFieldValue "Zeile 1\nZeile 2".
    a.set(fInfo, QStringLiteral("Zeile 1") + kInfoLineBreak + QStringLiteral("Zeile 2"));
    return a;
}

// The betreff and bezug are set by hand after fromAddress. The quotes in the betreff check that
// such characters reach the letter unchanged.
LetterParts fullParts()
{
    LetterParts p = LetterParts::fromAddress(fullAddress());
    p.betreff = QStringLiteral("Kündigung \"sofort\"");
    p.bezug = QStringLiteral("Ihr Fax vom 01.03.2026");
    return p;
}

} // namespace

// Each depth extends the one before: the name line, then the lines around it, then street and
// place. An empty part leaves no line behind. The blank line before the place comes with the
// street, and the country name "Deutschland" is in none of the three.
TEST(LetterRules, ReceiverBlocksInThreeDepths)
{
    const LetterParts p = fullParts();
    EXPECT_EQ(receiverBlock(p, Depth::NameOnly), QStringLiteral("Dr. Jürgen Müller"));
    EXPECT_EQ(receiverBlock(p, Depth::Receiver),
              QStringLiteral("Herrn\nDr. Jürgen Müller\nMüller & Söhne\nz. Hd. Einkauf"));
    EXPECT_EQ(receiverBlock(p, Depth::Everything),
              QStringLiteral("Herrn\nDr. Jürgen Müller\nMüller & Söhne\nz. Hd. Einkauf\n"
                             "Hauptstraße 5\n\nD 80331 München"));

    // Without street and country code the place follows the name directly, with neither a blank
    // line nor a leading space: "Firma\n1000 Berlin".
    LetterParts bare;
    bare.name = QStringLiteral("Firma");
    bare.plz = QStringLiteral("1000");
    bare.ort = QStringLiteral("Berlin");
    EXPECT_EQ(receiverBlock(bare, Depth::Receiver), QStringLiteral("Firma"));
    EXPECT_EQ(receiverBlock(bare, Depth::Everything), QStringLiteral("Firma\n1000 Berlin"));
}

// Differs from receiverBlock in three ways: lines end with \r\n, the last one too; the country
// code is joined with a hyphen, "D-80331"; and the country name closes the block.
TEST(LetterRules, ClipboardBlockHasEachLineOnlyWhenFilled)
{
    EXPECT_EQ(clipboardBlock(fullParts()),
              QStringLiteral("Herrn\r\nDr. Jürgen Müller\r\nMüller & Söhne\r\nz. Hd. Einkauf\r\n"
                             "Hauptstraße 5\r\n\r\nD-80331 München\r\nDeutschland\r\n"));
    // With no postcode the place line is just "Berlin", without the space that would separate the
    // two.
    LetterParts bare;
    bare.name = QStringLiteral("Firma");
    bare.ort = QStringLiteral("Berlin");
    EXPECT_EQ(clipboardBlock(bare), QStringLiteral("Firma\r\nBerlin\r\n"));
}

// One matching name is enough to switch the whole document to form fields. Case is ignored and the
// name may sit inside a longer one, as in "xEMPFÄNGERNURNAME_y", but the underscore is required:
// "Ort_" counts and "Ort" does not.
TEST(LetterRules, FormFieldModeWhenSomeFieldNamesAnInsertionName)
{
    const struct {
        QStringList names;
        bool formFields;
    } cases[] = {
        {{}, false},
        {{QStringLiteral("Text1"), QStringLiteral("Datum")}, false},
        // "empfänger" alone is none of the names
        {{QStringLiteral("empfänger_1"), QStringLiteral("Empfänger_2")}, false},
        {{QStringLiteral("EmpfängerAlles_")}, true},
        {{QStringLiteral("xEMPFÄNGERNURNAME_y")}, true},
        {{QStringLiteral("Text1"), QStringLiteral("Betreff_")}, true},
        {{QStringLiteral("bezug_2")}, true},
        {{QStringLiteral("Ort_")}, true},
        {{QStringLiteral("PicturePath_")}, true},
        {{QStringLiteral("Ort")}, false},
        {{QStringLiteral("betreff")}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(usesFormFields(c.names), c.formFields) << c.names.join(u',').toStdString();
}

// Order matters because names overlap: "PLZ_und_Ort_" also contains "plz_" and "ort_", and must
// give the joined line, not one half of it. An empty string means a known field without content,
// as for "Feld4_"; nullopt means that no rule matches and the field is not ours to fill, as for
// "Datum".
TEST(LetterRules, InsertionFieldsTakeTheFirstRuleTheirNameMatches)
{
    const LetterParts p = fullParts();
    const struct {
        const char *name;
        std::optional<QString> value;
    } cases[] = {
        {"Empfänger_", receiverBlock(p, Depth::Receiver)},
        {"empfänger_7", receiverBlock(p, Depth::Receiver)},
        {"EmpfängerAlles_", receiverBlock(p, Depth::Everything)},
        {"EmpfängerNurName_", QStringLiteral("Dr. Jürgen Müller")},
        {"PLZ_und_Ort_", QStringLiteral("D 80331 München")},
        {"Anrede_", p.anredeText},
        {"AnredeKopf_", QStringLiteral("Herrn")},
        {"Name_", QStringLiteral("Müller")},
        {"name_3", QStringLiteral("Müller")},
        // "name_" must begin the name
        {"vorname_2", QStringLiteral("Jürgen")},
        {"Name2_", QStringLiteral("Müller & Söhne")},
        {"Titel_", QStringLiteral("Dr.")},
        {"Geboren_", QStringLiteral("01.02.1960")},
        {"Ort_", QStringLiteral("München")},
        {"Strasse_", QStringLiteral("Hauptstraße 5")},
        {"PLZ_", QStringLiteral("80331")},
        {"Staat_", QStringLiteral("Deutschland")},
        {"Land_", QStringLiteral("D")},
        {"Zusatz_", QStringLiteral("z. Hd. Einkauf")},
        {"Betreff_", p.betreff},
        {"Bezug_", p.bezug},
        {"Telefon1_", QStringLiteral("089 1")},
        {"Telefon2_", QStringLiteral("089 2")},
        {"Fax_", QStringLiteral("089 3")},
        {"Fax2_", QStringLiteral("089 4")},
        {"Handy_", QStringLiteral("0170")},
        {"eMail_", QStringLiteral("j@m.de")},
        {"eMail2_", QStringLiteral("j2@m.de")},
        {"Internet_", QStringLiteral("www.m.de")},
        {"Anmerkung1_", QStringLiteral("A1")},
        {"Anmerkung2_", QStringLiteral("A2")},
        {"Kategorie_", QStringLiteral("Kunden")},
        {"Info_", QStringLiteral("Zeile 1\rZeile 2")},
        {"Feld3_", QStringLiteral("F3")},
        {"Feld4_", QString()},
        {"Datum", std::nullopt},
        {"Empfänger", std::nullopt},
    };
    // The name is passed on as the failure message, since the line number is the same for the
    // whole table.
    for (const auto &c : cases)
        EXPECT_EQ(insertionFieldValue(QString::fromUtf8(c.name), p), c.value) << c.name;
}

// The parts are changed after fromAddress, as edits in the dialog would do. A lookup that went
// back to the address would give "Müller" and "München" here.
TEST(LetterRules, InsertionUsesTheDialogsPartsNotTheStoredAddress)
{
    LetterParts p = fullParts();
    p.name = QStringLiteral("Meier");
    p.ort = QStringLiteral("Köln");
    EXPECT_EQ(insertionFieldValue(QStringLiteral("name_"), p), QStringLiteral("Meier"));
    EXPECT_EQ(insertionFieldValue(QStringLiteral("ort_"), p), QStringLiteral("Köln"));
    // the fields the dialog does not show come from the address
    EXPECT_EQ(insertionFieldValue(QStringLiteral("telefon1_"), p), QStringLiteral("089 1"));
}

// The flag adds eleven further placeholders between head and tail, so the list grows from 12 to 23
// entries. The order is compared as well as the content.
TEST(LetterRules, PlaceholdersInTheirOrder)
{
    const LetterParts p = fullParts();
    // Drops the texts and keeps the placeholders in list order, so that order can be compared on
    // its own.
    const auto names = [](const QList<QPair<QString, QString>> &list) {
        QStringList out;
        for (const auto &[placeholder, text] : list)
            out << placeholder;
        return out;
    };
    const QStringList tail{
        QStringLiteral("<Straße>"),    QStringLiteral("<PLZ und Ort>"), QStringLiteral("<Staat>"),
        QStringLiteral("<Betreff>"),   QStringLiteral("<Bezug>"),       QStringLiteral("<Anrede>"),
        QStringLiteral("<Telefon1>"),  QStringLiteral("<Fax>"),         QStringLiteral("<eMail>")};
    const QStringList head{QStringLiteral("<Empfänger>"), QStringLiteral("<Anmerkung1>"),
                           QStringLiteral("<Anmerkung2>")};
    EXPECT_EQ(names(placeholders(p, false)), head + tail);
    QStringList others{QStringLiteral("<Name>"), QStringLiteral("<Vorname>"),
                       QStringLiteral("<AnredeKopf>")};
    for (int i = 1; i <= 8; ++i)
        others << QStringLiteral("<Feld%1>").arg(i);
    EXPECT_EQ(names(placeholders(p, true)), head + others + tail);

    const auto values = placeholders(p, true);
    // The fallback text keeps a placeholder that is absent from the list apart from one whose text
    // is empty.
    const auto valueOf = [&](const char *name) {
        for (const auto &[placeholder, text] : values)
            if (placeholder == QString::fromUtf8(name))
                return text;
        return QStringLiteral("(missing)");
    };
    // The placeholder carries the title, "Dr. Müller", whereas the form field "Name_" gives
    // "Müller" alone.
    EXPECT_EQ(valueOf("<Name>"), QStringLiteral("Dr. Müller"));
    // A third form of the place line, with hyphen and space. The receiver block has "D 80331" and
    // the clipboard "D-80331", so the three cannot share one expected string.
    EXPECT_EQ(valueOf("<PLZ und Ort>"), QStringLiteral("D- 80331 München"));
    EXPECT_EQ(valueOf("<Betreff>"), QStringLiteral("Kündigung \"sofort\""));
    EXPECT_EQ(valueOf("<Feld3>"), QStringLiteral("F3"));
}

// Two runs with the same parts: one document has a name that switches to form fields, the other
// does not. The run with the first option true finishes with "end"; the one with false starts with
// "mark" and finishes with "back".
TEST(LetterRules, InsertingChoosesTheModeAndPlacesTheCursor)
{
    const LetterParts p = fullParts();
    {
        FakeWordProcessor writer;
        // "name_" selects form field mode; "Empfänger_1" would not do so alone. "Datum" matches no
        // rule and must keep its "heute".
        writer.fields = {{QStringLiteral("Empfänger_1"), {}}, {QStringLiteral("name_"), {}},
                         {QStringLiteral("Datum"), QStringLiteral("heute")}};
        // Makes writing to the first field fail. The second must still be filled, so one failure
        // does not end the loop.
        writer.failingFields = {0};
        insertLetter(writer, p, {true, false});
        EXPECT_FALSE(writer.updateAtPrint);
        EXPECT_EQ(writer.fields[0].value, QString()); // failed, skipped
        EXPECT_EQ(writer.fields[1].value, QStringLiteral("Müller"));
        EXPECT_EQ(writer.fields[2].value, QStringLiteral("heute"));
        EXPECT_EQ(writer.calls.last(), QStringLiteral("end"));
        EXPECT_FALSE(writer.calls.contains(QStringLiteral("replace <Empfänger>")));
    }
    {
        FakeWordProcessor writer;
        // This field has an insertion value but does not count for the mode, so the placeholders
        // in the text are replaced instead.
        writer.fields = {{QStringLiteral("Empfänger_1"), {}}};
        // The lower case "<empfänger>" is found too. "<Name>" belongs to the further placeholders
        // and stays in the text.
        writer.text = QStringLiteral("<empfänger>\n<Straße>\n<PLZ und Ort>\n<Name> <Betreff>");
        insertLetter(writer, p, {false, false});
        EXPECT_EQ(writer.text, receiverBlock(p, Depth::Receiver)
                                   + QStringLiteral("\nHauptstraße 5\nD- 80331 München\n<Name> "
                                                    "Kündigung \"sofort\""));
        // The search has to start from the top of the document. If "home" were missing, indexOf
        // would give -1 and the index 0 would hit "mark", so the comparison fails.
        EXPECT_EQ(writer.calls[writer.calls.indexOf(QStringLiteral("home")) + 1],
                  QStringLiteral("replace <Empfänger>"));
        EXPECT_EQ(writer.calls.first(), QStringLiteral("mark"));
        EXPECT_EQ(writer.calls.last(), QStringLiteral("back"));
    }
}

// The first of March makes yesterday cross a month end: 28.02.2026, as 2026 is no leap year.
// Unlike the placeholders of a letter, these are matched with their exact case, so "<heute>"
// stays.
TEST(LetterRules, DatePlaceholders)
{
    const QDate today(2026, 3, 1);
    EXPECT_EQ(expandDates(QStringLiteral("Ihr Fax vom <Heute>"), today),
              QStringLiteral("Ihr Fax vom 01.03.2026"));
    EXPECT_EQ(expandDates(QStringLiteral("<Gestern>/<Heute>"), today),
              QStringLiteral("28.02.2026/01.03.2026"));
    EXPECT_EQ(expandDates(QStringLiteral("<heute>"), today), QStringLiteral("<heute>"));
}

// A merge works from the address alone, so bezug_ and betreff_ give nullopt and such fields keep
// their content. "xname_" shows that the name must begin with the rule's text, while "name_3"
// style endings are free.
TEST(LetterRules, MergeFieldsByTheirNames)
{
    const TAdresse a = fullAddress();
    const struct {
        const char *name;
        std::optional<QString> value;
    } cases[] = {
        {"EmpfängerAlles_", QStringLiteral("Herrn\nDr. Jürgen Müller\nMüller & Söhne\n"
                                           "z. Hd. Einkauf\nHauptstraße 5\n\nD 80331 München")},
        {"empfängernurname_1", QStringLiteral("Dr. Jürgen Müller")},
        {"name_", QStringLiteral("Müller")},
        {"Name2_3", QStringLiteral("Müller & Söhne")},
        {"vorname_", QStringLiteral("Jürgen")},
        {"PLZ_", QStringLiteral("80331")},
        {"Info_", QStringLiteral("Zeile 1\nZeile 2")},
        {"AnredeKopf_", QStringLiteral("Herrn")},
        {"Anrede_", QStringLiteral("Sehr geehrter Herr Dr. Müller,")},
        {"bezug_", std::nullopt},
        {"betreff_", std::nullopt},
        {"xname_", std::nullopt},
        {"Stichwort_", QString()},
        {"CreateTime_", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mergeFieldValue(QString::fromUtf8(c.name), a), c.value) << c.name;

    // The receiver block keeps its rules here: no street means no blank line, and without a title
    // the name line is just first name and name, "Eva Firma".
    TAdresse plain;
    plain.set(fName, QStringLiteral("Firma"));
    plain.set(fPLZ, QStringLiteral("1000"));
    plain.set(fOrt, QStringLiteral("Berlin"));
    EXPECT_EQ(mergeFieldValue(QStringLiteral("EmpfängerAlles_"), plain),
              QStringLiteral("Firma\n1000 Berlin"));
    plain.set(fVorname, QStringLiteral("Eva"));
    EXPECT_EQ(mergeFieldValue(QStringLiteral("EmpfängerNurName_"), plain),
              QStringLiteral("Eva Firma"));
}

// The wanted name is put in lower case, then numbered from 1 until no existing name contains it,
// whatever its case. "Vorname_" contains "name_", so even without a field called "name_" the
// result is "name_1".
TEST(LetterRules, NewFieldNamesAvoidEveryNameThatHoldsThem)
{
    EXPECT_EQ(newFieldName(QStringLiteral("Name_"), {}), QStringLiteral("name_"));
    EXPECT_EQ(newFieldName(QStringLiteral("Name_"), {QStringLiteral("name_")}),
              QStringLiteral("name_1"));
    EXPECT_EQ(newFieldName(QStringLiteral("Name_"), {QStringLiteral("name_"), QStringLiteral("name_1")}),
              QStringLiteral("name_2"));
    EXPECT_EQ(newFieldName(QStringLiteral("Name_"), {QStringLiteral("Vorname_")}),
              QStringLiteral("name_1"));
    EXPECT_EQ(mergeFieldNames().first(), QStringLiteral("EmpfängerAlles_"));
    EXPECT_EQ(mergeFieldNames().last(), QStringLiteral("Info_"));
    EXPECT_EQ(mergeFieldNames().size(), 4 + 34);
}

// Walks three addresses with one field a merge can fill and one it cannot. The steps build on each
// other: the inserted field and the position carry over into the print runs.
TEST(MailMerge, WalksPrintsAndInsertsFields)
{
    FakeWordProcessor writer;
    writer.fields = {{QStringLiteral("name_"), {}}, {QStringLiteral("bezug_"), QStringLiteral("b")}};
    std::vector<TAdresse> people(3);
    people[0].set(fName, QStringLiteral("Eins"));
    people[1].set(fName, QStringLiteral("Zwei"));
    people[2].set(fName, QStringLiteral("Drei"));
    MailMerge merge(writer, people);
    merge.open();
    EXPECT_TRUE(writer.shading);
    EXPECT_FALSE(writer.updateAtPrint);
    EXPECT_EQ(writer.fields[0].value, QStringLiteral("Eins"));
    // At either end the position stays put: previous() on the first record keeps "1 von 3", and
    // next() on the last keeps "3 von 3".
    merge.previous();
    EXPECT_EQ(merge.positionText(), QStringLiteral("1 von 3"));
    merge.last();
    merge.next();
    EXPECT_EQ(merge.positionText(), QStringLiteral("3 von 3"));
    EXPECT_EQ(writer.fields[0].value, QStringLiteral("Drei"));

    // "name_" is taken, so the new field becomes "name_1". It is filled at once from the current
    // record, the third.
    EXPECT_EQ(merge.insertField(QStringLiteral("Name_")), QStringLiteral("name_1"));
    EXPECT_EQ(writer.fields[2].value, QStringLiteral("Drei"));

    // Printing covers the whole list although the merge stands on the last record. The first
    // member names the printer, the second the PDF file.
    EXPECT_EQ(merge.printAll({QStringLiteral("Büro"), {}}, {}), 3);
    ASSERT_EQ(writer.printouts.size(), 3);
    EXPECT_FALSE(writer.shading);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(writer.printouts[i].printer, QStringLiteral("Büro"));
        // Each printout holds the fields as they were when it was printed, so this proves that
        // they were filled before each print. The bezug_ field keeps "b" throughout.
        EXPECT_EQ(writer.printouts[i].fields[0].value, people[size_t(i)][fName]);
        EXPECT_EQ(writer.printouts[i].fields[1].value, QStringLiteral("b"));
    }

    int asked = 0;
    // The callback stops the run when it returns true. It gives false at the first question and
    // true at the second, so one letter is written and the result is 1.
    EXPECT_EQ(merge.printAll({{}, QStringLiteral("/tmp/brief.pdf")}, [&] { return ++asked == 2; }), 1);
    EXPECT_EQ(writer.pdfs, QStringList{QStringLiteral("/tmp/brief-1.pdf")});
    EXPECT_EQ(merge.position(), 0);
    // The number goes before ".pdf", or is added with the extension if the path has none. It
    // counts from 1, while position() counts from 0.
    EXPECT_EQ(MailMerge::pdfFileFor(QStringLiteral("/a/b"), 2), QStringLiteral("/a/b-2.pdf"));

    // With no addresses the position remains 0, hence "1 von 0"; opening and printing must cope
    // without a record to read.
    MailMerge empty(writer, {});
    empty.open();
    EXPECT_EQ(empty.positionText(), QStringLiteral("1 von 0"));
    EXPECT_EQ(empty.printAll({QStringLiteral("Büro"), {}}, {}), 0);
}
