#pragma once

#include "printing/PrintJob.h"

#include <QString>

#include <vector>

class AddressBook;
class AddressView;

// One address of a printout; the same address may come several times.
struct SequenceEntry {
    QString name;
    int record = -1;   // index into AddressBook::records
};
using AddressSequence = std::vector<SequenceEntry>;

// The addresses the job prints, from the name list as shown.
AddressSequence buildAddressSequence(const TPrintJob &job, const AddressView &view);
