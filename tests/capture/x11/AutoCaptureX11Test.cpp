// The automatic capture on a private X display (Xvfb) with the stand-in
// directory program: the capture finds its window, sends it the keys,
// minimises it and opens the edit dialog filled, once per start.
#include "capture/gui/CaptureCommands.h"

#include "capture/CaptureSteps.h"
#include "editing/gui/EditCommands.h"
#include "editing/EditSteps.h"
#include "platform/GermanTranslation.h"
#include "platform/WindowSystemX11.h"
#include "support/HostFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Xvfb on a display number it picks itself; stopped at the end.
class PrivateDisplay {
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "1024x768x24", static_cast<char *>(nullptr));
            _exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty())
            return false;
        m_display = ":" + number;
        return true;
    }
    ~PrivateDisplay()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string &name() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

bool g_noDisplay = false;

class AutoCaptureX11 : public HostFixture<EditSteps::Person> {
protected:
    void SetUp() override
    {
        if (g_noDisplay)
            GTEST_SKIP() << "Xvfb is not installed: no private X display for this test";
        EditSteps::withoutCompletenessCheck(host.testServices.settings);
        fillBook({{"Adam"}});
        QFile::remove(m_log);
        qputenv("VELUNDA_STANDIN_LOG", m_log.toLocal8Bit());
        m_watch.setInterval(20);
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            if (auto *dlg = qobject_cast<TfrmAdrWork *>(QApplication::activeModalWidget())) {
                ++dialogsSeen;
                caption = dlg->windowTitle();
                boxes = filledBoxes(*dlg);
                dlg->QDialog::done(0);
            }
        });
        m_watch.start();
    }
    void TearDown() override
    {
        if (g_noDisplay)
            return;
        // The stand-in ends when its window is closed.
        for (const auto &w : windows.windows()) {
            if (w.title.contains(QLatin1String("D-Info")))
                windows.close(w.id);
        }
        if (standIn.state() != QProcess::NotRunning && !standIn.waitForFinished(5000))
            standIn.kill();
        QTest::qWait(200);
    }

    WindowSystem::Window waitForWindow(const QString &title)
    {
        WindowSystem::Window found = 0;
        if (!QTest::qWaitFor([&] { return (found = windows.findTitled(title)) != 0; }, 10000))
            return 0;
        return found;
    }

    QStringList keysReceived()
    {
        QFile log(m_log);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    WindowSystemX11 windows;
    EditCommands edit{host};
    CaptureCommands capture{host, edit, &windows};
    QProcess standIn;
    int dialogsSeen = 0;
    QString caption;
    QStringList boxes;

private:
    QString m_log = dir.path() + QStringLiteral("/keys.txt");
    QTimer m_watch;
};

// Started by its path, the program shows its note; the capture answers it
// with the keys that copy the entry and minimise the program.
TEST_F(AutoCaptureX11, ProgramWithANoteIsStartedAndCapturedByKeys)
{
    ASSERT_TRUE(windows.connected());
    setting(QStringLiteral("CD-Info"), QStringLiteral("Pfad"), QStringLiteral(VELUNDA_DIRECTORY_STANDIN));
    host.action(QStringLiteral("mnuCDStarten"))->trigger();
    EXPECT_EQ(capture.autoCapture().target(), QStringLiteral("Hinweis"));
    ASSERT_TRUE(capture.timAuto().isActive());

    const WindowSystem::Window main = waitForWindow(QStringLiteral("D-Info 2000"));
    ASSERT_NE(main, 0u);
    const WindowSystem::Info info = windows.info(main);
    EXPECT_EQ(info.classes, QStringList({"dinfo.exe", "dinfo.exe"}));
    EXPECT_TRUE(info.anyClass);
    // Found by title before the window manager maps it; the window test
    // wants it visible.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return windows.findAppWindow(QStringLiteral("TApplication"),
                                         QStringLiteral("d-info 2000"))
                   != 0u;
        },
        5000));

    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogsSeen > 0; }, 15000))
        << "keys: " << keysReceived().join(u' ').toStdString()
        << " note: " << windows.findExact(QString(), QStringLiteral("Hinweis"), true)
        << " timer: " << capture.timAuto().isActive() << " gate: " << host.testServices.gate.busy();
    EXPECT_EQ(caption, QString::fromUtf8("Adresse aus D-Info / KlickTel Zwischenablage übernehmen..."));
    EXPECT_EQ(boxes, QStringList({"cboAnredeKopf=Herrn", "txtLand=D", "txtName=Meier",
                                  "txtOrt=Berlin", "txtPLZ=12345", "txtStrasse=Hauptstr. 5",
                                  "txtTelefon1=030 123456", "txtVorname=Hans"}));
    // The program may still be at its last keys while the dialog opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return keysReceived().size() >= 5; }, 3000));
    EXPECT_EQ(keysReceived(), QStringList({"Return", "Shift+Backtab", "Return", "Alt+Space", "N"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows.isViewable(main); }, 3000));
    EXPECT_FALSE(windows.findExact(QString(), QStringLiteral("Hinweis"), true));

    QTest::qWait(400);
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_FALSE(capture.timAuto().isActive());
}

// D-Info '99 runs already: the start brings it to the front, the user's copy
// fires the capture, which minimises the program through the window manager
// and reads the entry as D-Info '99 copies it.
TEST_F(AutoCaptureX11, RunningDInfo99IsActivatedMinimisedAndCaptured)
{
    ASSERT_TRUE(windows.connected());
    standIn.start(QStringLiteral(VELUNDA_DIRECTORY_STANDIN), {QStringLiteral("--d99")});
    ASSERT_TRUE(standIn.waitForStarted(5000));
    const WindowSystem::Window main = waitForWindow(QStringLiteral("D-Info '99"));
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows.isViewable(main); }, 5000));

    host.action(QStringLiteral("mnuCDStarten"))->trigger();
    EXPECT_EQ(capture.autoCapture().target(), QStringLiteral("Adresse bearbeiten"));
    QTest::qWait(300);
    EXPECT_EQ(dialogsSeen, 0); // nothing copied yet

    standIn.write("copy\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogsSeen > 0; }, 15000));
    EXPECT_EQ(boxes, QStringList({"txtInfo=Zahnarzt", "txtLand=D", "txtName=Meier",
                                  "txtOrt=Berlin", "txtPLZ=12345", "txtStrasse=Hauptstr. 5",
                                  "txtTelefon1=030 123456", "txtVorname=Hans"}));
    EXPECT_FALSE(windows.isViewable(main));
    EXPECT_TRUE(windows.info(main).visible); // minimised, still the program's window
    EXPECT_TRUE(keysReceived().isEmpty());

    standIn.write("copy\n");
    QTest::qWait(400);
    EXPECT_EQ(dialogsSeen, 1);
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    PrivateDisplay display;
    if (display.start()) {
        qputenv("DISPLAY", display.name().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        g_noDisplay = true;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    installGermanTranslation(app);
    return RUN_ALL_TESTS();
}
