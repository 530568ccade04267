/*
 * Holds the table of printouts that ties a kind code to its dialog entry, its page setup and the
 * factory of its renderer. Callers walk it with all or look up one row with find. The table is
 * constant and its rules are checked while compiling, so a row that breaks them stops the build.
 */
#include "printing/PrintKinds.h"

#include "printing/EnvelopeRenderer.h"
#include "printing/IndexCardRenderer.h"
#include "printing/LabelRenderer.h"
#include "printing/ListRenderers.h"
#include "printing/PrintJob.h"

namespace PrintKinds {

namespace {

// Gives each renderer class a plain function with the RendererFactory signature, so that its
// address can stand in a constexpr table. The class must be complete here, which is why the
// renderer headers are included.
template <class R>
std::unique_ptr<PageRenderer> make(const RenderContext &context)
{
    return std::make_unique<R>(context);
}

using O = PageSetup::Orientation;

// Fields a row leaves out keep the defaults of Kind: PhoneListA4 names no paper or orientation and
// so gets "DIN A4" in portrait. Keep new rows sorted by code, not by page or entry; Organiser2 (5)
// therefore stands before Organiser1 (6), although their entries are 3 and 2. Sizes of one list
// can share a renderer class, as the A4 and A5 phone lists do.
constexpr Kind kKinds[] = {
    {.code = PrintKind::PhoneListA4, .name = "PhoneListA4",
     .page = Page::Listen, .entry = 0,
     .entryText = "A4-Hoch\t1 Spalte\tTelefonliste A4", .title = "Telefonliste A4",
     .listFont = true, .renderer = &make<PhoneListRenderer>},
    {.code = PrintKind::PhoneListA5, .name = "PhoneListA5",
     .page = Page::Listen, .entry = 1,
     .entryText = "A5-Hoch\t1 Spalte\tTelefonliste A5", .title = "Telefonliste A5",
     .paper = "DIN A5", .listFont = true, .renderer = &make<PhoneListRenderer>},
    {.code = PrintKind::AddressListA4, .name = "AddressListA4",
     .page = Page::Listen, .entry = 2,
     .entryText = "A4-Hoch\t1 Spalte\tAnschriftenliste A4", .title = "Anschriftenliste A4",
     .listFont = true, .renderer = &make<AddressListRenderer>},
    {.code = PrintKind::AddressListA5, .name = "AddressListA5",
     .page = Page::Listen, .entry = 3,
     .entryText = "A5-Hoch\t1 Spalte\tAnschriftenliste A5", .title = "Anschriftenliste A5",
     .paper = "DIN A5", .listFont = true, .renderer = &make<AddressListRenderer>},
    {.code = PrintKind::Organiser2, .name = "Organiser2",
     .page = Page::Kalender, .entry = 3,
     .entryText = "A5-Hoch\t2 Spalte  (15x21 cm)\t(Zeitplanerformat 2)",
     .title = "Velunda Zeitplaner 2",
     .paper = "DIN A5", .renderer = &make<OrganiserRenderer>},
    {.code = PrintKind::Organiser1, .name = "Organiser1",
     .page = Page::Kalender, .entry = 2,
     .entryText = "A5-Hoch\t1 Spalte  (15x21 cm)\t(Zeitplanerformat 1)",
     .title = "Velunda Zeitplaner 1",
     .paper = "DIN A5", .renderer = &make<OrganiserRenderer>},
    {.code = PrintKind::BirthdayList, .name = "BirthdayList",
     .page = Page::Listen, .entry = 4,
     .entryText = "A4-Hoch\t1 Spalte\tGeburtstagsliste A4", .title = "Geburtstagsliste A4",
     .listFont = true, .renderer = &make<BirthdayListRenderer>},
    {.code = PrintKind::PocketShort, .name = "PocketShort",
     .page = Page::Kalender, .entry = 0,
     .entryText = "A4-Quer\t3 Spalten (8x12,5 cm)\t(Westentaschenformat kurz)",
     .title = "Velunda Westentaschenformat - Kurz",
     .orientation = O::Landscape, .renderer = &make<PocketCalendarRenderer>},
    {.code = PrintKind::PocketLong, .name = "PocketLong",
     .page = Page::Kalender, .entry = 1,
     .entryText = "A4-Quer\t3 Spalten (8,5x14 cm)\t(Westentaschenformat lang)",
     .title = "Velunda Westentaschenformat - Lang",
     .orientation = O::Landscape, .renderer = &make<PocketCalendarRenderer>},
    // With no format selected the dialog prints the first one.
    {.code = PrintKind::Labels, .name = "Labels",
     .page = Page::Etiketten, .entry = AnyEntry, .pageDefault = true,
     .remembersLabelPosition = true, .renderer = &make<LabelRenderer>},
    {.code = PrintKind::UserList, .name = "UserList",
     .page = Page::Listen, .userTab = true, .entry = AnyEntry,
     .pageFrom = PageFrom::Layout, .listFont = true, .userColumns = true,
     .renderer = &make<UserListRenderer>},
    // The large card also stands for any entry but the small one.
    {.code = PrintKind::IndexCardA4, .name = "IndexCardA4",
     .page = Page::Karten, .entry = 0, .pageDefault = true,
     .entryText = "A4-Hoch\tKarteikarte-Format 1",
     .highQuality = true, .renderer = &make<IndexCardRenderer>},
    {.code = PrintKind::IndexCardA5, .name = "IndexCardA5",
     .page = Page::Karten, .entry = 1,
     .entryText = "A5-Quer\tKarteikarte-Format 2",
     .paper = "DIN A5", .orientation = O::Landscape, .highQuality = true,
     .renderer = &make<IndexCardRenderer>},
    {.code = PrintKind::Envelope, .name = "Envelope",
     .page = Page::Umschlaege, .entry = NoEntry, .pageDefault = true,
     .pageFrom = PageFrom::Printer, .renderer = &make<EnvelopeRenderer>},
};

// Codes rising, each dialog entry once, at most one default per page and
// tab, and every row with a renderer.
constexpr bool consistent()
{
    // Starting at -1 lets code 0 pass as the first. The comparison asks for rising codes, not for
    // adjacent ones, so the step from 3 to 5 is fine, while a repeated code fails.
    int previous = -1;
    for (const Kind &a : kKinds) {
        if (a.code <= previous || a.name == nullptr || a.renderer == nullptr)
            return false;
        previous = a.code;
        for (const Kind &b : kKinds) {
            // A row has the same place and entry as itself, so without this skip the check would
            // fail on the first row.
            if (&a == &b)
                continue;
            // The tab is part of the place: UserList shares the page Listen with the built-in
            // lists but sits on the user tab, so its entry and theirs are not compared. On Karten
            // the two cards pass because their entries are 0 and 1 and just one is the default.
            const bool samePlace = a.page == b.page && a.userTab == b.userTab;
            if (samePlace && (a.entry == b.entry || (a.pageDefault && b.pageDefault)))
                return false;
        }
    }
    return true;
}
static_assert(consistent());

} // namespace

std::span<const Kind> all()
{
    // The span and the pointers from find refer to this static table; they stay valid for the
    // whole run and are not for the caller to free.
    return kKinds;
}

// Compares codes instead of using them as an index, because the gap at 4 shifts the later rows:
// code 5 is at index 4. Asking for 4 gives nullptr, so callers must check the result.
const Kind *find(int code)
{
    for (const Kind &k : kKinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

} // namespace PrintKinds
