// List printouts of 50,000 generated addresses: a phone list, a user list
// with five columns and a birthday list. The counting pass alone (what the
// preview does before it shows page 1), and the counting pass with every
// page, on the recording canvas and into a PDF file. Compare pages/s with
// BM_LabelsRecording and BM_LabelsPdf.
#include "AddressGenerator.h"
#include "PageDrawing.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "printing/PageRenderer.h"
#include "printing/RecordingCanvas.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kAddresses = 50000;

// The input shared by all list benchmarks. The view is bound to the book, so it is declared after
// it.
struct Lists {
    AddressBook book;
    AddressView view{book};
    AddressSequence sequence;

    Lists()
    {
        appendGenerated(book, kAddresses);
        // Pairs each display name with its record index, in record order from 0 to 49,999; nothing
        // is sorted here.
        for (int i = 0; i < int(book.records().size()); ++i)
            sequence.push_back({view.displayName(i), i});
    }
};

const Lists &lists()
{
    // Built on the first call. The benchmarks call lists() once before their loops, so that
    // generating the addresses does not fall into the first pass.
    static const Lists l;
    return l;
}

TPrintJob jobOf(int kind)
{
    TPrintJob job;
    job.kind = kind;
    job.title = QStringLiteral("Liste");
    // Only the user list gets a layout here; the other kinds keep that of a new job.
    if (kind == PrintKind::UserList) {
        // The three lists belong together by position: "Name" is 40 wide, "Vorname" 30, and so on
        // to a sum of 190. A column added to one needs its entry in the others.
        job.layout.fields = {"Name", "Vorname", "Ort", "Telefon1", "eMail"};
        job.layout.fieldNames = job.layout.fields;
        job.layout.fieldWidths = {40, 30, 40, 30, 50};
        job.layout.fontSize = 10;
        job.layout.horizontalLines = true;
        job.layout.verticalLines = true;
    }
    return job;
}

// The context keeps pointers to job and state, so both must outlive the renderer made from it. The
// book and the sequence are the static ones.
RenderContext contextOf(const TPrintJob &job, PageState &state, int width, int height)
{
    RenderContext c;
    c.job = &job;
    c.book = &lists().book;
    c.sequence = &lists().sequence;
    c.state = &state;
    c.width = width;
    c.height = height;
    // A fixed text instead of the current time, so every run draws the same stamp.
    c.stamp = QStringLiteral("Ausdruck vom 24.12.2026, 18:30");
    return c;
}

// What the preview waits for: the page table and page 1.
void BM_ListCounting(benchmark::State &bench)
{
    const TPrintJob job = jobOf(int(bench.range(0)));
    lists();
    int pages = 0;
    for (auto _ : bench) {
        // New in each pass, so no page count is carried over from the one before.
        PageState state;
        const auto renderer = createRenderer(contextOf(job, state, 200, 287));
        RecordingCanvas canvas(true);
        // Set after the renderer is made but before render(). This reaches the renderer because
        // the context points to this same state, and the total comes back the same way.
        state.counting = true;
        renderer->render(canvas, PageRenderer::CountingPage);
        pages = state.total;
        benchmark::DoNotOptimize(canvas.calls().size());
    }
    reportPages(bench, pages);
}

void BM_ListRecording(benchmark::State &bench)
{
    const TPrintJob job = jobOf(int(bench.range(0)));
    lists();
    int pages = 0;
    // drawRecorded supplies the page state and the size, and the lambda joins them with the job.
    // It holds the job by reference, which is fine as the job outlives the call.
    for (auto _ : bench)
        pages = drawRecorded([&job](PageState &state, int w, int h) { return contextOf(job, state, w, h); });
    reportPages(bench, pages);
}

void BM_ListPdf(benchmark::State &bench)
{
    const TPrintJob job = jobOf(int(bench.range(0)));
    lists();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.pdf"));
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : bench) {
        pages = drawIntoPdf(path, [&job](PageState &state, int w, int h) { return contextOf(job, state, w, h); });
        // Each pass writes to the same path, so the size reported is that of the last PDF.
        bytes = QFileInfo(path).size();
    }
    reportPages(bench, pages);
    bench.counters["MB"] = double(bytes) / 1e6;
}

// Applied to the three benchmarks below, it gives each the same three kinds, nine runs in all, and
// range(0) is the kind.
const auto kinds = [](benchmark::internal::Benchmark *b) {
    b->ArgName("kind");
    for (int kind : {PrintKind::PhoneListA4, PrintKind::UserList, PrintKind::BirthdayList})
        b->Arg(kind);
};

BENCHMARK(BM_ListCounting)->Apply(kinds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRecording)->Apply(kinds)->Unit(benchmark::kMillisecond);
// One pass per kind, since each pass writes a whole PDF of 50,000 addresses.
BENCHMARK(BM_ListPdf)->Apply(kinds)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
