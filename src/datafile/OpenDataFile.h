#pragma once

#include "data/AddressBook.h"
#include "data/DataFile.h"
#include "platform/FileLock.h"

#include <QString>

// The data file of one run and the addresses read from it: where it is
// (fixed when the run starts, so a new data directory in the settings
// counts from the next start), the lock that keeps every other writer off,
// the address store, loading and saving. The window, the command line and
// the sync go through it; nothing else loads or saves the data file.
class OpenDataFile {
public:
    explicit OpenDataFile(DataFile::Location location);
    OpenDataFile(const OpenDataFile &) = delete;
    OpenDataFile &operator=(const OpenDataFile &) = delete;

    const DataFile::Location &location() const { return m_location; }
    // The data file's path as the settings name it.
    QString path() const { return m_location.dataFile(); }
    AddressBook &book() { return m_book; }
    const AddressBook &book() const { return m_book; }

    // Takes the lock of the real file (whatever path leads to it) for the
    // rest of the run. Locked: this run is the only writer. HeldElsewhere:
    // another run writes; this one may read but never save. Failed: no lock
    // can be had here (a read-only folder); saving is still allowed, as the
    // folder keeps every other copy from writing too.
    FileLock::Result claim();
    // Why the last claim failed, in German.
    QString claimError() const { return m_lock.errorString(); }
    // Claimed for writing (Locked or Failed).
    bool mayWrite() const { return m_mayWrite; }

    // The book anew from the file; empty when the file is refused or the
    // user declines.
    DataFile::Result load(const DataFile::Ask &ask = {});
    // Claims the file first when that was not done yet; refused when
    // another run holds it (the message names the file);
    // otherwise as DataFile::save: never over a file the book did not take
    // unless askTarget says so, with the daily copy.
    DataFile::Result save(const DataFile::AskTarget &askTarget = {});
    // The temporary files a run killed while saving left; only by the writer.
    void removeLeftovers() const;

private:
    DataFile file() const { return DataFile(m_location); }

    DataFile::Location m_location;
    DataFileLock m_lock;
    AddressBook m_book;
    bool m_claimed = false;
    bool m_mayWrite = false;
};
