/*
 * Prints a book of 120 addresses through the preview once for each list kind and reads the PDF
 * back as text. The preview fills a page table that gives the first address of each page, and the
 * test walks the printed sequence along that table to find the page where each name must stand.
 * Title, print stamp and page number are checked on the first and last page.
 */
#include "printing/gui/Tf_Preview.h"

#include "PdfText.h"
#include "data/AddressBook.h"
#include "support/ListedBook.h"
#include "data/AddressView.h"
#include "data/IniFile.h"
#include "platform/Paths.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// 120 addresses whose birthdays run in the order of their names.
AddressBook bookOf(int count)
{
    AddressBook book;
    for (int i = 0; i < count; ++i) {
        TAdresse a;
        // Three digits keep text order equal to number order. They also stop one name from being
        // part of another: unpadded, Muster1 would be found on a page that holds only Muster10.
        a.set(fName, QStringLiteral("Muster%1").arg(i, 3, 10, QLatin1Char('0')));
        a.set(fVorname, QStringLiteral("Erika"));
        a.set(fStrasse, QStringLiteral("Lindenweg %1").arg(i));
        a.set(fPLZ, QStringLiteral("34117"));
        a.set(fOrt, QStringLiteral("Kassel"));
        a.set(fTelefon1, QStringLiteral("0561 %1").arg(1000 + i));
        // Ten addresses share a month, so i = 37 gives 08.04.1970 and i = 119 gives 10.12.1970. A
        // count above 120 would run into month 13.
        a.set(fGeboren, QStringLiteral("%1.%2.1970")
                          .arg(1 + i % 10, 2, 10, QLatin1Char('0'))
                          .arg(1 + i / 10, 2, 10, QLatin1Char('0')));
        book.append(a);
    }
    return book;
}

struct Case {
    int kind;
    const char *title;
};

} // namespace

TEST(ListPdf, EveryListKindThroughThePreview)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed; ./dev installs them";
    TempProgramDir dir;
    {
        // The three lists belong together by position: Name is headed Nachname and has width 50,
        // Ort is headed Wohnort and has 40. The job names this section in its layout.
        IniFile ini(Paths::settingsFile());
        ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("Fields"),
                        QStringLiteral("Name@Ort@"));
        ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("FieldNames"),
                        QStringLiteral("Nachname@Wohnort@"));
        ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("FieldWidth"),
                        QStringLiteral("50@40@"));
        ASSERT_TRUE(ini.save());
    }
    TestServices services;
    ListedBook listed(bookOf(120));
    const AddressBook &book = listed.book;
    const Case cases[] = {
        {PrintKind::PhoneListA4, "Telefonliste A4"},
        {PrintKind::PhoneListA5, "Telefonliste A5"},
        {PrintKind::AddressListA4, "Anschriftenliste A4"},
        {PrintKind::AddressListA5, "Anschriftenliste A5"},
        {PrintKind::Organiser2, "Velunda Zeitplaner 2"},
        {PrintKind::Organiser1, "Velunda Zeitplaner 1"},
        {PrintKind::BirthdayList, "Geburtstagsliste A4"},
        {PrintKind::PocketShort, "Velunda Westentaschenformat - Kurz"},
        {PrintKind::PocketLong, "Velunda Westentaschenformat - Lang"},
        {PrintKind::UserList, "Meine Liste"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        TPrintJob job;
        job.kind = c.kind;
        job.title = QString::fromUtf8(c.title);
        job.scope = PrintScope::All;
        job.layout.section = QStringLiteral("UsrListen0");
        job.layout.fontSize = 10;
        PageState state;
        const QString pdf = dir.file(QStringLiteral("liste%1.pdf").arg(c.kind));
        services.printers.setPdfPath(pdf);
        Tf_Preview preview(services, job, listed.view, state, {});
        // With a single page the check against the page before would never run.
        ASSERT_GE(preview.pageCount(), 2);
        preview.bnPrintDirectClick();
        // The page count is -1 when pdfinfo reports none, so a PDF that was not written fails
        // here, before its text is read.
        ASSERT_EQ(PdfText::pages(pdf), preview.pageCount());

        const QStringList pages = PdfText::pageTexts(pdf);
        ASSERT_EQ(pages.size(), preview.pageCount());
        // Each name on the page the page table puts it: the sequence and
        // the birthday entries run in the same order here.
        const AddressSequence &sequence = preview.sequence();
        int page = 0;
        for (int p = 1; p <= int(sequence.size()); ++p) {
            // Positions in the table count from 1, pages from 0. With first addresses 1, 51 and
            // 101, p = 50 stays on page 0 and p = 51 moves to page 1. The loop also steps over
            // several entries at once, and the size test keeps it inside the table.
            while (page + 1 < int(state.firstAddress.size()) && state.firstAddress[page + 1] <= p)
                ++page;
            const QString name = book.records()[size_t(sequence[p - 1].record)][fName];
            EXPECT_TRUE(pages[page].contains(name)) << name.toStdString() << " page " << page + 1;
            // A name must not be repeated across a page break; page 0 has no page before it.
            if (page > 0) {
                EXPECT_FALSE(pages[page - 1].contains(name)) << name.toStdString();
            }
        }
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(c.title)));
        EXPECT_TRUE(pages[0].contains(preview.printStamp()));
        EXPECT_TRUE(pages.last().contains(QStringLiteral("Seite %1").arg(pages.size())));
    }
}
