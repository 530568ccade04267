/*
 * Checks where the settings file is found and how item lists and window positions pass through it.
 * A temporary program folder is set up first in each test, and the paths from Paths are expected
 * to lie inside it. The tests then work on an IniFile through the Settings functions and look at
 * the object, at a freshly opened IniFile or at the raw bytes, depending on whether memory or disk
 * is in question.
 */
#include "data/Settings.h"

#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

namespace {

QString u8(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(Settings, FilesAreFoundWhateverTheirLetterCase)
{
    TempProgramDir dir;
    // Without an existing file the lower-case name is the answer. Once VLD20.INI is there, its own
    // spelling is returned, which a case-sensitive file system needs to open it.
    EXPECT_EQ(Paths::settingsFile(), dir.file(QStringLiteral("vld20.ini")));
    dir.write(QStringLiteral("VLD20.INI"), "[Start]\r\nKat=EDV\r\n");
    EXPECT_EQ(Paths::settingsFile(), dir.file(QStringLiteral("VLD20.INI")));
    EXPECT_EQ(IniFile(Paths::settingsFile()).readString("Start", "Kat"), QStringLiteral("EDV"));
    EXPECT_EQ(Paths::winIni(), dir.file(QStringLiteral("windows/win.ini")));
}

TEST(Settings, EmptyItemListIsFilledWithDefaultsAndSavedAtOnce)
{
    TempProgramDir dir;
    const QStringList defaults{"Privat", "Versicherung", "EDV", "Kunden", u8("Ärzte")};
    IniFile ini(Paths::settingsFile());
    EXPECT_EQ(Settings::readItemListWithDefaults(ini, "Kategorien", "Kat", defaults), defaults);
    // Not dirty means that the defaults have already gone to disk; the new IniFile on the next
    // line reads them from there.
    EXPECT_FALSE(ini.isDirty());
    EXPECT_EQ(IniFile(Paths::settingsFile()).readItemList("Kategorien", "Kat"), defaults);
    // Ä is the single byte C4 here, where UTF-8 would give C3 84. The escape ends before the r,
    // which is no hex digit.
    EXPECT_TRUE(dir.read(QStringLiteral("vld20.ini")).contains("Kat5=\xc4rzte\r\n"));

    // A list with items, even broken ones, is left as it is.
    dir.write(QStringLiteral("vld20.ini"), "[Kategorien]\r\nNrOf=2\r\nKat1=Freunde\r\n");
    IniFile again(Paths::settingsFile());
    // NrOf promises two items but Kat2 is missing, so the second one reads as "Fehler" and the
    // defaults stay out.
    EXPECT_EQ(Settings::readItemListWithDefaults(again, "Kategorien", "Kat", defaults),
              (QStringList{"Freunde", "Fehler"}));
    EXPECT_FALSE(again.isDirty());

    // No defaults: nothing is written.
    IniFile filter(Paths::settingsFile());
    EXPECT_TRUE(Settings::readItemListWithDefaults(filter, "Filter", "Fil", {}).isEmpty());
    // Not even a count of zero may create the section.
    EXPECT_FALSE(filter.sectionExists("Filter"));
}

TEST(Settings, SaveLabelListWritesLabelsSection)
{
    TempProgramDir dir;
    IniFile ini(Paths::settingsFile());
    Settings::SaveLabelList(ini, {"Zweckform 3474", "Zweckform 3490"});
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(dir.read(QStringLiteral("vld20.ini")),
              QByteArray("[Labels]\r\nNrOf=2\r\nLabel1=Zweckform 3474\r\nLabel2=Zweckform 3490\r\n"));
}

TEST(Settings, WindowPositionRoundTrip)
{
    TempProgramDir dir;
    IniFile ini(Paths::settingsFile());
    Settings::SaveWindowPos(ini, "Adr-Edit", WindowPlacement{-4, 20, 810, 620, 3});
    EXPECT_EQ(ini.readString("WinPos", "Adr-Edit"), QStringLiteral("-4^20^810^620^3^"));
    // The key is found in another letter case, and the slightly negative left edge comes back
    // uncorrected.
    const auto p = Settings::RestoreWindowPos(ini, "adr-edit", QSize(1024, 768));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->left, -4);
    EXPECT_EQ(p->top, 20);
    EXPECT_EQ(p->right, 810);
    EXPECT_EQ(p->bottom, 620);
    EXPECT_EQ(p->showState, 3);
}

TEST(Settings, RestoreWindowPosFitsTheScreenOrRejects)
{
    struct Expected {
        int left, top, right, bottom, showState;
    };
    // An edge beyond the limit stretches the window over that whole axis instead of shifting it:
    // right 1033 exceeds 1024 + 8, so left becomes 0 and right 1024, while top and bottom stay.
    // Fewer than five items, or one of the first five that is no whole number, rejects the entry.
    const struct {
        const char *stored; // nullptr: no key
        std::optional<Expected> result;
    } cases[] = {
        {"10^20^1032^776^1^", Expected{10, 20, 1032, 776, 1}},  // 8 beyond: still allowed
        {"100^20^1033^700^1^", Expected{0, 20, 1024, 700, 1}},  // 9 beyond: left edge
        {"100^50^900^777^2^", Expected{100, 0, 900, 768, 2}},
        {"1500^900^2000^1200^1^", Expected{0, 0, 1024, 768, 1}},
        {"10^20^300^400^1", Expected{10, 20, 300, 400, 1}},     // last "^" missing
        {"10^20^300^400^1^77^", Expected{10, 20, 300, 400, 1}}, // extra items ignored
        {"10^20^300^400^", std::nullopt},
        {"10^20^x^400^1^", std::nullopt},
        {"10^^300^400^1^", std::nullopt},
        {"10^20^300^400^1.0^", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    TempProgramDir dir;
    for (const auto &c : cases) {
        IniFile ini(Paths::settingsFile());
        if (c.stored)
            ini.writeString("WinPos", "Main", c.stored);
        const auto p = Settings::RestoreWindowPos(ini, "Main", QSize(1024, 768));
        ini.eraseSection("WinPos");
        const char *name = c.stored ? c.stored : "(missing)";
        // Stops on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(p.has_value(), c.result.has_value()) << name;
        if (!p)
            continue;
        EXPECT_EQ(p->left, c.result->left) << name;
        EXPECT_EQ(p->top, c.result->top) << name;
        EXPECT_EQ(p->right, c.result->right) << name;
        EXPECT_EQ(p->bottom, c.result->bottom) << name;
        EXPECT_EQ(p->showState, c.result->showState) << name;
    }
}
