#pragma once

#include "data/Address.h"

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
// peak since the start or the last resetPeakMemory().
double residentMemoryMiB();
double peakMemoryMiB();
void resetPeakMemory();
