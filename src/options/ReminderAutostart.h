#pragma once

#include "data/Outcome.h"

#include <QByteArray>
#include <QString>

// The reminder program at logon: an XDG autostart entry "VLDCHECK.desktop"
// that starts VldCheck in the program directory.
namespace ReminderAutostart {

// $XDG_CONFIG_HOME/autostart (~/.config/autostart); empty when neither the
// variable nor a home directory is known.
QString folder();
// The entry in that folder; empty with the folder.
QString entryPath();

// The entry's text for VldCheck in that program directory (with or
// without a trailing "/").
QByteArray entry(const QString &programDirectory);

// Writes the entry (and its folder).
Outcome create(const QString &programDirectory);
// false when there was none or it could not be deleted.
bool remove();

} // namespace ReminderAutostart
