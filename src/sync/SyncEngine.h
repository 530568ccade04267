#pragma once

#include "data/AddressBook.h"
#include "sync/DavClient.h"
#include "sync/SyncState.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

struct DavAddressBook {
    QUrl url;
    QString name;
};

struct SyncResult {
    bool ok = false;
    QString message;       // German, of a failure
    int uploaded = 0;      // new or changed cards written to the server
    int deletedThere = 0;
    int received = 0;      // addresses new or changed here
    int deletedHere = 0;
    int conflicts = 0;     // copies kept in the category "Konflikt"
};

// One two-way sync of an address book with one collection on the server.
// The server is changed request by request; the book and the state file only
// when every request has succeeded, so a sync that fails part-way leaves
// both as they were and the next one finds the cards it already wrote.
class SyncEngine {
public:
    explicit SyncEngine(DavClient &client) : m_client(client) {}

    static QString conflictCategory() { return QStringLiteral("Konflikt"); }
    static constexpr int kMultigetBatch = 100;

    // The address books at or below the account's URL: the URL itself when
    // it is one, else through /.well-known/carddav, the principal and its
    // address book home.
    std::vector<DavAddressBook> discover(QString &error);

    // `save` writes the changed book (the data file); the state file is
    // written only after it succeeded. `progress` gets the step's text.
    SyncResult sync(AddressBook &book, const QUrl &collection, const QString &statePath,
                    const std::function<bool()> &save,
                    const std::function<void(const QString &)> &progress = {});

private:
    DavClient &m_client;
};
