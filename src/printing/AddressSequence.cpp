/*
 * Turns the job's scope into a list of names and record indexes, walking the view's name list so
 * that the printout follows the order shown.
 */
#include "printing/AddressSequence.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"

#include <algorithm>

AddressSequence buildAddressSequence(const TPrintJob &job, const AddressView &view)
{
    const TMyStrList &names = view.names();
    AddressSequence sequence;
    switch (job.scope) {
    case PrintScope::Current: {
        // A row outside the list, such as -1, leaves the sequence empty.
        const int i = view.currentRow();
        if (i < 0 || i >= names.count())
            break;
        // Copies of 0 or less still give one entry; 3 gives three equal entries in a row.
        const int copies = std::max(1, job.copies);
        sequence.assign(size_t(copies), SequenceEntry{names.strings(i), names.objects(i)});
        break;
    }
    case PrintScope::Marked:
        // The row's object, not the row number, indexes the records; marked records absent from
        // the name list are left out.
        for (int i = 0; i < names.count(); ++i)
            if (view.records()[size_t(names.objects(i))].Marked)
                sequence.push_back({names.strings(i), names.objects(i)});
        break;
    case PrintScope::All:
        sequence.reserve(size_t(names.count()));
        for (int i = 0; i < names.count(); ++i)
            sequence.push_back({names.strings(i), names.objects(i)});
        break;
    }
    // Taken in list order, so a sorted list gives a sorted sequence already.
    return sequence;
}
