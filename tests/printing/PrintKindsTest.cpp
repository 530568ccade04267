/*
 * Checks that the table of print kinds, the print dialog's entries, the choice of renderer and the
 * preview's printer setup agree with each other. A constant table holds the expected values for
 * each kind, and one test takes every row from the dialog entry to the renderer and the preview. A
 * second test does the same for a code that the kind table does not know. The rows must stand in
 * the order of PrintKinds::all(), because both code lists are compared as a whole.
 */
#include "printing/PrintKinds.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "printing/EmptyPageRenderer.h"
#include "printing/ListRenderers.h"
#include "printing/EnvelopeRenderer.h"
#include "printing/IndexCardRenderer.h"
#include "printing/LabelRenderer.h"
#include "printing/PrintDialogSettings.h"
#include "printing/gui/Tf_Preview.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "RendererFixture.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <typeinfo>

namespace PD = PrintDialogSettings;

namespace {

// Every kind as the dialog selects it, the preview sets the printer up for
// it and the renderer draws it.
struct Case {
    int kind;
    // A reference is enough, since type_info objects live until the program ends.
    const std::type_info &renderer;
    // In the order of the calls, with the paper last; the test takes the expected paper from
    // there. An empty list means that the preview leaves the printer as it is.
    QStringList setup;        // the preview's printer calls
    bool listFont;            // the status bar names the font
    QString page;             // the dialog entry that selects the kind
    bool userTab;
    // The row in the page's list, or -1 for a page without a list.
    int index;
    QString entry;            // the built-in list entry shown there
    // Compared only for the calendar page and the built-in lists; elsewhere it stays empty.
    QString title;            // and its built-in title
};

// Sorted like the kind table, not like the dialog: Organiser2 comes before Organiser1 although its
// dialog row is 3 and the other's is 2.
const Case kCases[] = {
    {PrintKind::PhoneListA4, typeid(PhoneListRenderer), {"Hoch", "DIN A4"}, true,
     PD::Listen, false, 0, "A4-Hoch\t1 Spalte\tTelefonliste A4", "Telefonliste A4"},
    {PrintKind::PhoneListA5, typeid(PhoneListRenderer), {"Hoch", "DIN A5"}, true,
     PD::Listen, false, 1, "A5-Hoch\t1 Spalte\tTelefonliste A5", "Telefonliste A5"},
    {PrintKind::AddressListA4, typeid(AddressListRenderer), {"Hoch", "DIN A4"}, true,
     PD::Listen, false, 2, "A4-Hoch\t1 Spalte\tAnschriftenliste A4", "Anschriftenliste A4"},
    {PrintKind::AddressListA5, typeid(AddressListRenderer), {"Hoch", "DIN A5"}, true,
     PD::Listen, false, 3, "A5-Hoch\t1 Spalte\tAnschriftenliste A5", "Anschriftenliste A5"},
    {PrintKind::Organiser2, typeid(OrganiserRenderer), {"Hoch", "DIN A5"}, false,
     PD::Kalender, false, 3, "A5-Hoch\t2 Spalte  (15x21 cm)\t(Zeitplanerformat 2)",
     "Velunda Zeitplaner 2"},
    {PrintKind::Organiser1, typeid(OrganiserRenderer), {"Hoch", "DIN A5"}, false,
     PD::Kalender, false, 2, "A5-Hoch\t1 Spalte  (15x21 cm)\t(Zeitplanerformat 1)",
     "Velunda Zeitplaner 1"},
    {PrintKind::BirthdayList, typeid(BirthdayListRenderer), {"Hoch", "DIN A4"}, true,
     PD::Listen, false, 4, "A4-Hoch\t1 Spalte\tGeburtstagsliste A4", "Geburtstagsliste A4"},
    {PrintKind::PocketShort, typeid(PocketCalendarRenderer), {"Quer", "DIN A4"}, false,
     PD::Kalender, false, 0, "A4-Quer\t3 Spalten (8x12,5 cm)\t(Westentaschenformat kurz)",
     "Velunda Westentaschenformat - Kurz"},
    {PrintKind::PocketLong, typeid(PocketCalendarRenderer), {"Quer", "DIN A4"}, false,
     PD::Kalender, false, 1, "A4-Quer\t3 Spalten (8,5x14 cm)\t(Westentaschenformat lang)",
     "Velunda Westentaschenformat - Lang"},
    {PrintKind::Labels, typeid(LabelRenderer), {"Hoch", "DIN A4"}, false,
     PD::Etiketten, false, 0, "", ""},
    // The layout of a default job: "Hoch" on "DIN A4".
    {PrintKind::UserList, typeid(UserListRenderer), {"Hoch", "DIN A4"}, true,
     PD::Listen, true, 0, "", ""},
    {PrintKind::IndexCardA4, typeid(IndexCardRenderer), {"Hoch", "Hohe Qualität", "DIN A4"},
     false, PD::Karten, false, 0, "A4-Hoch\tKarteikarte-Format 1", ""},
    {PrintKind::IndexCardA5, typeid(IndexCardRenderer), {"Quer", "Hohe Qualität", "DIN A5"},
     false, PD::Karten, false, 1, "A5-Quer\tKarteikarte-Format 2", ""},
    // No list, and the paper of the page setup.
    {PrintKind::Envelope, typeid(EnvelopeRenderer), {}, false,
     PD::Umschlaege, false, -1, "", ""},
};

class PrintKindsTest : public ::testing::Test {
protected:
    // Opens the preview of an empty job of the kind on an envelope-sized
    // printer; the printer calls it made.
    QStringList openPreview(int kind, std::unique_ptr<Tf_Preview> *preview)
    {
        // No row of the table sets "DL", so a paper left unchanged can be told from one the
        // preview has set.
        printers.setPaper(QStringLiteral("DL"));
        // A fresh job, so that no paper or layout from the previous kind carries over.
        job = TPrintJob();
        job.kind = kind;
        // The printers keep adding to one list of calls. Remembering its length after setPaper
        // lets mid() return just the calls made while the preview was constructed.
        const qsizetype before = printers.setupCalls().size();
        *preview = std::make_unique<Tf_Preview>(services, job, view, state, QStringList());
        return printers.setupCalls().mid(before);
    }

    TempProgramDir dir;
    TestServices services;
    ScriptedPrinters &printers = services.printers;
    // Kept in the fixture because the preview writes the chosen paper back into it, which the test
    // reads afterwards.
    TPrintJob job;
    // Declared before the view, which is constructed from it.
    AddressBook book;
    AddressView view{book};
    PageState state;
};

} // namespace

TEST_F(PrintKindsTest, EveryKindFromDialogToPreviewAndRenderer)
{
    QList<int> tableCodes;
    for (const PrintKinds::Kind &k : PrintKinds::all())
        tableCodes << k.code;
    QList<int> caseCodes;
    for (const Case &c : kCases)
        caseCodes << c.kind;
    // A kind added to the table without a row here, or in another position, stops the test at this
    // point.
    ASSERT_EQ(tableCodes, caseCodes);

    for (const Case &c : kCases) {
        const PrintKinds::Kind *kind = PrintKinds::find(c.kind);
        ASSERT_NE(kind, nullptr) << c.kind;
        // Adds the kind's name to each failure message of this pass.
        SCOPED_TRACE(kind->name);

        // The dialog: the row sits at the case's entry, and the entry gives
        // the kind back.
        EXPECT_EQ(PD::pageNames().value(int(kind->page)), c.page);
        EXPECT_EQ(kind->userTab, c.userTab);
        // A kind either has one fixed row or accepts any row of its page.
        EXPECT_TRUE(kind->entry == c.index || kind->entry == PrintKinds::AnyEntry);
        // The way back: page, tab and row must lead to the same code, for the envelope even with
        // row -1.
        EXPECT_EQ(PD::kindCode(c.page, c.userTab, c.index), c.kind);
        if (!c.userTab) {
            // value() gives an empty string for a row outside the list, so the envelope's -1
            // matches its empty entry.
            EXPECT_EQ(PD::standardEntries(c.page).value(c.index), c.entry);
        }
        if (c.page == PD::Kalender) {
            EXPECT_EQ(PD::calendarTitle(c.index), c.title);
        } else if (c.page == PD::Listen && !c.userTab) {
            EXPECT_EQ(PD::standardListTitle(c.index), c.title);
        }

        // The renderer made for a job of the kind.
        RendererFixture fixture;
        fixture.job.kind = c.kind;
        const std::unique_ptr<PageRenderer> renderer = fixture.renderer();
        // typeid applied to a reference to a polymorphic object yields its dynamic type, here the
        // concrete renderer. Applied to the pointer it would only name the pointer type.
        const PageRenderer &made = *renderer;
        EXPECT_EQ(typeid(made), c.renderer) << typeid(made).name();

        // The printer as the preview sets it up.
        std::unique_ptr<Tf_Preview> preview;
        EXPECT_EQ(openPreview(c.kind, &preview), c.setup);
        // For {"Hoch", "Hohe Qualität", "DIN A4"} this gives "DIN A4"; without any setup the "DL"
        // from openPreview() stays.
        const QString paper = c.setup.isEmpty() ? QStringLiteral("DL") : c.setup.last();
        EXPECT_EQ(job.paper, paper);
        EXPECT_EQ(preview->lbPaperSize->text(), "Papierformat: " + paper);
        EXPECT_EQ(preview->lbFontName->isHidden(), !c.listFont);
    }
}

TEST_F(PrintKindsTest, UnusedCodeKeepsThePrinterAndDrawsOneEmptyPage)
{
    // The code 4 has no entry in the table, so the lookup gives null instead of a substitute.
    EXPECT_EQ(PrintKinds::find(4), nullptr);
    RendererFixture fixture;
    fixture.job.kind = 4;
    const std::unique_ptr<PageRenderer> renderer = fixture.renderer();
    const PageRenderer &made = *renderer;
    // The factory still returns an object for an unknown code, so callers can render without a
    // null check for this case.
    EXPECT_EQ(typeid(made), typeid(EmptyPageRenderer));

    std::unique_ptr<Tf_Preview> preview;
    EXPECT_EQ(openPreview(4, &preview), QStringList());
    EXPECT_EQ(preview->lbPaperSize->text(), "Papierformat: DL");
    // One page is counted even though the book is empty.
    EXPECT_EQ(preview->pageCount(), 1);
}
