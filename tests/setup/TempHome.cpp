/*
 * Points the process environment at a temporary directory while a TempHome lives and puts the
 * earlier values back afterwards. The constructor sorts the variables into saved and unset before
 * it changes any, and the destructor replays both lists. The environment belongs to the whole
 * process, so instances that overlap must end in reverse order.
 */
#include "TempHome.h"

#include "data/FileIO.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A variable the constructor sets or clears must be listed here too, or the destructor would not
// restore it.
const char *const kVariables[] = {
    "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
    "XDG_RUNTIME_DIR", "XDG_DESKTOP_DIR", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "VELUNDA_WINDIR",
};

} // namespace

TempHome::TempHome()
{
    const QString home = m_dir.path();
    const QList<QPair<const char *, QString>> values = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + QStringLiteral("/.config")},
        {"XDG_DATA_HOME", home + QStringLiteral("/.local/share")},
        {"XDG_CACHE_HOME", home + QStringLiteral("/.cache")},
        {"XDG_STATE_HOME", home + QStringLiteral("/.local/state")},
        {"XDG_RUNTIME_DIR", home + QStringLiteral("/run")},
        {"XDG_DESKTOP_DIR", home + QStringLiteral("/Schreibtisch")},
        {"XDG_DATA_DIRS", home + QStringLiteral("/usr/share")},
        {"XDG_CONFIG_DIRS", home + QStringLiteral("/etc/xdg")},
    };
    for (const char *v : kVariables) {
        // A variable set to an empty string comes back empty; one that was not set is removed
        // again.
        if (qEnvironmentVariableIsSet(v))
            m_saved.append({v, qgetenv(v)});
        else
            m_unset.append(v);
    }
    qunsetenv("VELUNDA_WINDIR");
    for (const auto &[name, value] : values) {
        QDir().mkpath(value);
        qputenv(name, QFile::encodeName(value));
    }
    // Mode 0700, as the XDG specification asks for a runtime directory.
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TempHome::~TempHome()
{
    for (const auto &[name, value] : m_saved)
        qputenv(name.constData(), value);
    for (const QByteArray &name : m_unset)
        qunsetenv(name.constData());
}

void TempHome::write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFileAtomically(path, bytes);
}

QByteArray TempHome::read(const QString &path)
{
    QByteArray bytes;
    readWholeFile(path, bytes);
    return bytes;
}
