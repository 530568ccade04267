// Selection query: parsed and evaluated against a small book; every
// operator agrees with its opposite, and the selection holds live records
// only, in record order.
#include "FuzzSupport.h"

#include "data/AddressBook.h"
#include "data/Cp1252.h"
#include "selection/SelectionQuery.h"

#include <QDate>

#include <vector>

namespace {

AddressBook smallBook()
{
    AddressBook book;
    const char *names[] = {"Müller", "Šubic", "€uro", "", "straße", "Œuvre", "Zander",
                           "ab|c"};
    const char *born[] = {"15.03.1962", "1.1.60", "", "unbekannt", "31.12.1999", "29.02.2000",
                          "15.03", "01.01.1960"};
    for (int i = 0; i < 8; ++i) {
        TAdresse a;
        a.ID = i + 1;
        a.Deleted = i == 6 ? 1 : 0;
        a.set(fName, QString::fromUtf8(names[i]));
        a.set(fGeboren, QString::fromUtf8(born[i]));
        a.set(fOrt, i % 2 ? QStringLiteral("Bonn") : QStringLiteral("Köln"));
        a.set(fKategorie, QStringLiteral("Privat + Kunden"));
        a.set(fCreateTime, QStringLiteral("2025011%1101500").arg(i));
        a.set(fLastTime, i % 3 ? QStringLiteral("2025011%1183000").arg(i)
                             : QStringLiteral("20250602080000"));
        book.append(a);
    }
    return book;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const AddressBook book = smallBook();
    const QString text = Cp1252::decode(FuzzSupport::bytes(data, size));
    const SelectionQuery query = SelectionQuery::parse(text);
    // A fixed year: the outcome must not depend on the day of the run.
    constexpr int year = 2025;
    const Selection::QueryMatcher matcher(query, year);
    FUZZ_CHECK(matcher.conditionCount() >= 1 && matcher.conditionCount() <= 3);

    // Each condition again with every operator: the opposites disagree.
    const QStringList ops = Selection::operatorNames();
    const int opposite[] = {3, 5, 4, 0, 2, 1, 7, 6}; // = <= >= <> < > enthält, enthält nicht
    for (const auto &c : query.conditions) {
        std::vector<Selection::QueryMatcher> byOp;
        for (const QString &op : ops) {
            SelectionQuery single;
            single.conditions[0] = {c.field, op, c.value};
            byOp.emplace_back(single, year);
        }
        for (const TAdresse &a : book.records()) {
            bool result[8];
            for (int o = 0; o < 8; ++o)
                result[o] = byOp[size_t(o)].matches(a);
            const bool neverChanged = c.field == Selection::changedField()
                                      && a[fLastTime].left(8) == a[fCreateTime].left(8);
            for (int o = 0; o < 8; ++o) {
                if (neverChanged)
                    FUZZ_CHECK(!result[o]);
                else
                    FUZZ_CHECK(result[o] != result[opposite[o]]);
            }
            // What is less is also less or equal.
            if (result[4])
                FUZZ_CHECK(result[1]);
        }
    }

    const std::vector<int> selected = Selection::selectRecords(book, text);
    for (size_t i = 0; i < selected.size(); ++i) {
        const TAdresse &a = book.records()[size_t(selected[i])];
        FUZZ_CHECK(a.Deleted == 0);
        FUZZ_CHECK(i == 0 || selected[i - 1] < selected[i]);
    }
    return 0;
}
