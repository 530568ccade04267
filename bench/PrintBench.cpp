// A label job of 10,000 addresses on a 3 × 8 sheet: the counting pass and the
// drawing of every page, on the recording canvas and into a PDF file.
#include "AddressGenerator.h"
#include "PageDrawing.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "printing/LabelFormat.h"
#include "printing/PageRenderer.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kLabels = 10000;

struct LabelJob {
    AddressBook book;
    AddressView view{book};
    AddressSequence sequence;
    TPrintJob job;

    explicit LabelJob(int labels)
    {
        appendGenerated(book, labels);
        for (int i = 0; i < int(book.records().size()); ++i)
            sequence.push_back({view.displayName(i), i});
        job.kind = PrintKind::Labels;
        job.label = LabelFormat::geometry(LabelFormat::builtIn()[1]);
        job.labelOptions.printSender = true;
        job.labelOptions.senderText = QStringLiteral("Eva Absender, Weg 1, 34117 Kassel");
    }

    RenderContext context(PageState &state, int width, int height) const
    {
        RenderContext c;
        c.job = &job;
        c.book = &book;
        c.sequence = &sequence;
        c.state = &state;
        c.width = width;
        c.height = height;
        return c;
    }
};

const LabelJob &labelJob(int labels = kLabels)
{
    static std::map<int, std::unique_ptr<LabelJob>> jobs;
    std::unique_ptr<LabelJob> &job = jobs[labels];
    if (!job)
        job = std::make_unique<LabelJob>(labels);
    return *job;
}

void BM_LabelsRecording(benchmark::State &bench)
{
    const LabelJob &job = labelJob();
    int pages = 0;
    for (auto _ : bench)
        pages = drawRecorded([&job](PageState &state, int w, int h) { return job.context(state, w, h); });
    reportPages(bench, pages);
}
BENCHMARK(BM_LabelsRecording)->Unit(benchmark::kMillisecond);

// Into a PDF file, one canvas per page as the print dialog prints; the
// bytes each label costs in the file and the peak memory of the process.
// range(0) labels.
void BM_LabelsPdf(benchmark::State &bench)
{
    const int labels = int(bench.range(0));
    const LabelJob &job = labelJob(labels);
    QTemporaryDir dir;
    // KEEP_PDF names a file to keep for a look at it.
    const QString path =
        qEnvironmentVariable("KEEP_PDF", dir.filePath(QStringLiteral("labels.pdf")));
    int pages = 0;
    qint64 bytes = 0;
    resetPeakMemory();
    const double before = residentMemoryMiB();
    for (auto _ : bench) {
        pages = drawIntoPdf(path, [&job](PageState &state, int w, int h) { return job.context(state, w, h); });
        bytes = QFileInfo(path).size();
    }
    reportPages(bench, pages);
    bench.counters["MB"] = double(bytes) / 1e6;
    bench.counters["bytes/label"] = double(bytes) / labels;
    // The process with its generated book, and what printing added to it.
    bench.counters["peak MiB"] = peakMemoryMiB();
    bench.counters["printing MiB"] = peakMemoryMiB() - before;
}
BENCHMARK(BM_LabelsPdf)->Arg(kLabels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LabelsPdf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
