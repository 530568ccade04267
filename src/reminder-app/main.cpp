// The reminder program run at logon: starts the address book when one of
// its birthday reminders is due, five seconds after logon, and ends. Shows
// nothing and changes no file.
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "platform/LocalServer.h"
#include "platform/Paths.h"
#include "reminders/BirthdayRule.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace {

constexpr int kTickMs = 5000;
// A data file is a few megabytes; far more is not one.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

struct Loaded {
    Birthday::ReminderData data;
    int lookAhead = 10;
};

Loaded load(const QString &programDirectory)
{
    Loaded out;
    const IniFile settings(Paths::settingsFileIn(programDirectory));
    out.lookAhead = settings.readInteger(QStringLiteral("Optionen"),
                                         QStringLiteral("Erinnerungs-Tage"), 10);
    // Read once and closed at once: the address book may save it meanwhile.
    QFile file(Paths::dataLocation(programDirectory, settings).dataFile());
    if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        return out;
    const QByteArray bytes = file.readAll();
    file.close();
    out.data = Birthday::readReminderData(bytes);
    return out;
}

// The running address book answers on its local socket.
bool addressBookRuns()
{
    return LocalServer::request(QByteArrayLiteral("GET"), 1000).has_value();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString programDirectory = Paths::programDirectory();
    Loaded loaded = load(programDirectory);
    if (loaded.data.foreign)
        return 0;

    QTimer::singleShot(kTickMs, &app, [&] {
        if (!addressBookRuns()) {
            if (loaded.data.records.empty())
                loaded = load(programDirectory);
            if (!loaded.data.foreign
                && Birthday::anyDue(loaded.data.records, QDate::currentDate(), loaded.lookAhead))
                QProcess::startDetached(programDirectory + QStringLiteral("vld20"), {},
                                        programDirectory);
        }
        app.quit();
    });
    return app.exec();
}
