// Label format: read as the print dialog reads it, laid out by the label
// renderer's counting pass over a small book, the last page drawn and the
// next start position remembered.
#include "FuzzSupport.h"

#include "data/AddressBook.h"
#include "data/Cp1252.h"
#include "data/IniFile.h"
#include "printing/LabelFormat.h"
#include "printing/PageRenderer.h"
#include "printing/RecordingCanvas.h"

#include <QFile>

namespace {

// Nine addresses whose optional fields come and go on different periods, so the labels differ in
// their filled lines. Record 0 has title, country and state but no first name, record 1 has a
// first name and "Herrn" but none of those three. The sequence keeps the order of insertion and
// pairs each name with what append returned for its record.
struct Book {
    AddressBook book;
    AddressSequence sequence;

    Book()
    {
        // Few addresses: measuring their text is most of the run.
        for (int i = 0; i < 9; ++i) {
            TAdresse a;
            a.set(fName, i == 4 ? QStringLiteral("Name mit einem langen Nachnamen")
                              : QStringLiteral("Name%1").arg(i));
            a.set(fVorname, i % 3 ? QStringLiteral("Vorname") : QString());
            a.set(fTitel, i % 5 ? QString() : QStringLiteral("Dr."));
            a.set(fAnredeKopf, i % 2 ? QStringLiteral("Herrn") : QString());
            a.set(fStrasse, QStringLiteral("Hauptstraße %1").arg(i));
            a.set(fLand, i % 4 ? QString() : QStringLiteral("D"));
            a.set(fPLZ, QStringLiteral("34117"));
            a.set(fOrt, QStringLiteral("Kassel"));
            a.set(fStaat, i % 6 ? QString() : QStringLiteral("Deutschland"));
            sequence.push_back({a[fName], book.append(a)});
        }
    }
};

} // namespace

// One decoded format string supplies both the label grid and the start position. The counting pass
// has to come first, because the drawing pass takes its page number from the total found there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureGuiApplication();
    // Built on the first call only and const, so every later input meets the same addresses.
    static const Book fixture;
    const QString format = LabelFormat::completed(Cp1252::decode(FuzzSupport::bytes(data, size)));
    // The result is dropped; the call is here so that arbitrary text runs through it.
    LabelFormat::listText(format);

    TPrintJob job;
    job.kind = PrintKind::Labels;
    job.label = LabelFormat::geometry(format);
    job.startColumn = LabelFormat::nextStartColumn(format);
    job.startRow = LabelFormat::nextStartRow(format);
    job.labelOptions = {true, true, true, true, QStringLiteral("Hans Muster, Lindenweg 3")};
    job.labelList = {format};
    job.listIndex = 0;

    PageState state;
    RenderContext context;
    // The context holds plain pointers. The job and the state are declared before the renderer and
    // so outlive it.
    context.job = &job;
    context.book = &fixture.book;
    context.sequence = &fixture.sequence;
    context.state = &state;
    context.width = 200;
    context.height = 287;
    const std::unique_ptr<PageRenderer> renderer = createRenderer(context);
    // Set before the pass; the check after it expects the renderer to have cleared the flag.
    state.counting = true;
    RecordingCanvas canvas(true);
    renderer->render(canvas, PageRenderer::CountingPage);

    const int addresses = int(fixture.sequence.size());
    FUZZ_CHECK(!state.counting);
    // With nine addresses, 1 to 10 pages pass: one address a page at worst, plus a first page left
    // empty.
    FUZZ_CHECK(state.total >= 1 && state.total <= addresses + 1);
    FUZZ_CHECK(size_t(state.total) == state.firstAddress.size());
    // Only the first page may stay empty, through its start position.
    for (size_t p = 1; p < state.firstAddress.size(); ++p)
        FUZZ_CHECK(state.firstAddress[p - 1] < state.firstAddress[p]
                   || (p == 1 && state.firstAddress[0] == state.firstAddress[1]));

    RecordingCanvas last;
    renderer->render(last, state.total);
    // Without a column above 0 there is no position to remember, and the round trip is skipped.
    if (state.lastLabelColumn > 0) {
        FUZZ_CHECK(state.lastLabelColumn <= job.label.columns);
        // The row limit is stricter than the column limit: with 3 columns and 8 rows, column 3
        // passes but row 8 does not.
        FUZZ_CHECK(state.lastLabelRow >= 1 && state.lastLabelRow < job.label.rows);
        // The remembered start is a cell the renderer fills.
        const QString path = FuzzSupport::scratchFile(QStringLiteral("labels.ini"));
        // Entries left from an earlier input could upset the count of one saved label.
        QFile::remove(path);
        {
            IniFile ini(path);
            LabelFormat::rememberPosition(ini, job.labelList, 0, state.lastLabelColumn,
                                          state.lastLabelRow);
            FUZZ_CHECK(ini.save());
        }
        // Opened anew, so the checks see what was saved, not what the writing object held.
        const IniFile ini(path);
        const QStringList saved =
            ini.readItemList(QStringLiteral("Labels"), QStringLiteral("Label"));
        FUZZ_CHECK(saved.size() == 1);
        FUZZ_CHECK(LabelFormat::nextStartColumn(saved[0]) <= job.label.columns);
        FUZZ_CHECK(LabelFormat::nextStartRow(saved[0]) < job.label.rows);
    }
    return 0;
}
