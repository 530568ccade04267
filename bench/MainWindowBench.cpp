// The main window with 50,000 generated addresses: a category view against
// one plain pass over the record list that tests membership, one keystroke
// of the incremental search, one changed address in the shown list, and the
// start up to the shown window. With 50,000 and 1,000,000: a keystroke with
// the list painted against the same keystroke in a bare line edit, the
// prefix search by bisection against the walk from the top, a category
// switch with the repaint, and the real program from its launch until it
// answers, with its peak memory, against the floor of reading the file.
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
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kAddresses = 50000;
constexpr int kMillion = 1000000;
const QString kCategory = QStringLiteral("Kunden");

struct Fixture {
    QTemporaryDir dir;
    AddressBook book;
    AddressView view{book};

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
    AddressView &view = fixture().view;
    NameListView::fill(view, Categories::allEntry(), false); // the kept order
    for (auto _ : state) {
        NameListView::fill(view, Categories::allEntry(), false);
        benchmark::DoNotOptimize(view.names().count());
    }
}
BENCHMARK(BM_CategoryView_All)->Unit(benchmark::kMillisecond);

void BM_CategoryView_One(benchmark::State &state)
{
    AddressView &view = fixture().view;
    for (auto _ : state) {
        NameListView::fill(view, kCategory, false);
        benchmark::DoNotOptimize(view.names().count());
    }
    state.counters["listed"] = view.names().count();
}
BENCHMARK(BM_CategoryView_One)->Unit(benchmark::kMillisecond);

// Makes the program directory of the generated data file of `count`
// addresses the one of the window about to be made.
int useProgramDirectoryOf(int count)
{
    const QString dir = count == kAddresses ? fixture().dir.path()
                                            : generatedDataFile(count).directory;
    Paths::setProgramDirectoryForTests(dir);
    qputenv("VELUNDA_WINDIR", (dir + QStringLiteral("/windows")).toLocal8Bit());
    return count;
}

// The window started on the data file of 50,000 (or `count`) addresses and
// shown.
struct ShownWindow {
    int count;
    TestServices services; // after the program directory: it reads it
    Tfrm_Main window{services};

    explicit ShownWindow(int addresses = kAddresses)
        : count(useProgramDirectoryOf(addresses))
    {
        window.startUp();
        window.show();
        QCoreApplication::processEvents();
    }
};

void sendText(QWidget *w, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

// One typed character and the Backspace after it, each a full keystroke:
// search, current address, detail panel, status bar.
void BM_Keystroke(benchmark::State &state)
{
    ShownWindow shown;
    Tfrm_Main &window = shown.window;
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
    state.counters["entries"] = window.list().names().count();
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

// The same keystrokes until the window has painted what they changed (the
// search box, the list, the detail panel and the status bar), as the event
// loop paints it.
void BM_KeystrokePainted(benchmark::State &state)
{
    ShownWindow shown(int(state.range(0)));
    Tfrm_Main &window = shown.window;
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("txtSuchen"));
    search->setFocus();
    search->setText(QStringLiteral("Sch"));
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        if (i++ % 2 == 0)
            sendText(search, Qt::Key_M, QStringLiteral("m"));
        else
            sendText(search, Qt::Key_Backspace, QString());
        QCoreApplication::processEvents();
    }
    state.counters["entries"] = window.list().names().count();
}
BENCHMARK(BM_KeystrokePainted)->Arg(kAddresses)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

// The floor of a keystroke: a bare line edit, shown, typing and painting.
void BM_KeystrokeBareLineEdit(benchmark::State &state)
{
    QLineEdit edit;
    edit.resize(200, 24);
    edit.show();
    edit.setFocus();
    edit.setText(QStringLiteral("Sch"));
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        if (i++ % 2 == 0)
            sendText(&edit, Qt::Key_M, QStringLiteral("m"));
        else
            sendText(&edit, Qt::Key_Backspace, QString());
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeBareLineEdit)->Unit(benchmark::kMicrosecond);

// The first entry beginning with the typed text, as the search found it
// before: a walk from the top with a case-insensitive test first.
int findPrefixByWalking(const TMyStrList &names, const QString &typed)
{
    const QString wanted = typed.toLower();
    const qsizetype n = typed.size();
    for (int i = 0; i < names.count(); ++i) {
        const QString &text = names.strings(i);
        if (text.size() < n)
            continue;
        if (QStringView(text).left(n).compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (text.left(n).toLower() == wanted)
            return i;
    }
    return -1;
}

// Prefixes as a user types them, from the front to the back of the list.
const QStringList kTyped = {QStringLiteral("a"), QStringLiteral("Bec"), QStringLiteral("mü"),
                            QStringLiteral("Schm"), QStringLiteral("Wolf"), QStringLiteral("zz")};

// range(0) addresses; range(1) 0: the walk of before, 1: the bisection.
void BM_FindPrefix(benchmark::State &state)
{
    ShownWindow shown(int(state.range(0)));
    const TMyStrList &names = shown.window.list().names();
    const bool bisect = state.range(1) == 1;
    for (auto _ : state)
        for (const QString &typed : kTyped)
            benchmark::DoNotOptimize(bisect ? NameListView::findPrefix(names, typed)
                                            : findPrefixByWalking(names, typed));
    state.counters["per prefix us"] = benchmark::Counter(
        double(kTyped.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindPrefix)->ArgsProduct({{kAddresses, kMillion}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// One category and back to "*.* Alle" as picked in the category box, each
// until the window has painted it.
void BM_CategorySwitch(benchmark::State &state)
{
    ShownWindow shown(int(state.range(0)));
    auto *box = shown.window.findChild<QComboBox *>(QStringLiteral("cboAnsicht"));
    const int one = box->findText(kCategory);
    const int all = box->findText(Categories::allEntry());
    if (one < 0 || all < 0) {
        state.SkipWithError("no such category");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const int index = i++ % 2 == 0 ? one : all;
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CategorySwitch)->Arg(kAddresses)->Arg(kMillion)->Unit(benchmark::kMillisecond);

// One address changed as the edit dialog or the picture commands change it,
// with the window shown: the name list, the grid, the detail panel and the
// status bar follow. range(0) 0: a field outside the name, the entry stays
// in its row; 1: the name, the entry moves from the top to the bottom and
// back.
void BM_ChangeAddressInShownList(benchmark::State &state)
{
    ShownWindow shown;
    AddressBook &book = shown.window.book();
    const bool rename = state.range(0) == 1;
    const Field field = rename ? fName : fStrasse;
    int i = 0;
    for (auto _ : state) {
        const bool odd = i++ % 2 == 1;
        book.setField(0, field, rename ? (odd ? QStringLiteral("Aaaron")
                                                       : QStringLiteral("Zzyzx"))
                                                : (odd ? QStringLiteral("Weg 1")
                                                       : QStringLiteral("Weg 2")));
    }
    state.counters["entries"] = shown.window.list().names().count();
}
BENCHMARK(BM_ChangeAddressInShownList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A new address, as the edit dialog adds it, into the shown list of 50,000.
void BM_AddAddressInShownList(benchmark::State &state)
{
    ShownWindow shown;
    TAdresse a;
    a.set(fName, QStringLiteral("Neumann"));
    a.set(fOrt, QStringLiteral("Köln"));
    for (auto _ : state)
        shown.window.book().addAddress(a);
}
BENCHMARK(BM_AddAddressInShownList)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_StartUpToShownWindow(benchmark::State &state)
{
    useProgramDirectoryOf(kAddresses); // whichever window was made before
    TestServices services;
    for (auto _ : state) {
        Tfrm_Main window(services);
        window.startUp();
        window.show();
        QCoreApplication::processEvents();
        if (window.list().names().count() != kAddresses)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// The real program: from launch until its message loop answers a request
// with the current address, with the window shown by then. The server
// answers earlier too, while the window is still being made ("-"), so only
// a "+" counts.
// Peak memory of the started program against the size of its data file.
void BM_ProcessStartUntilItAnswers(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString dir = count == kAddresses ? fixture().dir.path()
                                            : generatedDataFile(count).directory;
    const qint64 fileBytes = QFileInfo(dir + QStringLiteral("/VLD20.HDB")).size();
    double peak = 0;
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELUNDA_PROGRAM_DIR"), dir);
    env.insert(QStringLiteral("VELUNDA_WINDIR"), dir + QStringLiteral("/windows"));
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
        peak = std::max(peak, peakMemoryMiBOf(program.processId()));
        program.kill();
        program.waitForFinished();
        state.ResumeTiming();
    }
    qputenv("XDG_RUNTIME_DIR", old);
    const double fileMiB = double(fileBytes) / (1 << 20);
    state.counters["file MiB"] = fileMiB;
    state.counters["peak MiB"] = peak;
    state.counters["peak/file"] = peak / fileMiB;
}
BENCHMARK(BM_ProcessStartUntilItAnswers)->Arg(kAddresses)->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ProcessStartUntilItAnswers)->Arg(kMillion)->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The floor of the start: reading the same file, split into views.
void BM_Floor_ReadAndSplitIntoViews(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = (count == kAddresses ? fixture().dir.path()
                                              : generatedDataFile(count).directory)
        + QStringLiteral("/VLD20.HDB");
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndSplitIntoViews(path));
}
BENCHMARK(BM_Floor_ReadAndSplitIntoViews)->Arg(kAddresses)->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);

} // namespace
