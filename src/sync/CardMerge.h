#pragma once

#include "data/Address.h"

#include <QByteArray>
#include <QString>

#include <optional>

// How an address and a card on the server meet. Velunda owns the properties
// it writes (name, company, address, phones, e-mail, ...); every other line
// of a server's card (a nickname, a photo, more addresses of a phone's own
// kind) belongs to the card and is written back untouched.
namespace CardMerge {

// Whether a property (group and parameters already removed, upper case)
// is one Velunda writes from its fields.
bool ownedProperty(QByteArrayView name);

// The address a card holds, read from the properties Velunda owns only, so
// the others never turn up in Info; nullopt when the card is unreadable.
std::optional<TAdresse> read(const QByteArray &card);

// The card to upload: `serverCard` with Velunda's properties replaced by
// those of `address` (empty server card: a new card), with the UID.
QByteArray write(const TAdresse &address, const QString &uid, const QByteArray &serverCard = {});

// A hash of what the sync compares of an address (every field but the
// picture path, which stays on this machine).
QByteArray hash(const TAdresse &address);

// Whether two addresses agree in what the sync compares.
bool sameContent(const TAdresse &a, const TAdresse &b);

// The UID an address gets the first time it is synced: the same one again
// when that sync fails part-way, so a card already uploaded is found again.
QString uidFor(const TAdresse &address);

} // namespace CardMerge
