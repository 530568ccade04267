// Every kind of file the program writes, cut short by the file size limit:
// the old file stays byte for byte, no temporary file is left, and the
// outcome names the cause and the file.
#include "data/AddressBook.h"
#include "data/DataFile.h"
#include "data/FileIO.h"
#include "data/Outcome.h"
#include "datafile/OpenDataFile.h"
#include "exchange/ExportProfile.h"
#include "letters/CopyPattern.h"
#include "mainwin/Marking.h"
#include "options/ShortcutFile.h"
#include "options/ToolbarLayout.h"
#include "sync/SyncState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <functional>

namespace {

// Number of records, names or lines in the large cases. It has to push the files over the size
// limit set below: 4000 button names of at least 8 characters make 32,000 characters before line
// ends.
constexpr int kMany = 4000;

// Builds a book with IDs 1 to kMany. The records are all marked so that the mark file has entries
// to write, and the 60 characters of info alone give the data file 240,000 characters.
AddressBook manyMarked()
{
    AddressBook book;
    for (int i = 1; i <= kMany; ++i) {
        TAdresse a;
        a.ID = i;
        a.set(fName, QStringLiteral("Name %1").arg(i));
        a.set(fInfo, QString(60, u'i'));
        a.Marked = true;
        book.append(a);
    }
    // The IDs were set by hand and not by allocateId(), so the book is told the highest one in
    // use.
    book.noteId(kMany);
    return book;
}

} // namespace

TEST(FileWrites, EveryKindOfFileCutShortKeepsTheOldOneAndNamesTheCause)
{
    // One row per kind of file. The writer gets both the folder and the full path, since the data
    // file and the copy pattern are addressed by folder and the others by path.
    struct Kind {
        const char *what;
        const char *file;
        std::function<Outcome(const TempProgramDir &, const QString &)> write;
        QByteArray old = "alt\r\n";
    };
    // The data file's old content must be a real book, because its writer loads the file before
    // saving; the other kinds make do with the short default text.
    AddressBook one;
    TAdresse a;
    a.ID = one.allocateId();
    a.set(fName, QStringLiteral("Alt"));
    one.append(a);
    const Kind kinds[] = {
        {"data file", "VLD20.HDB",
         [](const TempProgramDir &dir, const QString &) {
             OpenDataFile open({dir.path() + u'/', dir.path() + u'/'});
             open.load();
             // Replaced only after load(), so the save goes over a file that was opened before.
             open.book() = manyMarked();
             const DataFile::Result saved = open.save(
                 [](const QString &, bool) { return DataFile::Target{DataFile::Target::Choice::Overwrite, {}}; });
             // The save reports a DataFile::Result, which is turned into an Outcome here so that
             // the loop can check it like the others.
             return saved ? Outcome()
                          : Outcome::failed(saved.messages.value(0).text, EFBIG, open.path());
         },
         DataFile::toBytes(one)},
        {"mark file", "Kunden.MAK",
         [](const TempProgramDir &, const QString &path) { return MarkFile::write(path, manyMarked()); }},
        {"export profile", "Kurz.EPF",
         [](const TempProgramDir &, const QString &path) {
             ExportAssignment assignment;
             // The 20,000 characters exceed the limit by themselves.
             ExportProfile profile = ExportProfile::of(QString(20000, u'x'), u';', false, assignment);
             return writeFile(path, profile.toBytes());
         }},
        {"sync state", "VLD20.SYN",
         [](const TempProgramDir &, const QString &path) {
             SyncState state;
             for (int i = 1; i <= kMany; ++i)
                 state.entries[i] = SyncEntry{QStringLiteral("uid-%1").arg(i), QStringLiteral("/a/%1.vcf").arg(i),
                                              QStringLiteral("\"etag-%1\"").arg(i), QByteArray(32, 'h')};
             return state.save(path);
         }},
        {"toolbar file", "Buttons.dat",
         [](const TempProgramDir &, const QString &path) {
             QStringList names;
             for (int i = 0; i < kMany; ++i)
                 names << QStringLiteral("bnKnopf%1").arg(i);
             return ToolbarLayout::writeElements(path, names);
         }},
        {"shortcut file", "vld20.mnu",
         [](const TempProgramDir &, const QString &path) {
             std::vector<ShortcutFile::Entry> entries;
             for (int i = 0; i < kMany; ++i)
                 entries.push_back({100 + i, quint16(0x70)});
             return ShortcutFile::write(path, entries);
         }},
        {"copy pattern", "Alterna1.Abl",
         [](const TempProgramDir &dir, const QString &) {
             return CopyPattern::save(dir.path(), 1, QStringList(kMany, QStringLiteral("<Name> <Vorname> <Strasse>")));
         }},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.what);
        // A new folder per kind, so that a leftover of one cannot show up in the check of the
        // next.
        TempProgramDir dir;
        const QString path = dir.file(QString::fromLatin1(k.file));
        const QByteArray &old = k.old;
        dir.write(QString::fromLatin1(k.file), old);
        Outcome outcome;
        {
            // Held only in this block, around the write: 16 * 1024 = 16,384 bytes. The old file is
            // written before it and the checks come after it.
            const FileSizeLimit limit(16 * 1024);
            outcome = k.write(dir, path);
        }
        EXPECT_FALSE(outcome);
        EXPECT_TRUE(outcome.message().contains(fileErrorText(EFBIG))) << outcome.message().toStdString();
        EXPECT_TRUE(outcome.message().contains(QString::fromLatin1(k.file))) << outcome.message().toStdString();
        EXPECT_EQ(dir.read(QString::fromLatin1(k.file)), old);
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
    }
}
