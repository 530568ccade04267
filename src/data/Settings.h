#pragma once

#include "data/IniFile.h"
#include "data/WindowPlacement.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Where the settings live and the helpers that several Parts of the program
// share on top of IniFile. Functions that take an IniFile only change it; the
// caller saves (or lets the IniFile save when it goes).
namespace Settings {

// The item list; when it reads as empty, it is filled with the defaults,
// which are written back and saved at once. A failed save leaves ini dirty
// with its errorString(); the defaults are returned all the same.
QStringList readItemListWithDefaults(IniFile &ini, const QString &section,
                                     const QString &prefix, const QStringList &defaults);

// Under "WinPos"/name: left, top, right, bottom and show state, each
// followed by "^".
void SaveWindowPos(IniFile &ini, const QString &name, const WindowPlacement &p);

// The stored position fitted to a screen of the given size: a right edge
// more than 8 pixels beyond the screen makes the window span the screen's
// width from its left edge, and likewise for the bottom. nullopt when no
// position is stored, or it has fewer than five numbers or an item that is
// not a number.
std::optional<WindowPlacement> RestoreWindowPos(const IniFile &ini, const QString &name,
                                                QSize screen);

// The label formats as item list "Labels"/"Label".
void SaveLabelList(IniFile &ini, const QStringList &labels);

} // namespace Settings
