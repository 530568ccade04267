/*
 * Moves the sync settings between the settings file and memory, and the password between the
 * caller and the desktop's secret store. Both password calls name their entry by user and server
 * host, then hand a QtKeychain job to finish(), which blocks until the job is done and turns its
 * error into a result and a text.
 */
#include "sync/SyncSettings.h"

#include "data/IniFile.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

SyncSettings SyncSettings::read(const IniFile &ini)
{
    SyncSettings s;
    s.server = ini.readString(section(), QStringLiteral("Server"));
    s.addressBook = ini.readString(section(), QStringLiteral("Adressbuch"));
    s.user = ini.readString(section(), QStringLiteral("Benutzer"));
    s.certificate = ini.readString(section(), QStringLiteral("Zertifikat"));
    return s;
}

void SyncSettings::write(IniFile &ini) const
{
    ini.writeString(section(), QStringLiteral("Server"), server);
    ini.writeString(section(), QStringLiteral("Adressbuch"), addressBook);
    ini.writeString(section(), QStringLiteral("Benutzer"), user);
    ini.writeString(section(), QStringLiteral("Zertifikat"), certificate);
}

namespace Passwords {

namespace {

const QString kService = QStringLiteral("Velunda");

QString keyOf(const QString &server, const QString &user)
{
    // Path and port stay out of the key, so two address books of one user on one host share a
    // password. A server without a scheme has an empty host, so the full URL is needed here.
    return user + u'@' + QUrl(server).host();
}

// QtKeychain's jobs report by signal; the run waits for it here.
bool finish(QKeychain::Job &job, QString &why)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The callers keep the job on the stack and read() still takes its text after the loop, so
    // QtKeychain must not delete it when it finishes.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError)
        return true;
    // A missing entry leaves why empty, which tells it apart from a store that failed.
    why = job.error() == QKeychain::EntryNotFound ? QString() : noStoreText();
    return false;
}

} // namespace

QString noStoreText()
{
    return QStringLiteral("Es läuft kein Schlüsselbund des Desktops, in dem Velunda das Kennwort "
                          "sicher aufbewahren könnte. Das Kennwort wird deshalb bei jedem "
                          "Abgleich erfragt und nirgends gespeichert.");
}

bool read(const QString &server, const QString &user, QString &password, QString &why)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(keyOf(server, user));
    if (!finish(job, why))
        return false;
    password = job.textData();
    return true;
}

bool write(const QString &server, const QString &user, const QString &password, QString &why)
{
    QKeychain::WritePasswordJob job(kService);
    job.setKey(keyOf(server, user));
    job.setTextData(password);
    return finish(job, why);
}

} // namespace Passwords
