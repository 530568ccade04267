/*
 * Checks how requests from other programs reach the main window. A text command goes to the local
 * server, which replies with "+" or "-"; a SHOW takes effect only after its reply, so the tests
 * wait for the window to change. GET is answered at once from the current address, while SHOW is
 * held as long as a dialog or the progress window is up, and held requests then run in the order
 * they came. One test runs the real program twice as separate processes.
 */
#include "data/DataFile.h"
#include "mainwin/ProgramStart.h"
#include "mainwin/Tf_Progress.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/LocalServer.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestServices.h"
#include "editing/gui/TfrmAdrWork.h"
#include "printing/gui/Tf_Preview.h"
#include "printing/gui/Tf_Print.h"
#include "support/TestSupport.h"
#include "RequestClient.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <future>

namespace {

// The IDs are handed out in the order of the names, Adam 1 to Dora 4, and the SHOW requests below
// rely on that.
AddressBook sampleBook()
{
    AddressBook book;
    const char *names[] = {"Adam", "Berta", "Carla", "Dora"};
    const char *kats[] = {"Privat", "Kunden", "Kunden", "Privat"};
    for (int i = 0; i < 4; ++i) {
        TAdresse a;
        a.ID = book.allocateId();
        a.set(fName, QLatin1String(names[i]));
        a.set(fKategorie, QLatin1String(kats[i]));
        // The blanks let the GET test see that an item is returned trimmed.
        a.set(fOrt, QStringLiteral("  Köln "));
        book.append(a);
    }
    return book;
}

class ProgramRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file has to exist before startUp() loads it. If an ASSERT fails in SetUp(),
        // googletest does not run the test body.
        ASSERT_EQ(DataFile::writeFile(dir.file("VLD20.HDB"), sampleBook()), 0);
        window.startUp();
        window.show();
        ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
        connectRequests(server, window);
    }

    // The order matters: the directories are created before the services, window and server, and
    // removed after those are gone.
    RuntimeDir runtime;
    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    Tfrm_Main window{services};
    LocalServer server;
};

} // namespace

TEST_F(ProgramRequestsTest, ShowsTheAddressWithTheRequestedId)
{
    auto *category = window.findChild<QComboBox *>(QStringLiteral("cboAnsicht"));
    // Privat lists Adam and Dora, so Carla is out of view and SHOW 3 has to switch to all
    // addresses.
    category->setCurrentIndex(category->findText(QStringLiteral("Privat")));
    window.mainView().cboAnsichtChange();
    ASSERT_EQ(window.list().names().count(), 2);

    EXPECT_EQ(ask("SHOW 3"), QByteArray("+"));
    // Handed over after the reply: let the window take it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.list().current()->ID == 3; }, 2000));
    EXPECT_EQ(category->currentText(), QStringLiteral("*.* Alle"));
    EXPECT_EQ(window.list().names().count(), 4);
    EXPECT_EQ((*window.list().current())[fName], QStringLiteral("Carla"));

    // An ID that is not there changes only the view.
    category->setCurrentIndex(category->findText(QStringLiteral("Kunden")));
    window.mainView().cboAnsichtChange();
    EXPECT_EQ(ask("SHOW 99"), QByteArray("+"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return category->currentText() == u"*.* Alle"; }, 2000));
    EXPECT_EQ(window.list().currentRow(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(ProgramRequestsTest, AnswersTheItemsOfTheCurrentAddress)
{
    // Upper and lower case make no difference in the words of a request, as the next one shows. An
    // unknown item and an unknown subject are both refused.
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
    // Both runs get the same environment, above all the same runtime directory, so that the second
    // can meet the first. The offscreen platform needs no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELUNDA_PROGRAM_DIR"), programDir.path());
    env.insert(QStringLiteral("VELUNDA_WINDIR"), programDir.filePath(QStringLiteral("windows")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(VELUNDA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    // Waits for an answer and not just for the process: if the second run started before the first
    // one serves requests, it would find nobody there and stay open.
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
    // The program would run on by itself, so it is killed; waiting for its end keeps the QProcess
    // from being destroyed while its process still runs.
    first.kill();
    first.waitForFinished();
}

// Requests of other programs wait while the user is in a dialog of the
// program, and are carried out in order when it closes: what the dialog
// acts on stays the address it was opened for.
class RequestsWhileBusyTest : public ProgramRequestsTest {
protected:
    // Searches the book and not the list, so an address is found even after its deletion.
    const TAdresse &record(qint32 id)
    {
        for (const TAdresse &a : window.book().records())
            if (a.ID == id)
                return a;
        ADD_FAILURE() << "no record " << id;
        // A reference is returned, so the fallback must outlive the call. The failure is already
        // recorded at this point.
        static const TAdresse none;
        return none;
    }

    // Another program asks for address 3; the window keeps Adam meanwhile.
    void requestCarlaAndSeeNothingMove()
    {
        EXPECT_EQ(ask("SHOW 3"), QByteArray("+"));
        // Gives a request that was not held the time to run; without this pause an unchanged
        // address would prove nothing.
        QTest::qWait(150); // the window's event loop runs meanwhile
        // A failing ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(window.list().current(), nullptr);
        EXPECT_EQ(window.list().current()->ID, 1);
    }

    void expectCarlaShownAfterwards()
    {
        // No second SHOW is sent: the one held back has to run by itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.list().current()->ID == 3; }, 3000));
    }

    // Call this directly before the action that opens the dialog. The action blocks in the
    // dialog's own event loop, where the zero timer fires; if events ran earlier, no modal widget
    // would be there yet.
    template <typename T> void whenModal(std::function<void(T *)> work)
    {
        QTimer::singleShot(0, [work] {
            auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr) << T::staticMetaObject.className();
            work(w);
        });
    }
};

TEST_F(RequestsWhileBusyTest, TheEditDialogKeepsItsAddress)
{
    ASSERT_EQ(window.list().current()->ID, 1);
    bool edited = false;
    dialogs.answer(Dialogs::Yes); // incomplete: no street
    whenModal<TfrmAdrWork>([&](TfrmAdrWork *dlg) {
        requestCarlaAndSeeNothingMove();
        dlg->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Adam Neu"));
        dlg->findChild<QAbstractButton *>(QStringLiteral("bnOk"))->click();
        edited = true;
    });
    // trigger() returns once the dialog has closed, so the flag is set by then and the locals
    // captured by reference are still alive.
    window.command(QStringLiteral("mnuBearbeiten"))->trigger();
    ASSERT_TRUE(edited);
    EXPECT_EQ(record(1)[fName], QStringLiteral("Adam Neu"));
    // Carla is checked as well, because the new name would have landed there if the edit had
    // followed the request.
    EXPECT_EQ(record(3)[fName], QStringLiteral("Carla"));
    expectCarlaShownAfterwards();
}

TEST_F(RequestsWhileBusyTest, TheDeleteQuestionDeletesTheAddressItAsksFor)
{
    dialogs.answer(Dialogs::Yes);
    // The request arrives between the question and its answer, the moment at which the current
    // address must not change.
    dialogs.whileNextShown([&] { requestCarlaAndSeeNothingMove(); });
    window.command(QStringLiteral("mnuLoeschen"))->trigger();
    EXPECT_NE(record(1).Deleted, 0);
    EXPECT_EQ(record(3).Deleted, 0);
    expectCarlaShownAfterwards();
}

TEST_F(RequestsWhileBusyTest, ThePreviewKeepsItsAddresses)
{
    bool previewed = false;
    whenModal<Tf_Print>([&](Tf_Print *d) {
        // Queued from inside the first callback, just before OK opens the preview, so that this
        // timer fires in the preview's event loop and finds the preview as the modal window.
        whenModal<Tf_Preview>([&](Tf_Preview *p) {
            requestCarlaAndSeeNothingMove();
            previewed = true;
            p->bnESC->click();
        });
        d->bnOk->click();
    });
    window.command(QStringLiteral("mnuDrucken"))->trigger();
    EXPECT_TRUE(previewed);
    expectCarlaShownAfterwards();
}

TEST_F(RequestsWhileBusyTest, RequestsRunInTheOrderTheyCame)
{
    dialogs.answer(Dialogs::No);
    dialogs.whileNextShown([&] {
        EXPECT_EQ(ask("SHOW 3"), QByteArray("+"));
        EXPECT_EQ(ask("SHOW 2"), QByteArray("+"));
        QTest::qWait(100);
        EXPECT_EQ(window.list().current()->ID, 1);
    });
    window.command(QStringLiteral("mnuLoeschen"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.list().current()->ID == 2; }, 3000));
    // Both ran: the later one is shown, and it came second.
    QTest::qWait(100);
    // Still 2 after the pause. Had SHOW 2 run first, the wait above would have ended on it and
    // Carla would be current by now.
    EXPECT_EQ(window.list().current()->ID, 2);
}

TEST_F(RequestsWhileBusyTest, GetAnswersAtOnceFromTheAddressAsItStands)
{
    // Stays empty if the callback never runs, and an empty optional is unequal to the expected
    // text.
    std::optional<QByteArray> reply;
    dialogs.answer(Dialogs::No);
    dialogs.whileNextShown([&] { reply = ask("GET Adresse Name"); });
    window.command(QStringLiteral("mnuLoeschen"))->trigger();
    EXPECT_EQ(reply, QByteArray("+Adam"));
}

// Coming to the front changes nothing the user works on: a minimised window
// with a dialog open comes up at once, the dialog in front; showing another
// address still waits for the dialog.
TEST_F(RequestsWhileBusyTest, ActivateComesForwardAtOnceOverAnOpenDialog)
{
    QDialog dialog(&window);
    // Unlike exec(), open() returns at once, so the test can go on while the dialog is up.
    dialog.open();
    window.showMinimized();
    ASSERT_TRUE(window.windowState() & Qt::WindowMinimized);
    // Connected after the window's own receiver: it has run when this sees it.
    QSignalSpy activated(&server, &LocalServer::activateRequested);

    EXPECT_EQ(ask("ACTIVATE"), QByteArray("+"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 1; }, 2000));
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 2000));

    requestCarlaAndSeeNothingMove();
    dialog.reject();
    expectCarlaShownAfterwards();
}

// The progress window lets events through while long work runs; as long as
// it is shown a request waits.
TEST_F(RequestsWhileBusyTest, TheProgressWindowHoldsRequestsWhileShown)
{
    Tf_Progress *progress = window.progress();
    progress->start(QStringLiteral("Import..."), 10);
    // No dialog is open here; showing the progress window is enough to make the gate busy.
    EXPECT_TRUE(services.gate.busy());
    requestCarlaAndSeeNothingMove();
    // A step of progress must not release the request, even when events run after it.
    progress->advance(5);
    QTest::qWait(100);
    EXPECT_EQ(window.list().current()->ID, 1);
    // Hiding the window frees the gate, and with it the request that waited.
    progress->hide();
    EXPECT_FALSE(services.gate.busy());
    expectCarlaShownAfterwards();
}
