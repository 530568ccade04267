/*
 * Completes a typed web address with a scheme and recognises the desktop's opener program by name.
 */
#include "comm/WebPage.h"

#include <QFileInfo>

namespace WebPage {

QString address(const QString &internetField)
{
    const QString value = internetField.trimmed();
    if (value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return value;
    return QStringLiteral("http://") + value;
}

bool isDesktopOpener(const QString &program)
{
    // The folder is ignored: /usr/bin/xdg-open matches, and case counts.
    return QFileInfo(program.trimmed()).fileName() == QLatin1String("xdg-open");
}

} // namespace WebPage
