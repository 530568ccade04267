#pragma once

#include <QString>

// The address's web page as the browser gets it.
namespace WebPage {

// The field trimmed; without "http://" or "https://" in front, "http://" is
// put there, so no value reaches the browser as an option ("-P") or as a
// local file or script.
QString address(const QString &internetField);

// Whether the browser setting names the desktop's opener rather than a browser.
bool isDesktopOpener(const QString &program);

} // namespace WebPage
