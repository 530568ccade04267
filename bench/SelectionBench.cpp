// A three-condition selection query and a find over every field, each against
// a baseline pass over the record list that reads the same fields.
#include "AddressGenerator.h"

#include "data/AddressBook.h"
#include "data/Cp1252.h"
#include "selection/FindReplace.h"
#include "selection/SelectionQuery.h"


#include <benchmark/benchmark.h>

namespace {

constexpr int kAddresses = 50000;

// Or-joined, so that nearly every address runs all three conditions: a date
// comparison, an "enthält" and an equality.
const char *const kQuery = "Bench|Geboren|>|31.12.2015|OR|Ort|enthält|hausen|OR|Name|=|Müller|";

AddressBook &book()
{
    static AddressBook b = [] {
        AddressBook book;
        for (TAdresse &a : generateAddresses(kAddresses))
            book.append(std::move(a));
        return book;
    }();
    return b;
}

// Touches every character of the fields, as any test of them must.
size_t readFields(const std::vector<int> &fields)
{
    size_t sum = 0;
    for (const TAdresse &a : book().records()) {
        if (a.Deleted != 0)
            continue;
        for (int f : fields)
            a.visit(f, [&sum](auto value) {
                for (const auto c : value)
                    sum += Cp1252::unitOf(c);
            });
    }
    return sum;
}

void BM_Baseline_QueryFields(benchmark::State &state)
{
    const std::vector<int> fields{fGeboren, fOrt, fName};
    for (auto _ : state)
        benchmark::DoNotOptimize(readFields(fields));
}
BENCHMARK(BM_Baseline_QueryFields)->Unit(benchmark::kMillisecond);

void BM_Query(benchmark::State &state)
{
    const QString query = QString::fromUtf8(kQuery);
    size_t found = 0;
    for (auto _ : state) {
        found = Selection::selectRecords(book(), query).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_Query)->Unit(benchmark::kMillisecond);

void BM_Baseline_AllFields(benchmark::State &state)
{
    std::vector<int> fields;
    for (int f = fName; f <= fInfo; ++f)
        fields.push_back(f);
    for (auto _ : state)
        benchmark::DoNotOptimize(readFields(fields));
}
BENCHMARK(BM_Baseline_AllFields)->Unit(benchmark::kMillisecond);

void BM_FindAllFields(benchmark::State &state)
{
    int asked = 0; // find mode asks nothing
    const Selection::AskReplace ask = [&asked](const QString &) {
        ++asked;
        return Selection::ReplaceAnswer::Cancel;
    };
    // A text no address holds, so every field of every address is tested.
    const Selection::FindRequest request{QStringLiteral("qxz"), {}, {}, {}, false};
    for (auto _ : state) {
        const Selection::FindResult r = Selection::findAndReplace(book(), request, ask);
        if (!r.found.empty() || asked != 0)
            state.SkipWithError("unexpected find");
        benchmark::DoNotOptimize(r.found.size());
    }
}
BENCHMARK(BM_FindAllFields)->Unit(benchmark::kMillisecond);

} // namespace
