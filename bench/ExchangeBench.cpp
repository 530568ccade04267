// Importing 50,000 lines with 20 assigned columns and exporting 50,000
// addresses with all fields, each against a baseline of the plain work on
// the same data: read and split, or format and write. Reading and writing
// the same 50,000 addresses as vCards stands beside them.
#include "AddressGenerator.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/Cp1252.h"
#include "exchange/ExportWriter.h"
#include "exchange/ImportRecord.h"
#include "exchange/ImportText.h"
#include "data/Progress.h"
#include "exchange/VCard.h"
#include "exchange/VCardExport.h"
#include "exchange/VCardImport.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kAddresses = 50000;
constexpr int kImportColumns = 20;

// The data shared by the benchmarks below: one book of 50,000 addresses and the files written from
// it. The view is bound to the book, so book must stay declared before view.
struct Fixture {
    QTemporaryDir dir;
    AddressBook book;
    AddressView view{book};
    QString importFile;
    ImportAssignment assignment;
    QString vcardFile;
    // The same addresses with all 34 fields, the content of the vCards.
    QString fullImportFile;
    ImportAssignment fullAssignment;

    // The order matters: the book is filled first, because all three files are written from it or
    // from its view. Each text file gets its assignment from the same rows that were exported, so
    // column and field agree by position.
    Fixture()
    {
        appendGenerated(book, kAddresses);

        // The import file: the first 20 fields of every address under a
        // heading line, as our own export writes it.
        ExportAssignment fields;
        // The preset comes first and the toggles change its rows 0 to 19. Which columns the file
        // gets therefore depends on how the preset leaves the rows.
        fields.apply(ExportAssignment::Preset::Individual);
        for (int r = 0; r < kImportColumns; ++r)
            fields.toggle(r);
        importFile = dir.filePath(QStringLiteral("import.txt"));
        // The semicolon here must be the one runImport passes to both text.load and Importer::run,
        // or the lines would not fall into the same columns.
        Exporter::run(importFile, view, fields, u';', false);

        QStringList cells;
        for (int r = 0; r < kImportColumns; ++r)
            cells << fields.row(r).field;
        // The columns go in before assignAll, which takes no argument and works on what the
        // assignment already holds.
        assignment.setColumns(cells);
        assignment.assignAll();

        const ExportAssignment all;
        fullImportFile = dir.filePath(QStringLiteral("full.txt"));
        Exporter::run(fullImportFile, view, all, u';', false);
        QStringList allCells;
        for (int r = 0; r < all.count(); ++r)
            allCells << all.row(r).field;
        fullAssignment.setColumns(allCells);
        fullAssignment.assignAll();

        vcardFile = dir.filePath(QStringLiteral("import.vcf"));
        // Written from the records directly, not through the view as the text files are.
        VCardWriter().writeFile(vcardFile, book.records());
    }
};

Fixture &fixture()
{
    // Built on the first call and then shared. The benchmarks call fixture() ahead of their loops,
    // so generating the book and writing the files is not timed.
    static Fixture f;
    return f;
}

void BM_Baseline_ReadAndSplit(benchmark::State &state)
{
    const QString path = fixture().importFile;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QString text = Cp1252::decode(file.readAll());
        size_t count = 0;
        // The lines and their parts are views into text; the copy per value comes only with
        // toString().
        for (const QStringView line : QStringView(text).split(u'\n')) {
            QStringList values;
            for (const QStringView v : line.split(u';'))
                values.append(v.toString());
            count += size_t(values.size());
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_Baseline_ReadAndSplit)->Unit(benchmark::kMillisecond);

// One import of the file with the assignment, as the wizard runs it.
void runImport(benchmark::State &state, const QString &file, const ImportAssignment &assignment)
{
    ProgressSink sink;
    int moves = 0;
    // Counts the calls so that the progress reports do some work. The lambda holds a reference to
    // moves, which therefore has to live as long as the sink.
    sink.advance = [&moves](int) { ++moves; };
    for (auto _ : state) {
        // A new book for each pass, so every import starts empty and the fixture's book stays as
        // it is. Its destruction at the end of the pass is timed too.
        AddressBook book;
        ImportText text;
        text.load(file, u';', false);
        ThrottledProgress progress(sink);
        const ImportRecordBuilder builder(assignment, ImportFormat::Unbestimmt, QString());
        // Compared with the number of addresses, not of lines: the heading line must not be
        // counted as one.
        if (Importer::run(book, text, u';', true, builder, &progress) != kAddresses)
            state.SkipWithError("import incomplete");
        benchmark::DoNotOptimize(book.records().data());
    }
    benchmark::DoNotOptimize(moves);
}

void BM_Import(benchmark::State &state)
{
    runImport(state, fixture().importFile, fixture().assignment);
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

void BM_Baseline_FormatAndWrite(benchmark::State &state)
{
    Fixture &f = fixture();
    // A file of its own in the fixture's directory, so the files the imports read are left alone.
    const QString path = f.dir.filePath(QStringLiteral("baseline.txt"));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray out;
        for (const TAdresse &a : f.book.records()) {
            QString line;
            for (int i = 0; i < 34; ++i) {
                // The separator goes before every value but the first: 34 values, 33 semicolons,
                // none at the end of the line.
                if (i > 0)
                    line += u';';
                a.appendValue(i, line);
            }
            Cp1252::encodeAppend(line, out);
            out.append("\r\n");
        }
        // The whole text is gathered in out and written in one call. The file is closed when it
        // leaves the loop body, so closing is timed as well.
        file.write(out);
    }
}
BENCHMARK(BM_Baseline_FormatAndWrite)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("export.txt"));
    const ExportAssignment all; // every field
    ProgressSink sink;
    sink.advance = [](int) {};
    for (auto _ : state) {
        ThrottledProgress progress(sink);
        const Exporter::Result r = Exporter::run(path, f.view, all, u';', false, &progress);
        // Both are needed: the outcome tells whether the export succeeded, the count whether every
        // address went through.
        if (!r.outcome || r.count != kAddresses)
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

void BM_ImportAllFields(benchmark::State &state)
{
    // The same path as BM_Import with all fields instead of 20, so the difference between the two
    // is the cost of the further columns.
    runImport(state, fixture().fullImportFile, fixture().fullAssignment);
}
BENCHMARK(BM_ImportAllFields)->Unit(benchmark::kMillisecond);

// As the import wizard takes a vCard file: read, check the characters,
// append marked with IDs and stamps.
void BM_VCardImport(benchmark::State &state)
{
    Fixture &f = fixture();
    ProgressSink sink;
    sink.advance = [](int) {};
    for (auto _ : state) {
        AddressBook book;
        // Read anew in each pass, because run() below takes the result over by move. Reading the
        // file is thus part of the time.
        VCardReadResult r = VCardReader::readFile(f.vcardFile);
        if (!r.ok() || r.addresses.size() != size_t(kAddresses))
            state.SkipWithError("vCard import incomplete");
        // Has to come before std::move(r), while r still holds its addresses.
        benchmark::DoNotOptimize(VCardImport::makeStorable(r.addresses).size());
        ThrottledProgress progress(sink);
        if (VCardImport::run(book, std::move(r), QString(), f.dir.path() + u'/', &progress).count != kAddresses)
            state.SkipWithError("vCard import incomplete");
        benchmark::DoNotOptimize(book.records().data());
    }
}
BENCHMARK(BM_VCardImport)->Unit(benchmark::kMillisecond);

void BM_VCardExport(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("export.vcf"));
    const VCardWriter writer;
    ProgressSink sink;
    sink.advance = [](int) {};
    for (auto _ : state) {
        ThrottledProgress progress(sink);
        // Choosing the records is timed with the export. The count checked below is right only if
        // the view yields all 50,000.
        const std::vector<int> records = VCardExport::listedOrMarked(f.view);
        if (VCardExport::run(path, f.book, records, writer, &progress).count != kAddresses)
            state.SkipWithError("vCard export failed");
    }
}
BENCHMARK(BM_VCardExport)->Unit(benchmark::kMillisecond);

} // namespace
