/*
 * Exercises the text search over an address book, with and without replacing. The fixture's add()
 * fills a fresh book, a test describes the search in a FindRequest and hands both to
 * Selection::findAndReplace, whose questions reach the ScriptedDialogs object through
 * askReplaceThrough. Answers must be queued before that call, in the order in which the questions
 * will come. The outcome is then read from the found record numbers, the fields in the book and
 * the recorded questions.
 */
#include "data/AddressBook.h"
#include "platform/gui/ScriptedDialogs.h"
#include "selection/FindReplace.h"
#include "selection/gui/ReplaceQuestion.h"

#include <gtest/gtest.h>

using Selection::FindRequest;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class FindReplaceTest : public ::testing::Test {
protected:
    // Fills the fields from fName to fInfo with "x" first, because an empty search matches empty
    // fields: a field left unset would turn the record into a hit. Info alone is empty unless the
    // caller gives a text.
    int add(const char *name, const char *ort, const char *kategorie = "Privat",
            const char *info = "", qint32 deleted = 0)
    {
        TAdresse a;
        a.Deleted = deleted;
        for (int f = fName; f <= fInfo; ++f)
            a.set(size_t(f), QStringLiteral("x"));
        a.set(fName, u8(name));
        a.set(fOrt, u8(ort));
        a.set(fKategorie, u8(kategorie));
        a.set(fInfo, u8(info));
        return book.append(a);
    }
    QString field(int record, Field f) { return book.records()[size_t(record)][f]; }

    AddressBook book;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(FindReplaceTest, MatchPosition)
{
    QString scratch;
    // -1 stands for no match. "Bad Müller" gives 4, the length of "Bad ". Lower-casing İ can yield
    // two characters, so an index taken from a lower-cased copy would be 2, where 1 is right.
    struct Case {
        const char *value, *search;
        qsizetype expected;
    } cases[] = {
        {"MÜLLER", "mül", 0},
        {"Bad Müller", "müller", 4},
        {"Bonn", "köln", -1},
        {"", "", 0},         // empty search: empty fields match
        {"Bonn", "", -1},
        {"İstanbul", "stan", 1}, // the position holds in the original value
        {"ab", "abc", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Selection::matchPosition(u8(c.value), u8(c.search), scratch), c.expected)
            << c.value;
}

TEST_F(FindReplaceTest, FindsInAnyCaseWithinTheCategory)
{
    add("Adler", "BONN", "Kunden");
    add("Bonnet", "Köln", "Privat + Kunden");
    add("Cramer", "Bonn", "Privat");
    // Deleted is 1 here, so record 3 must stay out of the results below although its Ort matches.
    add("Dorn", "Bonn", "Kunden", "", 1);

    // The values are search text, replacement, field, category and the replace flag. An empty
    // field or category sets no limit.
    FindRequest all{QStringLiteral("bonn"), {}, {}, {}, false};
    EXPECT_EQ(Selection::findAndReplace(book, all, Selection::askReplaceThrough(dialogs)).found, (std::vector<int>{0, 1, 2}));

    FindRequest inOrt = all;
    // Record 1 drops out: only its name contains the text, its Ort is Köln.
    inOrt.field = QStringLiteral("Ort");
    EXPECT_EQ(Selection::findAndReplace(book, inOrt, Selection::askReplaceThrough(dialogs)).found, (std::vector<int>{0, 2}));

    // Membership of a "+"-joined category counts; other categories never.
    FindRequest kunden = all;
    kunden.category = QStringLiteral("Kunden");
    EXPECT_EQ(Selection::findAndReplace(book, kunden, Selection::askReplaceThrough(dialogs)).found, (std::vector<int>{0, 1}));

    EXPECT_FALSE(book.isModified());
    EXPECT_EQ(dialogs.shown().size(), 0);
}

TEST_F(FindReplaceTest, EmptySearchFindsEmptyFields)
{
    add("Adler", "");
    add("Berg", "Bonn");
    // With Info filled this record has no empty field left, while records 0 and 1 are found
    // through their empty Info.
    const int full = add("Cramer", "Bonn", "Privat", "Notiz");
    FindRequest r{QString(), {}, {}, {}, false};
    EXPECT_EQ(Selection::findAndReplace(book, r, Selection::askReplaceThrough(dialogs)).found, (std::vector<int>{0, 1}));

    // Replacing fills the empty field with the replacement.
    dialogs.answer(Dialogs::Yes);
    // One queued answer is enough, since record 0 alone has an empty Ort.
    FindRequest fill{QString(), QStringLiteral("Bonn"), QStringLiteral("Ort"), {}, true};
    EXPECT_EQ(Selection::findAndReplace(book, fill, Selection::askReplaceThrough(dialogs)).found, (std::vector<int>{0}));
    EXPECT_EQ(field(0, fOrt), QStringLiteral("Bonn"));
    EXPECT_EQ(field(full, fInfo), QStringLiteral("Notiz"));
}

TEST_F(FindReplaceTest, ReplacesTheFirstOccurrenceWhateverItsCase)
{
    add("Adler", "Bad BONN bonn");
    dialogs.answer(Dialogs::Yes);
    FindRequest r{QStringLiteral("bonn"), u8("Köln"), QStringLiteral("Ort"), {}, true};
    const Selection::FindResult result = Selection::findAndReplace(book, r, Selection::askReplaceThrough(dialogs));
    EXPECT_EQ(result.found, (std::vector<int>{0}));
    // The field is asked about once and changed once; the second "bonn" stays.
    EXPECT_EQ(field(0, fOrt), u8("Bad Köln bonn"));
    EXPECT_TRUE(book.isModified());
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The question quotes the field as stored (BONN) but the search term as typed (bonn). The
    // blanks inside the quotation marks belong to the expected text.
    EXPECT_EQ(dialogs.shown()[0].text,
              u8("Soll im Feld \" Ort \" mit dem Inhalt \r\rBad BONN bonn\r\rder Begriff "
                 "\" bonn \" durch den Begriff \"Köln \" ersetzt werden?"));
    EXPECT_EQ(dialogs.shown()[0].buttons,
              Dialogs::Yes | Dialogs::No | Dialogs::Cancel | Dialogs::All);
}

TEST_F(FindReplaceTest, AnswersFlow)
{
    // Every address has "Bonn" in Name and Ort; "Alle Felder" asks per field.
    for (int i = 0; i < 4; ++i)
        add("Bonner", "Bonn");
    FindRequest r{QStringLiteral("bonn"), QStringLiteral("Ulm"), {}, {}, true};

    // Record 0: Nein for Name, Ja for Ort. Record 1: Nein, Nein (not found).
    // Record 2: Alle at Name, then Ort without asking; record 3 too.
    dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::All);
    const Selection::FindResult result = Selection::findAndReplace(book, r, Selection::askReplaceThrough(dialogs));
    // One Yes is enough for a record to count as found, so record 0 is in and record 1 is not.
    EXPECT_EQ(result.found, (std::vector<int>{0, 2, 3}));
    EXPECT_FALSE(result.cancelled);
    // Two questions each for records 0 and 1 and one for record 2; All covers the three fields
    // that remain.
    EXPECT_EQ(dialogs.shown().size(), 5);
    EXPECT_EQ(field(0, fName), QStringLiteral("Bonner"));
    EXPECT_EQ(field(0, fOrt), QStringLiteral("Ulm"));
    EXPECT_EQ(field(1, fOrt), QStringLiteral("Bonn"));
    EXPECT_EQ(field(3, fName), QStringLiteral("Ulmer"));
    EXPECT_EQ(field(3, fOrt), QStringLiteral("Ulm"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(FindReplaceTest, CancelStopsAtOnce)
{
    add("Bonner", "Bonn");
    add("Bonner", "Bonn");
    FindRequest r{QStringLiteral("bonn"), QStringLiteral("Ulm"), {}, {}, true};
    // Yes goes to Name of record 0, Cancel to its Ort, so Ort keeps its text and record 1 is not
    // reached.
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Cancel);
    const Selection::FindResult result = Selection::findAndReplace(book, r, Selection::askReplaceThrough(dialogs));
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.found, (std::vector<int>{0})); // replaced before the stop
    EXPECT_EQ(field(0, fOrt), QStringLiteral("Bonn"));
    EXPECT_EQ(field(1, fName), QStringLiteral("Bonner"));
}
