/*
 * Tests a gate that runs a posted request at once when it is free and keeps requests waiting, in
 * order, while a Hold, a modal window or a running request blocks it. The requests append to ran,
 * which is then compared with the expected order. Waiting requests may need the event loop to run,
 * so the tests turn it: ranAll() gives them time to come, and a wait of kWhile shows that none
 * came too early.
 */
#include "shell/RequestGate.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Long enough for the gate to have looked again a few times.
constexpr int kWhile = 150;

class RequestGateTest : public ::testing::Test {
protected:
    // A request that notes its name when it runs.
    void post(const QString &name)
    {
        // The gate is its own receiver here, so these requests are not dropped for a receiver that
        // has gone.
        gate.post(&gate, [this, name] { ran << name; });
    }

    bool ranAll(const QStringList &names)
    {
        // Compares the whole list, so order and number count too. It returns at the first match
        // and would not notice a request that came later.
        return QTest::qWaitFor([&] { return ran == names; }, 2000);
    }

    RequestGate gate;
    QStringList ran;
};

TEST_F(RequestGateTest, RunsAtOnceWhenNothingHoldsIt)
{
    EXPECT_FALSE(gate.busy());
    post(QStringLiteral("a"));
    // No event loop turns in between: post() itself has run the request.
    EXPECT_EQ(ran, QStringList{QStringLiteral("a")});
}

TEST_F(RequestGateTest, WaitsForTheLastHoldAndThenRunsInOrder)
{
    {
        RequestGate::Hold outer(gate);
        {
            RequestGate::Hold inner(gate);
            post(QStringLiteral("a"));
            post(QStringLiteral("b"));
        }
        // Only the inner hold has ended; the outer one still keeps both requests back.
        EXPECT_TRUE(gate.busy());
        QTest::qWait(kWhile);
        EXPECT_TRUE(ran.isEmpty());
    }
    EXPECT_FALSE(gate.busy());
    EXPECT_TRUE(ranAll({QStringLiteral("a"), QStringLiteral("b")})) << ran.join(u',').toStdString();
}

TEST_F(RequestGateTest, AHoldOfAnotherGateLeavesThisOneFree)
{
    RequestGate other;
    RequestGate::Hold hold(other);
    EXPECT_TRUE(other.busy());
    EXPECT_FALSE(gate.busy());
    post(QStringLiteral("a"));
    EXPECT_EQ(ran, QStringList{QStringLiteral("a")});
}

// However the dialog is opened, the request waits until it is closed.
TEST_F(RequestGateTest, WaitsWhileAModalWindowIsOpen)
{
    using Opening = std::function<void(QDialog &, const std::function<void()> &whileOpen)>;
    const struct {
        const char *how;
        Opening open;
    } cases[] = {
        {"open", [](QDialog &d, const std::function<void()> &whileOpen) {
             d.open();
             whileOpen();
             d.reject();
         }},
        {"exec", [](QDialog &d, const std::function<void()> &whileOpen) {
             // exec() returns only after the dialog has closed, so the steps are queued beforehand
             // and run in the dialog's own loop. The other two ways return at once and can call
             // them directly.
             QTimer::singleShot(0, &d, [&d, whileOpen] {
                 whileOpen();
                 d.reject();
             });
             d.exec();
         }},
        {"modal show", [](QDialog &d, const std::function<void()> &whileOpen) {
             d.setModal(true);
             d.show();
             whileOpen();
             d.hide();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // The cases share the fixture's gate and list.
        ran.clear();
        QDialog dialog;
        bool opened = false;
        c.open(dialog, [&] {
            opened = true;
            EXPECT_TRUE(gate.busy());
            post(QStringLiteral("a"));
            QTest::qWait(kWhile);
            EXPECT_TRUE(ran.isEmpty());
        });
        EXPECT_TRUE(opened);
        EXPECT_TRUE(ranAll({QStringLiteral("a")}));
    }
}

// The first request opens a dialog and goes on after it has closed; the
// second, which came meanwhile, runs only when the first is done.
TEST_F(RequestGateTest, ARequestWithADialogOfItsOwnKeepsTheNextOut)
{
    // Nothing blocks the gate, so this request runs inside post(), and the second is posted from
    // its dialog's loop.
    gate.post(&gate, [this] {
        ran << QStringLiteral("first begins");
        QDialog dialog;
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            post(QStringLiteral("second"));
            dialog.accept();
        });
        dialog.exec();
        // The dialog no longer blocks the gate here; only the first request, still running, keeps
        // the second out.
        QTest::qWait(kWhile); // the rest of the first request lets events through
        ran << QStringLiteral("first ends");
    });
    EXPECT_TRUE(ranAll({QStringLiteral("first begins"), QStringLiteral("first ends"),
                        QStringLiteral("second")}))
        << ran.join(u',').toStdString();
}

// The gate outlives the windows of a run: a request for one that has gone
// is dropped.
TEST_F(RequestGateTest, DropsARequestWhoseReceiverHasGone)
{
    {
        RequestGate::Hold hold(gate);
        // Declared after the hold and so destroyed before it: the receiver has gone by the time
        // the gate opens.
        auto receiver = std::make_unique<QObject>();
        gate.post(receiver.get(), [this] { ran << QStringLiteral("gone"); });
        post(QStringLiteral("kept"));
    }
    EXPECT_TRUE(ranAll({QStringLiteral("kept")}));
    // Gives a request that was wrongly kept the time to show up after "kept".
    QTest::qWait(kWhile);
    EXPECT_EQ(ran, QStringList{QStringLiteral("kept")});
}

} // namespace

namespace {

TEST_F(RequestGateTest, AFloodOfOneKindWaitsAsItsNewestInItsPlace)
{
    {
        RequestGate::Hold hold(gate);
        post(QStringLiteral("a"));
        // The third argument names the kind. Each new SHOW takes the place of the one waiting, so
        // of 100000 only "show 99999" runs, still between a and b.
        for (int i = 0; i < 100000; ++i)
            gate.post(&gate, [this, i] { ran << QStringLiteral("show %1").arg(i); },
                      QStringLiteral("SHOW"));
        post(QStringLiteral("b"));
        gate.post(&gate, [this] { ran << QStringLiteral("front"); }, QStringLiteral("ACTIVATE"));
        // a, one SHOW, b and one ACTIVATE.
        EXPECT_EQ(gate.waitingCount(), 4u);
    }
    EXPECT_TRUE(ranAll({QStringLiteral("a"), QStringLiteral("show 99999"), QStringLiteral("b"),
                        QStringLiteral("front")}))
        << ran.join(u',').toStdString();
}

TEST_F(RequestGateTest, WhatWaitsIsBounded)
{
    {
        RequestGate::Hold hold(gate);
        // Requests without a kind do not replace each other, so each takes a place until the limit
        // is reached.
        for (std::size_t i = 0; i < RequestGate::MaxWaiting; ++i)
            EXPECT_TRUE(gate.post(&gate, [this] { ran << QStringLiteral("x"); }));
        // A full gate refuses the request: post() returns false and the request never runs.
        EXPECT_FALSE(gate.post(&gate, [this] { ran << QStringLiteral("too many"); }));
        EXPECT_EQ(gate.waitingCount(), RequestGate::MaxWaiting);
        // One already waiting of a kind is still replaced.
        gate.post(&gate, [this] { ran << QStringLiteral("s1"); }, QStringLiteral("SHOW"));
        EXPECT_EQ(gate.waitingCount(), RequestGate::MaxWaiting);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return gate.waitingCount() == 0; }, 2000));
    // Each request that runs adds one string, so the size tells how many ran.
    EXPECT_EQ(ran.size(), qsizetype(RequestGate::MaxWaiting));
    EXPECT_FALSE(ran.contains(QStringLiteral("too many")));
}

} // namespace
