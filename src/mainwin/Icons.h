#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The program's own pictograms, drawn with QPainter at each size they are
// asked for (16 and 24 pixels and their high-resolution doubles), so they stay
// sharp in the detail grid and on the toolbar.
namespace Icons {

// Icon of a detail-grid row tag ("pers", "kom", "fax", "ha", "email",
// "inter", "feld", "sw") or "info" for the Info column. Null for tags
// without an icon ("kat", "line", "").
QIcon tagIcon(const QString &tag);

// Icon of a toolbar button by its name ("bnSave", "bnPrint", ...). Null
// for an unknown name.
QIcon toolbarIcon(const QString &buttonName);
QStringList toolbarButtonNames();

// The address book of the window and the splash window.
QIcon programIcon();

} // namespace Icons
