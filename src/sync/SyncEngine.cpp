/*
 * Compares three states of an address, the record in the book, the card on the server and the
 * entry kept from the last sync, and brings both sides into agreement. Uploads and deletions on
 * the server go out while the pairs are settled; changes to the book are only collected. apply()
 * carries those out at the end, so a failed request leaves the book as it was. list(), reconcile()
 * and apply() have to run in this order. discover() stands apart and finds the address books below
 * a base URL.
 */
#include "sync/SyncEngine.h"

#include "data/FileIO.h"
#include "sync/CardMerge.h"
#include "sync/DavXml.h"

#include <QUrl>

#include <map>
#include <optional>
#include <set>

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

bool success(const DavReply &r) { return r.ok() && r.status / 100 == 2; }

// The key under which cards are compared: a full URL and a bare path, percent-encoded or not, give
// the same text, for example /dav/a%20b.vcf and /dav/a b.vcf.
QString pathOf(const QUrl &url)
{
    return url.path(QUrl::FullyDecoded);
}

struct ServerCard {
    QString etag;
    QByteArray data;       // fetched only when needed
    // Empty while the card has not been fetched, and also when it was fetched but could not be
    // read.
    std::optional<TAdresse> address;
};

// Raised by a request that failed: the sync stops, nothing is applied.
struct Failed {
    QString message;
};

class Run {
public:
    Run(DavClient &client, AddressBook &book, const QUrl &collection, SyncState &state,
        SyncResult &result)
        : m_client(client), m_book(book), m_collection(collection), m_state(state), m_result(result)
    {
    }

    void list();
    void fetch(std::vector<QString> hrefs);
    std::optional<ServerCard> fetchOne(const QString &href);
    void reconcile();
    void apply();

private:
    QUrl urlOf(const QString &href) const { return m_collection.resolved(QUrl(href)); }
    DavReply request(const QByteArray &verb, const QUrl &url, const QByteArray &body = {},
                     const Headers &headers = {})
    {
        DavReply r = m_client.send(verb, url, body, headers);
        // Statuses such as 404 and 412 go back to the caller, which gives them a meaning of its
        // own; refused access and server errors stop the sync.
        if (!r.ok() || r.status == 401 || r.status == 403 || r.status >= 500)
            throw Failed{DavClient::message(r)};
        return r;
    }
    // Uploads; false after a 412 (the card changed on the server meanwhile).
    bool put(const QString &href, const QByteArray &card, const QString &ifMatch, QString &etag);
    void settle(qint32 id, const SyncEntry &entry, int recordIndex, bool retried);
    void keepServer(qint32 id, SyncEntry entry, int recordIndex, const ServerCard &card);
    void addConflictCopy(const TAdresse &local);

    DavClient &m_client;
    AddressBook &m_book;
    QUrl m_collection;
    SyncState &m_state;
    SyncResult &m_result;
    std::map<QString, ServerCard> m_server; // by href
    // The collected record indexes stay valid because the book is not changed before apply().
    std::map<int, TAdresse> m_changes;      // record index -> new content
    std::set<int> m_deletions;
    std::vector<std::pair<TAdresse, SyncEntry>> m_additions; // new here, with entry (empty uid: a copy)
    // Becomes the whole set of entries in apply(): a pair that gets no entry here is forgotten.
    std::map<qint32, SyncEntry> m_newEntries;
};

void Run::list()
{
    // Entries and token belong to one collection. After a move to another one they are cleared, so
    // each live address counts as never synced.
    const bool sameCollection = m_state.collection == m_collection.toString();
    if (!sameCollection) {
        m_state.entries.clear();
        m_state.syncToken.clear();
    }
    const QString own = pathOf(m_collection);
    bool incremental = false;
    // A token the server no longer knows is refused with 403 or 409 and
    // valid-sync-token; then the whole collection is listed.
    DavReply r = m_client.send("REPORT", m_collection, DavXml::syncCollection(m_state.syncToken),
                               {{"Depth", "0"}});
    // Not request(), which would throw on 403: that status may just mean a stale token and has to
    // reach the full listing below.
    if (!r.ok() || r.status == 401 || r.status >= 500)
        throw Failed{DavClient::message(r)};
    DavMultiStatus ms;
    if (r.status == 207) {
        ms = DavXml::parse(r.body);
        incremental = ms.ok && !m_state.syncToken.isEmpty();
    }
    if (r.status != 207 || !ms.ok) {
        // No sync-collection, or the token is no longer valid: list all.
        r = request("PROPFIND", m_collection, DavXml::propfindEtags(), {{"Depth", "1"}});
        if (r.status != 207)
            throw Failed{DavClient::message(r)};
        ms = DavXml::parse(r.body);
        if (!ms.ok)
            throw Failed{QStringLiteral("Die Antwort des Servers ist nicht lesbar.")};
        ms.syncToken.clear();
        m_state.syncToken.clear();
    }
    // A list of changes leaves out untouched cards. They are filled in with their last known ETag,
    // otherwise settle() would take them for deleted: with entries A and B and an answer naming
    // only B, A stays as unchanged.
    if (incremental) {
        for (const auto &[id, e] : m_state.entries)
            m_server[e.href].etag = e.etag;
    }
    for (const DavResponse &resp : ms.responses) {
        const QString href = pathOf(urlOf(resp.href));
        if (href == own || href.endsWith(u'/'))
            continue;
        if (resp.status == 404)
            m_server.erase(href);
        else if (resp.status / 100 == 2)
            m_server[href].etag = resp.etag;
    }
    // The token dates from before this run's uploads, so the next sync may be told of them again;
    // where their ETags match the entries, nothing happens.
    m_state.syncToken = ms.syncToken;
}

void Run::fetch(std::vector<QString> hrefs)
{
    for (size_t from = 0; from < hrefs.size(); from += SyncEngine::kMultigetBatch) {
        const std::vector<QString> batch(hrefs.begin() + qsizetype(from),
                                         hrefs.begin() + qsizetype(std::min(hrefs.size(), from + SyncEngine::kMultigetBatch)));
        const DavReply r = request("REPORT", m_collection, DavXml::multiget(batch), {{"Depth", "1"}});
        if (r.status != 207)
            throw Failed{DavClient::message(r)};
        const DavMultiStatus ms = DavXml::parse(r.body);
        if (!ms.ok)
            throw Failed{QStringLiteral("Die Antwort des Servers ist nicht lesbar.")};
        for (const DavResponse &resp : ms.responses) {
            const auto it = m_server.find(pathOf(urlOf(resp.href)));
            if (it == m_server.end())
                continue;
            if (resp.status == 404) {
                m_server.erase(it);
                continue;
            }
            it->second.etag = resp.etag;
            it->second.data = resp.addressData;
            it->second.address = CardMerge::read(resp.addressData);
        }
    }
}

std::optional<ServerCard> Run::fetchOne(const QString &href)
{
    const DavReply r = request("GET", urlOf(href));
    if (r.status == 404)
        return std::nullopt;
    if (!success(r))
        throw Failed{DavClient::message(r)};
    ServerCard card;
    card.etag = QString::fromUtf8(r.etag);
    card.data = r.body;
    card.address = CardMerge::read(r.body);
    return card;
}

bool Run::put(const QString &href, const QByteArray &card, const QString &ifMatch, QString &etag)
{
    Headers headers{{"Content-Type", "text/vcard; charset=utf-8"}};
    // No ETag means the card must not exist yet, and the server refuses to overwrite one; with an
    // ETag it replaces exactly that version. Either way a change made by someone else in between
    // ends in 412 instead of being lost.
    if (ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch.toUtf8()));
    const DavReply r = request("PUT", urlOf(href), card, headers);
    if (r.status == 412)
        return false;
    if (!success(r))
        throw Failed{DavClient::message(r)};
    etag = QString::fromUtf8(r.etag);
    ++m_result.uploaded;
    return true;
}

// The copy keeps its category with the conflict one appended. Its empty entry has no href, so
// apply() records no pair and the next sync uploads the copy as an address never synced.
void Run::addConflictCopy(const TAdresse &local)
{
    TAdresse copy = local;
    const QString category = copy[fKategorie].trimmed();
    copy.set(fKategorie, category.isEmpty() ? SyncEngine::conflictCategory()
                                          : category + QStringLiteral(" + ") + SyncEngine::conflictCategory());
    m_additions.push_back({std::move(copy), SyncEntry{}});
    ++m_result.conflicts;
}

// The server's card becomes the address (new here when recordIndex < 0).
void Run::keepServer(qint32 id, SyncEntry entry, int recordIndex, const ServerCard &card)
{
    // card.address must be set; the callers check it first.
    TAdresse address = *card.address;
    if (recordIndex >= 0) {
        const TAdresse &local = m_book.record(recordIndex);
        // The record's ID and picture path stay those of this side, and its creation time fills in
        // when the card has none; the assignment in apply() would otherwise overwrite them.
        address.ID = local.ID;
        address.set(fPicturePath, local[fPicturePath]);
        if (address[fCreateTime].isEmpty())
            address.set(fCreateTime, local[fCreateTime]);
        if (!CardMerge::sameContent(address, local)) {
            m_changes[recordIndex] = address;
            ++m_result.received;
        }
        entry.etag = card.etag;
        entry.hash = CardMerge::hash(address);
        m_newEntries[id] = entry;
    } else {
        entry.etag = card.etag;
        entry.hash = CardMerge::hash(address);
        m_additions.push_back({std::move(address), entry});
        ++m_result.received;
    }
}

// One address known to both sides at the last sync.
void Run::settle(qint32 id, const SyncEntry &entry, int recordIndex, bool retried)
{
    // Changes are judged against the last sync, not by comparing both sides: the hash tells an
    // edit here, the ETag one there. From these four flags follow deletion, upload, download or
    // conflict. With retried set, a second refusal of an upload stops the sync, so the recursion
    // goes one level deep at most.
    const auto srv = m_server.find(entry.href);
    const bool here = recordIndex >= 0;
    const bool there = srv != m_server.end();
    const bool changedHere = here && CardMerge::hash(m_book.record(recordIndex)) != entry.hash;
    const bool changedThere = there && srv->second.etag != entry.etag;

    if (!here && !there)
        return; // gone on both sides
    if (here && !there) {
        if (!changedHere) {
            m_deletions.insert(recordIndex);
            ++m_result.deletedHere;
            return;
        }
        // Deleted there, changed here: the change wins, as a new card.
        SyncEntry e = entry;
        QString etag;
        if (!put(e.href, CardMerge::write(m_book.record(recordIndex), e.uid), {}, etag)) {
            if (retried)
                throw Failed{QStringLiteral("Die Karte %1 ändert sich auf dem Server laufend.").arg(e.href)};
            if (auto card = fetchOne(e.href))
                m_server[e.href] = *card;
            settle(id, entry, recordIndex, true);
            return;
        }
        e.etag = etag;
        e.hash = CardMerge::hash(m_book.record(recordIndex));
        m_newEntries[id] = e;
        return;
    }
    const ServerCard &card = srv->second;
    // The branches below that take over the server's content need card.address. A pair unchanged
    // on both sides was not fetched and has none either, so the test is limited to changed ones.
    if ((changedThere || changedHere) && !card.address) {
        // A card that cannot be read is left as it is, on both sides.
        m_newEntries[id] = entry;
        return;
    }
    if (!here) {
        if (changedThere) {
            // Deleted here, changed there: the change comes back.
            SyncEntry e = entry;
            keepServer(0, e, -1, card);
            return;
        }
        // If-Match limits the deletion to the version last synced, so an edit made there meanwhile
        // is not thrown away.
        const DavReply r = request("DELETE", urlOf(entry.href), {}, {{"If-Match", entry.etag.toUtf8()}});
        if (r.status == 412 && !retried) {
            if (auto fresh = fetchOne(entry.href))
                m_server[entry.href] = *fresh;
            else
                m_server.erase(entry.href);
            SyncEntry stale = entry;
            stale.etag.clear(); // whatever is there now is a change
            settle(id, stale, recordIndex, true);
            return;
        }
        if (!success(r) && r.status != 404)
            throw Failed{DavClient::message(r)};
        ++m_result.deletedThere;
        return;
    }
    const TAdresse &local = m_book.record(recordIndex);
    if (changedHere && changedThere) {
        // The same local fields are filled in as in keepServer(), so a missing creation time alone
        // makes no conflict. When both sides made the same edit, no copy is added; else the record
        // takes the server's content and the local one lives on in the copy.
        TAdresse theirs = *card.address;
        theirs.ID = local.ID;
        theirs.set(fPicturePath, local[fPicturePath]);
        if (theirs[fCreateTime].isEmpty())
            theirs.set(fCreateTime, local[fCreateTime]);
        if (!CardMerge::sameContent(theirs, local))
            addConflictCopy(local);
        keepServer(id, entry, recordIndex, card);
        return;
    }
    if (changedThere) {
        keepServer(id, entry, recordIndex, card);
        return;
    }
    if (changedHere) {
        SyncEntry e = entry;
        QString etag;
        if (!put(e.href, CardMerge::write(local, e.uid, card.data), entry.etag, etag)) {
            if (retried)
                throw Failed{QStringLiteral("Die Karte %1 ändert sich auf dem Server laufend.").arg(e.href)};
            // After a refusal the second pass sees the fresh state: a new ETag leads to the
            // conflict branch, a missing card to a new upload.
            if (auto fresh = fetchOne(e.href))
                m_server[e.href] = *fresh;
            else
                m_server.erase(e.href);
            settle(id, entry, recordIndex, true);
            return;
        }
        e.etag = etag;
        e.hash = CardMerge::hash(local);
        m_newEntries[id] = e;
        return;
    }
    // Even an unchanged pair needs its entry carried over, or the next sync would treat the
    // address as never synced.
    m_newEntries[id] = entry;
}

void Run::reconcile()
{
    // Cards to fetch: new on the server or changed since.
    std::map<QString, qint32> known;
    for (const auto &[id, e] : m_state.entries)
        known[e.href] = id;
    std::vector<QString> wanted;
    for (const auto &[href, card] : m_server) {
        const auto k = known.find(href);
        if (k == known.end() || m_state.entries[k->second].etag != card.etag)
            wanted.push_back(href);
    }
    // And those changed here, so the card written back keeps what Velunda
    // has no field for.
    for (const auto &[id, e] : m_state.entries) {
        const int index = m_book.liveRecordWithId(id);
        const auto srv = m_server.find(e.href);
        if (index >= 0 && srv != m_server.end() && srv->second.etag == e.etag
            && CardMerge::hash(m_book.record(index)) != e.hash)
            wanted.push_back(e.href);
    }
    // Has to come before settle(), which needs the contents; a card that vanished since the
    // listing is dropped here and then counts as deleted there.
    fetch(wanted);

    for (const auto &[id, entry] : m_state.entries)
        settle(id, entry, m_book.liveRecordWithId(id), false);

    // Addresses never synced: each goes up as a new card.
    for (int i = 0; i < m_book.recordCount(); ++i) {
        const TAdresse &a = m_book.record(i);
        if (a.Deleted != 0 || m_state.entries.count(a.ID))
            continue;
        SyncEntry e;
        e.uid = CardMerge::uidFor(a);
        // For the collection path /dav/book and the UID u1 this gives /dav/book/u1.vcf, whether or
        // not the path ends in a slash.
        e.href = pathOf(m_collection) + (pathOf(m_collection).endsWith(u'/') ? "" : "/") + e.uid + ".vcf";
        QString etag;
        if (!put(e.href, CardMerge::write(a, e.uid), {}, etag)) {
            // A card of this UID is there already: a sync that failed after
            // writing it, or another copy of this data file.
            std::optional<ServerCard> card = fetchOne(e.href);
            if (!card || !card->address)
                throw Failed{QStringLiteral("Die Karte %1 lässt sich nicht schreiben.").arg(e.href)};
            m_server[e.href] = *card;
            // The listing may have named this card as new; marking it as known keeps the last loop
            // from adding it as a second address.
            known[e.href] = a.ID;
            TAdresse theirs = *card->address;
            theirs.ID = a.ID;
            theirs.set(fPicturePath, a[fPicturePath]);
            if (theirs[fCreateTime].isEmpty())
                theirs.set(fCreateTime, a[fCreateTime]);
            // When the card equals the address, as after a sync that broke off, only the entry is
            // missing and gets written; other content leaves the local version as a conflict copy.
            if (!CardMerge::sameContent(theirs, a))
                addConflictCopy(a);
            keepServer(a.ID, e, i, *card);
            continue;
        }
        known[e.href] = a.ID;
        e.etag = etag;
        e.hash = CardMerge::hash(a);
        m_newEntries[a.ID] = e;
    }

    // Cards new on the server.
    for (const auto &[href, card] : m_server) {
        if (known.count(href) || !card.address)
            continue;
        SyncEntry e;
        e.href = href;
        e.uid = href.section(u'/', -1);
        keepServer(0, e, -1, card);
    }
}

void Run::apply()
{
    if (!m_changes.empty() || !m_deletions.empty()) {
        m_book.changeRecords([&](int index, TAdresse &record) {
            if (m_deletions.count(index)) {
                record.Deleted = -1; // never brought back by an undo
                return true;
            }
            const auto it = m_changes.find(index);
            if (it == m_changes.end())
                return false;
            const bool marked = record.Marked;
            record = it->second;
            record.Marked = marked;
            return true;
        });
    }
    std::vector<TAdresse> added;
    for (auto &[address, entry] : m_additions) {
        // An ID carried over from the original of a conflict copy is replaced, since two live
        // records with one ID could not be told apart by it.
        address.ID = m_book.allocateId();
        if (!entry.href.isEmpty())
            m_newEntries[address.ID] = entry;
        added.push_back(std::move(address));
    }
    if (!added.empty())
        m_book.appendImported(std::move(added));
    m_state.entries = std::move(m_newEntries);
    m_state.collection = m_collection.toString();
}

} // namespace

SyncResult SyncEngine::sync(AddressBook &book, const QUrl &collection, const QString &statePath,
                            const std::function<bool()> &save,
                            const std::function<void(const QString &)> &progress)
{
    SyncResult result;
    SyncState state;
    // Going on with an empty state would treat every address as never synced, so an unreadable
    // file ends the sync before any request.
    if (!SyncState::load(statePath, state)) {
        result.message = QStringLiteral("Die Abgleichdatei %1 ist nicht lesbar.").arg(statePath);
        return result;
    }
    const auto say = [&](const char *text) {
        if (progress)
            progress(QString::fromUtf8(text));
    };
    Run run(m_client, book, collection, state, result);
    try {
        say("Adressbuch auf dem Server lesen...");
        run.list();
        say("Adressen abgleichen...");
        run.reconcile();
    } catch (const Failed &failed) {
        // A fresh result drops the counts gathered so far, since nothing reaches the book or the
        // state file. Cards already uploaded stay on the server; the next sync meets them again
        // and, where the content is still equal, makes no conflict copy.
        SyncResult failedResult;
        failedResult.message = failed.message;
        return failedResult;
    }
    run.apply();
    // The data file goes first. Were the state written but the book not, the old record would
    // differ from the stored hash, pass for an edit made here and be uploaded over the newer card.
    if (save && !save()) {
        result.message = QStringLiteral("Die Datendatei konnte nicht gespeichert werden.");
        return result;
    }
    if (const Outcome saved = state.save(statePath); !saved) {
        result.message = QStringLiteral("Die Abgleichdatei %1 konnte nicht geschrieben werden: %2")
                             .arg(statePath, fileErrorText(saved.cause()));
        return result;
    }
    result.ok = true;
    return result;
}

// Looks at the base URL itself, then for a principal there or under /.well-known/carddav, and from
// it for the address book home. error has to be empty on entry, since it is tested after the
// requests to see whether one failed.
std::vector<DavAddressBook> SyncEngine::discover(QString &error)
{
    std::vector<DavAddressBook> books;
    const QUrl base = m_client.account().url;
    // For a plain status such as 404 or an unreadable body error stays as it is and an invalid URL
    // comes back, so the search can go on elsewhere.
    const auto propfind = [&](const QUrl &url, const QByteArray &depth, DavMultiStatus &ms) {
        const DavReply r = m_client.send("PROPFIND", url, DavXml::propfindDiscovery(), {{"Depth", depth}});
        if (!r.ok() || r.status == 401 || r.status == 403 || r.status >= 500) {
            error = DavClient::message(r);
            return QUrl();
        }
        if (r.status != 207)
            return QUrl();
        ms = DavXml::parse(r.body);
        return ms.ok ? r.url : QUrl();
    };
    // The href is already decoded, so it is encoded again before it becomes a URL: /dav/Meine
    // Kontakte/ turns into /dav/Meine%20Kontakte/, and a # in a name is not taken for a fragment.
    const auto collect = [&](const QUrl &at, const DavMultiStatus &ms) {
        for (const DavResponse &resp : ms.responses)
            if (resp.isAddressBook)
                books.push_back({at.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(resp.href, "/")))),
                                 resp.displayName.isEmpty() ? resp.href : resp.displayName});
    };

    DavMultiStatus ms;
    QUrl at = propfind(base, "0", ms);
    if (!error.isEmpty())
        return {};
    collect(at, ms);
    if (!books.empty())
        return books;
    QString principal;
    for (const DavResponse &resp : ms.responses)
        if (!resp.principalHref.isEmpty())
            principal = resp.principalHref;
    if (principal.isEmpty()) {
        at = propfind(base.resolved(QUrl(QStringLiteral("/.well-known/carddav"))), "0", ms);
        if (!error.isEmpty())
            return {};
        for (const DavResponse &resp : ms.responses)
            if (!resp.principalHref.isEmpty())
                principal = resp.principalHref;
    }
    if (principal.isEmpty()) {
        error = QStringLiteral("Unter %1 wurde kein Adressbuch gefunden.").arg(base.toString());
        return {};
    }
    // Resolved against the URL that answered, so after a redirect to another host a principal
    // given as a path belongs to that host.
    const QUrl principalUrl = (at.isValid() ? at : base).resolved(QUrl(principal));
    at = propfind(principalUrl, "0", ms);
    QString home;
    for (const DavResponse &resp : ms.responses)
        if (!resp.homeSetHref.isEmpty())
            home = resp.homeSetHref;
    if (home.isEmpty()) {
        if (error.isEmpty())
            error = QStringLiteral("Unter %1 wurde kein Adressbuch gefunden.").arg(base.toString());
        return {};
    }
    const QUrl homeUrl = principalUrl.resolved(QUrl(home));
    at = propfind(homeUrl, "1", ms);
    if (!error.isEmpty())
        return {};
    collect(homeUrl, ms);
    if (books.empty())
        error = QStringLiteral("Unter %1 wurde kein Adressbuch gefunden.").arg(base.toString());
    return books;
}
