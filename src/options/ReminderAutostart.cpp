/*
 * Manages the desktop entry that starts VldCheck at login, in the user's XDG autostart folder. The
 * folder is worked out anew from the environment on each call, so create() and remove() meet at
 * the same path only while these variables stay the same.
 */
#include "options/ReminderAutostart.h"

#include "data/FileIO.h"
#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>

namespace ReminderAutostart {

namespace {

QString withoutSlash(const QString &dir)
{
    // Stops at one character so that the root "/" survives; "/opt/app//" becomes "/opt/app".
    QString out = dir;
    while (out.size() > 1 && out.endsWith(u'/'))
        out.chop(1);
    return out;
}

} // namespace

QString folder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is invalid and to be ignored.
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) {
        // Without HOME there is no folder, and the empty result is passed on: entryPath() is then
        // empty too, and remove() returns false.
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            return {};
        config = home + QStringLiteral("/.config");
    }
    return withoutSlash(config) + QStringLiteral("/autostart");
}

QString entryPath()
{
    const QString dir = folder();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/VLDCHECK.desktop");
}

QByteArray entry(const QString &programDirectory)
{
    const QString dir = withoutSlash(programDirectory);
    const QString program = dir + QStringLiteral("/VldCheck");
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Geburtstagserinnerung\n"
                                  "Comment=Startet Velunda!, wenn eine Geburtstagserinnerung ansteht\n");
    // Quoting comes first and escaping second, because a reader of the entry undoes them in
    // reverse: first the escapes of the value, then the quotes of the argument.
    text += QStringLiteral("Exec=") + DesktopEntry::escapeValue(DesktopEntry::quoteArgument(program)) + u'\n';
    text += QStringLiteral("Path=") + DesktopEntry::escapeValue(dir) + u'\n';
    text += QStringLiteral("Terminal=false\n"
                           "NoDisplay=true\n");
    return text.toUtf8();
}

Outcome create(const QString &programDirectory)
{
    const QString dir = folder();
    // A folder that already exists counts as success.
    if (!QDir().mkpath(dir))
        return Outcome::failed(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(dir), 0, dir);
    return writeFile(entryPath(), entry(programDirectory));
}

bool remove()
{
    const QString path = entryPath();
    // Also false when there was no entry to delete.
    return !path.isEmpty() && QFile::remove(path);
}

} // namespace ReminderAutostart
