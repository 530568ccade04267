// The sync against a local Radicale: the first sync of 10,000 addresses
// (every one uploaded), and a later sync with 10 changes on each side, which
// with sync-collection costs requests in proportion to the changes.
#include "AddressGenerator.h"
#include "Radicale.h"

#include "data/AddressBook.h"
#include "sync/SyncEngine.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QUuid>

namespace {

// The book's size is the argument: 10,000 as asked, 1,000 for a quick run
// (Radicale's own cost per upload grows with the collection).

SyncResult syncOnce(AddressBook &book, const QUrl &url, const QString &state, int &requests)
{
    DavClient client(Radicale::instance().account(url));
    const SyncResult r = SyncEngine(client).sync(book, url, state, [] { return true; });
    requests = client.requestCount();
    return r;
}

void BM_FirstSync(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QUrl url = Radicale::instance().newBook(QUuid::createUuid().toString(QUuid::WithoutBraces));
        AddressBook book;
        appendGenerated(book, int(state.range(0)));
        QTemporaryDir dir;
        int requests = 0;
        state.ResumeTiming();
        const SyncResult r = syncOnce(book, url, dir.filePath(QStringLiteral("VLD20.SYN")), requests);
        if (!r.ok)
            state.SkipWithError(r.message.toUtf8().constData());
        state.counters["requests"] = requests;
        state.counters["uploaded"] = r.uploaded;
    }
}
BENCHMARK(BM_FirstSync)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Arg(1000)->Arg(10000);

void BM_TenChangesEachSide(benchmark::State &state)
{
    const QUrl url = Radicale::instance().newBook(QUuid::createUuid().toString(QUuid::WithoutBraces));
    AddressBook mine, theirs;
    const int count = int(state.range(0));
    appendGenerated(mine, count);
    QTemporaryDir dir;
    const QString myState = dir.filePath(QStringLiteral("mine.SYN"));
    const QString theirState = dir.filePath(QStringLiteral("theirs.SYN"));
    int requests = 0;
    if (!syncOnce(mine, url, myState, requests).ok || !syncOnce(theirs, url, theirState, requests).ok) {
        state.SkipWithError("setup sync failed");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // Ten changes there, uploaded by the other book, and ten here.
        for (int i = 0; i < 10; ++i) {
            theirs.setField(i, fOrt, QStringLiteral("Dort %1").arg(round));
            mine.setField(count - 1 - i, fOrt, QStringLiteral("Hier %1").arg(round));
        }
        syncOnce(theirs, url, theirState, requests);
        state.ResumeTiming();
        const SyncResult r = syncOnce(mine, url, myState, requests);
        if (!r.ok)
            state.SkipWithError(r.message.toUtf8().constData());
        state.counters["requests"] = requests;
        state.counters["uploaded"] = r.uploaded;
        state.counters["received"] = r.received;
    }
}
BENCHMARK(BM_TenChangesEachSide)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Arg(1000)->Arg(10000);

} // namespace
