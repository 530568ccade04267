#include "options/ReminderAutostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace ReminderAutostart {

namespace {

// The escapes of a string value: backslash and the control characters a
// value cannot hold as they are.
QString stringValue(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

QString withoutSlash(const QString &dir)
{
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

QString execArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

QByteArray entry(const QString &programDirectory)
{
    const QString dir = withoutSlash(programDirectory);
    const QString program = dir + QStringLiteral("/VldCheck");
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Geburtstagserinnerung\n"
                                  "Comment=Startet Velunda!, wenn eine Geburtstagserinnerung ansteht\n");
    text += QStringLiteral("Exec=") + stringValue(execArgument(program)) + u'\n';
    text += QStringLiteral("Path=") + stringValue(dir) + u'\n';
    text += QStringLiteral("Terminal=false\n"
                           "NoDisplay=true\n");
    return text.toUtf8();
}

bool create(const QString &programDirectory, QString *error)
{
    const QString dir = folder();
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(dir);
        return false;
    }
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(entry(programDirectory)) < 0 || !file.commit()) {
        if (error)
            *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

bool remove()
{
    const QString path = entryPath();
    return !path.isEmpty() && QFile::remove(path);
}

} // namespace ReminderAutostart
