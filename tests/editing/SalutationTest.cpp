/*
 * Checks which forms of address are offered for an address and which one is chosen.
 * Salutation::propose takes the contents of the boxes and returns the entries with the index of
 * the selected one, or -1. A table runs through the choice by category, head and additional line,
 * comparing the number of entries and the selected text; a second test fixes the order of the
 * entries.
 */
#include "editing/Salutation.h"

#include <gtest/gtest.h>

namespace {

// The literals are UTF-8, and the same conversion serves both the input and the expected text.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

struct Case {
    const char *what;
    Salutation::Boxes boxes;
    int entries;          // number offered
    const char *selected; // text of the selected entry; nullptr: none selected
};

// The parameters run in the order that reads best in the table, not in that of the struct. The
// braces below reorder them by position; as every member is filled from a string, a swapped pair
// would still compile.
Salutation::Boxes boxes(const char *kategorie, const char *kopf, const char *titel,
                        const char *vorname, const char *name, const char *zusatz = "",
                        const char *text = "")
{
    return {u(titel), u(kategorie), u(vorname), u(name), u(zusatz), u(kopf), u(text)};
}

} // namespace

TEST(Salutation, ChoosesByCategoryHeadAndAdditionalLine)
{
    // The counts follow a pattern. Privat offers 5 entries. Other categories offer 6, and 9 with a
    // first name, for the three informal ones. A usable additional line adds one more, so 6
    // becomes 7 and 5 becomes 6. In the last case the text is already filled: the line adds
    // nothing, the count stays 9 and nothing is selected.
    const Case cases[] = {
        {"private, Frau", boxes("Privat", "Frau", "", "Anna", "Berg"), 5, "Liebe Anna"},
        {"private, Herrn", boxes("Privat", "Herrn", "", "Paul", "Berg"), 5, "Lieber Paul"},
        {"private, Familie", boxes("Privat", "Familie", "", "Paul", "Berg"), 5,
         "Liebe Familie Berg"},
        {"private, Firma", boxes("Privat", "Firma", "", "Paul", "Berg"), 5, "Hallo Paul"},
        {"other, Herrn, Dr., no first name", boxes("Kunden", "Herrn", "Dr.", "", "Kahn"), 6,
         "Sehr geehrter Herr Dr. Kahn"},
        {"other, Frau with title", boxes("Kunden", "Frau", "Prof.", "Eva", "Roth"), 9,
         "Sehr geehrte Frau Prof. Roth"},
        {"other, Familie", boxes("EDV", "Familie", "", "Eva", "Roth"), 9,
         "Sehr geehrte Familie Roth"},
        {"other, Eheleute", boxes("EDV", "Eheleute", "", "Eva", "Roth"), 9,
         "Sehr geehrte Damen und Herren"},
        {"other, free head", boxes("EDV", "An die", "", "", "Roth"), 6,
         "Sehr geehrte Damen und Herren"},
        {"joined categories are not private", boxes("Privat + Kunden", "Frau", "", "Eva", "Roth"),
         9, "Sehr geehrte Frau Roth"},
        {"z.H. Frau Prof. wins over the head",
         boxes("Kunden", "Herrn", "", "", "Meier AG", "z.H. Frau Prof. Berger"), 7,
         "Sehr geehrte Frau Prof. Berger"},
        {"zH. Herrn leaves no dot", boxes("Kunden", "Frau", "Dr.", "", "Meier AG", "zH. Herrn Weber"),
         7, "Sehr geehrter Herr Dr. Weber"},
        {"zH without dot", boxes("Kunden", "", "", "", "Meier AG", "zH Frau Stein"), 7,
         "Sehr geehrte Frau Stein"},
        {"Prof. wins over Dr. in the line",
         boxes("Kunden", "", "", "", "Uni", "z.H. Herrn Dr. Prof. Roth"), 7,
         "Sehr geehrter Herr Prof. Roth"},
        {"private category with an additional line",
         boxes("Privat", "Frau", "", "Eva", "Roth", "z.H. Herrn Kurz"), 6,
         "Sehr geehrter Herr Kurz"},
        {"outer blanks alone make a proposal", boxes("Kunden", "Frau", "", "", "Roth", " Stein"), 7,
         "Sehr geehrter Herr Stein"},
        {"a plain line proposes nothing",
         boxes("Kunden", "Herrn", "", "", "Roth", "Abteilung Einkauf"), 6,
         "Sehr geehrter Herr Roth"},
        {"filled text stays", boxes("Kunden", "Herrn", "", "Eva", "Roth", "z.H. Frau Stein", "Moin"),
         9, nullptr},
    };
    for (const Case &c : cases) {
        const Salutation::Choice choice = Salutation::propose(c.boxes);
        EXPECT_EQ(choice.entries.size(), c.entries) << c.what;
        // A null selected means that no entry may be chosen. The continue also keeps -1 from being
        // used as an index below.
        if (!c.selected) {
            EXPECT_EQ(choice.selected, -1) << c.what;
            continue;
        }
        // Both bounds are asserted before the index is used, as QList does not allow one outside
        // the list.
        ASSERT_GE(choice.selected, 0) << c.what;
        ASSERT_LT(choice.selected, choice.entries.size()) << c.what;
        EXPECT_EQ(choice.entries[choice.selected], u(c.selected)) << c.what;
    }
}

TEST(Salutation, EntriesInTheirOrder)
{
    // The title "Dr." is given but appears in none of the private entries. They use the first name
    // or the family name alone.
    EXPECT_EQ(Salutation::propose(boxes("Privat", "", "Dr.", "Anna", "Berg")).entries,
              QStringList({"Hallo Anna", "Liebe Anna", "Lieber Anna", "Liebe Familie Anna Berg",
                           "Liebe Familie Berg"}));
    // Without a first name the informal ones are missing and the first
    // family entry keeps both blanks.
    EXPECT_EQ(Salutation::propose(boxes("Kunden", "Herrn", "Dr.", "", "Kahn")).entries,
              QStringList({"Sehr geehrte Damen und Herren", "Sehr geehrter Herr Dr. Kahn",
                           "Sehr geehrte Frau Dr. Kahn", "Sehr geehrte Frau und Herr Kahn",
                           "Sehr geehrte Familie  Kahn", "Sehr geehrte Familie Kahn"}));
    // With a first name the three informal entries stand at 4 to 6, behind the four formal ones
    // and before the two family entries.
    EXPECT_EQ(Salutation::propose(boxes("Kunden", "", "", "Eva", "Roth")).entries.mid(4, 3),
              QStringList({"Hallo Eva", "Liebe Eva", "Lieber Eva"}));
}
