#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One <response> of a WebDAV multistatus answer, with the few properties
// the sync reads.
struct DavResponse {
    QString href;            // percent-decoded path as the server wrote it
    int status = 0;          // of the response or of its found properties
    QString etag;
    QByteArray addressData;  // the card of an addressbook-multiget
    bool isAddressBook = false;
    QString displayName;
    QString principalHref;   // current-user-principal
    QString homeSetHref;     // addressbook-home-set
    bool syncCollection = false; // supported-report-set offers sync-collection
};

struct DavMultiStatus {
    std::vector<DavResponse> responses;
    QString syncToken;
    bool ok = false;         // a well-formed multistatus
};

// Reads a multistatus body. Unknown elements are skipped; malformed XML
// gives ok == false with what was read before it discarded.
namespace DavXml {

// Answers larger than this are refused before parsing.
inline constexpr qsizetype kMaxAnswer = 64 * 1024 * 1024;
// At most this many responses are taken from one answer.
inline constexpr size_t kMaxResponses = 200000;

DavMultiStatus parse(const QByteArray &body);

QByteArray propfindDiscovery();
QByteArray propfindEtags();
QByteArray syncCollection(const QString &token);
QByteArray multiget(const std::vector<QString> &hrefs);

} // namespace DavXml
