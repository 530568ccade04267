/*
 * Checks how the category list is read from the settings, sorted for display, split and joined
 * with " + ", renamed in the addresses and refilled from them. Books are built in memory by
 * bookWith and read back as plain texts by categoriesOf, while settings go through a real file in
 * a temporary folder. The rename question runs against scripted dialogs, whose answer is queued
 * before the call that asks.
 */
#include "data/NameList.h"
#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/IniFile.h"
#include "categories/CategoryList.h"
#include "categories/gui/RenameQuestion.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each pair gives one record: its category text and its Deleted value. Records keep the order
// given, so tests can compare results by position.
AddressBook bookWith(std::initializer_list<std::pair<const char *, qint32>> categories)
{
    AddressBook book;
    AddressView view{book};
    for (const auto &[kat, deleted] : categories) {
        TAdresse a;
        a.ID = book.allocateId();
        a.set(fName, QStringLiteral("N%1").arg(a.ID));
        a.set(fKategorie, QString::fromUtf8(kat));
        a.Deleted = deleted;
        book.append(a);
    }
    return book;
}

QStringList categoriesOf(const AddressBook &book)
{
    QStringList out;
    for (const TAdresse &a : book.records())
        out << a[fKategorie];
    return out;
}

} // namespace

TEST(CategoryList, MissingOrEmptyListIsReplacedByTheDefaultsOnDisk)
{
    for (const char *before : {"", "[Kategorien]\r\nNrOf=0\r\n"}) {
        TempProgramDir dir;
        dir.write(QStringLiteral("vld20.ini"), before);
        {
            // The scope ends this IniFile before the file is opened again, so the checks below see
            // what reached the disk and not what was held in memory.
            IniFile ini(dir.file("vld20.ini"));
            EXPECT_EQ(Categories::readWithDefaults(ini), Categories::defaults()) << before;
        }
        const IniFile again(dir.file("vld20.ini"));
        EXPECT_EQ(again.readString("Kategorien", "NrOf"), "5") << before;
        EXPECT_EQ(again.readString("Kategorien", "Kat5"), QStringLiteral("Ärzte")) << before;
    }
}

TEST(CategoryList, StoredListIsKeptAndViewEntriesAreSortedGermanWithAll)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("vld20.ini"),
              hdb("[Kategorien]\nNrOf=4\nKat1=zoo\nKat2=Ärzte\nKat3=Bank\nKat4=EDV\n"));
    IniFile ini(dir.file("vld20.ini"));
    const QStringList list = Categories::readWithDefaults(ini);
    EXPECT_FALSE(ini.isDirty());
    // Case and umlauts do not decide the order: Ärzte comes before Bank, and zoo comes last. Plain
    // character codes would put Ärzte behind zoo.
    EXPECT_EQ(Categories::viewEntries(list),
              QStringList({"*.* Alle", "Ärzte", "Bank", "EDV", "zoo"}));
}

TEST(CategoryList, InsertPositionGoesBehindEquals)
{
    const QStringList sorted{"Ärzte", "Bank", "EDV"};
    // An equal entry, case ignored, stays in front: bank matches Bank at 1 and goes to 2. arzt
    // sorts before the longer Ärzte, and a text behind the whole list yields its size, 3.
    EXPECT_EQ(ListInsertPosition(sorted, "arzt"), 0);
    EXPECT_EQ(ListInsertPosition(sorted, "bank"), 2);
    EXPECT_EQ(ListInsertPosition(sorted, ""), 0);
    EXPECT_EQ(ListInsertPosition(sorted, "Zoo"), 3);
}

TEST(CategoryList, CategoryTextTicksEntriesEqualToItsParts)
{
    const QStringList entries{"EDV", "Kunden", "Privat"};
    const struct {
        const char *text;
        QList<int> rows;
    } cases[] = {
        {"", {}},
        {"Privat", {2}},
        {"privat", {2}},
        {"Privat + Kunden", {1, 2}},
        {" Kunden+EDV ", {0, 1}},
        {"Freunde + Verein", {}},
        {"Kunden Privat", {}},
        {" + ", {}},
    };
    // Rows come back in list order, not in that of the text: "Privat + Kunden" gives 1, 2. Without
    // a plus, "Kunden Privat" is a single part and matches nothing. The empty parts of " + " tick
    // no row, although split does return them.
    for (const auto &c : cases)
        EXPECT_EQ(Categories::matchingRows(entries, QString::fromUtf8(c.text)), c.rows) << c.text;
    EXPECT_EQ(Categories::split(" + "), QStringList({"", ""}));
}

TEST(CategoryList, JoinKeepsTheGivenOrder)
{
    EXPECT_EQ(Categories::join({"Kunden", "Privat"}), "Kunden + Privat");
    EXPECT_EQ(Categories::join({"Privat"}), "Privat");
    EXPECT_EQ(Categories::join({}), "");
}

TEST(CategoryList, RenameChangesOnlyTheExactWholeText)
{
    AddressBook book = bookWith(
        {{"Kunden", 0}, {"Kunden + Privat", 0}, {"kunden", 0}, {"Kunden", 3}, {"Kunden ", 0}});
    // The record with Deleted 3 is renamed and counted as well, hence 2. Other case, a trailing
    // blank or a second category in the text prevents a match.
    EXPECT_EQ(Categories::renameInAddresses(book, "Kunden", "Kundschaft"), 2);
    EXPECT_EQ(categoriesOf(book),
              QStringList({"Kundschaft", "Kunden + Privat", "kunden", "Kundschaft", "Kunden "}));
    EXPECT_TRUE(book.isModified());
}

TEST(CategoryList, RenameWithoutMatchLeavesTheBookUnmodified)
{
    AddressBook book = bookWith({{"Privat", 0}});
    EXPECT_EQ(Categories::renameInAddresses(book, "Kunden", "Kundschaft"), 0);
    // bookWith leaves the book unmodified in spite of its appends, so the flag tells of the rename
    // alone.
    EXPECT_FALSE(book.isModified());
}

TEST(CategoryList, RenamedCategoryIsSeenByTheNextNameListRebuild)
{
    AddressBook book = bookWith({{"Kunden", 0}, {"Privat", 0}});
    AddressView view{book};
    view.rebuildNames([](const TAdresse &a) { return belongsToCategory(a, u"Kunden"); });
    ASSERT_EQ(view.names().count(), 1);
    Categories::renameInAddresses(book, "Kunden", "Kundschaft");
    view.rebuildNames([](const TAdresse &a) { return belongsToCategory(a, u"Kundschaft"); });
    EXPECT_EQ(view.names().count(), 1);
}

TEST(CategoryList, CollectTakesNewNamesOfLiveAddressesOnce)
{
    const AddressBook book = bookWith({{"Privat", 0},
                                       {" + ", 0},
                                       {"Kunden + Neu", 0},
                                       {"neu", 0},
                                       {"Alt", 2},
                                       {"*.* Alle", 0},
                                       {"", 0},
                                       {" Verein ", 0},
                                       {"Ärzte", 0}});
    // Known names are left out ignoring case, and neu repeats Neu, whose first spelling stays. Alt
    // is skipped for its Deleted value 2, empty parts add nothing, and the blanks around Verein
    // are kept.
    EXPECT_EQ(Categories::collectFromAddresses(book, {"privat", "ärzte"}),
              QStringList({"Kunden", "Neu", " Verein "}));
}

TEST(CategoryList, RenameCheckFollowsTheAnswer)
{
    const struct {
        Dialogs::Button answer;
        bool proceed;
        const char *first;
        QStringList messages;
    } cases[] = {
        {Dialogs::Yes, true, "Kundschaft",
         {"Sollen alle bereits existierenden Einträge in der Adressendatei entsprechend "
          "geändert werden?",
          "Es wurde(n) 1 Änderung(en) durchgeführt!"}},
        {Dialogs::No, true, "Kunden",
         {"Sollen alle bereits existierenden Einträge in der Adressendatei entsprechend "
          "geändert werden?"}},
        {Dialogs::Cancel, false, "Kunden",
         {"Sollen alle bereits existierenden Einträge in der Adressendatei entsprechend "
          "geändert werden?"}},
    };
    for (const auto &c : cases) {
        ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        AddressBook book = bookWith({{"Kunden", 0}, {"Kunden + Privat", 0}});
        // renameCheck returns a function whose result says whether the rename may go on. Cancel
        // gives false; No lets it go on while the addresses stay as they are. The combined text
        // does not match, so Yes reports 1 change.
        EXPECT_EQ(Categories::renameCheck(book, dialogs)("Kunden", "Kundschaft"), c.proceed);
        EXPECT_EQ(categoriesOf(book), QStringList({c.first, "Kunden + Privat"}));
        EXPECT_EQ(book.isModified(), c.answer == Dialogs::Yes);
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(dialogs.shown().front().caption, "Bestätigung!");
        EXPECT_EQ(dialogs.shown().front().buttons,
                  Dialogs::Buttons(Dialogs::Yes | Dialogs::No | Dialogs::Cancel));
        if (c.answer == Dialogs::Yes) {
            EXPECT_EQ(dialogs.shown().back().caption, "Ergebnis");
        }
        EXPECT_EQ(dialogs.unexpected(), 0);
    }
}
