#pragma once

#include "platform/PageSetup.h"

#include <memory>
#include <span>

class PageRenderer;
struct RenderContext;

// Every kind of printout (the codes of PrintKind) in one table: the print
// dialog finds the kind of a page and list entry in it, the preview sets the
// printer up by it and the job takes its renderer from it. A kind with a
// renderer of its own is its row and its class.
namespace PrintKinds {

// The print dialog's pages, in the order of its kind buttons.
enum class Page { Listen, Kalender, Etiketten, Umschlaege, Karten };

// Entries of a page's layout list besides a fixed index.
inline constexpr int NoEntry = -1;    // the page shows no list (envelopes)
inline constexpr int AnyEntry = -2;   // each entry (label formats, user layouts)

// Where the preview takes paper and orientation from.
enum class PageFrom {
    Row,       // paper and orientation of the row
    Layout,    // the job's list layout: "Hoch"/"Quer", "DIN A5" or else "DIN A4"
    Printer,   // the printer as it is set up ("Briefformat..." for envelopes)
};

using RendererFactory = std::unique_ptr<PageRenderer> (*)(const RenderContext &);

struct Kind {
    int code = -1;
    const char *name = nullptr;     // the constant's name in PrintKind

    // The print dialog.
    Page page = Page::Listen;
    bool userTab = false;           // on "Benutzer-Layouts"
    int entry = NoEntry;            // index in the layout list, or AnyEntry
    // Also printed for an entry (or none) that no other row of the page takes.
    bool pageDefault = false;
    const char *entryText = nullptr;   // the built-in list entry at `entry`
    const char *title = nullptr;       // the built-in title

    // The preview.
    PageFrom pageFrom = PageFrom::Row;
    const char *paper = "DIN A4";
    PageSetup::Orientation orientation = PageSetup::Orientation::Portrait;
    bool highQuality = false;       // a picture and small print
    bool listFont = false;          // the status bar names the layout's font
    bool userColumns = false;       // the layout's columns are read into the job
    bool remembersLabelPosition = false;   // printing stores the next start

    RendererFactory renderer = nullptr;
};

// Every kind, in the order of their codes.
std::span<const Kind> all();

// The row of a code; nullptr when no kind has it.
const Kind *find(int code);

} // namespace PrintKinds
