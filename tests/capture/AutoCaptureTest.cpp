/*
 * Drives AutoCapture with a recorded window system and a clipboard held in memory. The capture
 * callback writes into the same log as the window commands, so one list shows the order of
 * everything that happened. A test calls start(), asks ready() where the timer would, and then
 * calls fire(); windows and clipboard texts appear between these calls or from the onKeys and
 * onWait hooks, which play the part of the other program.
 */
#include "capture/AutoCapture.h"

#include "capture/CaptureSteps.h"
#include "platform/RecordingWindowSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// No value means a clipboard without text, which is not the same as an empty text: start() has to
// leave the first, and the second is set by hand to show that it does not count as a copy.
class FakeClipboard : public CaptureClipboard {
public:
    std::optional<QString> text() override { return content; }
    void setText(const QString &text) override { content = text; }
    void clear() override { content.reset(); }
    std::optional<QString> content;
};

// Without a default branch, a compiler that warns about unhandled enumerators points here when a
// layout is added. The empty text is for a value outside the enumeration.
const char *layoutName(CaptureLayout layout)
{
    switch (layout) {
    case CaptureLayout::DInfo: return "DInfo";
    case CaptureLayout::TeleInfo: return "TeleInfo";
    case CaptureLayout::Telekom: return "Telekom";
    case CaptureLayout::TelekomHerbst99: return "TelekomHerbst99";
    case CaptureLayout::DTInfo: return "DTInfo";
    case CaptureLayout::Schweiz: return "Schweiz";
    }
    return "";
}

// The defaults let {"Hinweis"} stand for a visible window that has a title and no class.
struct Win {
    const char *title;
    const char *cls = "";
    bool visible = true;
};

// autoCapture is initialised from windows and clipboard, so both must be declared before it. Its
// callback holds this, so a Fixture has to stay where it was built and must not be copied.
struct Fixture {
    RecordingWindowSystem windows;
    FakeClipboard clipboard;
    AutoCapture autoCapture{windows, clipboard, [this](CaptureLayout layout) {
                                windows.log << QStringLiteral("capture ") + layoutName(layout);
                            }};

    // The list is added from its end, so its first entry goes in last. In the KlickTel 98 row the
    // main window is added first and Adressanzeige after it. A second call adds its windows after
    // those of the first.
    void add(const std::vector<Win> &list)
    {
        // Listed from the top down.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            windows.add(u8(it->title), *it->cls ? QStringList{QLatin1String(it->cls)} : QStringList(),
                        it->visible);
    }
};

const char *const kD97 = "D-Info '97 - Adress- und Telefonauskunft Deutschland";
const char *const kK98 = "KlickTel Deutschland '98 - Adress- und Telefonauskunft ";
const char *const kK99 = "klickTel 99 - Die Telefonauskunft in Ihrem PC";

// Each program: what the start finds and brings to the front, what the timer
// waits for, and the exact keystrokes, waits and window commands before the
// capture of its layout.
TEST(AutoCapture, EveryTargetSendsItsSequence)
{
    // The rows fall into two groups. With copied set, ready() must wait for a new text on the
    // clipboard; without it, the window named by target is enough, because the keys that fetch the
    // entry are sent by fire() itself.
    const struct {
        const char *name;
        // Visibility changes the sequence: KlickTel 98 has its main window activated again after
        // the detail window is closed, while the hidden one of klickTel 99 is left alone and the
        // capture follows after 100 ms.
        std::vector<Win> running;
        QStringList startLog;
        const char *target;
        // Tele-Info and Spezial wait for the same title, but only Tele-Info also gets
        // Informationen zum Teilnehmer, and only its log has the Alt+F4.
        std::vector<Win> appearing; // windows that come up after the start
        bool copied;                // the user copied an entry
        // Compared as a whole, so a missing, extra or misplaced command fails the row.
        QStringList fireLog;
    } cases[] = {
        {"D-Info 99", {{"D-Info '99 - Adress- und Telefonauskunft", "TMainF"}},
         {"activate D-Info '99 - Adress- und Telefonauskunft"}, "Adresse bearbeiten", {}, true,
         {"minimize D-Info '99 - Adress- und Telefonauskunft", "capture DInfo"}},
        {"D-Info 97", {{kD97, "TMAINF"}}, {QString("activate ") + kD97}, "Adresse bearbeiten",
         {{"Adressanzeige - Meier", "TAdressen"}}, true,
         {"close Adressanzeige - Meier", "wait 100", QString("activate ") + kD97, "wait 500",
          "keys Alt+Space N", "wait 200", "capture DInfo"}},
        {"KlickTel 98", {{"Adressanzeige - Meier", "TAdressen"}, {kK98, "TApplication"}},
         {"activate Adressanzeige - Meier"}, "Adresse bearbeiten", {}, true,
         {"close Adressanzeige - Meier", "wait 100", QString("activate ") + kK98, "wait 500",
          "keys Alt+Space N", "wait 200", "capture DInfo"}},
        {"klickTel 99, main window hidden",
         {{kK99, "TMainF", false}, {"Adressanzeige - Meier", "TkTel99AdressenF"},
          {"klickTel 99", "TApplication"}},
         {"activate Adressanzeige - Meier"}, "Adresse bearbeiten", {}, true,
         {"close Adressanzeige - Meier", "wait 100", "capture DInfo"}},
        {"other D-Info", {{"D-Info 2000", "TApplication"}}, {"activate D-Info 2000"}, "Hinweis",
         {{"Hinweis"}}, false,
         {"keys Enter Shift+Tab Enter", "keys Alt+Space N", "capture DInfo"}},
        {"KlickTel 98 of another class", {{kK98, "TForm"}}, {QString("activate ") + kK98}, "Hinweis",
         {{"Hinweis"}}, false,
         {"keys Enter Shift+Tab Enter", "keys Alt+Space N", "capture DInfo"}},
        {"Tele-Info", {{"Tele-Info 5.0"}}, {"activate Tele-Info 5.0"}, "Achtung!",
         {{"Achtung!"}, {"Informationen zum Teilnehmer"}}, false,
         {"keys Enter", "wait 300", "keys Alt+F4", "keys Alt+Space N", "capture TeleInfo"}},
        {"Spezial", {{"Spezial 5.0"}}, {"activate Spezial 5.0"}, "Achtung!", {{"Achtung!"}}, false,
         {"keys Enter", "wait 300", "keys Alt+Space N", "capture TeleInfo"}},
        {"DT-Info", {{"DT-Info 3"}}, {"activate DT-Info 3"}, "DT-Info", {}, true,
         {"activate DT-Info 3", "wait 300", "keys Alt+Space N", "wait 500", "capture DTInfo"}},
        {"Telefonbuch older", {{"Telefonbuch für Deutschland", "TELEKOM"}},
         {u8("activate Telefonbuch für Deutschland")}, "Teilnehmer-Vollanzeige",
         {{"Teilnehmer-Vollanzeige - Meier"}}, false,
         {"keys Tab Ctrl+Insert", "wait 500", "keys Tab Ctrl+Insert", "wait 500", "keys Alt+S",
          "keys Alt+Space N", "capture Telekom"}},
        {"TFD V9", {{"Das Telefonbuch für Deutschland"}},
         {u8("activate Das Telefonbuch für Deutschland")}, "TFD-V9", {}, true,
         {u8("minimize Das Telefonbuch für Deutschland"), "capture TelekomHerbst99"}},
        {"Swiss", {{"Telefonbuch-CD Schweiz"}}, {"activate Telefonbuch-CD Schweiz"},
         "Telefonbuch-CD:Schweiz", {}, true,
         {"activate Telefonbuch-CD Schweiz", "wait 300", "keys Alt+Space N", "wait 500",
          "capture Schweiz"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // A leftover text must not pass for a copied entry later, so the checks below want it gone
        // after start().
        f.clipboard.content = QStringLiteral("old entry");
        f.add(c.running);
        EXPECT_EQ(f.autoCapture.start(QString()), AutoCapture::Started::Activated);
        EXPECT_EQ(f.windows.log, c.startLog);
        EXPECT_EQ(f.autoCapture.target(), u8(c.target));
        EXPECT_EQ(f.clipboard.content, std::nullopt);
        EXPECT_EQ(f.autoCapture.rememberedText(), QString());

        // From here the log is to hold only what fire() does.
        f.windows.log.clear();
        // The note's keys copy the entry at once.
        f.windows.onKeys = [&f](const QStringList &keys) {
            // The text is there as soon as the keys are sent, so fire() need not wait for it and
            // the Hinweis rows list no pause between these keys and the next ones.
            if (keys.contains(QStringLiteral("Shift+Tab")))
                f.clipboard.content = QStringLiteral("Meier, Hans\r\nWeg 1\r\n12345 Bonn");
        };
        // Nothing has come up or been copied since the start, so there is nothing to capture yet.
        EXPECT_FALSE(f.autoCapture.ready());
        f.add(c.appearing);
        if (!c.copied) {
            EXPECT_TRUE(f.autoCapture.ready());
        } else {
            // The new windows alone do not suffice in these rows.
            EXPECT_FALSE(f.autoCapture.ready());
            f.clipboard.content = QString(); // the remembered text is no copy
            EXPECT_FALSE(f.autoCapture.ready());
            f.clipboard.content = QStringLiteral("Meier, Hans\r\nWeg 1\r\n12345 Bonn\r\n0228 1");
            EXPECT_TRUE(f.autoCapture.ready());
        }
        f.autoCapture.fire();
        EXPECT_EQ(f.windows.log, c.fireLog);
    }
}

// The older Telekom program copies its detail window in two parts; the
// parts are joined on the clipboard for the Telekom layout.
// The note's keys copy the entry; the capture reads the clipboard once the
// program has copied, and gives it a second at the most.
TEST(AutoCapture, HinweisWaitsForTheCopy)
{
    const struct {
        const char *name;
        // Counts the pauses before the text arrives. 0 means that it comes with the keys
        // themselves.
        int copiedAfterWaits; // -1: never
        // The row "never" runs to the limit: 20 pauses of 50 ms make the one second.
        int waits;
    } cases[] = {{"at once", 0, 0}, {"later", 3, 3}, {"never", -1, 20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Hinweis is open from the beginning, so the test can go to fire() without asking ready().
        f.add({{"D-Info 2000"}, {"Hinweis"}});
        f.autoCapture.start(QString());
        int waits = 0;
        // Both hooks call this. In the row "later" the keys find waits at 0 and copy nothing, and
        // the third pause brings it to 3 and fills the clipboard. With -1 the numbers never meet.
        const auto copyAfter = [&] {
            if (waits == c.copiedAfterWaits)
                f.clipboard.content = QStringLiteral("Meier, Hans\r\nWeg 1\r\n12345 Bonn");
        };
        f.windows.onKeys = [&](const QStringList &keys) {
            if (keys.contains(QStringLiteral("Shift+Tab")))
                copyAfter();
        };
        f.windows.onWait = [&](int ms) {
            EXPECT_EQ(ms, 50);
            // Counted before the copy is tried, so the text arrives during the pause whose number
            // the row gives.
            ++waits;
            copyAfter();
        };
        f.autoCapture.fire();
        EXPECT_EQ(waits, c.waits);
        // The capture follows even when no text came; the wait is limited and does not cancel it.
        EXPECT_EQ(f.windows.log.last(), QStringLiteral("capture DInfo"));
    }
}

TEST(AutoCapture, TeilnehmerVollanzeigeJoinsBothCopies)
{
    Fixture f;
    f.add({{"Telefonbuch für Deutschland", "TELEKOM"}, {"Teilnehmer-Vollanzeige"}});
    f.autoCapture.start(QString());
    // The two parts carry mixed line ends. In the result each run of them has shrunk to one CR,
    // also at the seam, where the first part ends in five such characters, and "Hauptstr.5" has
    // gained its space.
    const QStringList copies = {QStringLiteral("Meier, Hans\n\rHauptstr.5\r\n\r\n\r"),
                                QStringLiteral("12345 Bonn\n\r0228 1\n\r")};
    int copy = 0;
    f.windows.onKeys = [&](const QStringList &keys) {
        // Each Ctrl+Insert hands out the next part. value() gives an empty string past the end, so
        // a surplus key press does not crash the test.
        if (keys.contains(QStringLiteral("Ctrl+Insert")))
            f.clipboard.content = copies.value(copy++);
    };
    f.autoCapture.fire();
    // Each part that arrives adds 200 ms to the 500 ms after its keys. In the table of
    // EveryTargetSendsItsSequence no text answers Ctrl+Insert, and only the 500s appear.
    EXPECT_EQ(f.windows.log.filter(QStringLiteral("wait")),
              QStringList({"wait 500", "wait 200", "wait 500", "wait 200"}));
    EXPECT_EQ(f.clipboard.content, QStringLiteral("Meier, Hans\rHauptstr. 5\r12345 Bonn\r0228 1\r"));
}

// Nothing runs: the program of the path is started and its name says what
// the capture waits for.
TEST(AutoCapture, StartedProgramGetsItsTargetFromThePath)
{
    // The beginning of a name is not enough to choose by: dinfo32 and dinfo16 wait for Adresse
    // bearbeiten, but plain dinfo waits for Hinweis. Upper and lower case are mixed on purpose of
    // the comparison, as file names from a CD come in both.
    const struct {
        const char *path;
        const char *target;
    } cases[] = {
        {"/cd/dtinfo/DTINFO.EXE", "DT-Info"},
        {"/cd/TelCD.exe", "Telefonbuch-CD:Schweiz"},
        {"/cd/tfd.exe", "TFD-V9"},
        {"/cd/DINFO32.EXE", "Adresse bearbeiten"},
        {"/cd/dinfo16.exe", "Adresse bearbeiten"},
        {"/cd/ktel32.exe", "Adresse bearbeiten"},
        {"/cd/dinfo.exe", "Hinweis"},
        {"/cd/TBCD.EXE", "Teilnehmer-Vollanzeige"},
        {"/cd/teleinfo.exe", "Achtung!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        Fixture f;
        // The Fixture has no windows, so the search finds nothing and the path is used.
        EXPECT_EQ(f.autoCapture.start(QLatin1String(c.path)), AutoCapture::Started::Launched);
        EXPECT_EQ(f.windows.log, QStringList({QStringLiteral("start ") + c.path}));
        EXPECT_EQ(f.autoCapture.target(), u8(c.target));
    }
    // With neither a window nor a path there is nothing to try, and the log must stay empty.
    Fixture none;
    EXPECT_EQ(none.autoCapture.start(QString()), AutoCapture::Started::NoProgram);
    EXPECT_TRUE(none.windows.log.isEmpty());
    // A path that was tried without success gives Failed, which is kept apart from NoProgram.
    Fixture failing;
    failing.windows.startSucceeds = false;
    EXPECT_EQ(failing.autoCapture.start(QStringLiteral("/cd/gone.exe")), AutoCapture::Started::Failed);
}

} // namespace
