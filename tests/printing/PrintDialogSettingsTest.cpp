/*
 * Checks how a choice in the print dialog turns into a kind code, a settings section and a title,
 * and how the dialog's values survive in the settings file. The first two tests are plain lookups
 * from page, tab and index. The last two work on a settings file in a temporary program folder:
 * one reads prepared sections, the other writes values, saves them and reads them back through a
 * second IniFile. That folder object has to live as long as its path is in use.
 */
#include "printing/PrintDialogSettings.h"

#include "data/IniFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace PD = PrintDialogSettings;

TEST(PrintDialogSettings, KindCodesFromPageTabAndIndex)
{
    struct Case {
        QString page;
        bool user;
        int index;
        // -1 stands for a choice that prints nothing. The codes do not simply follow the index:
        // entries 0 to 3 of the lists give 0 to 3, but entry 4 gives 7.
        int kind;
    };
    const Case cases[] = {
        {PD::Listen, false, 0, 0},  {PD::Listen, false, 1, 1},  {PD::Listen, false, 2, 2},
        {PD::Listen, false, 3, 3},  {PD::Listen, false, 4, 7},  {PD::Listen, false, 5, -1},
        {PD::Listen, true, 3, 11},  {PD::Listen, true, -1, -1}, {PD::Kalender, false, 0, 8},
        {PD::Kalender, false, 1, 9}, {PD::Kalender, false, 2, 6}, {PD::Kalender, false, 3, 5},
        {PD::Etiketten, false, 2, 10}, {PD::Karten, false, 0, 12}, {PD::Karten, false, 1, 13},
        {PD::Umschlaege, false, -1, 14},
        // No entry or one beyond the list: labels and large cards still print,
        // the lists and calendars do not.
        {PD::Etiketten, false, -1, 10}, {PD::Karten, false, -1, 12}, {PD::Karten, false, 2, 12},
        {PD::Kalender, false, 4, -1}, {PD::Kalender, false, -1, -1}, {"Xyz", false, 0, -1},
        // Only the lists have a user tab; elsewhere it changes nothing.
        {PD::Etiketten, true, 0, 10}, {PD::Karten, true, 1, 13}, {PD::Kalender, true, 1, 9},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PD::kindCode(c.page, c.user, c.index), c.kind)
            << c.page.toStdString() << " " << c.user << " " << c.index;
}

TEST(PrintDialogSettings, SectionsAndTitles)
{
    EXPECT_EQ(PD::layoutSection(false, PD::Listen, 0), "StdListen0");
    EXPECT_EQ(PD::layoutSection(false, PD::Listen, 1), "StdListen1");
    EXPECT_EQ(PD::layoutSection(true, PD::Listen, 3), "UsrListen3");
    // Without a selected row the index is -1, which is taken as section 0.
    EXPECT_EQ(PD::layoutSection(true, PD::Listen, -1), "UsrListen0");
    EXPECT_EQ(PD::calendarTitle(3), "Velunda Zeitplaner 2");
    EXPECT_EQ(PD::calendarTitle(0), "Velunda Westentaschenformat - Kurz");
    EXPECT_EQ(PD::standardListTitle(4), "Geburtstagsliste A4");
    // Entries 0 to 4 have a built-in title; one step beyond gives an empty string.
    EXPECT_EQ(PD::standardListTitle(5), "");
}

TEST(PrintDialogSettings, ListLayoutsAndUserEntries)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("vld20.ini"),
              hdb("[UsrListen0]\nBezeichnung=Vereinsliste\nLeft=25\n"
                  "[UsrListen1]\nBezeichnung=Kunden\nTitle=Kundenliste\n"
                  "[UsrListen3]\nBezeichnung=hinter der Lücke\n"));
    IniFile ini(dir.file(QStringLiteral("vld20.ini")));
    // Reading stops at the first missing number: there is no UsrListen2, so UsrListen3 is not
    // listed although it exists.
    EXPECT_EQ(PD::userListEntries(ini), QStringList({"Vereinsliste", "Kunden"}));

    // No "Title": the built-in name at the same index.
    QString title;
    ListLayout l = PD::readListLayout(ini, QStringLiteral("UsrListen0"), 0, &title);
    EXPECT_EQ(title, "Telefonliste A4");
    EXPECT_EQ(l.left, 25);
    // Only Left is in the section, so this and the following values are the defaults of a layout.
    EXPECT_EQ(l.top, 10);
    EXPECT_EQ(l.paper, "DIN A4");
    EXPECT_EQ(l.fontSize, 40);
    EXPECT_TRUE(l.indexOnPage);
    EXPECT_FALSE(l.indexNewPage);
    PD::readListLayout(ini, QStringLiteral("UsrListen1"), 1, &title);
    EXPECT_EQ(title, "Kundenliste");
}

TEST(PrintDialogSettings, StoredValuesRoundTrip)
{
    TempProgramDir dir;
    const QString path = dir.file(QStringLiteral("vld20.ini"));
    {
        IniFile ini(path);
        PD::Stored defaults;
        // The file does not exist yet, so each value read here is a default.
        defaults.read(ini);
        EXPECT_EQ(defaults.activePage, "Listen");
        EXPECT_EQ(defaults.envelope.receiverRight, 65);
        EXPECT_EQ(defaults.envelope.receiverBottom, 45);
        EXPECT_TRUE(defaults.envelope.printSender);
        EXPECT_EQ(defaults.envelope.fontHeight, 45);
        EXPECT_EQ(defaults.labelDefaults.columns, 3);
        EXPECT_EQ(defaults.labelDefaults.rows, 6);

        PD::Stored s;
        s.activePage = PD::Umschlaege;
        s.activePrinter = QStringLiteral("Laser");
        s.memory = true;
        s.envelope.senderLines = QStringLiteral("Hans Muster#Lindenweg 3");
        s.envelope.receiverRight = 70;
        s.envelope.printSender = false;
        s.write(ini);
        // The second half reads from disk through a new IniFile, so the values must be saved
        // before this scope ends.
        ASSERT_TRUE(ini.save());
    }
    const QByteArray text = dir.read(QStringLiteral("vld20.ini"));
    // receiverRight is kept under the key RecieverLeft. The key's spelling is part of the file
    // format; changing it would lose stored values.
    EXPECT_TRUE(text.contains("RecieverLeft=70")) << text.constData();
    EXPECT_TRUE(text.contains("Absender=Hans Muster#Lindenweg 3"));
    EXPECT_TRUE(text.contains("EnvelopePrintSender=0"));
    IniFile ini(path);
    PD::Stored back;
    back.read(ini);
    EXPECT_EQ(back.activePage, "Umschlaege");
    EXPECT_EQ(back.activePrinter, "Laser");
    EXPECT_TRUE(back.memory);
    EXPECT_EQ(back.envelope.receiverRight, 70);

    // An unknown page name falls back to the lists.
    ini.writeString(QStringLiteral("Drucken"), QStringLiteral("ActivePage"), QStringLiteral("Xyz"));
    // The new value is seen without a save. The object still holds Umschlaege from the first read,
    // so read() has to replace it.
    back.read(ini);
    EXPECT_EQ(back.activePage, "Listen");
}
