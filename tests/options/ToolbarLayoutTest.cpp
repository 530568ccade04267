/*
 * Checks the toolbar without any widget: the positions computed for a list of element names, the
 * file that keeps this list, and the choices offered in the dialog. Names run through all three as
 * plain strings, and separators are elements of the list like buttons.
 */
#include "options/ToolbarLayout.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Accepts each name, for tests in which nothing is to be left out.
bool any(const QString &) { return true; }

QList<int> xs(const ToolbarLayout::Arrangement &a)
{
    QList<int> out;
    for (const auto &p : a.items)
        out << p.x;
    return out;
}

} // namespace

TEST(ToolbarLayout, PlacesTheDefaultButtonsFromTheLeft)
{
    const auto big = ToolbarLayout::arrange(ToolbarLayout::defaultElements(), true, any);
    EXPECT_EQ(big.barHeight, 47);
    // Speichern, Drucken, |, Neu, Bearbeiten, Löschen, |, Anzeigen, |, Winword
    EXPECT_EQ(xs(big), QList<int>({12, 82, 157, 162, 232, 302, 377, 382, 457, 462}));
    EXPECT_EQ(big.items[0].width, 69);
    EXPECT_EQ(big.items[0].height, 45);
    EXPECT_EQ(big.items[0].y, 1);
    EXPECT_TRUE(big.items[2].separator);
    EXPECT_EQ(big.items[2].height, 42);

    const auto small = ToolbarLayout::arrange(ToolbarLayout::defaultElements(), false, any);
    EXPECT_EQ(small.barHeight, 32);
    // The same rule with a step of 28: 12, 40, then 40 + 28 + 5 = 73 for the separator and 78.
    EXPECT_EQ(xs(small).mid(0, 4), QList<int>({12, 40, 73, 78}));
    EXPECT_EQ(small.items[0].y, 3);
    EXPECT_EQ(small.items[2].height, 24);
}

TEST(ToolbarLayout, PassesOverUnknownNames)
{
    // The two names the predicate refuses take no room: bnPrint stands at 82, directly after
    // bnSave.
    const auto a = ToolbarLayout::arrange({"bnSave", "bnNoSuch", "Bevel9", "bnPrint"}, true,
                                          [](const QString &n) { return n == u"bnSave" || n == u"bnPrint"; });
    ASSERT_EQ(a.items.size(), 2u);
    EXPECT_EQ(a.items[1].x, 82);
}

TEST(ToolbarLayout, ReadsAndWritesTheButtonsFile)
{
    TempProgramDir dir;
    const QString path = ToolbarLayout::buttonsFilePath(dir.path());
    // No value means that there is no file, which is different from the empty list of an existing
    // empty file.
    EXPECT_FALSE(ToolbarLayout::readElements(path).has_value());
    ASSERT_TRUE(ToolbarLayout::writeElements(path, ToolbarLayout::defaultElements()));
    EXPECT_EQ(dir.read("Buttons.dat"),
              QByteArray("bnSave\r\nbnPrint\r\nBevel1\r\nbnAdd\r\nbnEdit\r\nbnMin\r\n"
                         "Bevel2\r\nbnSelect\r\nBevel3\r\nbnWord\r\n"));
    // Only the part before ";" counts, and spaces around a name are removed.
    dir.write("Buttons.dat", "bnSave;Speichern\r\n  bnPrint \r\n");
    EXPECT_EQ(ToolbarLayout::readElements(path), QStringList({"bnSave", "bnPrint"}));
    dir.write("Buttons.dat", "");
    EXPECT_EQ(ToolbarLayout::readElements(path), QStringList()); // exists: empty toolbar
    // An empty line is an entry too, also the last one; it survives a write.
    dir.write("Buttons.dat", "bnSave\r\n\r\n");
    // The last line break ends the empty line and does not begin a third entry.
    EXPECT_EQ(ToolbarLayout::readElements(path), QStringList({"bnSave", ""}));
    ASSERT_TRUE(ToolbarLayout::writeElements(path, {"bnSave", ""}));
    EXPECT_EQ(ToolbarLayout::readElements(path), QStringList({"bnSave", ""}));
}

TEST(ToolbarLayout, TheDialogListsTheFileThenTheRestInToolbarOrder)
{
    // The first list is what the file holds, the second what the toolbar has. Names from the file
    // stay in their order and are marked as shown, even bnGone, which the second list lacks; the
    // others follow unmarked.
    const std::vector<ToolbarLayout::Choice> choices = ToolbarLayout::choices(
        {"bnWord", "bnGone", "Bevel2"}, {"bnSave", "bnWord", "Bevel1", "Bevel2", "bnFax"});
    std::vector<std::pair<QString, bool>> seen;
    for (const ToolbarLayout::Choice &c : choices)
        seen.emplace_back(c.name, c.shown);
    EXPECT_EQ(seen, (std::vector<std::pair<QString, bool>>{{"bnWord", true},
                                                           {"bnGone", true},
                                                           {"Bevel2", true},
                                                           {"bnSave", false},
                                                           {"Bevel1", false},
                                                           {"bnFax", false}}));
    // The number is carried over, so several separators can be told apart in the list.
    EXPECT_EQ(ToolbarLayout::separatorListName(QStringLiteral("Bevel4")), QStringLiteral("Trennbalken4"));
}
