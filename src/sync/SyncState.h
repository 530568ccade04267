#pragma once

#include "data/Outcome.h"

#include <QByteArray>
#include <QString>

#include <map>

// What both sides last agreed on, kept beside the data file: per address
// (by its ID) the card's UID and resource, the ETag and the hash of the
// address then; the collection and its sync token.
struct SyncEntry {
    QString uid;
    QString href;
    QString etag;
    QByteArray hash;
};

struct SyncState {
    QString collection;
    QString syncToken;
    std::map<qint32, SyncEntry> entries;

    // "VLD20.SYN" beside the data file.
    static QString pathFor(const QString &dataFile);
    // A missing file is an empty state; an unreadable one gives false.
    static bool load(const QString &path, SyncState &state);
    // Written to a temporary file and renamed over the old one.
    Outcome save(const QString &path) const;
};
