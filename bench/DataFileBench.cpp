// Loading and saving a data file of 50,000 generated addresses, against a
// baseline that only reads the same file and splits its lines and values.
#include "AddressGenerator.h"

#include "data/DataFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kAddresses = 50000;

struct Fixture {
    QTemporaryDir dir;
    DataFile::Location location;
    AddressBook book;

    Fixture()
    {
        location = {dir.path() + u'/', dir.path() + u'/'};
        appendGenerated(book, kAddresses);
        DataFile::writeFile(location.dataFile(), book);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_Baseline_ReadAndSplit(benchmark::State &state)
{
    const QString path = fixture().location.dataFile();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        std::vector<QByteArray> values;
        values.reserve(40);
        size_t count = 0;
        qsizetype start = 0;
        while (start < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                end = bytes.size();
            const QByteArrayView line(bytes.constData() + start, end - start);
            values.clear();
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
    DataFile file(fixture().location);
    for (auto _ : state) {
        AddressBook book;
        const DataFile::Result loaded = file.load(book); // no question may come up
        if (book.names().count() != kAddresses || !loaded.messages.isEmpty())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(book.names().count());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state)
{
    DataFile file(fixture().location);
    for (auto _ : state) {
        if (!file.save(fixture().book))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

} // namespace
