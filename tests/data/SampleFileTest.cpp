/*
 * Loads a copy of the sample address file through DataFile, counts what its records show, and
 * saves the book again without changing it. The counts make sure that the sample keeps covering
 * categories, countries, birthdays and optional fields. The final comparison is byte for byte, so
 * loading and saving must not normalise anything.
 */
#include "data/DataFile.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

// The shipped sample file must load without a question or message, show
// what the program can do, and be written back unchanged.
TEST(SampleFile, LoadsCleanlyAndRoundTrips)
{
    QFile sample(QStringLiteral(VELUNDA_SAMPLE_FILE));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();

    TempProgramDir dir;
    // Works on a copy, because save() below writes into this folder and the shipped file must stay
    // untouched.
    dir.write(QStringLiteral("VLD20.HDB"), bytes);
    AddressBook book;
    DataFile file({dir.path(), dir.path()});
    const DataFile::Result loaded = file.load(book);
    EXPECT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.messages.isEmpty()) << qPrintable(loaded.messages.value(0).text);
    ASSERT_GE(book.records().size(), 35u);

    const QSet<QString> categories = {QStringLiteral("Privat"), QStringLiteral("Versicherung"),
                                      QStringLiteral("EDV"), QStringLiteral("Kunden"),
                                      QStringLiteral("Ärzte")};
    QSet<int> birthMonths;
    QSet<QString> countries;
    int joined = 0, multiLineInfo = 0, withEmail = 0, userFields = 0;
    for (const TAdresse &a : book.records()) {
        EXPECT_GT(a.ID, 0);
        bool known = false;
        // One match is enough; a record may belong to several of the five categories.
        for (const QString &c : categories)
            known = known || belongsToCategory(a, c);
        EXPECT_TRUE(known) << qPrintable(a[fName] + u' ' + a[fKategorie]);
        // contains() gives a bool, which adds 0 or 1, so this counts records and not plus signs.
        joined += a[fKategorie].contains(u'+');
        const QDate born = QDate::fromString(a[fGeboren], QStringLiteral("dd.MM.yyyy"));
        // Birthdays that are empty or do not parse as a full date are left out.
        if (born.isValid())
            birthMonths.insert(born.month());
        countries.insert(a[fLand]);
        multiLineInfo += a[fInfo].contains(kInfoLineBreak);
        withEmail += !a[feMail].isEmpty();
        userFields += !a[fFeld1].isEmpty();
        EXPECT_EQ(a[fCreateTime].size(), 14);
    }
    // A set of months reaches 12 only if every month has at least one birthday.
    EXPECT_EQ(birthMonths.size(), 12);
    EXPECT_TRUE(countries.contains(QStringLiteral("CH")));
    EXPECT_TRUE(countries.contains(QStringLiteral("A")));
    EXPECT_GE(joined, 2);
    EXPECT_GE(multiLineInfo, 2);
    EXPECT_GE(withEmail, 10);
    EXPECT_GE(userFields, 1);

    ASSERT_TRUE(file.save(book));
    EXPECT_EQ(dir.read(QStringLiteral("VLD20.HDB")), bytes);
}
