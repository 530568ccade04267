#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "editing/AddressInput.h"
#include "editing/gui/AcceptQuestions.h"
#include "platform/gui/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace AddressInput;

namespace {

TAdresse person(qint32 id, const char *name, const char *vorname, const char *plz,
                qint32 deleted = 0)
{
    TAdresse a;
    a.ID = id;
    a.Deleted = deleted;
    a.set(fName, QString::fromUtf8(name));
    a.set(fVorname, QString::fromUtf8(vorname));
    a.set(fPLZ, QString::fromUtf8(plz));
    return a;
}

// Raises no question as long as no similar record exists, so whatever a test changes here is the
// cause of the dialogs it sees.
AcceptTexts complete()
{
    AcceptTexts t;
    t.kategorie = "Kunden";
    t.name = "Berg";
    t.vorname = "Anna";
    t.strasse = "Weg 1";
    t.plz = "12345";
    t.ort = "Ort";
    t.anredeText = "Liebe Anna";
    return t;
}

} // namespace

TEST(AddressInput, SimilarRecordsAreLiveExactAndNotTheCurrentOne)
{
    const std::vector<TAdresse> records{
        person(1, "Berg", "Anna", "12345"),
        person(2, "Berg", "Anna", "12345", 3), // deleted
        person(3, "berg", "Anna", "12345"),    // case differs
        person(4, "Berg", "Anna", "12345"),
        person(5, "Berg", "Anna", "12346"),
    };
    // The results are positions in the vector, not IDs: 0 and 3 stand for the records with IDs 1
    // and 4.
    EXPECT_EQ(similarRecords(records, "Berg", "Anna", "12345", std::nullopt), QList<int>({0, 3}));
    // The current record is given by its ID, so 4 removes position 3.
    EXPECT_EQ(similarRecords(records, "Berg", "Anna", "12345", 4), QList<int>({0}));
    // The boxes' texts are compared untrimmed.
    EXPECT_TRUE(similarRecords(records, "Berg ", "Anna", "12345", std::nullopt).isEmpty());
}

TEST(AddressInput, ChecksRunInOrderAndStopAtTheFirstRefusal)
{
    const std::vector<TAdresse> records{person(1, "Berg", "Anna", "12345"),
                                        person(2, "Berg", "Anna", "12345"),
                                        person(3, "Berg", "Anna", "12345")};
    int beeps = 0;
    CheckOptions options;
    options.beep = [&] { ++beeps; };

    {   // No category: nothing else is asked.
        ScriptedDialogs dialogs;
        AcceptTexts t = complete();
        t.kategorie.clear();
        t.anredeText.clear();
        EXPECT_FALSE(acceptable(askThrough(dialogs), t, records, std::nullopt, options));
        ASSERT_EQ(dialogs.texts(), QStringList({missingCategoryText()}));
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Information"));
        EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Kind::Message);
    }
    {   // Incomplete, Ja; then once per similar record other than the current one.
        ScriptedDialogs dialogs;
        AcceptTexts t = complete();
        t.anredeText.clear();
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::Yes);
        beeps = 0;
        EXPECT_TRUE(acceptable(askThrough(dialogs), t, records, 2, options));
        EXPECT_EQ(dialogs.texts(), QStringList({incompleteText(), similarText(), similarText()}));
        EXPECT_EQ(dialogs.shown()[1].buttons, Dialogs::Yes | Dialogs::No);
        EXPECT_EQ(beeps, 3);
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
    {   // Nein to the first similar record stops there.
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::No);
        EXPECT_FALSE(acceptable(askThrough(dialogs), complete(), records, std::nullopt, options));
        EXPECT_EQ(dialogs.texts(), QStringList({similarText()}));
    }
    {   // Checks switched off; a bad e-mail still stops.
        ScriptedDialogs dialogs;
        AcceptTexts t = complete();
        t.strasse.clear();
        t.email2 = "anna@web";
        CheckOptions off;
        off.complete = false;
        off.duplicate = false;
        EXPECT_FALSE(acceptable(askThrough(dialogs), t, records, std::nullopt, off));
        EXPECT_EQ(dialogs.texts(), QStringList({invalidEmailText()}));
        t.email2 = "  ";
        EXPECT_TRUE(acceptable(askThrough(dialogs), t, records, std::nullopt, off));
    }
    {   // A blank is text for the completeness check.
        ScriptedDialogs dialogs;
        AcceptTexts t = complete();
        t.ort = " ";
        EXPECT_TRUE(acceptable(askThrough(dialogs), t, {}, std::nullopt, options));
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
}

TEST(AddressInput, FocusHintFindsTheBoxOrItsFirstWord)
{
    const QStringList boxes{"Kunden", "", " 12345 ", "Bergheim", "0211 4711", "12345"};
    EXPECT_EQ(focusTarget(boxes, "Bergheim"), 3);
    EXPECT_EQ(focusTarget(boxes, "12345"), 2); // trimmed texts, first one wins
    // No box holds the whole text, so its first word is tried and finds box 2.
    EXPECT_EQ(focusTarget(boxes, "12345 Irgendwo"), 2);
    EXPECT_EQ(focusTarget(boxes, "0211 4711"), 4);
    EXPECT_EQ(focusTarget(boxes, "Nirgends"), -1);
    // Later words are not tried, although 12345 would match.
    EXPECT_EQ(focusTarget(boxes, "Nirgends 12345"), -1);
    // An empty hint must not land on the empty box at position 1.
    EXPECT_EQ(focusTarget(boxes, ""), -1);
}

TEST(AddressInput, TownComesFromTheNameListOnly)
{
    AddressBook book;
    AddressView view{book};
    TAdresse a = person(1, "A", "", "50667");
    TAdresse b = person(2, "B", "", "50667");
    b.set(fOrt, "Köln");
    TAdresse c = person(3, "C", "", "50667");
    c.set(fOrt, "Nicht gelistet");
    book.append(a);
    book.append(b);
    book.append(c);
    view.listRecords({0, 1});
    EXPECT_EQ(townFor(view, "50667"), QStringLiteral("Köln"));
    EXPECT_EQ(townFor(view, "5066"), QString());
    EXPECT_EQ(townFor(view, ""), QString());
}

TEST(AddressInput, BoxesGoIntoTheirFieldsTrimmed)
{
    TAdresse r;
    // This field gets no box text and has to survive the call.
    r.set(fNextRemind, "20250101");
    writeRecord({{"txtName", "  Berg "}, {"cboAnredeText", " Liebe Anna"},
                 {"cboKategorie", "Kunden "}, {"txtStrasse", "\tWeg 1"}, {"txtFeld3", "x "}},
                "\nerste\r\nzweite\ndritte\n\n", "/bild.bmp", r);
    EXPECT_EQ(r[fName], QStringLiteral("Berg"));
    EXPECT_EQ(r[fAnrede], QStringLiteral("Liebe Anna"));
    EXPECT_EQ(r[fKategorie], QStringLiteral("Kunden"));
    EXPECT_EQ(r[fStrasse], QStringLiteral("Weg 1"));
    EXPECT_EQ(r[fFeld3], QStringLiteral("x"));
    // Line breaks at both ends are dropped, and both \r\n and \n turn into the stored break
    // without leaving a \r behind.
    EXPECT_EQ(r[fInfo], QString("erste") + kInfoLineBreak + "zweite" + kInfoLineBreak + "dritte");
    EXPECT_EQ(r[fPicturePath], QStringLiteral("/bild.bmp"));
    EXPECT_EQ(r[fNextRemind], QStringLiteral("20250101"));
}
