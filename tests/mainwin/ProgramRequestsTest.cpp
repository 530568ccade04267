#include "data/DataFile.h"
#include "mainwin/ProgramStart.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/LocalServer.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <future>

namespace {

AddressBook sampleBook()
{
    AddressBook book;
    const char *names[] = {"Adam", "Berta", "Carla", "Dora"};
    const char *kats[] = {"Privat", "Kunden", "Kunden", "Privat"};
    for (int i = 0; i < 4; ++i) {
        TAdresse a;
        a.ID = book.allocateId();
        a[fName] = QLatin1String(names[i]);
        a[fKategorie] = QLatin1String(kats[i]);
        a[fOrt] = QStringLiteral("  Köln ");
        book.append(a);
    }
    return book;
}

// A runtime directory of the test's own, so parallel tests never meet.
class RuntimeDir {
public:
    RuntimeDir()
    {
        m_old = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }
    ~RuntimeDir() { qputenv("XDG_RUNTIME_DIR", m_old); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// The client blocks, so it runs beside the event loop of the server.
std::optional<QByteArray> ask(const QByteArray &line)
{
    auto reply = std::async(std::launch::async, [line] { return LocalServer::request(line); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        5000));
    return reply.get();
}

class ProgramRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(DataFile::writeFile(dir.file("VLD20.HDB"), sampleBook()), 0);
        window.startUp();
        window.show();
        ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
        connectRequests(server, window);
    }

    RuntimeDir runtime;
    TempProgramDir dir;
    ScriptedDialogs dialogs;
    Tfrm_Main window;
    LocalServer server;
};

} // namespace

TEST_F(ProgramRequestsTest, ShowsTheAddressWithTheRequestedId)
{
    auto *category = window.findChild<QComboBox *>(QStringLiteral("cboAnsicht"));
    category->setCurrentIndex(category->findText(QStringLiteral("Privat")));
    window.cboAnsichtChange();
    ASSERT_EQ(window.book().names.count(), 2);

    EXPECT_EQ(ask("SHOW 3"), QByteArray("+"));
    // Handed over after the reply: let the window take it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.book().current()->ID == 3; }, 2000));
    EXPECT_EQ(category->currentText(), QStringLiteral("*.* Alle"));
    EXPECT_EQ(window.book().names.count(), 4);
    EXPECT_EQ((*window.book().current())[fName], QStringLiteral("Carla"));

    // An ID that is not there changes only the view.
    category->setCurrentIndex(category->findText(QStringLiteral("Kunden")));
    window.cboAnsichtChange();
    EXPECT_EQ(ask("SHOW 99"), QByteArray("+"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return category->currentText() == u"*.* Alle"; }, 2000));
    EXPECT_EQ(window.book().names.CurrentIndex, 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(ProgramRequestsTest, AnswersTheItemsOfTheCurrentAddress)
{
    EXPECT_EQ(ask("GET Adresse Name"), QByteArray("+Adam"));
    EXPECT_EQ(ask("GET adresse ort"), QByteArray("+Köln"));
    EXPECT_TRUE(ask("GET Adresse Gibtsnicht")->startsWith('-'));
    EXPECT_TRUE(ask("GET Kunde Name")->startsWith('-'));
}

// Two real program runs: the second finds the first and ends at once.
TEST(ProgramStart, SecondStartEndsAndLeavesTheFirstRunning)
{
    RuntimeDir runtime;
    QTemporaryDir programDir;
    ASSERT_EQ(DataFile::writeFile(programDir.filePath(QStringLiteral("VLD20.HDB")), sampleBook()), 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELUNDA_PROGRAM_DIR"), programDir.path());
    env.insert(QStringLiteral("VELUNDA_WINDIR"), programDir.filePath(QStringLiteral("windows")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(VELUNDA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return LocalServer::request("GET Adresse Name", 200) == QByteArray("+Adam"); },
        15000));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VELUNDA_PROGRAM), {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first copy still answers and shows what it is asked to.
    EXPECT_EQ(LocalServer::request("SHOW 2"), QByteArray("+"));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return LocalServer::request("GET Adresse Name", 200) == QByteArray("+Berta"); },
        5000));
    first.kill();
    first.waitForFinished();
}
