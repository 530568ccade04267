/*
 * Tests the preview window: the printer setup for each kind, page counting and navigation, zoom
 * and margins, and printing into a PDF. The job, the printer's state and the book must be ready
 * before the preview is created, as its constructor already sets up the printer and page counts
 * are read right after it. For labels, printing also stores the position at which the next
 * printout begins, and this is read back from the settings file. PDF contents are checked where
 * the tools are available.
 */
#include "printing/gui/Tf_Preview.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "support/TestServices.h"
#include "printing/LabelFormat.h"
#include "PdfText.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace {

AddressBook bookOf(int count)
{
    AddressBook book;
    for (int i = 1; i <= count; ++i) {
        TAdresse a;
        // Padded to three digits, so 7 gives "Muster007". All names have the same length up to
        // 999, which lets a text search tell them apart and makes the alphabetical order equal to
        // the numeric one.
        a.set(fName, QStringLiteral("Muster%1").arg(i, 3, 10, QLatin1Char('0')));
        a.set(fVorname, QStringLiteral("Erika"));
        a.set(fStrasse, QStringLiteral("Lindenweg %1").arg(i));
        a.set(fPLZ, QStringLiteral("34117"));
        a.set(fOrt, QStringLiteral("Kassel"));
        book.append(a);
    }
    return book;
}

QString run(const QString &tool, const QStringList &args)
{
    return PdfText::run(tool, args);
}

int pdfPages(const QString &path)
{
    return PdfText::pages(path);
}

bool havePoppler()
{
    return PdfText::available();
}

class PreviewTest : public ::testing::Test {
protected:
    // A label job on the 2 x 7 sheet (12 labels a page: row 7 stays empty).
    void labelJob(const QString &format = QStringLiteral(
                      "Standard1|2|7|99|42|0|0|1|1|Arial|7|Arial|9|"))
    {
        job.kind = PrintKind::Labels;
        job.scope = PrintScope::All;
        // The list entry and the geometry come from the same string, so both describe the same
        // sheet.
        job.labelList = {format};
        job.listIndex = 0;
        job.label = LabelFormat::geometry(format);
        // The job starts at the first label, whatever start position the format string holds.
        job.startColumn = job.startRow = 1;
    }
    std::unique_ptr<Tf_Preview> open(int addresses)
    {
        // The book is filled before the preview is created. It is assigned in place, since the
        // view was constructed on this very object.
        book = bookOf(addresses);
        return std::make_unique<Tf_Preview>(services, job, view, state, QStringList());
    }
    // The entry with list index 0 is stored as "Label1". In its value the eighth and ninth parts
    // are the start row and the start column; an empty result means that nothing has been stored.
    QString storedLabel()
    {
        return IniFile(Paths::settingsFile())
            .readString(QStringLiteral("Labels"), QStringLiteral("Label1"));
    }

    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    ScriptedPrinters &printers = services.printers;
    TPrintJob job;
    // Declared before the view, which is constructed from it.
    AddressBook book;
    AddressView view{book};
    PageState state;
};

} // namespace

TEST_F(PreviewTest, PageSetupByKind)
{
    struct Case {
        int kind;
        QStringList calls;
        QString paperText;
    };
    const Case cases[] = {
        {PrintKind::PhoneListA4, {"Hoch", "DIN A4"}, "Papierformat: DIN A4"},
        {PrintKind::Organiser2, {"Hoch", "DIN A5"}, "Papierformat: DIN A5"},
        {PrintKind::PocketLong, {"Quer", "DIN A4"}, "Papierformat: DIN A4"},
        {PrintKind::Labels, {"Hoch", "DIN A4"}, "Papierformat: DIN A4"},
        // Index cards ask for the best print before the paper is set.
        {PrintKind::IndexCardA4, {"Hoch", "Hohe Qualität", "DIN A4"}, "Papierformat: DIN A4"},
        {PrintKind::IndexCardA5, {"Quer", "Hohe Qualität", "DIN A5"}, "Papierformat: DIN A5"},
        // The envelope keeps what the page setup chose.
        {PrintKind::Envelope, {}, "Papierformat: DL"},
    };
    for (const Case &c : cases) {
        // Set again for each kind; otherwise the envelope would keep the "DIN A5" of the card
        // before it.
        printers.setPaper(QStringLiteral("DL"));
        job = TPrintJob();
        job.kind = c.kind;
        // The calls add up over the loop, so the comparison starts behind those of the earlier
        // kinds.
        const int before = int(printers.setupCalls().size());
        auto preview = open(3);
        EXPECT_EQ(printers.setupCalls().mid(before), c.calls) << c.kind;
        EXPECT_EQ(preview->lbPaperSize->text(), c.paperText) << c.kind;
        EXPECT_EQ(preview->windowTitle(), "Seitenvorschau");
        EXPECT_EQ(preview->bnPrintDirect->toolTip(), "Sofort drucken an: Testdrucker");
        // Of the kinds listed here, the phone list alone shows the font.
        EXPECT_EQ(preview->lbFontName->isHidden(), c.kind != PrintKind::PhoneListA4) << c.kind;
    }
}

TEST_F(PreviewTest, UserListLayoutSetsPaperAndColumns)
{
    IniFile ini(Paths::settingsFile());
    // Only the fields are stored. Titles and widths are missing, so the preview has to supply
    // them.
    ini.writeString(QStringLiteral("UsrListen2"), QStringLiteral("Fields"),
                    QStringLiteral("Name@Ort"));
    ASSERT_TRUE(ini.save());
    job.kind = PrintKind::UserList;
    job.layout.section = QStringLiteral("UsrListen2");
    job.layout.paper = QStringLiteral("DIN A5");
    job.layout.orientation = QStringLiteral("Quer");
    auto preview = open(1);
    // The orientation is set before the paper.
    EXPECT_EQ(printers.setupCalls().mid(0, 2), QStringList({"Quer", "DIN A5"}));
    EXPECT_EQ(job.layout.fields, QStringList({"Name", "Ort"}));
    // The defaults are taken as a whole and not cut to the number of fields: two stored fields
    // stand beside three titles and three widths.
    EXPECT_EQ(job.layout.fieldNames, QStringList({"Name", "Vorname", "Telefon1"}));
    EXPECT_EQ(job.layout.fieldWidths, QList<int>({50, 50, 20}));
    EXPECT_EQ(preview->lbFontName->text(), "Font: Arial");
    EXPECT_EQ(preview->lbFontSize->text(), "Font Größe: 40");
}

TEST_F(PreviewTest, CountsPagesAndNavigates)
{
    labelJob();
    auto preview = open(30);
    // 30 labels at 12 a page make 12 + 12 + 6, so three pages.
    EXPECT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_EQ(preview->pnStatus->text(), "Seite 1 von 3");
    EXPECT_EQ(preview->Shape1->toolTip(),
              "Nicht bedruckbar: links: 4 mm, rechts: 4 mm, oben: 4 mm, unten: 4 mm.");

    struct Step {
        // A pointer to member, so the table can name a button before it is applied to a certain
        // preview.
        QToolButton *Tf_Preview::*button;
        int page;
    };
    // Starting on page 1, the steps also press "back" on the first page and "forward" on the last;
    // in both cases the page must stay.
    const Step steps[] = {{&Tf_Preview::bnDecPage, 1}, {&Tf_Preview::bnIncPage, 2},
                          {&Tf_Preview::bnLastPage, 3}, {&Tf_Preview::bnIncPage, 3},
                          {&Tf_Preview::bnDecPage, 2}, {&Tf_Preview::bnFirstPage, 1}};
    preview->show();
    for (const Step &s : steps) {
        ((*preview).*s.button)->click();
        EXPECT_EQ(preview->currentPage(), s.page);
    }
    // The page drawn last names itself.
    preview->bnLastPage->click();
    // Grabbing the widget paints it at once. The status text is set by drawing, so it may still
    // name the earlier page before this.
    preview->Show->grab();
    EXPECT_EQ(preview->pnStatus->text(), "Seite 3 von 3");

    // One page: neither button moves.
    auto single = open(1);
    EXPECT_EQ(single->pageCount(), 1);
    single->bnIncPage->click();
    EXPECT_EQ(single->currentPage(), 1);
    single->bnDecPage->click();
    EXPECT_EQ(single->currentPage(), 1);
}

TEST_F(PreviewTest, ZoomAndMargins)
{
    labelJob();
    auto preview = open(5);
    preview->show();
    // The window's final size is known only once it is shown, and the expected sizes below are
    // derived from it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    const QSize client = preview->ScrollBox->viewport()->size();
    // Precondition for the next check: the free area is wider in proportion than a sheet of 210 x
    // 297, so the height limits the fitted page.
    ASSERT_GT(double(client.width() - 10) / (client.height() - 8), 210.0 / 297);
    EXPECT_EQ(preview->Shape1->height(), client.height() - 16);

    preview->bnZoom->click();
    EXPECT_TRUE(preview->zoomed());
    // Zoomed, one millimetre takes 5 pixels: 210 x 5 = 1050 and 297 x 5 = 1485.
    EXPECT_EQ(preview->Shape1->size(), QSize(1050, 1485));
    // The printable part is 4 mm smaller on each side: (210 - 8) x 5 = 1010 and (297 - 8) x 5 =
    // 1445.
    EXPECT_EQ(preview->Show->geometry(), QRect(40, 28, 1010, 1445));
    preview->bnUnzoom->click();
    EXPECT_EQ(preview->Shape1->height(), client.height() - 16);

    // With margins shown the ruler is drawn over the page's top edge.
    const QImage plain = preview->Show->grab().toImage();
    // The same page is grabbed before and after this click, so a difference between the images
    // comes from the margins. The pixel in the middle of the top edge turns from white to the
    // ruler's colour.
    preview->sbRand->click();
    const QImage ruled = preview->Show->grab().toImage();
    EXPECT_NE(plain, ruled);
    EXPECT_EQ(plain.pixelColor(plain.width() / 2, 0), QColor(Qt::white));
    EXPECT_NE(ruled.pixelColor(plain.width() / 2, 0), QColor(Qt::white));
}

TEST_F(PreviewTest, LabelJobIntoPdf)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed; ./dev installs them";
    labelJob();
    const QString pdf = dir.file(QStringLiteral("labels.pdf"));
    printers.setPdfPath(pdf);
    auto preview = open(30);
    // The checks that follow rely on three pages, the last one holding 6 labels.
    ASSERT_EQ(preview->pageCount(), 3);
    preview->bnPrintDirectClick();
    EXPECT_EQ(printers.documents(), 1);
    EXPECT_EQ(printers.lastTitle(), "Velunda-Ausruck...");

    EXPECT_EQ(pdfPages(pdf), preview->pageCount());
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The sequence gives the printing order, and each entry refers to its address by its index in
    // the book's records. Every address must appear in the PDF with its name and street.
    for (const SequenceEntry &e : preview->sequence()) {
        const TAdresse &a = book.records()[size_t(e.record)];
        EXPECT_TRUE(text.contains(QStringLiteral("Erika ") + a[fName])) << e.name.toStdString();
        EXPECT_TRUE(text.contains(a[fStrasse])) << e.name.toStdString();
    }
    // The next printout starts behind the last label: page 3 holds 6 labels
    // in column 1.
    EXPECT_EQ(storedLabel(), "Standard1|2|7|99|42|0|0|1|2|Arial|7|Arial|9|");
}

TEST_F(PreviewTest, PageRangeRemembersTheLastPrintedPage)
{
    // Stored start row 5, column 2; the job starts at 1, 1. Pages 1 to 4
    // are full, page 5 holds 7 labels.
    labelJob(QStringLiteral("Standard1|2|7|99|42|0|0|5|2|Arial|7|Arial|9|"));
    const QString pdf = dir.file(QStringLiteral("range.pdf"));
    printers.setPdfPath(pdf);
    auto preview = open(55);
    // 4 x 12 + 7 = 55, so the fifth page is the one that is partly filled.
    ASSERT_EQ(preview->pageCount(), 5);

    // Cancelled: nothing printed, nothing remembered.
    printers.answerPrintDialog(std::nullopt);
    // Cancelling ends the command before the label position is stored, so the entry stays empty.
    preview->bnPrintClick();
    EXPECT_EQ(printers.documents(), 0);
    EXPECT_EQ(storedLabel(), "");

    preview->bnLastPageClick();   // the preview may have drawn page 5
    // Page 5 is drawn on purpose. Its 7 labels end in column 2, row 1, so a position taken from
    // the page drawn last would be stored as "2|2" instead of that of page 3.
    preview->Show->grab();
    // The range includes both ends: pages 2 and 3 hold the labels 13 to 36, so 12 and 37 must be
    // absent from the PDF.
    printers.answerPrintDialog(Printers::PageRange{2, 3});
    preview->bnPrintClick();
    EXPECT_EQ(printers.documents(), 1);
    // Page 3 ends with column 2, row 6: the next sheet starts at column 1, row 1.
    EXPECT_EQ(storedLabel(), "Standard1|2|7|99|42|0|0|1|1|Arial|7|Arial|9|");
    if (havePoppler()) {
        EXPECT_EQ(pdfPages(pdf), 2);
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Muster013")));
        EXPECT_TRUE(text.contains(QStringLiteral("Muster036")));
        EXPECT_FALSE(text.contains(QStringLiteral("Muster037")));
        EXPECT_FALSE(text.contains(QStringLiteral("Muster012")));
    }
}

TEST_F(PreviewTest, EmptySequencePrintsNothingForOneAddressPerPageKinds)
{
    job.kind = PrintKind::Envelope;
    // No address is marked, so the sequence is empty although the book holds three.
    job.scope = PrintScope::Marked;
    printers.setPdfPath(dir.file(QStringLiteral("empty.pdf")));
    auto preview = open(3);
    // A kind with one address a page has no page at all without addresses.
    EXPECT_EQ(preview->pageCount(), 0);
    preview->bnLastPage->click();
    // With no pages the last page must not become 0; the current page stays 1.
    EXPECT_EQ(preview->currentPage(), 1);
    preview->bnPrintDirectClick();
    // Both ways of printing, direct and through the printer dialog, have to end without a
    // document.
    preview->bnPrintClick();
    EXPECT_EQ(printers.documents(), 0);
}
