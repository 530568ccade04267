/*
 * Checks that the eight user field names, read by ProgramSettings from an ini file and looked up
 * by a number from 1 to 8, give the expected labels and split again at a stray "#".
 */
#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "editing/UserFieldNames.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(UserFieldNames, DefaultNamesGiveTheDesignedLabels)
{
    TempProgramDir dir;
    ProgramSettings settings;
    settings.read(IniFile(dir.file("vld20.ini")));
    for (int n = 1; n <= 8; ++n) {
        const QString name = UserFieldNames::name(settings.userFieldNames, n);
        EXPECT_EQ(UserFieldNames::mainLabel(name), QStringLiteral(" Feld%1:").arg(n));
        EXPECT_EQ(UserFieldNames::editLabel(n, name), QStringLiteral(" &%1 Feld%1:").arg(n));
    }
}

TEST(UserFieldNames, HashInsideANameShiftsTheFollowingOnesWhenReadAgain)
{
    TempProgramDir dir;
    QStringList names;
    for (int n = 1; n <= 8; ++n)
        names << QStringLiteral("F%1").arg(n);
    // Index 1 here is field 2. Read back, its "#" counts as a separator, so eight names become
    // nine parts: F3 moves to 4, F7 to 8, and F8 drops off the end.
    names[1] = QStringLiteral("Kd#Nr");
    {
        // The block ends the writer's life before the settings read the same file.
        IniFile ini(dir.file("vld20.ini"));
        ini.writeString(QStringLiteral("Zusaetze"), QStringLiteral("Fields"),
                        UserFieldNames::joined(names));
    }
    ProgramSettings settings;
    settings.read(IniFile(dir.file("vld20.ini")));
    EXPECT_EQ(UserFieldNames::name(settings.userFieldNames, 2), QStringLiteral("Kd"));
    EXPECT_EQ(UserFieldNames::name(settings.userFieldNames, 3), QStringLiteral("Nr"));
    EXPECT_EQ(UserFieldNames::name(settings.userFieldNames, 8), QStringLiteral("F7"));
}
