/*
 * Checks the rules behind dialing, mail, web addresses and address lists by calling their
 * functions directly, without dialogs. Most tests run a table of inputs and expected outputs and
 * print the input when a row fails. Tests that need files work in temporary folders, and mail goes
 * to a launcher that records the URIs. Lists are computed from the view of a small book built by
 * listedBook. The file tests also make writes fail, to show that the old contents survive.
 */
#include "comm/MailLists.h"
#include "comm/MailTemplates.h"
#include "comm/Mailto.h"
#include "comm/PhoneDialing.h"
#include "comm/WebPage.h"
#include "data/Address.h"
#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/IniFile.h"
#include "platform/DesktopLauncher.h"
#include "support/ListedBook.h"
#include "support/PeopleBook.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// --- dialing --------------------------------------------------------------

TEST(PhoneDialing, CleaningDropsOnlyTheSeparators)
{
    struct Case {
        const char *typed;
        const char *cleaned;
    };
    // Plus, parentheses, minus and slash go; blanks, points, letters, # and * stay. "+49 (030)
    // 123-456/7" loses five kinds of sign but keeps both blanks, which gives "49 030 1234567".
    const Case cases[] = {
        {"+49 (030) 123-456/7", "49 030 1234567"},
        {"030 123456", "030 123456"},
        {"0800-FLOWERS", "0800FLOWERS"},
        {"++--//(())", ""},
        {"  07 11.22 #3*", "  07 11.22 #3*"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PhoneDialing::cleanNumber(QString::fromUtf8(c.typed)), QString::fromUtf8(c.cleaned)) << c.typed;
}

TEST(PhoneDialing, DialAndHangUpStringsEndWithACarriageReturn)
{
    // The command and the number are joined as they are, blank included, and a carriage return
    // ends the line. An empty number still gives a complete command.
    EXPECT_EQ(PhoneDialing::dialString("ATDT", "030 123456"), QByteArray("ATDT030 123456\r"));
    EXPECT_EQ(PhoneDialing::dialString("ATDT", ""), QByteArray("ATDT\r"));
    // The ä goes out as the single byte E4 and not as the two bytes of UTF-8.
    EXPECT_EQ(PhoneDialing::dialString("ATX3DP", "0ä"), QByteArray("ATX3DP0\xe4\r"));
    EXPECT_EQ(PhoneDialing::hangUpString("ATH"), QByteArray("ATH\r"));
    EXPECT_EQ(PhoneDialing::hangUpString(""), QByteArray("\r"));
}

TEST(PhoneDialing, NumbersOfTheAddressInOrderWithoutEmptyOnes)
{
    TAdresse a;
    a.set(fHandy, "0170 1");
    EXPECT_EQ(PhoneDialing::numbersOf(a), QStringList({"0170 1"}));
    // The mobile number was set first but comes last: the order is fixed as fTelefon1, fTelefon2,
    // fHandy, and empty fields leave no gap.
    a.set(fTelefon1, "030 1");
    a.set(fTelefon2, "030 2");
    EXPECT_EQ(PhoneDialing::numbersOf(a), QStringList({"030 1", "030 2", "0170 1"}));
    EXPECT_TRUE(PhoneDialing::numbersOf(TAdresse()).isEmpty());
}

TEST(PhoneDialing, TelUriEncodesWhatWouldBreakIt)
{
    struct Case {
        const char *number;
        const char *uri;
    };
    // A raw # or ? would start the fragment or the query of the URI and cut the number short, so
    // both are escaped. The * is allowed and stays.
    const Case cases[] = {
        {"49 030 1234567", "tel:49%20030%201234567"},
        {"0301234", "tel:0301234"},
        {"030#12&x=1?", "tel:030%2312%26x%3D1%3F"},
        {"*31#", "tel:*31%23"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PhoneDialing::telUri(QString::fromUtf8(c.number)).toEncoded(), QByteArray(c.uri)) << c.number;
    // The dialer takes 80 characters, so does the hand-over.
    EXPECT_EQ(PhoneDialing::telUri(QString(100, u'1')).toEncoded(), "tel:" + QByteArray(80, '1'));
}

TEST(PhoneDialing, ModemSettingsReadWithDefaultsAndWriteBack)
{
    TempProgramDir dir;
    // The file does not exist yet, so everything read from it is a default.
    IniFile ini(dir.file("vld20.ini"));
    PhoneDialing::ModemSettings modem;
    modem.read(ini);
    EXPECT_EQ(modem.com, 2);
    EXPECT_EQ(modem.init, "ATDT");
    EXPECT_EQ(modem.hangUp, "ATH");
    EXPECT_FALSE(modem.dialer);
    // As long as no device is set, the name is made from the port number: 2 gives COM2.
    EXPECT_EQ(modem.deviceName(), "COM2");

    modem.com = 3;
    modem.init = "ATX3DT";
    modem.dialer = true;
    // A device that is set takes the place of the port name, even though com is now 3, and
    // devicePath drops the blanks around it.
    modem.device = " /dev/ttyUSB0 ";
    modem.write(ini);
    ASSERT_TRUE(ini.save());
    // A second IniFile on the same path shows that the values came through the disk and not from
    // the object that wrote them.
    IniFile again(dir.file("vld20.ini"));
    PhoneDialing::ModemSettings read;
    read.read(again);
    EXPECT_EQ(again.readString("Modem", "Com"), "3");
    EXPECT_EQ(again.readString("Modem", "Wahlhilfe"), "1");
    EXPECT_EQ(read.init, "ATX3DT");
    EXPECT_TRUE(read.dialer);
    EXPECT_EQ(read.devicePath(), "/dev/ttyUSB0");
    EXPECT_EQ(read.deviceName(), "/dev/ttyUSB0");
}

// --- e-mail -----------------------------------------------------------------

TEST(Mailto, EncodesEveryFieldAsTheRfcDemands)
{
    struct Case {
        const char *to;
        const char *subject;
        const char *body;
        const char *uri;
    };
    // Empty fields are left out together with their separator, so the body follows a ? when there
    // is no subject and an & when there is one. CR LF, a single LF and a single CR all become one
    // %0D%0A.
    const Case cases[] = {
        {"anna@example.de", "", "", "mailto:anna@example.de"},
        {"anna@example.de", "Grüße", "", "mailto:anna@example.de?subject=Gr%C3%BC%C3%9Fe"},
        {"a@b.de", "A & B? #1 100%", "x=y&z",
         "mailto:a@b.de?subject=A%20%26%20B%3F%20%231%20100%25&body=x%3Dy%26z"},
        {"a@b.de", "", "Liebe Anna,\r\n\r\nbis bald\nBernd\rEnde",
         "mailto:a@b.de?body=Liebe%20Anna%2C%0D%0A%0D%0Abis%20bald%0D%0ABernd%0D%0AEnde"},
        // Several addresses in one field become a list.
        {" a@b.de  c@d.de;e@f.de, ", "", "", "mailto:a@b.de,c@d.de,e@f.de"},
        // Characters of a local part that a URI must not carry raw.
        {"x?y#z%&@b.de", "", "", "mailto:x%3Fy%23z%25%26@b.de"},
        {"", "Hallo", "", "mailto:?subject=Hallo"},
    };
    for (const Case &c : cases) {
        // The field texts are UTF-8 and are escaped byte by byte, so ü turns into %C3%BC.
        EXPECT_EQ(Mailto::uri(QString::fromUtf8(c.to), QString::fromUtf8(c.subject), QString::fromUtf8(c.body)),
                  QByteArray(c.uri))
            << c.to << " | " << c.subject;
    }
}

TEST(Mailto, HandsTheUriToTheDesktopOrReportsCodeOne)
{
    RecordingDesktopLauncher desktop;
    // 0 means that the desktop took the URI. The line feed in the body is sent as CR LF.
    EXPECT_EQ(Mailto::send(desktop, "a@b.de", "Grüße & mehr", "eins\ndrei"), 0);
    ASSERT_EQ(desktop.uris.size(), 1u);
    EXPECT_EQ(desktop.uris[0].toEncoded(),
              QByteArray("mailto:a@b.de?subject=Gr%C3%BC%C3%9Fe%20%26%20mehr&body=eins%0D%0Adrei"));

    // A desktop that refuses and a desktop without a mail program both give code 1. Only one of
    // the two attempts is recorded, so the count goes from 1 to 2.
    desktop.opens = false;
    EXPECT_EQ(Mailto::send(desktop, "a@b.de", "", ""), 1);
    desktop.opens = true;
    desktop.missingSchemes << "mailto";
    EXPECT_EQ(Mailto::send(desktop, "a@b.de", "", ""), 1);
    EXPECT_EQ(desktop.uris.size(), 2u);
    EXPECT_EQ(Mailto::failureText(1), QString::fromUtf8("Ein Fehler (Nr. 1) ist aufgetreten oder Benutzer hat abgebrochen!"));
}

TEST(MailTemplates, EveryPlaceholderIsReplacedOnce)
{
    TAdresse a;
    a.set(fAnrede, "Liebe Anna");
    // Relies on fFeld1 to fFeld8 being consecutive values of Field. Each gets its own text, F1 to
    // F8, so that a mixed-up placeholder would show.
    for (int n = 1; n <= 8; ++n)
        a.set(Field(fFeld1 + n - 1), QStringLiteral("F%1").arg(n));
    // A fixed first of March makes <Gestern> cross the end of the month: 2026 is no leap year, so
    // the day before is 28.02.2026.
    const QDate today(2026, 3, 1);

    struct Case {
        const char *text;
        const char *expanded;
    };
    // Placeholders are matched with their exact capitals, and unknown or unclosed ones stay as
    // typed. Pairs of # are taken from the left, so ### gives a line break and one remaining #.
    const Case cases[] = {
        {"Hallo##<Heute>", "Hallo\r\n01.03.2026"},
        {"<Anrede>,", "Liebe Anna,"},
        {"<Morgen>|<Gestern>", "02.03.2026|28.02.2026"},
        {"<Feld1><Feld2><Feld3><Feld4><Feld5><Feld6><Feld7><Feld8>", "F1F2F3F4F5F6F7F8"},
        {"<feld1> <FELD2> <Feld9> <Feld> <Heute", "<feld1> <FELD2> <Feld9> <Feld> <Heute"},
        {"###", "\r\n#"},
        {"<Anrede><Anrede>", "Liebe AnnaLiebe Anna"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MailTemplates::expand(QString::fromUtf8(c.text), a, today), QString::fromUtf8(c.expanded)) << c.text;

    // An inserted value is not searched again, whatever it holds.
    a.set(fFeld1, "<Feld1>##<Feld2><Heute>");
    EXPECT_EQ(MailTemplates::expand("[<Feld1>]", a, today), "[<Feld1>##<Feld2><Heute>]");
    // Today's date with two-digit day and month and a four-digit year.
    EXPECT_EQ(MailTemplates::expand("<Heute>", a, QDate(987, 1, 2)), "02.01.0987");
}

TEST(MailTemplates, ListedByNameNumberedFromTheFirstGap)
{
    TempProgramDir dir;
    // The three files with the right name count whatever their capitals. A missing extension or
    // another beginning keeps a file out of the list.
    dir.write("Mailvorlage0.Txt", "[Inhalt]\r\nBezeichnung=Zweite\r\nBetreff=B\r\nText=x##y\r\n");
    dir.write("MAILVORLAGE2.TXT", "[Inhalt]\r\nBezeichnung=Erste\r\n");
    dir.write("mailvorlage7.txt", "[Inhalt]\r\nBetreff=ohne Namen\r\n");
    dir.write("Mailvorlage", "no extension, not a template");
    dir.write("Vorlage1.Txt", "[Inhalt]\r\nBezeichnung=fremd\r\n");

    QStringList shown;
    for (const MailTemplates::Entry &e : MailTemplates::list(dir.path()))
        shown << e.shown + u'|' + e.fileName;
    // Sorting goes by the shown text and puts capitals before small letters, so "Zweite" stands
    // ahead of "mailvorlage7.txt", which has no name of its own and shows its file name.
    EXPECT_EQ(shown, QStringList({"Erste|MAILVORLAGE2.TXT", "Zweite|Mailvorlage0.Txt",
                                  "mailvorlage7.txt|mailvorlage7.txt"}));

    // 0 and 2 are taken, the latter by a file name in capitals, so 1 is free. Once that is written
    // the next gap is 3; the 7 further up plays no part.
    EXPECT_EQ(MailTemplates::newFilePath(dir.path()), dir.file("Mailvorlage1.Txt"));
    QString error;
    // storedText turns either kind of line end into one ##, which keeps the whole text on a single
    // line of the file.
    ASSERT_TRUE(MailTemplates::write(MailTemplates::newFilePath(dir.path()),
                                     {"Dritte", "Betreff", MailTemplates::storedText("a\nb\r\nc")}, &error));
    EXPECT_EQ(dir.read("Mailvorlage1.Txt"),
              "[Inhalt]\r\nBezeichnung=Dritte\r\nBetreff=Betreff\r\nText=a##b##c\r\n");
    EXPECT_EQ(MailTemplates::newFilePath(dir.path()), dir.file("Mailvorlage3.Txt"));

    // read returns the text in its stored form. shownText gives plain line feeds for an editor,
    // whereas expand gives CR LF.
    const MailTemplates::Template read = MailTemplates::read(dir.file("Mailvorlage0.Txt"));
    EXPECT_EQ(read.name, "Zweite");
    EXPECT_EQ(read.subject, "B");
    EXPECT_EQ(read.text, "x##y");
    EXPECT_EQ(MailTemplates::shownText(read.text), "x\ny");
}

TEST(WebPage, TheFieldReachesTheBrowserAsAWebAddressOnly)
{
    struct Case {
        const char *field;
        const char *address;
    };
    const Case cases[] = {
        {"www.example.de", "http://www.example.de"},
        {" https://example.de/a?b=1&c ", "https://example.de/a?b=1&c"},
        {"HTTP://X.DE", "HTTP://X.DE"},
        {"-P profil", "http://-P profil"},
        {"file:///etc/passwd", "http://file:///etc/passwd"},
        {"javascript:alert(1)", "http://javascript:alert(1)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WebPage::address(QString::fromUtf8(c.field)), QString::fromUtf8(c.address)) << c.field;
    // The opener is recognised by its file name, with or without a folder before it.
    EXPECT_TRUE(WebPage::isDesktopOpener("xdg-open"));
    EXPECT_TRUE(WebPage::isDesktopOpener("/usr/bin/xdg-open"));
    EXPECT_FALSE(WebPage::isDesktopOpener("/usr/bin/firefox"));
}

// --- distribution list and online address book ---------------------------------

struct Person {
    // Rows are given by position, here with the first name second; in the dialog tests it comes
    // last.
    const char *name;
    const char *firstName;
    const char *email;
    const char *email2;
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fVorname, QString::fromUtf8(firstName));
        a.set(feMail, QString::fromUtf8(email));
        a.set(feMail2, QString::fromUtf8(email2));
    }
};

// Builds the book from the rows and wraps it together with the view that the list functions take.
ListedBook listedBook(std::initializer_list<Person> people)
{
    return ListedBook(peopleBook(people));
}

TEST(MailLists, DistributionListCountsEveryAddress)
{
    // Only the first e-mail field counts, so Cramer with an address in the second is passed over.
    // Adam was entered last but is listed first. The count is of addresses, not people: Bauer's
    // field alone gives two.
    const ListedBook book = listedBook({{"Bauer", "Anna", "anna@b.de  a2@b.de", ""},
                                         {"Cramer", "", "", "nur2@c.de"},
                                         {"Adam", "", "adam@a.de", ""}});
    const MailLists::DistributionList open = MailLists::distributionList(book.view, false);
    EXPECT_EQ(open.text, "adam@a.de, anna@b.de, a2@b.de");
    EXPECT_EQ(open.count, 3);
    EXPECT_EQ(MailLists::distributionList(book.view, true).text, "(adam@a.de, anna@b.de, a2@b.de)");

    // With nobody to list, the blind copy form still has its parentheses, while the count stays 0.
    const ListedBook none = listedBook({{"Cramer", "", "", "x@c.de"}});
    EXPECT_EQ(MailLists::distributionList(none.view, false).text, "");
    EXPECT_EQ(MailLists::distributionList(none.view, true).text, "()");
    EXPECT_EQ(MailLists::distributionList(none.view, true).count, 0);
    EXPECT_EQ(MailLists::distributionMessage(3),
              QString::fromUtf8("Es wurden insgesamt\n\n3\n\n e-Mail Adressen in die Zwischenablage kopiert!"));
}

TEST(MailLists, BookUpdateAddsOnlyNewAddressesAndKeepsForeignLines)
{
    // Foreign lines: another program's, without "=", odd bytes, LF alone, no final line end.
    const QByteArray old = QByteArray("[Kopf] \xfc\xff\r\n"
                                      "Meier, Jo=JO@MEIER.DE\r\n"
                                      "ohne Gleichheitszeichen\n"
                                      "Paar=p1@x.de, P2@X.DE\r\n"
                                      "\r\n"
                                      "Letzte=ende@x.de");
    // An entry counts as present when its address is found, regardless of capitals and of the name
    // it stands under.
    const QList<MailLists::BookEntry> entries = {
        {"Meier", "Jo", "jo@meier.de", ""},         // there, other capitals
        {"Paar", "", "P1@x.de", "p2@x.de"},         // there with both addresses
        {"Müller", "Änne", "aenne@m.de", ""},       // new
        {"Schulz", "", "s@s.de", "s2@s.de"},        // new, no first name, two addresses
        {"Müller", "Änne", "AENNE@M.DE", ""},       // added just before
        {"Neu", "", "ende@x.de", "zwei@x.de"},      // the address alone is there
    };
    const MailLists::BookUpdate update = MailLists::updateBook(old, entries);
    EXPECT_EQ(update.added, 2);
    // Old lines keep their order and their bytes, even \xfc\xff; only line ends are evened out to
    // CR LF. The last line had none and must get one, or the first new entry would run on in the
    // same line.
    EXPECT_EQ(update.bytes, QByteArray("[Kopf] \xfc\xff\r\n"
                                       "Meier, Jo=JO@MEIER.DE\r\n"
                                       "ohne Gleichheitszeichen\r\n"
                                       "Paar=p1@x.de, P2@X.DE\r\n"
                                       "\r\n"
                                       "Letzte=ende@x.de\r\n")
                                + Cp1252::encode(u"Müller, Änne=aenne@m.de\r\nSchulz=s@s.de, s2@s.de\r\n"));

    // A "=" in the name would make the line's address another one, and the
    // address would come again with every update.
    const MailLists::BookUpdate odd = MailLists::updateBook({}, {{"A=B", "", "ab@x.de", ""}});
    EXPECT_EQ(odd.bytes, QByteArray("A-B=ab@x.de\r\n"));
    EXPECT_EQ(MailLists::updateBook(odd.bytes, {{"A=B", "", "ab@x.de", ""}}).added, 0);

    // An empty book with nothing to add stays empty, without a stray line end.
    const MailLists::BookUpdate empty = MailLists::updateBook({}, {});
    EXPECT_EQ(empty.bytes, QByteArray());
    EXPECT_EQ(empty.added, 0);
    EXPECT_EQ(MailLists::bookMessage(2),
              QString::fromUtf8("Es wurden insgesamt (2) e-Mail Adressen zum T-Online Adreßbuch hinzugefügt!"));
}

TEST(MailLists, BookEntriesAreTheListedAddressesWithEmail)
{
    // The first e-mail field decides who is in: Cramer has only the second and is left out, while
    // Bauer brings both along.
    const ListedBook book = listedBook({{"Bauer", "Anna", "a@b.de", "a2@b.de"}, {"Cramer", "", "", "c@c.de"}});
    const QList<MailLists::BookEntry> entries = MailLists::bookEntries(book.view);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, "Bauer");
    EXPECT_EQ(entries[0].email2, "a2@b.de");
}

TEST(MailLists, BookFileInAFolderThatCannotBeWrittenStaysWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Adressen.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Alt=alt@x.de\r\n");
    file.close();
    // Opens the file afresh on each call, so it compares what is on the disk at that moment.
    const auto unchanged = [&] {
        QFile again(path);
        return again.open(QIODevice::ReadOnly) && again.readAll() == "Alt=alt@x.de\r\n";
    };

    // A value no update would report. If it is still -1 after a failure, the count was not
    // touched.
    int added = -1;
    if (::geteuid() != 0) {
        // Without the write permission no file can be created, renamed or removed in the folder,
        // though the book itself can still be read.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        // The result is kept and the permission given back before anything is checked, since the
        // mkpath below and the removal of the temporary folder need it.
        const int error = MailLists::updateBookFile(path, {{"Neu", "", "neu@x.de", ""}}, &added);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        EXPECT_NE(error, 0);
        EXPECT_EQ(added, -1);
        EXPECT_TRUE(unchanged());
        // The book is the only file left, so the failed attempt leaves no temporary file behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Adressen.dat"}));
    }
    // Root writes into any folder; a folder in the way of the temporary
    // file stops the write for everyone.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Adressen.dat.tmp/voll"));
    // The folder in the way holds another one and is therefore not empty, so a plain removal of it
    // would fail as well.
    EXPECT_NE(MailLists::updateBookFile(path, {{"Neu", "", "neu@x.de", ""}}, &added), 0);
    EXPECT_EQ(added, -1);
    EXPECT_TRUE(unchanged());
}

TEST(MailLists, BookFileFailingPartWayStaysWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Adressen.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Alt=alt@x.de\r\n");
    file.close();

    FileIOTesting::setWriteLimit(20);
    int added = -1;
    const int error = MailLists::updateBookFile(path, {{"Neu", "Name", "neu@x.de", ""}}, &added);
    // -1 lifts the limit. This comes before the first check, because the limit does not belong to
    // an object of this test and an ASSERT that returned early would leave it in force.
    FileIOTesting::setWriteLimit(-1);
    EXPECT_NE(error, 0);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("Alt=alt@x.de\r\n"));

    // The same call succeeds once the limit is gone, so the limit alone was the cause of the
    // failure.
    ASSERT_EQ(MailLists::updateBookFile(path, {{"Neu", "Name", "neu@x.de", ""}}, &added), 0);
    EXPECT_EQ(added, 1);
    // A book that does not exist is an error, even when there is nothing to add.
    EXPECT_NE(MailLists::updateBookFile(dir.filePath("fehlt.dat"), {}, &added), 0);
}

TEST(MailLists, BookIsFoundFromTheSettingOrWinIni)
{
    TempProgramDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("TOnline/EMAIL20/00005auw.cxt"));
    dir.write("TOnline/EMAIL20/00005auw.cxt/ADRESSEN.DAT", "");
    // The entry names a program with a backslash in its path. The search starts from the folder of
    // that program and has to find the book two levels further down.
    dir.write("win.ini", ("[T-Online Software]\r\nemail20=" + dir.path() + "TOnline\\email20.exe\r\n").toUtf8());
    const QString found = dir.path() + "TOnline/EMAIL20/00005auw.cxt";

    EXPECT_EQ(MailLists::locateBook(QString(), dir.file("win.ini")), found);
    // The file name comes back with the capitals it has on the disk, which matters where file
    // names are case-sensitive.
    EXPECT_EQ(MailLists::bookFile(found), found + "/ADRESSEN.DAT");
    // A stored folder wins, when it holds the file.
    EXPECT_EQ(MailLists::locateBook(found, dir.file("nowhere.ini")), found);
    // A stored folder without the book gives an empty result; win.ini is not tried as a
    // substitute, although it would lead to the book here.
    EXPECT_EQ(MailLists::locateBook(dir.path(), dir.file("win.ini")), QString());
    EXPECT_EQ(MailLists::locateBook(QString(), dir.file("nowhere.ini")), QString());
}

} // namespace
