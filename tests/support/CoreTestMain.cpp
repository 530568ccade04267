#include <gtest/gtest.h>

#include <QCoreApplication>

// Tests of sockets, timers and threads share one event loop's application,
// as the program has one.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
