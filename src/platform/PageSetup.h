#pragma once

// How a page is set up and measured on a printer, in plain values that the
// rules of a printout compute with; the printers (platform/gui) use them.
namespace PageSetup {

enum class Orientation { Portrait, Landscape };

// What a layout needs to know about the current printer's page.
struct Measurements {
    int dpiX = 0;
    int dpiY = 0;
    int pageWidthPx = 0;     // physical page
    int pageHeightPx = 0;
    int offsetXPx = 0;       // top-left corner of the printable area
    int offsetYPx = 0;
    int printableWidthMm = 0;    // whole millimetres
    int printableHeightMm = 0;
};

} // namespace PageSetup
