#pragma once

#include "data/Address.h"

#include <QString>

class AddressBook;

#include <vector>

// Realistic German addresses for benchmarks: names, streets, towns, phone
// numbers, e-mail, birth dates, Info texts and time stamps in the shares a
// real address book has. The same count and seed give the same records on
// every machine; IDs are 1..count.
std::vector<TAdresse> generateAddresses(int count, quint32 seed = 42);

// The generated addresses appended to the book, the highest ID set and the
// name list built.
void appendGenerated(AddressBook &book, int count);

// Memory of this process in MiB, from /proc: the resident set now, and its
// peak since the start or the last resetPeakMemory(), which also gives
// freed heap back to the system.
double residentMemoryMiB();
double peakMemoryMiB();
void resetPeakMemory();
// The peak resident set of another running process, 0 when unknown.
double peakMemoryMiBOf(qint64 pid);

// A data file of `count` generated addresses in a temporary program
// directory, written once per process and size. The book is not kept.
struct GeneratedDataFile {
    QString directory;   // with a trailing "/"
    QString path;        // VLD20.HDB in it
    qint64 bytes = 0;
};
const GeneratedDataFile &generatedDataFile(int count);

// The floor of reading a data file: a plain C++ read of the whole file,
// split on CR LF and 0x01 into views of its bytes, without a string per
// value. Returns the number of values.
size_t readAndSplitIntoViews(const QString &path);
