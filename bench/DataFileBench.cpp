// Loading and saving data files of 50,000 and 1,000,000 generated addresses,
// each against its floor in the same run: a plain read of the file split on
// CR LF and 0x01 into views, and writing the same bytes with fsync. The load
// reports its peak memory against the file's size.
#include "AddressGenerator.h"
#include "data/AddressView.h"

#include "data/DataFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <memory>

namespace {

constexpr int kAddresses = 50000;
constexpr int kMillion = 1000000;

// Both parts of the location are the generated file's directory, so a load or save through it
// stays inside that one folder.
DataFile::Location locationOf(const GeneratedDataFile &f)
{
    return {f.directory, f.directory};
}

// The book of a generated file as loading gives it, for saving.
AddressBook &loadedBook(int count)
{
    // Kept for the whole process, one book per address count. The unique_ptr holds each book at a
    // fixed address, so a returned reference stays good when another count is added.
    static std::map<int, std::unique_ptr<AddressBook>> books;
    // The first use of a count inserts an empty pointer, which the test below takes as "not loaded
    // yet".
    std::unique_ptr<AddressBook> &book = books[count];
    if (!book) {
        book = std::make_unique<AddressBook>();
        DataFile(locationOf(generatedDataFile(count))).load(*book);
    }
    return *book;
}

void BM_Floor_ReadAndSplitIntoViews(benchmark::State &state)
{
    const GeneratedDataFile &f = generatedDataFile(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndSplitIntoViews(f.path));
    state.counters["file MiB"] = double(f.bytes) / (1 << 20);
}
BENCHMARK(BM_Floor_ReadAndSplitIntoViews)->Arg(kAddresses)->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);

// A value as a QByteArray each, the baseline of the first benchmarks.
void BM_Baseline_ReadAndSplit(benchmark::State &state)
{
    const QString path = generatedDataFile(kAddresses).path;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        std::vector<QByteArray> values;
        // clear() keeps the capacity, so the vector is not allocated anew for each line.
        values.reserve(40);
        size_t count = 0;
        qsizetype start = 0;
        while (start < bytes.size()) {
            // For "a\nb" the first end is 1 and the next start 2. Then no LF is found, end becomes
            // 3, start 4, and the loop stops. The split is at LF alone, so the CR of a CR LF stays
            // in the last value of its line.
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                end = bytes.size();
            const QByteArrayView line(bytes.constData() + start, end - start);
            values.clear();
            // fromRawData only borrows the line, so bytes must outlive this loop; toByteArray then
            // makes the copy per value that this baseline measures.
            for (QByteArrayView v : QByteArray::fromRawData(line.data(), line.size()).split('\x01'))
                values.emplace_back(v.toByteArray());
            count += values.size();
            start = end + 1;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_Baseline_ReadAndSplit)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State &state)
{
    const int count = int(state.range(0));
    const GeneratedDataFile &f = generatedDataFile(count);
    DataFile file(locationOf(f));
    double peak = 0;
    for (auto _ : state) {
        // Resetting the peak and reading the resident size are not part of a load, so the clock
        // stands still. The memory in use now is the zero point for the peak taken below.
        state.PauseTiming();
        resetPeakMemory();
        const double before = residentMemoryMiB();
        state.ResumeTiming();
        {
            // The list the window shows is sorted as the file comes in.
            AddressBook book;
            // The view has to exist before load() for its sorting to be timed, and it is declared
            // after the book so that it is destroyed before it.
            AddressView view(book);
            const DataFile::Result loaded = file.load(book); // no question may come up
            if (view.names().count() != count || !loaded.messages.isEmpty())
                state.SkipWithError("load failed");
            benchmark::DoNotOptimize(view.names().count());
            // Paused before the closing brace, so the view and the book are destroyed off the
            // clock; timing resumes only after the block.
            state.PauseTiming();
            // Growth over the start of this pass, and the largest of all passes: 300 MiB at the
            // peak with 100 before counts as 200.
            peak = std::max(peak, peakMemoryMiB() - before);
        }
        state.ResumeTiming();
    }
    const double fileMiB = double(f.bytes) / (1 << 20);
    state.counters["file MiB"] = fileMiB;
    state.counters["peak MiB"] = peak;
    state.counters["peak/file"] = peak / fileMiB;
}
BENCHMARK(BM_Load)->Arg(kAddresses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(kMillion)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Floor_WriteWithFsync(benchmark::State &state)
{
    const GeneratedDataFile &f = generatedDataFile(int(state.range(0)));
    QFile source(f.path);
    source.open(QIODevice::ReadOnly);
    // Read before the loop, so the floor holds only opening, writing, fsync and closing.
    const QByteArray bytes = source.readAll();
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("written")));
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        qsizetype done = 0;
        // write() may take fewer bytes than offered, so the rest is offered again from done. An
        // error or a zero ends the loop, and the comparison below then reports it.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        // fsync runs only when every byte was written, and its time belongs to the measurement.
        if (done != bytes.size() || ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        ::close(fd);
    }
}
BENCHMARK(BM_Floor_WriteWithFsync)->Arg(kAddresses)->Arg(kMillion)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state)
{
    const int count = int(state.range(0));
    // Loaded before the loop, so no load is timed. The same book is saved in each pass, to the
    // directory it was loaded from.
    AddressBook &book = loadedBook(count);
    DataFile file(locationOf(generatedDataFile(count)));
    for (auto _ : state) {
        if (!file.save(book))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Save)->Arg(kAddresses)->Arg(kMillion)->Unit(benchmark::kMillisecond);

} // namespace
