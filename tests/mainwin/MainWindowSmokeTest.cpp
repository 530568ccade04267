/*
 * Checks the title of a main window that was never started.
 */
#include "mainwin/Tfrm_Main.h"

#include <gtest/gtest.h>

TEST(MainWindow, CarriesTheProgramTitle)
{
    Tfrm_Main window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velunda!"));
}
