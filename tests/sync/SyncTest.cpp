/*
 * Plays several devices syncing through one real Radicale and compares their books afterwards.
 * Each Side has its own address book, state file and client, and shares with the others only the
 * URL of the server's book, so a change travels from one to another only by a sync of the first
 * and then of the second. The order of the sync calls therefore decides whose change reaches the
 * server first. Raw requests stand in for a foreign CardDAV client, and a hook before each request
 * lets a test stop the server or slip in another sync at an exact moment.
 */
#include "Radicale.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/Deletion.h"
#include "sync/CardMerge.h"
#include "sync/DavXml.h"
#include "sync/SyncEngine.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUuid>

namespace {

TAdresse person(const QString &name, const QString &first, const QString &town)
{
    TAdresse a;
    a.set(fName, name);
    a.set(fVorname, first);
    a.set(fOrt, town);
    a.set(fKategorie, QStringLiteral("Kunden"));
    // A fixed creation time keeps the addresses independent of the moment the test runs.
    a.set(fCreateTime, QStringLiteral("20240102030405"));
    return a;
}

// One Velunda: a book, its state file, its own client.
struct Side {
    // Members are initialized in their declared order, client before url; that works because url
    // in this list means the parameter and not the member.
    explicit Side(const QUrl &url, const QString &password = QString::fromLatin1(Radicale::kPassword))
        : client(Radicale::instance().account(url, password)), url(url)
    {
    }
    AddressBook book;
    // Refers to book and so has to be declared after it.
    AddressView view{book};
    TempProgramDir dir;
    DavClient client;
    QUrl url;
    int saves = 0;

    QString statePath() const { return dir.file(QStringLiteral("VLD20.SYN")); }
    SyncResult sync()
    {
        // The engine is new for each call, so whatever one sync knows of the last comes from the
        // book and the state file, as after a restart of the program.
        SyncEngine engine(client);
        // The callback stands for saving the book: it counts the call and reports success, since
        // saves is at least 1 after the increment.
        return engine.sync(book, url, statePath(), [this] { return ++saves > 0; });
    }
    void add(TAdresse a) { book.addAddress(std::move(a)); }
    // Gives the record index of the first live address with this name, or -1. Conflict copies are
    // passed over, because after a conflict two live records bear the same name and tests mean the
    // one without the conflict category.
    int find(const QString &name) const
    {
        for (int i = 0; i < book.recordCount(); ++i)
            if (book.record(i).Deleted == 0 && book.record(i)[fName] == name
                && !book.record(i)[fKategorie].contains(SyncEngine::conflictCategory()))
                return i;
        return -1;
    }
    // The name has to belong to a live address, as the index from find is used without a check.
    void change(const QString &name, Field field, const QString &value)
    {
        book.setField(find(name), field, value);
    }
    void remove(const QString &name)
    {
        // Deletion works on the current record of the view, so the view's names are rebuilt from
        // the book and the record is made current first.
        view.rebuildNames();
        ASSERT_TRUE(view.setCurrentRecord(find(name)));
        Deletion(view).deleteCurrent();
    }
    // "Name/Ort" of every live address, sorted.
    QStringList content() const
    {
        // An entry also carries the category: "Adler/Fulda/Kunden". Without one it ends in a
        // slash, as in "Eck/Trier/".
        QStringList out;
        for (const TAdresse &a : book.records())
            if (a.Deleted == 0)
                out << a[fName] + u'/' + a[fOrt] + u'/' + a[fKategorie];
        // The books may hold the same addresses in different record order, which must not make
        // them differ.
        out.sort();
        return out;
    }
};

class SyncTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Radicale::instance().start());
        // A book of its own under a random name makes the card counts exact, although the server
        // process is shared between tests.
        url = Radicale::instance().newBook(QUuid::createUuid().toString(QUuid::WithoutBraces));
    }
    // A plain client speaking CardDAV, as a phone would.
    DavReply raw(const QByteArray &verb, const QString &name, const QByteArray &body = {},
                 const QList<QPair<QByteArray, QByteArray>> &headers = {})
    {
        // A separate client, so hooks set on a Side's client are not called for these requests.
        DavClient other(Radicale::instance().account(url));
        // The name replaces whatever follows the last slash of the book's URL, which therefore has
        // to end in a slash. An empty name addresses the book itself.
        return other.send(verb, url.resolved(QUrl(name)), body, headers);
    }
    int cardsOnServer()
    {
        const DavReply r = raw("PROPFIND", {}, DavXml::propfindEtags(), {{"Depth", "1"}});
        // With depth 1 the listing includes the book itself: four cards give five responses, hence
        // the subtraction.
        return int(DavXml::parse(r.body).responses.size()) - 1;
    }
    QUrl url;
};

TEST_F(SyncTest, TwoBooksMeetThroughTheServerWithChangesBothWays)
{
    Side a(url), b(url);
    a.add(person(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("Kassel")));
    a.add(person(QStringLiteral("Bär"), QStringLiteral("Bernd"), QStringLiteral("Köln")));
    a.add(person(QStringLiteral("Christ"), QStringLiteral("Clara"), QStringLiteral("Ulm")));
    a.add(person(QStringLiteral("Dorn"), QStringLiteral("Dieter"), QStringLiteral("Bonn")));
    const SyncResult first = a.sync();
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    EXPECT_EQ(first.uploaded, 4);
    EXPECT_EQ(cardsOnServer(), 4);

    ASSERT_TRUE(b.sync().ok);
    EXPECT_EQ(b.content(), a.content());
    EXPECT_EQ(b.book.record(b.find(QStringLiteral("Bär")))[fVorname], QStringLiteral("Bernd"));

    // A phone adds a card; b changes and deletes; a changes and deletes others.
    ASSERT_EQ(raw("PUT", QStringLiteral("phone-1.vcf"),
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-1\r\nFN:Eva Eck\r\nN:Eck;Eva;;;\r\n"
                  "ADR:;;;Trier;;;\r\nEND:VCARD\r\n",
                  {{"Content-Type", "text/vcard"}, {"If-None-Match", "*"}})
                  .status / 100, 2);
    b.change(QStringLiteral("Adler"), fOrt, QStringLiteral("Fulda"));
    b.remove(QStringLiteral("Bär"));
    a.change(QStringLiteral("Christ"), fOrt, QStringLiteral("Jena"));
    a.remove(QStringLiteral("Dorn"));
    // The first sync of b sends Fulda, deletes Bär and fetches Eck. Then a takes these over, sends
    // Jena and deletes Dorn. The second sync of b is needed to fetch those last two changes.
    for (Side *side : {&b, &a, &b}) {
        const SyncResult r = side->sync();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    // Eck came from a card without categories, so nothing follows the last slash.
    const QStringList expected{QStringLiteral("Adler/Fulda/Kunden"), QStringLiteral("Christ/Jena/Kunden"),
                               QStringLiteral("Eck/Trier/")};
    EXPECT_EQ(a.content(), expected);
    EXPECT_EQ(b.content(), expected);
    // Four cards, one added by the phone and two deleted, leave three.
    EXPECT_EQ(cardsOnServer(), 3);
    // Nothing left to do: a sync now changes nothing.
    const SyncResult idle = a.sync();
    // The counts are summed, so a single zero covers uploads, downloads and deletions in both
    // directions.
    EXPECT_EQ(idle.uploaded + idle.received + idle.deletedHere + idle.deletedThere, 0);
}

TEST_F(SyncTest, NothingChangedOnBothSidesIsLost)
{
    Side a(url), b(url);
    a.add(person(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("Kassel")));
    a.add(person(QStringLiteral("Bär"), QStringLiteral("Bernd"), QStringLiteral("Köln")));
    a.add(person(QStringLiteral("Christ"), QStringLiteral("Clara"), QStringLiteral("Ulm")));
    ASSERT_TRUE(a.sync().ok);
    ASSERT_TRUE(b.sync().ok);

    // Both change Adler: the server's version wins, a's is kept as a copy.
    a.change(QStringLiteral("Adler"), fOrt, QStringLiteral("Gotha"));
    // As b syncs first below, Hof is the server's version by the time a arrives with Gotha.
    b.change(QStringLiteral("Adler"), fOrt, QStringLiteral("Hof"));
    // Deleted on one side, changed on the other: the change wins, both ways.
    a.remove(QStringLiteral("Bär"));
    b.change(QStringLiteral("Bär"), fOrt, QStringLiteral("Aachen"));
    a.change(QStringLiteral("Christ"), fOrt, QStringLiteral("Celle"));
    b.remove(QStringLiteral("Christ"));

    // After this the server has Adler in Hof, Bär in Aachen and no Christ. Then a meets a conflict
    // on Adler, takes Bär back despite its own deletion and sends its changed Christ again.
    ASSERT_TRUE(b.sync().ok);
    const SyncResult r = a.sync();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Only Adler counts, as it was changed on both sides; a deletion against a change is settled
    // without a copy.
    EXPECT_EQ(r.conflicts, 1);
    // The copy goes up with a's next sync.
    ASSERT_TRUE(b.sync().ok);
    // Carries the conflict copy to the server; b can fetch it only with the sync after this one.
    ASSERT_TRUE(a.sync().ok);
    ASSERT_TRUE(b.sync().ok);
    const QStringList expected{QStringLiteral("Adler/Gotha/Kunden + Konflikt"), QStringLiteral("Adler/Hof/Kunden"),
                               QStringLiteral("Bär/Aachen/Kunden"), QStringLiteral("Christ/Celle/Kunden")};
    EXPECT_EQ(a.content(), expected);
    EXPECT_EQ(b.content(), expected);
}

TEST_F(SyncTest, PropertiesWithoutAFieldStayOnTheCard)
{
    // The folded line is undone by removing the line break and one space after it. The second
    // space belongs to the value, which reads "that the phone folded" again.
    ASSERT_EQ(raw("PUT", QStringLiteral("phone-2.vcf"),
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-2\r\nFN:Fritz Fink\r\nN:Fink;Fritz;;;\r\n"
                  "NICKNAME:Fifi\r\nitem1.X-ABLABEL:Garten\r\nX-PHONE-THING:a very long value that the\r\n"
                  "  phone folded\r\nADR:;;;Halle;;;\r\nEND:VCARD\r\n",
                  {{"Content-Type", "text/vcard"}})
                  .status / 100, 2);
    Side a(url);
    ASSERT_TRUE(a.sync().ok);
    const int fink = a.find(QStringLiteral("Fink"));
    ASSERT_GE(fink, 0);
    // Properties with no matching field have to be kept elsewhere than in the visible Info text.
    EXPECT_EQ(a.book.record(fink)[fInfo], QString()) << "kept properties do not turn up in Info";
    // This change makes the next sync write the card; without it, the GET below would show only
    // the phone's own bytes.
    a.change(QStringLiteral("Fink"), fOrt, QStringLiteral("Gera"));
    ASSERT_TRUE(a.sync().ok);
    const QByteArray card = raw("GET", QStringLiteral("phone-2.vcf")).body;
    // The long property is looked for on one line: unfolded it has 53 characters, below the 75 at
    // which vCard lines are usually folded.
    for (const char *kept : {"UID:phone-2", "NICKNAME:Fifi", "item1.X-ABLABEL:Garten",
                             "X-PHONE-THING:a very long value that the phone folded"})
        EXPECT_TRUE(card.contains(kept)) << kept << "\n" << card.toStdString();
    EXPECT_TRUE(card.contains("Gera"));
    EXPECT_FALSE(card.contains("Halle"));
    // Back again, the address is what Velunda wrote.
    Side b(url);
    ASSERT_TRUE(b.sync().ok);
    EXPECT_EQ(b.content(), a.content());
}

TEST_F(SyncTest, FailuresLeaveBookAndStateAsTheyWere)
{
    {
        Side wrong(url, QStringLiteral("falsch"));
        wrong.add(person(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("Kassel")));
        const SyncResult r = wrong.sync();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QStringLiteral("Der Server hat Benutzername oder Kennwort abgelehnt."));
        // A state file left by a refused sync would claim knowledge of a server that was never
        // read.
        EXPECT_FALSE(QFile::exists(wrong.statePath()));
        EXPECT_EQ(wrong.saves, 0);
    }

    Side a(url);
    for (const char *name : {"Adler", "Bär", "Christ", "Dorn"})
        a.add(person(QString::fromUtf8(name), QStringLiteral("X"), QStringLiteral("Ort")));
    ASSERT_TRUE(a.sync().ok);
    QFile state(a.statePath());
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    // The state is compared byte by byte later, so that even a partial update by the failing sync
    // shows up.
    const QByteArray stateBefore = state.readAll();
    state.close();
    a.change(QStringLiteral("Adler"), fOrt, QStringLiteral("Neu"));
    a.change(QStringLiteral("Bär"), fOrt, QStringLiteral("Neu"));
    a.add(person(QStringLiteral("Eck"), QStringLiteral("Eva"), QStringLiteral("Trier")));
    const QStringList before = a.content();

    // The server goes away after the first upload.
    int puts = 0;
    // The hook runs before the request goes out. Three uploads are due (Adler, Bär and Eck), so
    // the first arrives and the second finds the server gone.
    a.client.setBeforeSend([&](const QByteArray &verb, const QUrl &) {
        if (verb == "PUT" && ++puts == 2)
            Radicale::instance().stop();
    });
    const SyncResult broken = a.sync();
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.message.startsWith(QStringLiteral("Keine Verbindung zum Server"))) << broken.message.toStdString();
    EXPECT_EQ(a.content(), before);
    // The one save is from the successful sync at the start; the broken one must not add another.
    EXPECT_EQ(a.saves, 1);
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_EQ(state.readAll(), stateBefore);
    state.close();

    a.client.setBeforeSend({});
    // The restarted server has to keep its address and storage, since a still uses the same URL
    // and one upload already lies there.
    ASSERT_TRUE(Radicale::instance().start());
    const SyncResult again = a.sync();
    ASSERT_TRUE(again.ok) << again.message.toStdString();
    // One upload reached the server without being noted in the state file. It equals the local
    // address and so must not be taken for a foreign change.
    EXPECT_EQ(again.conflicts, 0);
    EXPECT_EQ(a.content(), before);
    // The four cards and Eck make five; a repeated upload under another name would give six.
    EXPECT_EQ(cardsOnServer(), 5);
}

TEST_F(SyncTest, ACardChangedDuringTheSyncIsFetchedAndMergedAgain)
{
    Side a(url), b(url);
    a.add(person(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("Kassel")));
    ASSERT_TRUE(a.sync().ok);
    ASSERT_TRUE(b.sync().ok);
    a.change(QStringLiteral("Adler"), fOrt, QStringLiteral("Gotha"));
    b.change(QStringLiteral("Adler"), fOrt, QStringLiteral("Hof"));
    // b writes between a's listing and a's upload.
    bool raced = false;
    a.client.setBeforeSend([&](const QByteArray &verb, const QUrl &) {
        // The flag limits the race to the first upload. Otherwise b would sync again before each
        // further PUT, including the one a sends after merging.
        if (verb == "PUT" && !raced) {
            raced = true;
            // At this point a has already read the server's list, so its pending upload rests on a
            // version of Adler that b now replaces.
            ASSERT_TRUE(b.sync().ok);
        }
    });
    const SyncResult r = a.sync();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(raced);
    EXPECT_EQ(r.conflicts, 1);
    EXPECT_EQ(a.content(), (QStringList{QStringLiteral("Adler/Gotha/Kunden + Konflikt"),
                                        QStringLiteral("Adler/Hof/Kunden")}));
}

TEST_F(SyncTest, DiscoveryFindsTheAddressBookFromTheBaseUrl)
{
    // Starts from the server's base URL, so the book's own address is not given to the client.
    DavClient client(Radicale::instance().account(Radicale::instance().base()));
    QString error;
    const std::vector<DavAddressBook> books = SyncEngine(client).discover(error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    bool found = false;
    // Only the path is compared; the rest of the URL may be written differently in the server's
    // answer.
    for (const DavAddressBook &book : books)
        found = found || book.url.path() == url.path();
    EXPECT_TRUE(found);
}

} // namespace

namespace {

TEST_F(SyncTest, ATokenTheServerForgotListsTheWholeBookAgain)
{
    Side a(url);
    a.add(person(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("Kassel")));
    ASSERT_TRUE(a.sync().ok);
    SyncState state;
    ASSERT_TRUE(SyncState::load(a.statePath(), state));
    ASSERT_FALSE(state.syncToken.isEmpty());
    // Only the token is replaced. The rest of the state stays, and through it the full listing can
    // tell that Adler's card is already known.
    state.syncToken = QStringLiteral("http://radicale.org/ns/sync/vergessen");
    ASSERT_TRUE(state.save(a.statePath()));
    ASSERT_EQ(raw("PUT", QStringLiteral("phone-3.vcf"),
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-3\r\nFN:Gerd Gans\r\nN:Gans;Gerd;;;\r\nEND:VCARD\r\n",
                  {{"Content-Type", "text/vcard"}})
                  .status / 100, 2);
    const SyncResult r = a.sync();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Only Gans counts as received; Adler appears in the full listing too, but is unchanged and is
    // neither fetched as new nor sent again.
    EXPECT_EQ(r.received, 1);
    EXPECT_EQ(r.uploaded, 0);
    EXPECT_EQ(a.content(), (QStringList{QStringLiteral("Adler/Kassel/Kunden"), QStringLiteral("Gans//")}));
}

} // namespace
