/*
 * Runs the letter commands of the main window through their menu actions, with a FakeWordProcessor
 * in place of a real office program. Apart from the date test, which works on the dialog alone, a
 * test fills the book, prepares the fake and the settings, builds a LetterCommands on both and
 * then starts a command. Modal windows are handled by withModal, whose second function acts inside
 * the open window; message boxes and file questions go to the scripted dialogs. Afterwards the
 * tests compare what the fake recorded, the messages shown, the settings stored and the files
 * written.
 */
#include "letters/FakeWordProcessor.h"
#include "letters/gui/LetterCommands.h"
#include "letters/gui/Tf_Vorlage.h"
#include "letters/gui/Tf_Winfax.h"
#include "letters/gui/Tfrm_winword.h"
#include "support/HostFixture.h"
#include "support/ModalSteps.h"

#include <gtest/gtest.h>

#include <utility>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// One address for fillBook. Postcode and town are the same for each person, and no street is set,
// so an address block can be predicted from the name alone.
struct Person {
    const char *vorname;
    const char *name;
    const char *fax;
    void fill(TAdresse &a) const
    {
        a.set(fVorname, QString::fromUtf8(vorname));
        a.set(fName, QString::fromUtf8(name));
        a.set(fFax, QString::fromUtf8(fax));
        a.set(fPLZ, QStringLiteral("1000"));
        a.set(fOrt, QStringLiteral("Berlin"));
    }
};

class LetterCommandsTest : public HostFixture<Person> {
protected:
    // Gives the stored value as text, so flags and counts are compared as strings such as "0" or
    // "3".
    QString readSetting(const char *section, const char *key)
    {
        return host.testServices.settingsFile.read([&](const IniFile &ini) {
            return ini.readString(QString::fromUtf8(section), QString::fromUtf8(key));
        });
    }
    // A reference into the host's services, so answers queued here and clearShown act on the same
    // dialogs the commands use.
    ScriptedDialogs &dialogs() { return host.testServices.dialogs; }
    // A fixture member, so it outlives the LetterCommands that a test creates as a local and that
    // works on it.
    FakeWordProcessor writer;
};

} // namespace

TEST_F(LetterCommandsTest, InsertionFillsTheOpenDocumentAndStoresTheOptions)
{
    fillBook({{"Eva", "Kurz", ""}});
    // The open document has two fields with empty values; the command has to find them by name and
    // fill them.
    writer.fields = {{QStringLiteral("EmpfängerNurName_"), {}}, {QStringLiteral("Betreff_"), {}}};
    LetterCommands letters(host, writer);
    ASSERT_TRUE(host.action(QStringLiteral("mnuWinword"))->isEnabled());
    EXPECT_TRUE(withModal<Tfrm_winword>([&] { host.runCommand(QStringLiteral("mnuWinword")); },
                                        [](Tfrm_winword &d) {
                                            // Checked before anything is typed: the dialog must
                                            // come up already filled from the current address.
                                            EXPECT_EQ(child<QLineEdit>("wName", &d)->text(),
                                                      QStringLiteral("Kurz"));
                                            // The title exists only in this dialog, not in the
                                            // address. It is put before the names, so "Prof.",
                                            // "Eva" and "Kurz" become "Prof. Eva Kurz" in the
                                            // first field.
                                            child<QLineEdit>("wTitel", &d)->setText(QStringLiteral("Prof."));
                                            child<QComboBox>("wBetreff", &d)->setEditText(QStringLiteral("Kündigung"));
                                            child<QCheckBox>("ckCursor", &d)->setChecked(false);
                                            d.accept();
                                        }));
    EXPECT_EQ(writer.fields[0].value, QStringLiteral("Prof. Eva Kurz"));
    EXPECT_EQ(writer.fields[1].value, QStringLiteral("Kündigung"));
    // Order matters for "front", which has to be the last call of all; for "back" it is enough
    // that it happened.
    EXPECT_EQ(writer.calls.last(), QStringLiteral("front"));
    EXPECT_TRUE(writer.calls.contains(QStringLiteral("back")));
    EXPECT_EQ(readSetting("Options", "CursorToEnd"), QStringLiteral("0"));
    EXPECT_EQ(readSetting("Betreff_Liste", "NrOf"), QStringLiteral("3"));
    // The stored list keeps the marker <Heute> and not a date, so the same entry can give a new
    // day each time it is chosen.
    EXPECT_EQ(readSetting("Bezug_Liste", "Kat2"), QStringLiteral("Ihr Fax vom <Heute>"));
}

TEST_F(LetterCommandsTest, WithoutWriterTheInsertionStartsItOrSaysSo)
{
    fillBook({{"Eva", "Kurz", ""}});
    // The command finds no Writer, tries to start it and fails, which leads to the message checked
    // below.
    writer.current = WordProcessor::State::NotRunning;
    writer.startSucceeds = false;
    LetterCommands letters(host, writer);
    withModal<Tfrm_winword>([&] { host.runCommand(QStringLiteral("mnuWinword")); },
                            [](Tfrm_winword &d) { d.accept(); });
    EXPECT_TRUE(writer.calls.contains(QStringLiteral("start")));
    // The whole list is compared, so a second message would fail the test as well.
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Sie müssen zunächst Winword starten!")});

    // Without this the list would still hold the first message, and the next comparison would
    // fail.
    dialogs().clearShown();
    // No withModal here: the manager is expected to give up with a message before it opens a
    // window.
    host.runCommand(QStringLiteral("mnuSerienbriefManager"));
    EXPECT_EQ(dialogs().texts(),
              QStringList{QStringLiteral("Auf Winword konnte nicht zugegriffen werden!\n\n"
                                         "Starten Sie bitte zunächst Winword")});
}

TEST_F(LetterCommandsTest, DateInTheReferenceBoxComesAfterTheTimer)
{
    Tfrm_winword dialog(host.services());
    // A fixed day makes the result predictable: 1 March 2026 must appear as "01.03.2026".
    dialog.today = [] { return QDate(2026, 3, 1); };
    auto *bezug = child<QComboBox>("wBezug", &dialog);
    dialog.show();
    bezug->setFocus();
    bezug->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user, so the test emits it itself.
    bezug->activated(1);
    // Straight after the choice the marker is still in the box; the date may only come later, from
    // the event loop.
    EXPECT_EQ(bezug->currentText(), QStringLiteral("Ihr Fax vom <Heute>"));
    // Waiting this way keeps the event loop running, so the timer can fire; a plain sleep would
    // leave the marker in place.
    QTest::qWait(150);
    EXPECT_EQ(bezug->currentText(), QStringLiteral("Ihr Fax vom 01.03.2026"));
}

TEST_F(LetterCommandsTest, TemplatesDialogOpensTheChosenTemplate)
{
    fillBook({{"Eva", "Kurz", ""}});
    LetterCommands letters(host, writer);
    // No template folder is set yet, so the command ends with a message and opens no dialog.
    host.runCommand(QStringLiteral("mnuNeuerBrief"));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(QStringLiteral("Bitte zuvor unter Menü EXTRAS")));

    // The setting below names only "vorlagen"; the dialog has to look in its subfolder VLDBrief by
    // itself.
    QDir(dir.path()).mkpath(QStringLiteral("vorlagen/VLDBrief"));
    const QString folder = dir.file(QStringLiteral("vorlagen/VLDBrief/"));
    // Three of the four are templates. "alt.DOT" shows that upper case in the extension does not
    // matter, and "notiz.txt" must be left out.
    for (const char *name : {"Pr-Brief.ott", "alt.DOT", "neu.dotx", "notiz.txt"})
        dir.write(QStringLiteral("vorlagen/VLDBrief/") + QString::fromUtf8(name), "x");
    setting(QStringLiteral("Vorlagen"), QStringLiteral("Pfad"), dir.file(QStringLiteral("vorlagen")));
    setting(QStringLiteral("Vorlagen"), QStringLiteral("Lastfile"), QStringLiteral("neu.dotx"));
    EXPECT_TRUE(withModal<Tf_Vorlage>([&] { host.runCommand(QStringLiteral("mnuNeuerBrief")); },
                                      [&](Tf_Vorlage &d) {
                                          auto *files = child<QListWidget>("lbFiles", &d);
                                          ASSERT_EQ(files->count(), 3);
                                          EXPECT_EQ(files->currentItem()->text(), QStringLiteral("neu.dotx"));
                                          // Rows are sorted without regard to case: alt.DOT,
                                          // neu.dotx, Pr-Brief.ott. With a case-sensitive order
                                          // Pr-Brief.ott would be in row 0 and the path expected
                                          // below would be wrong.
                                          files->setCurrentRow(0);
                                          d.bnOkClick();
                                      }));
    // "new " marks a letter begun from the template, while the edit button further down opens the
    // template file itself and is recorded as "open ".
    EXPECT_EQ(writer.opened, QStringList{QStringLiteral("new ") + folder + QStringLiteral("alt.DOT")});
    EXPECT_EQ(readSetting("Vorlagen", "Lastfile"), QStringLiteral("alt.DOT"));

    // a deleted last template leaves the list without a selection
    setting(QStringLiteral("Vorlagen"), QStringLiteral("Lastfile"), QStringLiteral("weg.ott"));
    EXPECT_TRUE(withModal<Tf_Vorlage>([&] { host.runCommand(QStringLiteral("mnuNeuerBrief")); },
                                      [&](Tf_Vorlage &d) {
                                          EXPECT_TRUE(d.chosenFile().isEmpty());
                                          child<QListWidget>("lbFiles", &d)->setCurrentRow(1);
                                          d.bnEditClick();
                                      }));
    EXPECT_EQ(writer.opened.last(), QStringLiteral("open ") + folder + QStringLiteral("neu.dotx"));
}

TEST_F(LetterCommandsTest, FaxImportFileOfEveryAddressWithAFaxNumber)
{
    // Kai has no fax number and must be left out, so three addresses give two lines and the
    // message reports 2.
    fillBook({{"Eva", "Kurz", "030"}, {"Kai", "Ohne", ""}, {"Jörg", "Lang", "040"}});
    LetterCommands letters(host, writer);
    const QString file = dir.file(QStringLiteral("fax.txt"));
    EXPECT_TRUE(withModal<Tf_Winfax>([&] { host.runCommand(QStringLiteral("mnuFaxImport")); },
                                     [&](Tf_Winfax &d) {
                                         // The test has stored no version so far, so this is the
                                         // preset choice.
                                         EXPECT_TRUE(child<QRadioButton>("cbWinfax8", &d)->isChecked());
                                         child<QRadioButton>("cbWinfax3", &d)->setChecked(true);
                                         child<QLineEdit>("txtWinfax", &d)->setText(file);
                                         d.accept();
                                     }));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // First name, name and, as the sixth value, the fax number. The ö is the single byte 0x94, as
    // in the DOS code pages 437 and 850, not the two bytes of UTF-8. The escape ends before "rg"
    // because r is not a hexadecimal digit.
    EXPECT_EQ(written.readAll(), QByteArray("Eva,Kurz,,,,030,,,,,,,,,\r\nJ\x94rg,Lang,,,,040,,,,,,,,,\r\n"));
    EXPECT_EQ(readSetting("Winfax", "Version"), QStringLiteral("Winfax3"));
    EXPECT_EQ(readSetting("Winfax", "Filename"), file);
    EXPECT_EQ(dialogs().texts(),
              QStringList{QStringLiteral("Es wurden insgesamt\n\n2\n\n Adressensätze in die "
                                         "Winfax-Importliste geschrieben!")});
}

TEST_F(LetterCommandsTest, FaxGoesToTheFaxCommandAsArguments)
{
    // Quotes, semicolons and blanks in name and number would be split or interpreted if the
    // command went through a shell; here they must arrive unchanged.
    fillBook({{"Eva", "Kurz \"K\"; 1", "030 12; 3"}, {"Kai", "Ohne", ""}});
    LetterCommands letters(host, writer);
    const QString script = dir.file(QStringLiteral("fax.sh"));
    const QString out = dir.file(QStringLiteral("args"));
    // The script writes each argument it gets on a line of its own into "args" in its own folder,
    // so blanks inside an argument can be told from the gap between two arguments.
    dir.write(QStringLiteral("fax.sh"),
              "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n");
    // The script is started as a program, which needs the execute permission.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    setting(QStringLiteral("Winfax"), QStringLiteral("Faxbefehl"),
            QStringLiteral("/nicht/da <Empfänger> <Faxnummer> <Datei>"));
    host.runCommand(QStringLiteral("mnuFaxSenden"));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(QStringLiteral("Das Faxprogramm \"/nicht/da\"")));

    dialogs().clearShown();
    // The quotes keep the script path together as one word, whatever blanks it contains.
    setting(QStringLiteral("Winfax"), QStringLiteral("Faxbefehl"),
            QStringLiteral("\"") + script + QStringLiteral("\" -d <Empfänger>@<Faxnummer> <Datei>"));
    host.runCommand(QStringLiteral("mnuFaxSenden"));
    EXPECT_EQ(dialogs().texts(), QStringList{});
    // One PDF after two runs: the run with the program that does not exist has written none.
    ASSERT_EQ(writer.pdfs.size(), 1);
    QFile args(out);
    // The file is read with no wait in between, so the command may return only when the script has
    // finished.
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The command is split before the values go in, so "<Empfänger>@<Faxnummer>" stays one
    // argument despite its blanks. <Empfänger> stands for the name without the first name. The
    // empty last element comes from the line feed after the last argument.
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(u'\n'),
              (QStringList{QStringLiteral("-d"), QStringLiteral("Kurz \"K\"; 1@030 12; 3"),
                           writer.pdfs[0], QString()}));

    // The second row is Kai, who has no number, so a message must take the place of the fax.
    host.listed.setCurrentRow(1);
    host.runCommand(QStringLiteral("mnuFaxSenden"));
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Adresse enthält keine Faxnummer!")});
}

TEST_F(LetterCommandsTest, RightButtonPastesTheAddressBlockOnlyWhileWriterRuns)
{
    fillBook({{"Eva", "Kurz", ""}});
    LetterCommands letters(host, writer);
    writer.current = WordProcessor::State::NoDocument;
    // A known text, to show that the clipboard is left alone when nothing can be pasted.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    letters.bnWordRightClick();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));
    EXPECT_FALSE(writer.calls.contains(QStringLiteral("paste")));

    writer.current = WordProcessor::State::Ready;
    letters.bnWordRightClick();
    // The missing street leaves no blank line, and each line ends with a carriage return and line
    // feed, the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Eva Kurz\r\n1000 Berlin\r\n"));
    // Earlier calls may have been recorded, so only the last two are compared: Writer comes to the
    // front first, then the paste follows.
    EXPECT_EQ(writer.calls.mid(writer.calls.size() - 2),
              (QStringList{QStringLiteral("front"), QStringLiteral("paste")}));
}

TEST_F(LetterCommandsTest, MailMergeManagerWalksTheListAndPrintsEachLetter)
{
    fillBook({{"Eva", "Kurz", ""}, {"Kai", "Lang", ""}, {"Uwe", "Mitte", ""}});
    writer.fields = {{QStringLiteral("EmpfängerNurName_"), {}}};
    LetterCommands letters(host, writer);
    ASSERT_TRUE(host.testServices.printers.setCurrent(Printers::pdfPrinterName()));
    const QString pdf = dir.file(QStringLiteral("serie.pdf"));
    // Queued before the command starts, because the file question comes up in the middle of
    // printing, while the manager is open.
    dialogs().answerFile(pdf);
    // The main window moves away while the manager is open and has to be back at this place after
    // it closes.
    const QPoint home = host.window()->pos();
    EXPECT_TRUE(withModal<QDialog>(
        [&] { host.runCommand(QStringLiteral("mnuSerienbriefManager")); },
        [&](QDialog &d) {
            // The manager is caught as a plain QDialog, so its object name has to show that it is
            // the right window.
            EXPECT_EQ(d.objectName(), QStringLiteral("Tf_Serie"));
            EXPECT_NE(host.window()->pos(), home);
            auto *position = child<QLabel>("lbPosition", &d);
            EXPECT_EQ(position->text(), QStringLiteral("1 von 3"));
            EXPECT_EQ(writer.fields[0].value, QStringLiteral("Eva Kurz"));
            child<QPushButton>("bnNext", &d)->click();
            EXPECT_EQ(position->text(), QStringLiteral("2 von 3"));
            EXPECT_EQ(writer.fields[0].value, QStringLiteral("Kai Lang"));
            // Pressed at the second address, yet three letters come out: printing starts at the
            // first address, not at the current one, and leaves the position at the last.
            child<QPushButton>("bnPrint", &d)->click();
            EXPECT_EQ(position->text(), QStringLiteral("3 von 3"));
        }));
    EXPECT_EQ(host.window()->pos(), home);
    ASSERT_EQ(writer.printouts.size(), 3);
    // The chosen name serves as a pattern: "serie.pdf" becomes "serie-3.pdf" for the third letter.
    EXPECT_EQ(writer.pdfs.last(), dir.file(QStringLiteral("serie-3.pdf")));
    EXPECT_EQ(writer.printouts[2].fields[0].value, QStringLiteral("Uwe Mitte"));
}

TEST_F(LetterCommandsTest, ALetterToAnAddressOfTheBirthdayList)
{
    fillBook({{"Eva", "Kurz", ""}, {"Kai", "Lang", ""}});
    LetterCommands letters(host, writer);
    // Counting starts at 0, so 1 is Kai Lang, who must become the current address before the
    // letter is begun.
    letters.writeLetterTo(1);
    EXPECT_EQ(currentName(), QStringLiteral("Lang"));
    // then the templates dialog, which wants its folder first
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(QStringLiteral("Bitte zuvor unter Menü EXTRAS")));
}

TEST_F(LetterCommandsTest, EscapeDuringPrintingAsksBeforeStopping)
{
    fillBook({{"Eva", "Kurz", ""}, {"Kai", "Lang", ""}, {"Uwe", "Mitte", ""}});
    writer.fields = {{QStringLiteral("name_"), {}}};
    LetterCommands letters(host, writer);
    host.testServices.printers.setCurrent(ScriptedPrinters::testPrinterName());
    // Set once the manager is open; the printing callback is installed earlier and reaches the
    // window through this variable.
    QDialog *manager = nullptr;
    bool pressEscape = false;
    writer.whilePrinting = [&] {
        // The exchange clears the flag, so one Escape is sent per run, however often the callback
        // is called. The event is posted and not sent, so it arrives only when the print loop
        // processes events; Qt then owns and deletes it.
        if (std::exchange(pressEscape, false))
            QApplication::postEvent(manager, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    };
    dialogs().answer(Dialogs::No);  // the first run goes on
    dialogs().answer(Dialogs::Yes); // the second stops
    withModal<QDialog>([&] { host.runCommand(QStringLiteral("mnuSerienbriefManager")); },
                       [&](QDialog &d) {
                           manager = &d;
                           pressEscape = true;
                           child<QPushButton>("bnPrint", &d)->click();
                           // Escape came during the run, but the answer No lets it go on to the
                           // third letter.
                           EXPECT_EQ(writer.printouts.size(), 3);
                           EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Druck abbrechen?")});
                           EXPECT_TRUE(d.isVisible()); // Escape did not close the manager
                           pressEscape = true;
                           child<QPushButton>("bnPrint", &d)->click();
                           // Three letters from the first run and one from the second, which stops
                           // after the letter during which Escape was pressed.
                           EXPECT_EQ(writer.printouts.size(), 4);
                           // The second run began again at the first address and stays there after
                           // the stop.
                           EXPECT_EQ(child<QLabel>("lbPosition", &d)->text(), QStringLiteral("1 von 3"));
                       });
    EXPECT_EQ(writer.printouts[0].printer, ScriptedPrinters::testPrinterName());
}
