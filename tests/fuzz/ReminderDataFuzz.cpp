// The reminder program's reading of a data file: any bytes give records or
// none, and every record is decided without fault on a few days of the year.
#include "FuzzSupport.h"

#include "reminders/BirthdayRule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    const Birthday::ReminderData read = Birthday::readReminderData(input);
    FUZZ_CHECK(!read.foreign || read.records.empty());
    FUZZ_CHECK(qsizetype(read.records.size()) <= input.count('\n') + 1);
    static const QDate days[] = {QDate(2026, 12, 31), QDate(2027, 2, 28), QDate(2028, 2, 29)};
    for (const Birthday::ReminderRecord &r : read.records) {
        for (const QDate &today : days) {
            const Birthday::Decision d =
                Birthday::decide(r.geboren, r.nextRemind, today, 364, Birthday::Check::AtStart);
            FUZZ_CHECK(d.kind != Birthday::Decision::Kind::List || (d.days <= 364 && d.days > -367));
        }
    }
    Birthday::anyDue(read.records, days[0], 10);
    return 0;
}
