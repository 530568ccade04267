/*
 * Checks the typing helpers of the edit dialog as plain functions, without any widget. They take
 * the text and caret of a box and return the new text with its caret or selection, or std::nullopt
 * when the box is to stay as it is. The counter alone reaches further, as it keeps its next number
 * in the settings file, which is why that test needs a temporary program directory.
 */
#include "data/IniFile.h"
#include "data/Settings.h"
#include "editing/InputAids.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace InputAids;

TEST(InputAids, DateGoesToTheCaretOfAnEditBoxAndBehindAComboText)
{
    const QDate day(2025, 3, 7);
    // An Edit is the new text and the caret. The caret stays in front of the inserted date: at 1
    // in "ab" the date goes between the letters and the caret is still 1.
    EXPECT_EQ(insertDate("1960", 0, false, day), (Edit{"07.03.20251960", 0}));
    EXPECT_EQ(insertDate("ab", 1, false, day), (Edit{"a07.03.2025b", 1}));
    EXPECT_EQ(insertDate("ab", 2, false, day), (Edit{"ab07.03.2025", 2}));
    // For a combo box the caret is ignored; with 0 given, the date still lands at the end.
    EXPECT_EQ(insertDate("Feld", 0, true, day).text, QStringLiteral("Feld07.03.2025"));
}

TEST(InputAids, TelephoneCopiesUpToTheCaretIntoEmptyBoxesOnly)
{
    // Caret 5 takes the first five characters, the blank included. Caret 0 would copy nothing, so
    // it stands for the whole number.
    EXPECT_EQ(secondTelephone("0211 4711", "", 5), QStringLiteral("0211 "));
    EXPECT_EQ(secondTelephone("0211 4711", "", 0), QStringLiteral("0211 4711"));
    // A filled target is never overwritten.
    EXPECT_EQ(secondTelephone("0211 4711", "x", 5), std::nullopt);

    ASSERT_TRUE(faxPairOf("txtFax2"));
    // The pair is found from either of its boxes, the fax or the telephone one. Other boxes, such
    // as txtHandy, have none.
    EXPECT_EQ(faxPairOf("txtFax2")->telephone, QStringLiteral("txtTelefon2"));
    EXPECT_EQ(faxPairOf("txtTelefon1")->fax, QStringLiteral("txtFax"));
    EXPECT_FALSE(faxPairOf("txtHandy"));
    // In the fax box the caret there does not count.
    EXPECT_EQ(faxFromTelephone("0211 4711", "", false, 3), QStringLiteral("0211 4711"));
    EXPECT_EQ(faxFromTelephone("0211 4711", "", true, 4), QStringLiteral("0211"));
    EXPECT_EQ(faxFromTelephone("0211 4711", "", true, 0), QStringLiteral("0211 4711"));
    EXPECT_EQ(faxFromTelephone("0211 4711", "99", true, 4), std::nullopt);
}

TEST(InputAids, WebPrefixInThreeClicks)
{
    struct Step {
        const char *text;
        std::optional<Edit> next;
        bool enabled;
    };
    const Step steps[] = {
        {"", Edit{"http://", 7}, true},
        {"http://", Edit{"http://www.", 11}, true},
        {"http://www.", Edit{"http://www..de", 11}, true},
        {"http://www..de", std::nullopt, false},
        {"http://ww", std::nullopt, false},
        {"HTTP://", std::nullopt, false},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(webPrefixStep(s.text), s.next) << s.text;
        EXPECT_EQ(webPrefixEnabled(s.text), s.enabled) << s.text;
    }
}

TEST(InputAids, DomainCompletionSelectsTheCompletedRest)
{
    const QStringList domains{"aol.com", "gmx.de", "gmx.net", "web.de"};
    // The first match in list order wins, so "g" gives gmx.de and not gmx.net. The selection runs
    // from the caret at 6 to the end at 11, so the next key typed replaces the proposed rest.
    EXPECT_EQ(completeDomain("anna@g", 6, domains), (Completion{"anna@gmx.de", 6, 11}));
    EXPECT_EQ(completeDomain("anna@gmx.n", 10, domains), (Completion{"anna@gmx.net", 10, 12}));
    // Typed capitals are looked up lowered.
    EXPECT_EQ(completeDomain("anna@W", 6, domains), (Completion{"anna@web.de", 6, 11}));
    EXPECT_EQ(completeDomain("anna@x", 6, domains), std::nullopt);
    // At least one character has to follow the "@" before anything is proposed.
    EXPECT_EQ(completeDomain("anna@", 5, domains), std::nullopt);
    EXPECT_EQ(completeDomain("anna", 4, domains), std::nullopt);
    EXPECT_EQ(completeDomain("anna@g", 3, domains), std::nullopt); // caret before the "@"
}

TEST(InputAids, DeleteAndBackspaceSwitchTheCompletionOff)
{
    CompletionSwitch s;
    EXPECT_TRUE(s.isOn());
    s.keyDown(Qt::Key_Backspace);
    EXPECT_FALSE(s.isOn());
    // Any ordinary key, such as G here, switches the completion on again.
    s.keyDown(Qt::Key_G);
    EXPECT_TRUE(s.isOn());
    s.keyDown(Qt::Key_Delete);
    EXPECT_FALSE(s.isOn());
}

TEST(InputAids, CounterNumbersOncePerReplacement)
{
    TempProgramDir dir;
    IniFile ini(Paths::settingsFile());
    // Both placeholders get the same number, and the counter moves on by one for the whole text: 0
    // is used, 1 is stored as the next.
    EXPECT_EQ(replaceCounter(QString::fromUtf8("Nr. <Zähler>/<Zähler>"), 3, ini), QStringLiteral("Nr. 0/0"));
    EXPECT_EQ(ini.readString("counter3", "Feld3"), QStringLiteral("1"));
    EXPECT_EQ(replaceCounter(QString::fromUtf8("<Zähler>"), 3, ini), QStringLiteral("1"));
    EXPECT_EQ(ini.readString("counter3", "Feld3"), QStringLiteral("2"));
    // Each field counts on its own; no placeholder, no count.
    EXPECT_EQ(replaceCounter(QString::fromUtf8("<Zähler>"), 5, ini), QStringLiteral("0"));
    // The spelling without the umlaut is no placeholder, so nothing is replaced and the stored
    // number stays 1.
    EXPECT_EQ(replaceCounter(QString::fromUtf8("<Zahler>"), 5, ini), std::nullopt);
    EXPECT_EQ(ini.readString("counter5", "Feld5"), QStringLiteral("1"));

    EXPECT_EQ(counterField("txtFeld7"), 7);
    // 0 means that the box is no user field.
    EXPECT_EQ(counterField("txtName"), 0);
}

TEST(InputAids, EmailValidity)
{
    struct Case {
        const char *text;
        bool valid;
    };
    // An empty or blank address passes, since the field is optional. Otherwise the text, with
    // outer blanks ignored, needs an "@", a dot somewhere after it and no blank inside; "@."
    // already meets that.
    const Case cases[] = {
        {"", true},
        {"   ", true},
        {"anna@web.de", true},
        {"  anna@web.de  ", true},
        {"@.", true},
        {"anna.web.de", false},
        {"anna@web", false},
        {"anna berg@web.de", false},
        {"anna@web .de", false},
        {"a.b@web", false}, // the dot must come after the "@"
    };
    for (const Case &c : cases)
        EXPECT_EQ(isValidEmail(c.text), c.valid) << c.text;
}
