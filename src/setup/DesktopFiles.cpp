/*
 * Produces the contents of the desktop and menu files as UTF-8 bytes; writing them to disk is left
 * to the caller. Each function collects its lines in a list and passes it to lines(). Values for
 * the Desktop Entry files go through escapeValue(), those for the XML menu through xmlText().
 */
#include "setup/DesktopFiles.h"

#include "platform/DesktopEntry.h"

namespace DesktopFiles {

using DesktopEntry::escapeValue;
using DesktopEntry::quoteArgument;

namespace {

QByteArray lines(const QStringList &l)
{
    // join() only puts breaks between the lines, so the last one gets its own here.
    return l.join(QLatin1Char('\n')).toUtf8() + '\n';
}

QString xmlText(QString text)
{
    // The ampersand must be replaced first. "a<b" becomes "a&lt;b"; replacing "&" afterwards would
    // turn that into "a&amp;lt;b".
    return text.replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"));
}

} // namespace

QByteArray applicationEntry(const QString &title, const QString &program,
                            const QString &directory, const QString &icon)
{
    // The order for Exec matters: the program is first quoted as a command argument, then the
    // result is escaped as an entry value. A reader undoes the two layers in reverse. Path is no
    // command line and gets only the value escaping.
    QStringList l = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + escapeValue(title),
        QStringLiteral("Exec=") + escapeValue(quoteArgument(program)),
        QStringLiteral("Path=") + escapeValue(directory),
        QStringLiteral("Terminal=false"),
    };
    // Without an icon the key is left out altogether instead of being written with an empty value.
    if (!icon.isEmpty())
        l.append(QStringLiteral("Icon=") + escapeValue(icon));
    return lines(l);
}

QByteArray directoryEntry(const QString &name, const QString &icon)
{
    QStringList l = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Directory"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + escapeValue(name),
    };
    if (!icon.isEmpty())
        l.append(QStringLiteral("Icon=") + escapeValue(icon));
    return lines(l);
}

QByteArray mergedMenu(const QString &menuName, const QString &directoryFile,
                      const QStringList &desktopFileIds)
{
    // The public and system identifiers every menu file must declare, as
    // freedesktop.org names them.
    const QString menuDtd =
        QStringLiteral("http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd");
    // The outer menu repeats the name "Applications" so that merging joins it with the existing
    // menu of that name; the inner one is the submenu added to it.
    QStringList l = {
        QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\""),
        QStringLiteral(" \"") + menuDtd + QStringLiteral("\">"),
        QStringLiteral("<Menu>"),
        QStringLiteral("  <Name>Applications</Name>"),
        QStringLiteral("  <Menu>"),
        QStringLiteral("    <Name>") + xmlText(menuName) + QStringLiteral("</Name>"),
        QStringLiteral("    <Directory>") + xmlText(directoryFile) + QStringLiteral("</Directory>"),
        QStringLiteral("    <Include>"),
    };
    // One Filename rule per ID. An empty list leaves an Include without rules, which matches no
    // entry.
    for (const QString &id : desktopFileIds)
        l.append(QStringLiteral("      <Filename>") + xmlText(id) + QStringLiteral("</Filename>"));
    l += {QStringLiteral("    </Include>"), QStringLiteral("  </Menu>"), QStringLiteral("</Menu>")};
    return lines(l);
}

} // namespace DesktopFiles
