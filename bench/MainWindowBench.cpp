// The main window with 50,000 generated addresses: a category view against
// one plain pass over the record list that tests membership, one keystroke
// of the incremental search, and the start up to the shown window.
#include "AddressGenerator.h"

#include "data/DataFile.h"
#include "mainwin/NameListView.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/Paths.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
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
        for (TAdresse &a : generateAddresses(kAddresses))
            book.append(std::move(a));
        book.highestId = kAddresses;
        book.rebuildNames();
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
        for (const TAdresse &a : book.records)
            if (a.Deleted == 0 && belongsToCategory(a, kCategory))
                ++members;
        benchmark::DoNotOptimize(members);
    }
}
BENCHMARK(BM_Baseline_MembershipPass)->Unit(benchmark::kMillisecond);

void BM_CategoryView_All(benchmark::State &state)
{
    AddressBook &book = fixture().book;
    NameListView::fill(book, NameListView::allCategories(), false); // the kept order
    for (auto _ : state) {
        NameListView::fill(book, NameListView::allCategories(), false);
        benchmark::DoNotOptimize(book.names.count());
    }
}
BENCHMARK(BM_CategoryView_All)->Unit(benchmark::kMillisecond);

void BM_CategoryView_One(benchmark::State &state)
{
    AddressBook &book = fixture().book;
    for (auto _ : state) {
        NameListView::fill(book, kCategory, false);
        benchmark::DoNotOptimize(book.names.count());
    }
    state.counters["listed"] = book.names.count();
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
    ScriptedDialogs dialogs;
    Tfrm_Main window;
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
    state.counters["entries"] = window.book().names.count();
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

void BM_StartUpToShownWindow(benchmark::State &state)
{
    fixture();
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        Tfrm_Main window;
        window.startUp();
        window.show();
        QCoreApplication::processEvents();
        if (window.book().names.count() != kAddresses)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
