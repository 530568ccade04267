/*
 * Turns the last agreed state of a sync into a tab-separated text file and back. The first line is
 * a fixed header; every later line names its kind in the first field, so loading does not depend
 * on their order. Saving writes the shape that loading checks for: two fields for the collection
 * and the token, six for a card.
 */
#include "sync/SyncState.h"

#include "data/FileIO.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr QByteArrayView kHeader = "VelundaSync 1";
constexpr qint64 kMaxFile = 256 * 1024 * 1024;
}

QString SyncState::pathFor(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    // Only the last suffix is replaced: /d/VLD20.DAT gives /d/VLD20.SYN, and /d/a.b.dat gives
    // /d/a.b.SYN.
    return info.absolutePath() + QStringLiteral("/") + info.completeBaseName() + QStringLiteral(".SYN");
}

bool SyncState::load(const QString &path, SyncState &state)
{
    // Cleared first, so that a missing or refused file does not leave entries of an earlier load
    // behind.
    state = SyncState();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFile)
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kHeader)
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // An empty token is saved as "token" and a tab. Trimming removes that tab, one part is
        // left, and the token keeps its empty default.
        const QList<QByteArray> parts = lines[i].trimmed().split('\t');
        if (parts.size() == 2 && parts[0] == "collection")
            state.collection = QString::fromUtf8(parts[1]);
        else if (parts.size() == 2 && parts[0] == "token")
            state.syncToken = QString::fromUtf8(parts[1]);
        else if (parts.size() == 6 && parts[0] == "card")
            state.entries[parts[1].toInt()] = {QString::fromUtf8(parts[2]), QString::fromUtf8(parts[3]),
                                               QString::fromUtf8(parts[4]), parts[5]};
    }
    return true;
}

Outcome SyncState::save(const QString &path) const
{
    // Tabs and line breaks cannot come from a server into these values
    // unseen: they would split the line, so they are dropped.
    const auto clean = [](const QString &s) {
        QByteArray b = s.toUtf8();
        b.replace('\t', "").replace('\n', "").replace('\r', "");
        return b;
    };
    QByteArray out = kHeader.toByteArray() + '\n';
    out += "collection\t" + clean(collection) + '\n';
    out += "token\t" + clean(syncToken) + '\n';
    for (const auto &[id, e] : entries)
        out += "card\t" + QByteArray::number(id) + '\t' + clean(e.uid) + '\t' + clean(e.href) + '\t'
               + clean(e.etag) + '\t' + e.hash + '\n';
    return writeFile(path, out);
}
