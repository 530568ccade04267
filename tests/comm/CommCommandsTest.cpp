/*
 * Runs the mail, web page, distribution list, online address book and dialing commands and checks
 * what leaves the program. Each test builds a CommCommands on the fixture's host and on a launcher
 * that records instead of opening, then triggers a command by its action name or by record index.
 * Modal dialogs are worked by callbacks that are set up before the dialog opens. Results are read
 * from the recorded URIs and program starts, the collected message texts, the files and the
 * clipboard. Message texts and starts pile up over the steps of a test, so later checks either
 * count on from earlier ones or clear the texts first.
 */
#include "comm/gui/CommCommands.h"
#include "comm/gui/Tf_MailEdit.h"
#include "comm/gui/Tf_MailLists.h"
#include "comm/gui/Tf_NewMail.h"
#include "comm/gui/Tfrm_Phone.h"
#include "data/Cp1252.h"
#include "platform/DesktopLauncher.h"
#include "support/HostFixture.h"
#include "support/ModalSteps.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct Person {
    const char *name;
    const char *email = "";
    const char *email2 = "";
    const char *internet = "";
    const char *firstName = "";
    // The salutation is built from the name ("Liebe Bauer") and fFeld1 is K-17 for everyone, which
    // is where the expected mail texts get these words.
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fVorname, QString::fromUtf8(firstName));
        a.set(feMail, QString::fromUtf8(email));
        a.set(feMail2, QString::fromUtf8(email2));
        a.set(fInternet, QString::fromUtf8(internet));
        a.set(fAnrede, QStringLiteral("Liebe ") + QString::fromUtf8(name));
        a.set(fFeld1, QStringLiteral("K-17"));
    }
};

class CommCommandsTest : public HostFixture<Person> {
protected:
    void useSetting(const QString &section, const QString &key, const QString &value)
    {
        // The value has to be stored before the settings are read, or the read would still find
        // the old one. Tests call this before and after building CommCommands.
        setting(section, key, value);
        readSettings();
    }
    // Returns an empty array when nothing was recorded, because back() on an empty container is
    // undefined. The encoded form is compared so that percent signs and escapes count.
    QByteArray lastUri() const { return desktop.uris.empty() ? QByteArray() : desktop.uris.back().toEncoded(); }

    // Every test gets its own launcher. It is a member of the fixture and so outlives the
    // CommCommands that a test creates as a local.
    RecordingDesktopLauncher desktop;
};

TEST_F(CommCommandsTest, CommandsAreRegistered)
{
    CommCommands comm(host, desktop);
    for (const char *name : {"mnuWaehlen", "mnuEMail", "mnuInternet", "mnuVerteiler", "mnuTOnline"})
        EXPECT_TRUE(host.action(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(CommCommandsTest, MailWithoutAnyAddressIsRefused)
{
    // Adam has neither eMail nor eMail2, so the command ends with the message and hands over no
    // URI.
    fillBook({{"Adam"}});
    CommCommands comm(host, desktop);
    host.runCommand("mnuEMail");
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(
                                   "Das Feld e-Mail muß für diese Funktion eine gültige e-Mail Adresse aufweisen!")});
    EXPECT_TRUE(desktop.uris.empty());
}

TEST_F(CommCommandsTest, DirectWayOpensTheMailProgramWithTheSalutation)
{
    fillBook({{"Bauer", "b@x.de"}, {"Cramer", "", "c2@x.de"}});
    // With this setting at 0 the mail command skips the compose dialog and sends at once, with the
    // salutation as the body and no subject.
    useSetting("Mail", "vld-Editor", "0");
    CommCommands comm(host, desktop);
    host.runCommand("mnuEMail");
    EXPECT_EQ(lastUri(), QByteArray("mailto:b@x.de?body=Liebe%20Bauer"));

    // Only eMail2 filled: the mail goes there.
    comm.mailAddress(1);
    EXPECT_EQ(lastUri(), QByteArray("mailto:c2@x.de?body=Liebe%20Cramer"));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // With no program for mailto the hand-over fails and is reported under number 1. No message
    // had been shown until here, so the list holds just this one.
    desktop.missingSchemes << "mailto";
    comm.mailAddress(0);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QString::fromUtf8("Ein Fehler (Nr. 1) ist aufgetreten oder Benutzer hat abgebrochen!")});
}

TEST_F(CommCommandsTest, ComposeDialogFillsTheTemplateAndSends)
{
    // Both addresses are filled, so the dialog offers two and preselects the first.
    fillBook({{"Bauer", "b@x.de", "b2@x.de"}});
    // The template is stored in code page 1252, and the ß of its name must survive the reading. In
    // the text, ## stands for a line break; both subject and text hold a placeholder, to show that
    // they are treated differently.
    dir.write("Mailvorlage0.Txt",
              Cp1252::encode(u"[Inhalt]\r\nBezeichnung=Gruß\r\nBetreff=Ihr Auftrag <Feld1>\r\n"
                             u"Text=<Anrede>,##Auftrag <Feld1> & mehr?\r\n"));
    useSetting("Mail", "ProgName", "/opt/mail/bin/mailer");
    CommCommands comm(host, desktop);

    // The first callback opens the dialog, the second works it while it is open. An ASSERT inside
    // the second leaves only that lambda, so the result is checked separately afterwards.
    const bool seen = withModal<Tf_NewMail>([&] { host.runCommand("mnuEMail"); }, [&](Tf_NewMail &mail) {
        ASSERT_EQ(mail.Listbox1->count(), 1);
        EXPECT_EQ(mail.Listbox1->itemText(0), QString::fromUtf8("Gruß"));
        EXPECT_EQ(mail.Listbox1->currentIndex(), -1);
        ASSERT_EQ(mail.cboeMailAdress->count(), 2);
        EXPECT_EQ(mail.cboeMailAdress->currentText(), "b@x.de");
        // Choosing the template copies the subject as written but expands the text: <Anrede>
        // becomes "Liebe Bauer", <Feld1> becomes "K-17" and ## a new line.
        mail.Listbox1Click(0);
        EXPECT_EQ(mail.edSubject->text(), "Ihr Auftrag <Feld1>");
        EXPECT_EQ(mail.mNote->toPlainText(), "Liebe Bauer,\nAuftrag K-17 & mehr?");
        mail.cbStartMailProg->setChecked(true);
        mail.BitBtn1->click();
    });
    ASSERT_TRUE(seen);
    // The editor's single line feed arrives as %0D%0A, and the & of the text as %26, so that it
    // does not start another field of the URI.
    EXPECT_EQ(lastUri(), QByteArray("mailto:b@x.de?subject=Ihr%20Auftrag%20%3CFeld1%3E"
                                    "&body=Liebe%20Bauer%2C%0D%0AAuftrag%20K-17%20%26%20mehr%3F"));
    ASSERT_EQ(desktop.starts.size(), 1u);
    // The mail program is started without arguments, in the folder taken from its own path.
    EXPECT_EQ(desktop.starts[0].program, "/opt/mail/bin/mailer");
    EXPECT_TRUE(desktop.starts[0].arguments.isEmpty());
    EXPECT_EQ(desktop.starts[0].workingDirectory, "/opt/mail/bin");
    // Sending also saves the state of the dialog. Startprog is the ticked box, which is why the
    // box is already checked when the dialog opens again below.
    host.testServices.settingsFile.read([](const IniFile &ini) {
        EXPECT_EQ(ini.readString("Mail", "Startprog"), "1");
        EXPECT_EQ(ini.readString("Mail", "UseDialog"), "0");
        EXPECT_FALSE(ini.readString("WinPos", "Mail-Edit").isEmpty());
    });

    // A failed hand-over still closes the dialog and starts the mail program;
    // without one set, the user is told where to set it.
    useSetting("Mail", "ProgName", "");
    desktop.opens = false;
    ASSERT_TRUE(withModal<Tf_NewMail>([&] { comm.mailAddress(0); }, [&](Tf_NewMail &mail) {
        EXPECT_TRUE(mail.cbStartMailProg->isChecked());
        mail.BitBtn1->click();
    }));
    // The order matters: first the failed hand-over, then the missing mail program.
    EXPECT_EQ(dialogs.texts(),
              QStringList({QString::fromUtf8("Ein Fehler (Nr. 1) ist aufgetreten oder Benutzer hat abgebrochen!"),
                           QString::fromUtf8("Sie müssen zunächst unter dem Menü \"Extras\", \"Optionen\" im Register "
                                             "\"e-Mail\" den benutzen e-Mail Client angeben!")}));
}

TEST_F(CommCommandsTest, TemplatesAreMadeEditedAndDeleted)
{
    // With eMail empty, the address box lists only eMail2 and no blank entry.
    fillBook({{"Bauer", "", "b2@x.de"}});
    // Numbers 0 and 2 are taken, which leaves 1 as the first free number for the template made
    // below.
    dir.write("Mailvorlage0.Txt", "[Inhalt]\r\nBezeichnung=Null\r\n");
    dir.write("Mailvorlage2.Txt", "[Inhalt]\r\nBetreff=ohne Namen\r\n");
    CommCommands comm(host, desktop);

    ASSERT_TRUE(withModal<Tf_NewMail>([&] { host.runCommand("mnuEMail"); }, [&](Tf_NewMail &mail) {
        EXPECT_EQ(mail.cboeMailAdress->count(), 1);
        EXPECT_EQ(mail.cboeMailAdress->currentText(), "b2@x.de");
        // There is nothing to edit until a template has been chosen from the list.
        EXPECT_FALSE(mail.SpeedButton2->isEnabled());

        // The handler must be set before the click, because the click opens the editor modally and
        // comes back only after it has closed.
        whenModal<Tf_MailEdit>([](Tf_MailEdit *editor) {
            EXPECT_EQ(editor->windowTitle(), "Neue Mailvorlage erstellen...");
            editor->edVorlage->setText("Eins");
            editor->edSubject->setText("Betreff");
            editor->mNote->setPlainText("Zeile 1\nZeile 2");
            editor->bnOk->click();
        });
        mail.SpeedButton1->click();
        // The new template takes the free number 1, and the line break of the editor is stored as
        // ##.
        EXPECT_EQ(dir.read("Mailvorlage1.Txt"),
                  "[Inhalt]\r\nBezeichnung=Eins\r\nBetreff=Betreff\r\nText=Zeile 1##Zeile 2\r\n");
        // Back from the editor: the lists are built anew, not doubled.
        EXPECT_EQ(mail.cboeMailAdress->count(), 1);
        // The list is sorted by the text shown, so the new "Eins" comes first. The template
        // without a Bezeichnung appears under its file name.
        ASSERT_EQ(mail.Listbox1->count(), 3);
        EXPECT_EQ(mail.Listbox1->itemText(0), "Eins");
        EXPECT_EQ(mail.Listbox1->itemText(1), "Mailvorlage2.Txt");
        EXPECT_EQ(mail.Listbox1->itemText(2), "Null");

        mail.Listbox1Click(0);
        whenModal<Tf_MailEdit>([](Tf_MailEdit *editor) {
            EXPECT_EQ(editor->windowTitle(), "Mailvorlage bearbeiten...");
            EXPECT_EQ(editor->mNote->toPlainText(), "Zeile 1\nZeile 2");
            editor->edVorlage->setText("Eins neu");
            editor->bnOk->click();
        });
        mail.SpeedButton2->click();
        // Editing writes back to the same file; only the name inside it changes.
        EXPECT_TRUE(dir.read("Mailvorlage1.Txt").contains("Bezeichnung=Eins neu\r\n"));

        // "Eins neu" still sorts first, so index 1 remains Mailvorlage2.Txt. Answering No keeps
        // the file, and the same choice can then be deleted with Yes without selecting it again.
        mail.Listbox1Click(1);
        dialogs.answer(Dialogs::No);
        mail.SpeedButton3->click();
        EXPECT_TRUE(QFile::exists(dir.file("Mailvorlage2.Txt")));
        dialogs.answer(Dialogs::Yes);
        mail.SpeedButton3->click();
        EXPECT_FALSE(QFile::exists(dir.file("Mailvorlage2.Txt")));
        EXPECT_EQ(mail.Listbox1->count(), 2);
    }));
    const QString question = QString::fromUtf8("Wollen Sie die aktuelle Vorlage %1 wirklich löschen?")
                                 .arg(dir.file("Mailvorlage2.Txt"));
    EXPECT_EQ(dialogs.texts(), QStringList({question, question}));
    EXPECT_EQ(dialogs.shown().at(0).caption, QString::fromUtf8("Löschen bestätigen"));
}

TEST_F(CommCommandsTest, WebPageOpensWithTheBrowserSet)
{
    fillBook({{"Bauer", "", "", "www.bauer.de/a b?x=1&y=$(id)"}, {"Cramer"}});
    CommCommands comm(host, desktop);

    // Out of the box the desktop's opener is the browser.
    host.runCommand("mnuInternet");
    ASSERT_EQ(desktop.starts.size(), 1u);
    EXPECT_EQ(desktop.starts[0].program, "xdg-open");
    EXPECT_EQ(desktop.starts[0].arguments, QStringList{"http://www.bauer.de/a b?x=1&y=$(id)"});

    const QString setBrowser = QString::fromUtf8(
        "Sie müssen zunächst unter dem Menü \"Extras\", \"Optionen\" im Register \"Internet\" den benutzen "
        "Browser angeben!");
    // Without a program for http the desktop's opener would have nothing to open, so the command
    // shows the message and the number of starts stays at 1.
    desktop.missingSchemes << "http";
    host.runCommand("mnuInternet");
    EXPECT_EQ(dialogs.texts(), QStringList{setBrowser});
    EXPECT_EQ(desktop.starts.size(), 1u);

    // A browser of the user's own is started even so.
    useSetting("Internet", "ProgName", "/usr/bin/firefox");
    host.runCommand("mnuInternet");
    ASSERT_EQ(desktop.starts.size(), 2u);
    EXPECT_EQ(desktop.starts[1].program, "/usr/bin/firefox");

    useSetting("Internet", "ProgName", "");
    // An empty program name leads to the same text as before, so the earlier message is cleared to
    // prove that it was shown anew.
    dialogs.clearShown();
    host.runCommand("mnuInternet");
    EXPECT_EQ(dialogs.texts(), QStringList{setBrowser});

    useSetting("Internet", "ProgName", "/usr/bin/firefox");
    // showAddress counts from one, so 2 is Cramer, who has no web address. Record indexes such as
    // that of mailAddress count from zero.
    ASSERT_TRUE(host.showAddress(2));
    dialogs.clearShown();
    // Both runs ask the question, but only Yes starts the browser. That makes the third start, and
    // it has no argument because there is no address to pass.
    dialogs.answer(Dialogs::No);
    host.runCommand("mnuInternet");
    dialogs.answer(Dialogs::Yes);
    host.runCommand("mnuInternet");
    const QString ask = QString::fromUtf8(
        "Die aktuelle Adresse hat keine Angaben über eine Internetadresse!\n\nBrowser trotzdem starten?");
    EXPECT_EQ(dialogs.texts(), QStringList({ask, ask}));
    ASSERT_EQ(desktop.starts.size(), 3u);
    EXPECT_TRUE(desktop.starts[2].arguments.isEmpty());
}

TEST_F(CommCommandsTest, DistributionListGoesToTheClipboard)
{
    // Bauer's single field holds two addresses, Cramer has none, and Adam is listed first by name.
    // This gives three addresses from two people.
    fillBook({{"Bauer", "b@x.de c@x.de"}, {"Cramer"}, {"Adam", "a@x.de"}});
    CommCommands comm(host, desktop);
    ASSERT_TRUE(withModal<Tf_eMailVerteiler>([&] { host.runCommand("mnuVerteiler"); },
                                             [](Tf_eMailVerteiler &ask) {
                                                 // The box is ticked from the start, and it is what
                                                 // puts the list in parentheses.
                                                 EXPECT_TRUE(ask.cbBlindCopy->isChecked());
                                                 ask.bnOk->click();
                                             }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "(a@x.de, b@x.de, c@x.de)");
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(
                                   "Es wurden insgesamt\n\n3\n\n e-Mail Adressen in die Zwischenablage kopiert!")});

    // A known text in the clipboard shows that cancelling leaves it alone.
    QGuiApplication::clipboard()->setText("vorher");
    dialogs.clearShown();
    ASSERT_TRUE(withModal<Tf_eMailVerteiler>([&] { host.runCommand("mnuVerteiler"); },
                                             [](Tf_eMailVerteiler &ask) { ask.bnCancel->click(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(CommCommandsTest, OnlineAddressBookIsUpdatedInTheFolderGiven)
{
    // Bauer is already in the file in small letters and is not added again, Dorn has no address,
    // and so only Cramer is new.
    fillBook({{"Bauer", "B@X.DE", "", "", "Eva"}, {"Cramer", "c@x.de", "c2@x.de"}, {"Dorn"}});
    ASSERT_TRUE(QDir(dir.path()).mkpath("tonline"));
    dir.write("tonline/Adressen.dat", "Fremd=f@x.de\r\nBauer, Eva=b@x.de\r\n");
    CommCommands comm(host, desktop);

    ASSERT_TRUE(withModal<Tf_TOnline>([&] { host.runCommand("mnuTOnline"); }, [&](Tf_TOnline &ask) {
        EXPECT_EQ(ask.edPath->text(), QString());
        // The file answer is queued before the click that asks for it. A file is picked, but the
        // field takes its folder.
        dialogs.answerFile(dir.file("tonline/Adressen.dat"));
        ask.bnSearch->click();
        EXPECT_EQ(ask.edPath->text(), dir.path() + "tonline");
        ask.BitBtn1->click();
    }));
    // Cramer has no first name, so no comma follows the name. Both addresses go on one line and
    // count as 1 in the message.
    EXPECT_EQ(dir.read("tonline/Adressen.dat"), "Fremd=f@x.de\r\nBauer, Eva=b@x.de\r\nCramer=c@x.de, c2@x.de\r\n");
    EXPECT_EQ(dialogs.texts().last(),
              QString::fromUtf8("Es wurden insgesamt (1) e-Mail Adressen zum T-Online Adreßbuch hinzugefügt!"));

    // The folder is kept and offered next time; nothing is added twice.
    ASSERT_TRUE(withModal<Tf_TOnline>([&] { host.runCommand("mnuTOnline"); }, [&](Tf_TOnline &ask) {
        EXPECT_EQ(ask.edPath->text(), dir.path() + "tonline");
        ask.BitBtn1->click();
    }));
    EXPECT_EQ(dialogs.texts().last(),
              QString::fromUtf8("Es wurden insgesamt (0) e-Mail Adressen zum T-Online Adreßbuch hinzugefügt!"));
}

TEST_F(CommCommandsTest, DialingOpensThePhoneDialogForTheRecordGiven)
{
    fillBook({{"Bauer"}, {"Cramer"}});
    // The rows of the test book carry no phone numbers, so one is added to a copy of the second
    // record, which is then put back.
    TAdresse changed = host.addresses.record(1);
    changed.set(fHandy, "0170 2");
    host.addresses.changeAddress(1, changed);
    CommCommands comm(host, desktop);
    // The number comes from the record passed in, here index 1, which is Cramer.
    ASSERT_TRUE(withModal<Tfrm_Phone>([&] { comm.dialAddress(1); }, [](Tfrm_Phone &phone) {
        EXPECT_EQ(phone.cboPhone->currentText(), "0170 2");
        EXPECT_TRUE(phone.lbStep1->styleSheet().contains("red"));
        phone.bnEsc->click();
    }));
    // Counted from one, this shows Bauer. The menu command dials the shown record, and without a
    // number its list stays empty.
    ASSERT_TRUE(host.showAddress(1));
    ASSERT_TRUE(withModal<Tfrm_Phone>([&] { host.runCommand("mnuWaehlen"); }, [](Tfrm_Phone &phone) {
        EXPECT_EQ(phone.cboPhone->count(), 0);
    }));
}

} // namespace
