#include "platform/GermanTranslation.h"

#include <gtest/gtest.h>

#include <QApplication>

// Window tests share one application object, as the program has one.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Also while CTest lists the tests, which runs without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installGermanTranslation(app);
    return RUN_ALL_TESTS();
}
