#pragma once

#include "data/Outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// The user's menu shortcuts, "vld20.mnu" beside the program: a list of
// (menu tag, shortcut value) pairs in the class library's value stream,
// 0x01, then each pair as two encoded integers, then 0x00.
namespace ShortcutFile {

struct Entry {
    qint32 tag = 0;
    quint16 shortcut = 0; // see ShortcutKeys; 0 = no shortcut
    friend bool operator==(const Entry &, const Entry &) = default;
};

struct Content {
    std::vector<Entry> entries; // in file order
    // The file broke off or held something else than the list; entries
    // then hold the pairs before that point.
    bool damaged = false;
};

// An encoded integer: 0x02 and 1 byte, 0x03 and 2 bytes or 0x04 and 4 bytes,
// least significant first, the shortest form that holds the value.
void appendInteger(QByteArray &out, qint32 value);

Content parse(QByteArrayView bytes);
QByteArray serialize(const std::vector<Entry> &entries);

// "vld20.mnu" in the program directory, whatever its letter case.
QString filePath(const QString &programDirectory);

// nullopt when the file does not exist or cannot be read.
std::optional<Content> read(const QString &path);
// Replaces the file as a whole.
Outcome write(const QString &path, const std::vector<Entry> &entries);

} // namespace ShortcutFile
