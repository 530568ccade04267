/*
 * Runs the built program as a separate process from the command line and checks its exit code,
 * output and files. SetUp lays out a program folder with a data file of two addresses and an ini
 * file naming a fresh server book. run() feeds the password through standard input, and
 * cardsOnServer() asks the server itself, so the result does not rest on the program's own report.
 */
#include "Radicale.h"

#include "data/AddressBook.h"
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "sync/DavXml.h"
#include "sync/SyncSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

namespace {

struct Outcome {
    // Stays -1 when the program crashes or takes longer than 60 s. A normal exit gives 0 to 255 on
    // Unix, so the two cannot be mixed up.
    int exitCode = -1;
    QString out;
    QString err;
};

class SyncProgram : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Radicale::instance().start());
        url = Radicale::instance().newBook(QUuid::createUuid().toString(QUuid::WithoutBraces));
        AddressBook book;
        for (const char *name : {"Achenbach", "Brandt"}) {
            TAdresse a;
            // append() is given a finished address here, so the ID is drawn from the book first.
            a.ID = book.allocateId();
            a.set(fName, QString::fromUtf8(name));
            a.set(fOrt, QStringLiteral("Kassel"));
            book.append(a);
        }
        ASSERT_EQ(DataFile::writeFile(file("VLD20.HDB"), book), 0);
        IniFile ini(file("vld20.ini"));
        SyncSettings settings{Radicale::instance().base().toString(), url.toString(),
                              QString::fromLatin1(Radicale::kUser), {}};
        settings.write(ini);
        ASSERT_TRUE(ini.save());
        QDir(dir.path()).mkdir(QStringLiteral("run"));
        // A runtime directory must belong to its user alone, so group and others get no rights.
        QFile::setPermissions(file("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    Outcome run(const QStringList &args, const QByteArray &input) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without display, platform and session bus the program has to sync with no desktop to
        // lean on, as from a timer or a remote shell.
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QLatin1String(v));
        // Points the program at the test's folder; the rest of the environment is inherited, so it
        // still finds its libraries.
        env.insert(QStringLiteral("VELUNDA_PROGRAM_DIR"), dir.path());
        env.insert(QStringLiteral("VELUNDA_WINDIR"), file("windows"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file("run"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELUNDA_PROGRAM), args);
        p.write(input);
        // Ends the input, so a program that reads on gets end of file and does not wait until the
        // timeout.
        p.closeWriteChannel();
        Outcome o;
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return o;
        o.exitCode = p.exitCode();
        o.out = QString::fromUtf8(p.readAllStandardOutput());
        o.err = QString::fromUtf8(p.readAllStandardError());
        return o;
    }
    QByteArray dataFile() const
    {
        QFile f(file("VLD20.HDB"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int cardsOnServer() const
    {
        DavClient client(Radicale::instance().account(url));
        const DavReply r = client.send("PROPFIND", url, DavXml::propfindEtags(), {{"Depth", "1"}});
        // Depth 1 lists the book itself along with its cards, so 3 responses mean 2 cards. A reply
        // without responses gives -1, which no expected count matches.
        return int(DavXml::parse(r.body).responses.size()) - 1;
    }

    QTemporaryDir dir;
    QUrl url;
};

TEST_F(SyncProgram, SyncsWithThePasswordFromStandardInputAndKeepsItNowhere)
{
    // Compared byte for byte after the refused login, so even a rewrite with the same addresses in
    // another form would show.
    const QByteArray before = dataFile();
    const Outcome wrong = run({QStringLiteral("--abgleichen")}, "falsch\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Der Server hat Benutzername oder Kennwort abgelehnt.")))
        << wrong.err.toStdString();
    EXPECT_EQ(dataFile(), before);
    EXPECT_FALSE(QFile::exists(file("VLD20.SYN")));

    // Uses the English switch where the refused run used the German one, so both spellings are
    // covered.
    const Outcome ok = run({QStringLiteral("--sync")}, QByteArray(Radicale::kPassword) + '\n');
    ASSERT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.startsWith(QStringLiteral("Abgeglichen: 2 zum Server"))) << ok.out.toStdString();
    EXPECT_EQ(cardsOnServer(), 2);
    EXPECT_TRUE(QFile::exists(file("VLD20.SYN")));
    // Searches the raw bytes of the settings and the state file, the two a sync has reason to
    // write its own data into. The data file is left out of the search.
    for (const char *name : {"vld20.ini", "VLD20.SYN"}) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(Radicale::kPassword)) << name;
    }

    const Outcome help = run({QStringLiteral("--help")}, {});
    EXPECT_TRUE(help.out.contains(QStringLiteral("vld20 --abgleichen (englisch: --sync)")));
}

} // namespace
