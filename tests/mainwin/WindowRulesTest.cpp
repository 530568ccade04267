/*
 * Tests the rules behind the main window without creating one: how the width is shared between
 * grid and notebook, how the start argument is read, and when commands are enabled. Most tests run
 * a table of cases through a pure function, with values on both sides of each limit. The last test
 * walks the command tables themselves, because popup items and tool buttons refer to menu items by
 * name and a mistyped name would otherwise show only at run time.
 */
#include "mainwin/Commands.h"
#include "mainwin/MainLayout.h"
#include "mainwin/StartArgument.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(MainLayout, SharesTheWidthBetweenGridAndNotebook)
{
    // gridLeft 8 → D = 30; searchLabel 62.
    const struct { int client, screen, grid, notebook; bool wide; } cases[] = {
        {1000, 1280, 483, 483, true},   // H = (970)/2 - 2 = 483, A = 0
        {1000, 1024, 493, 473, true},   // A = 10
        {800, 800, 390, 370, true},     // H = 385 - 2 = 383, A = 5 → 388? see below
        {630, 640, 244, 240, false},    // narrow: 242 ± A (2)
        {532, 1280, 242, 242, false},
    };
    for (const auto &c : cases) {
        const MainLayout::Widths w = MainLayout::widths(c.client, 8, c.screen, 62);
        const int d = 30;
        // The adjustment moves width from the notebook to the grid. It is added on one side and
        // subtracted on the other, so their sum stays the same.
        const int a = MainLayout::screenAdjustment(c.screen);
        // Up to 632 the half is fixed at (632 - 30) / 2 - 4 = 297. Above that it follows the
        // window: 800 gives 385 - 2 = 383, and with an adjustment of 5 the grid gets 388 and the
        // notebook 378.
        const int half = c.client > 632 ? (c.client - d) / 2 - 2 : (632 - d) / 2 - 4;
        const bool wide = (c.client - d) / 2 > 250;
        EXPECT_EQ(w.wide, wide) << c.client;
        EXPECT_EQ(w.grid, wide ? a + half : a + 242) << c.client;
        EXPECT_EQ(w.notebook, wide ? half - a : 242 - a) << c.client;
        // For 1000 on a 1280 screen the notebook starts at 8 + 483 + 20 = 511, and the search box
        // is 483 - 62 - 5 = 416 wide.
        EXPECT_EQ(w.notebookLeft, 8 + w.grid + 20);
        EXPECT_EQ(w.search, w.grid - 62 - 5);
    }
    EXPECT_EQ(MainLayout::widths(1000, 8, 1280, 62).grid, 483);
    EXPECT_EQ(MainLayout::widths(1000, 8, 1024, 62).notebook, 473);
    // (530 - 30) / 2 = 250 is not above the threshold.
    EXPECT_FALSE(MainLayout::widths(530, 8, 1280, 62).wide);
    EXPECT_TRUE(MainLayout::widths(532, 8, 1280, 62).wide);
}

TEST(MainLayout, ScreenAdjustmentSteps)
{
    // Each upper limit belongs to its step: 640, 800 and 1024 still get 2, 5 and 10. Above 1024
    // there is no adjustment.
    const struct { int screen, a; } cases[] = {
        {640, 2}, {641, 5}, {800, 5}, {801, 10}, {1024, 10}, {1025, 0}, {1920, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(MainLayout::screenAdjustment(c.screen), c.a) << c.screen;
}

TEST(MainLayout, ColumnShare)
{
    EXPECT_EQ(MainLayout::columnShare(52, 100), 53); // 52 % wide writes 53
    EXPECT_EQ(MainLayout::columnShare(208, 400), 53);
    // 21700 / 437 is 49 after truncation, plus one gives 50. Going back, 50 percent of 437 is 218
    // and not 217, so the two functions are not exact inverses.
    EXPECT_EQ(MainLayout::columnShare(217, 437), 50);
    EXPECT_EQ(MainLayout::firstColumnWidth(437, 50), 218);
    EXPECT_EQ(MainLayout::firstColumnWidth(400, 53), 212);
    // 10 * (19 + 1) = 200 fills the height exactly and already counts as overflow, while 9 * 20 =
    // 180 does not.
    EXPECT_TRUE(MainLayout::rowsOverflow(10, 19, 1, 200));
    EXPECT_FALSE(MainLayout::rowsOverflow(9, 19, 1, 200));
}

TEST(StartArgument, ParsesCategoryAndSelection)
{
    // The switch may be in either case and need not stand at the start. The first one wins, so
    // "/F:" inside a category name is plain text. Names come back in upper case, umlauts included.
    const struct { const char *arg; StartArgument::Kind kind; const char *name; } cases[] = {
        {"/k:privat", StartArgument::Category, "PRIVAT"},
        {"/K:Ärzte", StartArgument::Category, "ÄRZTE"},
        {"x/K:EDV", StartArgument::Category, "EDV"},
        {"/f:Kunden Köln", StartArgument::Selection, "KUNDEN KÖLN"},
        {"/K:A/F:B", StartArgument::Category, "A/F:B"},
        {"-K:EDV", StartArgument::None, ""},
        {"", StartArgument::None, ""},
    };
    for (const auto &c : cases) {
        const StartArgument a = StartArgument::parse(QString::fromUtf8(c.arg));
        EXPECT_EQ(a.kind, c.kind) << c.arg;
        EXPECT_EQ(a.name, QString::fromUtf8(c.name)) << c.arg;
    }
    // Longer names are cut to 255 characters.
    EXPECT_EQ(StartArgument::parse(QStringLiteral("/K:") + QString(300, u'a')).name.size(), 255);
}

TEST(Commands, EnablingRules)
{
    using Commands::Rule;
    // The expected values tell the flags apart: Entries follows the first, Records the second, and
    // Selection and Live the third. The undo flag is not given here and stays off.
    const Commands::State empty{false, false, false};
    const Commands::State emptyView{false, true, true};
    const Commands::State allDeleted{false, true, false};
    const Commands::State full{true, true, true};
    const struct { Rule rule; bool e, ev, ad, f; } cases[] = {
        {Rule::Always, true, true, true, true},
        {Rule::Entries, false, false, false, true},
        {Rule::Records, false, true, true, true},
        {Rule::Selection, false, true, false, true},
        {Rule::Live, false, true, false, true},
        {Rule::Undo, false, false, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Commands::enabled(c.rule, empty), c.e);
        EXPECT_EQ(Commands::enabled(c.rule, emptyView), c.ev);
        EXPECT_EQ(Commands::enabled(c.rule, allDeleted), c.ad);
        EXPECT_EQ(Commands::enabled(c.rule, full), c.f);
    }
    // Undo follows its own state only, also in an empty view.
    Commands::State undo = emptyView;
    undo.undo = true;
    EXPECT_TRUE(Commands::enabled(Rule::Undo, undo));
}

TEST(Commands, TableIsConsistent)
{
    QSet<QString> names;
    QSet<int> tags;
    for (const Commands::MenuItem &item : Commands::menuItems()) {
        EXPECT_FALSE(names.contains(QLatin1String(item.name))) << item.name;
        names.insert(QLatin1String(item.name));
        // A tag of 0 means none and may repeat. Any other tag must be unique.
        if (item.tag) {
            EXPECT_FALSE(tags.contains(item.tag)) << item.tag;
            tags.insert(item.tag);
        }
        // The capture items carry the one hint of their own, worded without a stop.
        if (item.parent && QLatin1String(item.parent) == QLatin1String("mnuUebernahme"))
            EXPECT_EQ(QString::fromUtf8(item.hint),
                      QStringLiteral("Übernahme von zuvor in Zwischenablage kopierte Adresse"))
                << item.name;
        else
            EXPECT_TRUE(QString::fromUtf8(item.hint).endsWith(u'.')) << item.name;
    }
    // A twin has to be the name of a menu item, otherwise findItem returns null.
    for (const Commands::PopupItem &p : Commands::popupItems())
        EXPECT_NE(Commands::findItem(QLatin1String(p.twin)), nullptr) << p.twin;
    for (const Commands::ToolButton &b : Commands::toolButtons())
        EXPECT_NE(Commands::findItem(QLatin1String(b.twin)), nullptr) << b.twin;
    const Commands::MenuItem *save = Commands::findItem(QStringLiteral("mnuSpeichern"));
    ASSERT_NE(save, nullptr);
    EXPECT_STREQ(save->shortcut, "Ctrl+S");
    EXPECT_EQ(save->tag, 106);
    EXPECT_EQ(save->help, 140);
    EXPECT_EQ(QString::fromUtf8(save->hint), QStringLiteral("Speichert Ihre Adressen auf Festplatte."));
}
