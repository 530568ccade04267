#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The program's own pictograms: SVG files compiled into the program, drawn
// by Qt's SVG icon engine at each size they are asked for, so they stay sharp
// in the detail grid, on small and large toolbar buttons and on high-resolution
// screens. Disabled buttons get the style's pale copy.
namespace Icons {

// Icon of a detail-grid row tag ("pers", "kom", "fax", "ha", "email",
// "inter", "feld", "sw") or "info" for the Info column. Null for tags
// without an icon ("kat", "line", "").
QIcon tagIcon(const QString &tag);

// Icon of a toolbar button by its name ("bnSave", "bnPrint", ...). Null
// for an unknown name: the button then shows its caption only.
QIcon toolbarIcon(const QString &buttonName);
// Names of the buttons that have an icon, sorted.
QStringList toolbarButtonNames();

// The address book of the window and the splash window.
QIcon programIcon();

} // namespace Icons
