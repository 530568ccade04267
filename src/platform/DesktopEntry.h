#pragma once

#include <QString>

// Values of desktop entries (autostart entries, menu entries, shortcuts),
// escaped and quoted the way the desktop's menus and autostart read them.
namespace DesktopEntry {

// A value of type string or localestring with its escapes (\\, \n, \t, \r,
// a leading blank as \s).
QString escapeValue(const QString &value);

// One argument of Exec, quoted (double quotes around it, \ " ` $ escaped
// inside, % doubled); written into the file it takes escapeValue as every
// string value does.
QString quoteArgument(const QString &argument);

} // namespace DesktopEntry
