// The main window with 50,000 generated addresses: a category view against
// one plain pass over the record list that tests membership, one keystroke
// of the incremental search, one changed address in the shown list, and the
// start up to the shown window.
#include "AddressGenerator.h"

#include "data/DataFile.h"
#include "categories/CategoryList.h"
#include "mainwin/NameListView.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/Paths.h"
#include "support/TestServices.h"

#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kAddresses = 50000;
const QString kCategory = QStringLiteral("Kunden");

struct Fixture {
    QTemporaryDir dir;
    AddressBook book;

    Fixture()
    {
        appendGenerated(book, kAddresses);
        Paths::setProgramDirectoryForTests(dir.path());
        qputenv("VELUNDA_WINDIR", (dir.path() + QStringLiteral("/windows")).toLocal8Bit());
        DataFile::writeFile(dir.path() + QStringLiteral("/VLD20.HDB"), book);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_Baseline_MembershipPass(benchmark::State &state)
{
    const AddressBook &book = fixture().book;
    for (auto _ : state) {
        int members = 0;
        for (const TAdresse &a : book.records())
            if (a.Deleted == 0 && belongsToCategory(a, kCategory))
                ++members;
        benchmark::DoNotOptimize(members);
    }
}
BENCHMARK(BM_Baseline_MembershipPass)->Unit(benchmark::kMillisecond);

void BM_CategoryView_All(benchmark::State &state)
{
    AddressBook &book = fixture().book;
    NameListView::fill(book, Categories::allEntry(), false); // the kept order
    for (auto _ : state) {
        NameListView::fill(book, Categories::allEntry(), false);
        benchmark::DoNotOptimize(book.names().count());
    }
}
BENCHMARK(BM_CategoryView_All)->Unit(benchmark::kMillisecond);

void BM_CategoryView_One(benchmark::State &state)
{
    AddressBook &book = fixture().book;
    for (auto _ : state) {
        NameListView::fill(book, kCategory, false);
        benchmark::DoNotOptimize(book.names().count());
    }
    state.counters["listed"] = book.names().count();
}
BENCHMARK(BM_CategoryView_One)->Unit(benchmark::kMillisecond);

void sendText(QWidget *w, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

// One typed character and the Backspace after it, each a full keystroke:
// search, current address, detail panel, status bar.
void BM_Keystroke(benchmark::State &state)
{
    fixture();
    TestServices services;
    Tfrm_Main window(services);
    window.startUp();
    window.show();
    QCoreApplication::processEvents();
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("txtSuchen"));
    search->setFocus();
    search->setText(QStringLiteral("Sch"));
    int i = 0;
    for (auto _ : state) {
        if (i++ % 2 == 0)
            sendText(search, Qt::Key_M, QStringLiteral("m"));
        else
            sendText(search, Qt::Key_Backspace, QString());
    }
    state.counters["entries"] = window.book().names().count();
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

// One address changed as the edit dialog or the picture commands change it,
// with the window shown: the name list, the grid, the detail panel and the
// status bar follow. range(0) 0: a field outside the name, the entry stays
// in its row; 1: the name, the entry moves from the top to the bottom and
// back.
void BM_ChangeAddressInShownList(benchmark::State &state)
{
    fixture();
    TestServices services;
    Tfrm_Main window(services);
    window.startUp();
    window.show();
    QCoreApplication::processEvents();
    const bool rename = state.range(0) == 1;
    const Field field = rename ? fName : fStrasse;
    int i = 0;
    for (auto _ : state) {
        const bool odd = i++ % 2 == 1;
        window.book().setField(0, field, rename ? (odd ? QStringLiteral("Aaaron")
                                                       : QStringLiteral("Zzyzx"))
                                                : (odd ? QStringLiteral("Weg 1")
                                                       : QStringLiteral("Weg 2")));
    }
    state.counters["entries"] = window.book().names().count();
}
BENCHMARK(BM_ChangeAddressInShownList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StartUpToShownWindow(benchmark::State &state)
{
    fixture();
    TestServices services;
    for (auto _ : state) {
        Tfrm_Main window(services);
        window.startUp();
        window.show();
        QCoreApplication::processEvents();
        if (window.book().names().count() != kAddresses)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// The real program: from launch until its message loop answers a request
// with the current address, with the window shown by then. The server
// answers earlier too, while the window is still being made ("-"), so only
// a "+" counts.
void BM_ProcessStartUntilItAnswers(benchmark::State &state)
{
    fixture();
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELUNDA_PROGRAM_DIR"), fixture().dir.path());
    env.insert(QStringLiteral("VELUNDA_WINDIR"), fixture().dir.path() + QStringLiteral("/windows"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELUNDA_PROGRAM), {});
        QElapsedTimer waited;
        waited.start();
        while (!LocalServer::request("GET Adresse Name", 100).value_or("-").startsWith('+')) {
            if (waited.elapsed() > 10000) {
                state.SkipWithError("no answer");
                break;
            }
            QThread::msleep(2);
        }
        state.PauseTiming();
        program.kill();
        program.waitForFinished();
        state.ResumeTiming();
    }
    qputenv("XDG_RUNTIME_DIR", old);
}
BENCHMARK(BM_ProcessStartUntilItAnswers)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
