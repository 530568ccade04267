#include "platform/RecordingWindowSystem.h"
#include "platform/WindowSystemX11.h"

#include <gtest/gtest.h>

namespace {

// The window test: visible windows only, the title part in lower case, the
// class ignoring case, 78 characters of each, Wine's windows of any class.
TEST(WindowSystem, FindAppWindow)
{
    RecordingWindowSystem w;
    const auto hidden = w.add(QStringLiteral("klickTel 99 - Suche"), {QStringLiteral("TApplication")}, false);
    const auto klick = w.add(QStringLiteral("klickTel 99 - Die Telefonauskunft"), {QStringLiteral("TApplication")});
    const auto wine = w.add(QStringLiteral("D-Info '99 - Adressen"),
                            {QStringLiteral("dinfo32.exe"), QStringLiteral("Wine")});
    w.add(QString(80, u'x') + QStringLiteral("Spezial"), {QString(78, u'c') + QStringLiteral("d")});
    w.infoSet(wine, [](WindowSystem::Info &i) { i.anyClass = true; });

    const struct {
        const char *cls;
        const char *part;
        WindowSystem::Window found;
    } cases[] = {
        {"", "KLICKTEL 99", klick},            // lower case on both sides
        {"tapplication", "klickTel 99", klick}, // the class ignoring case
        {"TForm", "klickTel 99", 0},
        {"", "Suche", 0},                       // not visible
        {"TApplication", "D-Info '99", wine},   // Wine hides the class
        {"", "d-info '99", wine},
        {"", "Spezial", 0},                     // beyond 78 characters
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(w.findAppWindow(QLatin1String(c.cls), QString::fromUtf8(c.part)), c.found);
    }
    EXPECT_EQ(w.findTitled(QStringLiteral("Suche")), hidden);
    EXPECT_EQ(w.findExact(QString(), QStringLiteral("klickTel 99 - Suche")), hidden);
    EXPECT_EQ(w.findExact(QString(), QStringLiteral("klickTel 99 - Suche"), true), 0u);
    EXPECT_EQ(w.findExact(QStringLiteral("TApplication"), QStringLiteral("klickTel 99")), 0u);
    EXPECT_EQ(w.findExact(QStringLiteral("tapplication"), QStringLiteral("klickTel 99 - Die Telefonauskunft")),
              klick);
}

// Wine's windows show the executable, not the program's own class.
TEST(WindowSystem, WineClassesAreKnown)
{
    const struct {
        QStringList classes;
        bool wine;
    } cases[] = {
        {{"notepad.exe", "notepad.exe"}, true}, // Wine 8
        {{"DINFO32.EXE", "DINFO32.EXE"}, true},
        {{"dinfo32.exe", "Wine"}, true},        // older Wine
        {{"xterm", "XTerm"}, false},
        {{"exe", "Exe"}, false},
        {{}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowSystemX11::isWineClass(c.classes), c.wine) << c.classes.join(u',').toStdString();
}

// Without an X display there are no windows and nothing is sent.
TEST(WindowSystem, WithoutADisplayThereAreNoWindows)
{
    WindowSystemX11 none(QByteArrayLiteral("/nonexistent/socket:99"));
    EXPECT_FALSE(none.connected());
    EXPECT_TRUE(none.windows().isEmpty());
    EXPECT_EQ(none.findAppWindow(QString(), QStringLiteral("D-Info")), 0u);
    none.activate(1);
    none.minimize(1);
    none.close(1);
    none.sendKeys({QStringLiteral("Alt+Space"), QStringLiteral("N")});
}

} // namespace
