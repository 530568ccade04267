// The window after a sync: the name list, the counts and the data file show
// the addresses as the server left them.
#include "Radicale.h"
#include "../mainwin/MainWindowFixture.h"

#include "data/Deletion.h"
#include "mainwin/StatusPanel.h"
#include "sync/SyncEngine.h"
#include "sync/SyncSettings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QUuid>

namespace {

// One row of test data: the texts are UTF-8 literals, and fill puts them into an address, always
// with the category "Kunden".
struct Person {
    const char *name;
    const char *town;
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fOrt, QString::fromUtf8(town));
        a.set(fKategorie, QStringLiteral("Kunden"));
    }
};

// A second computer with its own book and state file.
struct OtherDevice {
    explicit OtherDevice(const QUrl &url) : client(Radicale::instance().account(url)), url(url) {}
    bool sync()
    {
        SyncEngine engine(client);
        // This book is kept in memory only, so the save callback has nothing to write and just
        // reports success.
        const SyncResult r = engine.sync(book, url, dir.filePath(QStringLiteral("VLD20.SYN")),
                                         [] { return true; });
        // Reports the message here and still returns the result, so that the caller can stop its
        // test with ASSERT_TRUE.
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.ok;
    }
    // Gives the index of the first live record or -1. The name is read as Latin-1, so UTF-8
    // literals with umlauts would not match.
    int find(const char *name) const
    {
        for (int i = 0; i < book.recordCount(); ++i)
            if (book.record(i).Deleted == 0 && book.record(i)[fName] == QLatin1String(name))
                return i;
        return -1;
    }
    AddressBook book;
    AddressView view{book};
    QTemporaryDir dir;
    DavClient client;
    QUrl url;
};

// Drives a whole main window against Radicale. The account is written to the settings file in
// SetUp, and a test then writes its book, calls start() and syncs through the menu command.
class SyncWindowTest : public MainWindowFixture<Person> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Radicale::instance().start());
        url = Radicale::instance().newBook(QUuid::createUuid().toString(QUuid::WithoutBraces));
        ASSERT_TRUE(services.settingsFile.edit([&](IniFile &ini) {
            SyncSettings{Radicale::instance().base().toString(), url.toString(),
                         QString::fromLatin1(Radicale::kUser), {}}
                .write(ini);
            ini.writeBool(QStringLiteral("Optionen"), QStringLiteral("ShowTips"), false);
            return ini.save();
        }));
    }

    void syncInWindow()
    {
        // Asked once per run when no secret store keeps it.
        if (!asked)
            dialogs.answerInput(QString::fromLatin1(Radicale::kPassword));
        // Later calls queue no answer, since the password is kept for the run; an answer nobody
        // takes would stay pending and fail the check below.
        asked = true;
        window->command(QStringLiteral("mnuAbgleich"))->trigger();
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }

    QStringList namesOnDisk()
    {
        // Loads the data file into a fresh book, so it shows what was really saved and not what
        // the window holds. Deleted records are not filtered out: one that is still loaded from
        // the file would appear in the list.
        AddressBook saved;
        DataFile(window->services().dataLocation()).load(saved);
        QStringList out;
        for (const TAdresse &a : saved.records())
            out << a[fName] + u'/' + a[fOrt];
        out.sort();
        return out;
    }

    QUrl url;
    bool asked = false;
};

TEST_F(SyncWindowTest, TheListAndTheCountsFollowWhatTheServerAddedChangedAndDeleted)
{
    writeBook({{"Achenbach", "Kassel"}, {"Brandt", "Kiel"}, {"Christ", "Ulm"}, {"Dorn", "Bonn"}});
    start();
    syncInWindow();
    ASSERT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Abgleich beendet: 4 zum Server")))
        << dialogs.texts().join(u'|').toStdString();

    // The other computer adds, changes and deletes.
    OtherDevice other(url);
    ASSERT_TRUE(other.sync());
    TAdresse ebert;
    ebert.set(fName, QStringLiteral("Ebert"));
    ebert.set(fOrt, QStringLiteral("Jena"));
    ebert.set(fKategorie, QStringLiteral("Kunden"));
    other.book.addAddress(ebert);
    other.book.setField(other.find("Brandt"), fOrt, QString::fromUtf8("Eckernförde"));
    // Christ is the third address written and is found by ID 3. The ID is kept rather than the
    // index, because it still names the address after the sync.
    const qint32 christ = window->book().record(window->book().liveRecordWithId(3)).ID;
    AddressView otherList(other.book);
    otherList.rebuildNames();
    // Deletion takes the current record, so Christ is made current in a view of the other
    // computer's book.
    ASSERT_TRUE(otherList.setCurrentRecord(other.find("Christ")));
    Deletion(otherList).deleteCurrent();
    ASSERT_TRUE(other.sync());

    // Christ is current here when the sync takes it away.
    ASSERT_TRUE(window->mainView().showAddress(christ));
    // Drops the texts of the first sync, so the last text can only come from the second.
    dialogs.clearShown();
    syncInWindow();
    // The two from the server are the new Ebert and the changed Brandt; the one deleted here is
    // Christ.
    ASSERT_TRUE(dialogs.texts().last().startsWith(
        QStringLiteral("Abgleich beendet: 0 zum Server, 2 vom Server, 1 hier")))
        << dialogs.texts().join(u'|').toStdString();

    EXPECT_EQ(listedNames(), QStringList({"Achenbach", "Brandt", "Dorn", "Ebert"}));
    EXPECT_EQ(namesOnDisk(), QStringList({"Achenbach/Kassel", QString::fromUtf8("Brandt/Eckernförde"),
                                          "Dorn/Bonn", "Ebert/Jena"}));
    const QString counts = child<StatusPanel>("Panel3D2")->IDText->text();
    // Four addresses less Christ plus Ebert are four again, so this count alone would not reveal a
    // missed change; the names above do that.
    EXPECT_TRUE(counts.endsWith(QStringLiteral(" von 4 / 4"))) << counts.toStdString();
    // The sync has already saved the book, so what it brought in must not leave it marked as
    // changed.
    EXPECT_FALSE(window->book().isModified());

    // The deleted address is gone from every way to it.
    ASSERT_NE(window->list().current(), nullptr);
    // Christ was current before the sync, so the list has to have moved on to another address.
    EXPECT_NE(window->list().current()->ID, christ);
    EXPECT_FALSE(window->mainView().showAddress(christ));
    // Each row holds the index of its record, and none may lead to a deleted one.
    for (int row = 0; row < window->list().names().count(); ++row)
        EXPECT_EQ(window->book().record(window->list().names().objects(row)).Deleted, 0);
}

} // namespace
