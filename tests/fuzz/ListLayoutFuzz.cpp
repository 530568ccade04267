// List layout: a settings file read as the print dialog, the preview and the
// layout editor read a layout section, then the counting pass of one list
// kind over a small book and its last page drawn. The kind is the input's
// length modulo six, so every byte stays settings text and the mutations
// reach every kind.
#include "FuzzSupport.h"

#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "printing/ListLayoutSettings.h"
#include "printing/PageRenderer.h"
#include "printing/PrintDialogSettings.h"
#include "printing/RecordingCanvas.h"

#include <QFile>

namespace {

// Eight addresses in order of insertion, not of name: AName0, BName1, CName2, DName3, AName4, then
// a long name beginning with an umlaut. Phone, fax and birthday are each missing from some
// records, so lists meet empty columns, and every info text has two lines.
struct Book {
    AddressBook book;
    AddressSequence sequence;

    Book()
    {
        for (int i = 0; i < 8; ++i) {
            TAdresse a;
            a.set(fName, i == 5 ? QStringLiteral("Ärger mit einem sehr langen Nachnamen")
                              : QStringLiteral("%1Name%2").arg(QChar(u'A' + i % 4)).arg(i));
            a.set(fVorname, i % 3 ? QStringLiteral("Vorname") : QString());
            a.set(fTitel, i % 5 ? QString() : QStringLiteral("Dr."));
            a.set(fStrasse, QStringLiteral("Hauptstraße %1").arg(i));
            a.set(fLand, i % 4 ? QString() : QStringLiteral("D"));
            a.set(fPLZ, QStringLiteral("34117"));
            a.set(fOrt, QStringLiteral("Kassel"));
            a.set(fTelefon1, i % 2 ? QStringLiteral("0561 %1").arg(i) : QString());
            a.set(fFax2, i % 3 ? QString() : QStringLiteral("0561 9"));
            // Records 0 and 4 have no birthday. For i = 3 the text is 13.04.1970; the fixed 0
            // before the month fits because i stays below 8, which keeps the month to one digit.
            a.set(fGeboren, i % 4 ? QStringLiteral("%1.0%2.1970").arg(10 + i).arg(1 + i % 9)
                                : QString());
            a.set(fInfo, QStringLiteral("eins") + kInfoLineBreak + QStringLiteral("zwei"));
            sequence.push_back({a[fName], book.append(a)});
        }
    }
};

} // namespace

// The same settings object feeds the editor's column reader and the print job. The job must be
// complete before the renderer runs, and the last page can be drawn only once counting has set the
// total.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureGuiApplication();
    static const Book fixture;
    const QString path = FuzzSupport::scratchFile(QStringLiteral("layout.ini"));
    {
        // The block closes the file, which flushes its buffer before the settings are read from
        // the same path.
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const IniFile ini(path);
    const QString section = QStringLiteral("UsrListen0");

    // The editor's view of the section.
    const ListLayoutSettings::Columns columns = ListLayoutSettings::readColumns(ini, section);
    // Titles, widths and fields are parallel lists, so one index must be valid in all three
    // whatever the section contains.
    FUZZ_CHECK(columns.titles.size() == columns.fields.size());
    FUZZ_CHECK(columns.widths.size() == columns.fields.size());
    ListLayoutSettings::availableFields(columns.fields);

    TPrintJob job;
    QString title;
    // Comes before the user columns and the paper, which both work on the layout returned here.
    job.layout = PrintDialogSettings::readListLayout(ini, section, 0, &title);
    job.title = title;
    PrintDialogSettings::readUserColumns(ini, job.layout);
    job.listZusatz = PrintDialogSettings::readListZusatz(ini);
    // Empty parts are dropped: "a##b" gives two fields, and a missing entry gives none.
    job.printFields = ini.readString(QStringLiteral("Zusaetze"), QStringLiteral("PrintFields"))
                          .split(u'#', Qt::SkipEmptyParts);
    job.paper = job.layout.paper;

    const int addresses = int(fixture.sequence.size());
    static const int kinds[] = {PrintKind::PhoneListA4, PrintKind::UserList,
                                PrintKind::AddressListA5, PrintKind::BirthdayList,
                                PrintKind::PocketLong, PrintKind::Organiser2};
    {
        // An input of 20 bytes leaves 2 and picks AddressListA5; an empty one picks PhoneListA4.
        // The divisor must match the number of entries in the table, or the index could run past
        // its end.
        job.kind = kinds[size % 6];
        PageState state;
        RenderContext context;
        context.job = &job;
        context.book = &fixture.book;
        context.sequence = &fixture.sequence;
        context.state = &state;
        context.width = 200;
        context.height = 287;
        // The sheet is wider than high, while the page area set above is higher than wide.
        context.sheetWidth = 297;
        context.sheetHeight = 210;
        context.offsetX = 4;
        context.offsetY = 4;
        const std::unique_ptr<PageRenderer> renderer = createRenderer(context);
        // Must be set before the counting pass, which is expected to clear it again.
        state.counting = true;
        RecordingCanvas canvas(true);
        renderer->render(canvas, PageRenderer::CountingPage);
        FUZZ_CHECK(!state.counting);
        // Eight addresses allow 1 to 9 pages.
        FUZZ_CHECK(state.total >= 1 && state.total <= addresses + 1);
        FUZZ_CHECK(size_t(state.total) == state.firstAddress.size());
        // Each page must start at a later address than the one before: starts 0, 3, 6 pass, 0, 0,
        // 3 fail. A single page has nothing to compare.
        for (size_t p = 1; p < state.firstAddress.size(); ++p)
            FUZZ_CHECK(state.firstAddress[p - 1] < state.firstAddress[p]);
        RecordingCanvas last;
        // The total doubles as the number of the last page, and the renderer reuses the state that
        // the counting pass filled.
        renderer->render(last, state.total);
    }
    return 0;
}
