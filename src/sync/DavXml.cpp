/*
 * Reads WebDAV multistatus answers and builds the request bodies that ask for them. parse() walks
 * the XML once, front to back: readResponse() handles one entry, readProp() the properties in it,
 * and readHrefInside() a link nested in a property. They share one reader, so each must leave it
 * on the end tag of the element it was called for, or the caller's loop loses its place. Elements
 * are matched by namespace and not by prefix, as servers choose their own prefixes. Paths are
 * percent-decoded on reading and encoded again in multiget().
 */
#include "sync/DavXml.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

namespace {

const QString kDav = QStringLiteral("DAV:");
const QString kCard = QStringLiteral("urn:ietf:params:xml:ns:carddav");

// A line with fewer than two words, or without a number as the second, gives 0, which
// readResponse() treats as no status.
int statusOf(const QString &line)
{
    // "HTTP/1.1 200 OK"
    const QStringList parts = line.simplified().split(u' ');
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// Expects the reader on the start tag of the enclosing element, which is level 1, and stops at its
// end tag. In <current-user-principal><href>/p/</href></current-user-principal> the text is read
// with the level still at 1, and the outer end tag brings it to 0.
QString readHrefInside(QXmlStreamReader &xml)
{
    QString href;
    const int depth = 1;
    int level = depth;
    while (level > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // readElementText() also consumes the end tag of href, so the level must not go up for
            // it. Only the first link that is not empty is taken; later ones are just stepped
            // over.
            if (xml.namespaceUri() == kDav && xml.name() == u"href" && href.isEmpty())
                href = QUrl::fromPercentEncoding(xml.readElementText().trimmed().toUtf8());
            else
                ++level;
        } else if (token == QXmlStreamReader::EndElement) {
            --level;
        }
    }
    return href;
}

void readProp(QXmlStreamReader &xml, DavResponse &r)
{
    // readNextStartElement() gives false at the first end tag it meets. A branch that did not read
    // its element to the end would cut the list of properties short.
    while (xml.readNextStartElement()) {
        const auto ns = xml.namespaceUri();
        const auto name = xml.name();
        if (ns == kDav && name == u"getetag") {
            r.etag = xml.readElementText().trimmed();
        } else if (ns == kCard && name == u"address-data") {
            r.addressData = xml.readElementText().toUtf8();
        } else if (ns == kDav && name == u"displayname") {
            r.displayName = xml.readElementText().trimmed();
        } else if (ns == kDav && name == u"current-user-principal") {
            r.principalHref = readHrefInside(xml);
        } else if (ns == kCard && name == u"addressbook-home-set") {
            r.homeSetHref = readHrefInside(xml);
        } else if (ns == kDav && name == u"resourcetype") {
            while (xml.readNextStartElement()) {
                if (xml.namespaceUri() == kCard && xml.name() == u"addressbook")
                    r.isAddressBook = true;
                // Runs for the matching element as well, to move past its end tag to the next
                // type.
                xml.skipCurrentElement();
            }
        } else if (ns == kDav && name == u"supported-report-set") {
            // Any sync-collection element below it counts.
            int level = 1;
            while (level > 0 && !xml.atEnd()) {
                const auto token = xml.readNext();
                if (token == QXmlStreamReader::StartElement) {
                    // Unlike in readHrefInside(), no element text is read in this loop, so every
                    // start tag counts and is balanced by its own end tag.
                    ++level;
                    if (xml.namespaceUri() == kDav && xml.name() == u"sync-collection")
                        r.syncCollection = true;
                } else if (token == QXmlStreamReader::EndElement) {
                    --level;
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
}

void readResponse(QXmlStreamReader &xml, DavResponse &r)
{
    int propStatus = 0;
    while (xml.readNextStartElement()) {
        const auto ns = xml.namespaceUri();
        const auto name = xml.name();
        if (ns == kDav && name == u"href") {
            r.href = QUrl::fromPercentEncoding(xml.readElementText().trimmed().toUtf8());
        } else if (ns == kDav && name == u"status") {
            r.status = statusOf(xml.readElementText());
        } else if (ns == kDav && name == u"propstat") {
            // Collected apart from r, because the status may follow the properties and decides
            // whether they count at all.
            DavResponse found;
            int status = 0;
            while (xml.readNextStartElement()) {
                if (xml.namespaceUri() == kDav && xml.name() == u"prop")
                    readProp(xml, found);
                else if (xml.namespaceUri() == kDav && xml.name() == u"status")
                    status = statusOf(xml.readElementText());
                else
                    xml.skipCurrentElement();
            }
            // Only the properties the server found count.
            if (status / 100 == 2) {
                propStatus = status;
                // A response can hold several groups, so an empty value must not wipe out what an
                // earlier one brought.
                if (!found.etag.isEmpty()) r.etag = found.etag;
                if (!found.addressData.isEmpty()) r.addressData = found.addressData;
                if (!found.displayName.isEmpty()) r.displayName = found.displayName;
                if (!found.principalHref.isEmpty()) r.principalHref = found.principalHref;
                if (!found.homeSetHref.isEmpty()) r.homeSetHref = found.homeSetHref;
                r.isAddressBook = r.isAddressBook || found.isAddressBook;
                r.syncCollection = r.syncCollection || found.syncCollection;
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // A status of the response itself comes first, such as the 404 by which a sync-collection
    // answer reports a removed entry. The one from the properties only fills the gap, and 0
    // remains when no group succeeded.
    if (r.status == 0)
        r.status = propStatus;
}

} // namespace

namespace DavXml {

DavMultiStatus parse(const QByteArray &body)
{
    DavMultiStatus result;
    if (body.size() > kMaxAnswer)
        return result;
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || xml.namespaceUri() != kDav || xml.name() != u"multistatus")
        return result;
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() == kDav && xml.name() == u"response") {
            DavResponse r;
            readResponse(xml, r);
            // Entries over the limit or without a path are still read to their end before they are
            // dropped, so that the reader reaches the next one and a sync token behind them.
            if (result.responses.size() < kMaxResponses && !r.href.isEmpty())
                result.responses.push_back(std::move(r));
        } else if (xml.namespaceUri() == kDav && xml.name() == u"sync-token") {
            result.syncToken = xml.readElementText().trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    result.ok = !xml.hasError();
    // A body that breaks off half-way has delivered some entries by now; they must not pass for
    // the complete list.
    if (!result.ok)
        result.responses.clear();
    return result;
}

namespace {

QByteArray document(const std::function<void(QXmlStreamWriter &)> &fill)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Declared before the root element is opened, so both prefixes land on the root and hold for
    // everything fill() writes.
    w.writeNamespace(kDav, QStringLiteral("d"));
    w.writeNamespace(kCard, QStringLiteral("c"));
    fill(w);
    w.writeEndDocument();
    return out;
}

} // namespace

QByteArray propfindDiscovery()
{
    return document([](QXmlStreamWriter &w) {
        w.writeStartElement(kDav, QStringLiteral("propfind"));
        w.writeStartElement(kDav, QStringLiteral("prop"));
        w.writeEmptyElement(kDav, QStringLiteral("current-user-principal"));
        w.writeEmptyElement(kCard, QStringLiteral("addressbook-home-set"));
        w.writeEmptyElement(kDav, QStringLiteral("resourcetype"));
        w.writeEmptyElement(kDav, QStringLiteral("displayname"));
        w.writeEmptyElement(kDav, QStringLiteral("supported-report-set"));
        w.writeEndElement();
        w.writeEndElement();
    });
}

QByteArray propfindEtags()
{
    return document([](QXmlStreamWriter &w) {
        w.writeStartElement(kDav, QStringLiteral("propfind"));
        w.writeStartElement(kDav, QStringLiteral("prop"));
        w.writeEmptyElement(kDav, QStringLiteral("getetag"));
        // A listing can include the collection itself beside its cards; the type lets readProp()
        // mark an address book's own entry.
        w.writeEmptyElement(kDav, QStringLiteral("resourcetype"));
        w.writeEndElement();
        w.writeEndElement();
    });
}

// An empty token asks for the full state of the collection, a stored one for the changes since
// then. Level 1 limits the answer to direct members. Just the ETags are requested; multiget() asks
// for card contents.
QByteArray syncCollection(const QString &token)
{
    return document([&](QXmlStreamWriter &w) {
        w.writeStartElement(kDav, QStringLiteral("sync-collection"));
        w.writeTextElement(kDav, QStringLiteral("sync-token"), token);
        w.writeTextElement(kDav, QStringLiteral("sync-level"), QStringLiteral("1"));
        w.writeStartElement(kDav, QStringLiteral("prop"));
        w.writeEmptyElement(kDav, QStringLiteral("getetag"));
        w.writeEndElement();
        w.writeEndElement();
    });
}

QByteArray multiget(const std::vector<QString> &hrefs)
{
    return document([&](QXmlStreamWriter &w) {
        w.writeStartElement(kCard, QStringLiteral("addressbook-multiget"));
        w.writeStartElement(kDav, QStringLiteral("prop"));
        w.writeEmptyElement(kDav, QStringLiteral("getetag"));
        w.writeEmptyElement(kCard, QStringLiteral("address-data"));
        w.writeEndElement();
        // Expects decoded paths, as parse() returns them. The slash is exempt from encoding, so
        // "/a b/x.vcf" becomes "/a%20b/x.vcf" and keeps its segments; a path that is already
        // encoded would have its "%" encoded a second time.
        for (const QString &href : hrefs)
            w.writeTextElement(kDav, QStringLiteral("href"),
                               QString::fromLatin1(QUrl::toPercentEncoding(href, "/")));
        w.writeEndElement();
    });
}

} // namespace DavXml
