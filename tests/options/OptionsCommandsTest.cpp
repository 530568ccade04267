/*
 * Opens the options dialog through the menu item mnuOptionen, works its widgets and checks what
 * reaches the settings file, the win.ini and the running program. One table gives for each key the
 * value the file starts with and the value expected after OK, so the same rows feed the setup and
 * the check. Other tests cover what Cancel still writes, the autostart entry, the help of the
 * pages, the copying of letter templates and the tool-tip switch. File dialogs and questions are
 * answered from a queue, in the order in which the steps raise them. XDG_CONFIG_HOME points to a
 * temporary folder, so no test touches the user's own autostart entries.
 */
#include "options/gui/OptionsCommands.h"
#include "options/ReminderAutostart.h"
#include "options/gui/Tfrm_Options.h"
#include "platform/Paths.h"
#include "support/HostFixture.h"
#include "support/ModalSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A row of the test book; the name is read as UTF-8, and the pointer must outlive the row.
struct Person {
    const char *name;
    void fill(TAdresse &a) const { a.set(fName, QString::fromUtf8(name)); }
};

// One key the dialog writes: its value in the settings the test starts
// with, and after the change the test makes on its page.
struct Key {
    const char *section;
    const char *key;
    const char *before;
    const char *after;
};

// The values before and after differ in each row but the last, so a key that OK fails to write
// shows up. "Erinnerung-Winstart" stays 0 because the test of OK does not touch that box. In
// "Auswahl" a semicolon closes each program: picking a new one appends it there and makes it the
// current "Pfad".
const Key kKeys[] = {
    {"Hilfe", "HelpLine", "1", "0"},
    {"Optionen", "ShowTips", "1", "0"},
    {"Font", "Size", "0", "1"},
    {"Font", "Bold", "0", "1"},
    {"Options", "Datenverzeichnis", "/daten/Adressen/", "/anderswo"},
    {"CD-Info", "Pfad", "/cd/b.exe", "/cd/neu.EXE"},
    {"CD-Info", "Auswahl", "/cd/a.exe;/cd/b.exe;", "/cd/a.exe;/cd/b.exe;/cd/neu.EXE;"},
    {"CD-Info", "Automatik", "1", "0"},
    {"Mail", "ProgName", "/usr/bin/mail", "/usr/bin/mutt"},
    {"Mail", "Profil", "MS Outlook-Einstellungen", "Eigenes Profil"},
    {"Mail", "vld-Editor", "1", "0"},
    {"Mail", "LOGON", "1", "0"},
    {"Etiketten", "UserAdress", "Anna Absender", "Bodo Absender"},
    {"Etiketten", "PrintSender", "0", "1"},
    {"Etiketten", "PrintZusatz", "1", "0"},
    {"Etiketten", "PrintState", "0", "1"},
    {"Etiketten", "PrintEmptyLine", "0", "1"},
    {"Etiketten", "PrintOneLabelStd", "0", "1"},
    {"Listen", "PrintZusatz", "0", "1"},
    {"Internet", "ProgName", "/usr/bin/firefox", "/usr/bin/lynx"},
    {"Start", "Kat", "Freunde", "Kunden"},
    {"Start", "Filter", "Zwei", "Eins"},
    {"Start", "bolStartKat", "1", "0"},
    {"Start", "UseLastKat", "0", "1"},
    {"Start", "Last", "1", "0"},
    {"Vorlagen", "Pfad", "/vorlagen", "/vorlagen/neu"},
    {"Zusaetze", "PrintFields", "Feld2#Feld5", "Feld2#Feld3#Feld5"},
    {"Pruefung", "FulAdress", "1", "0"},
    {"Pruefung", "Doublette", "1", "0"},
    {"Optionen", "Erinnerung", "0", "1"},
    {"Optionen", "Erinnerungs-Tage", "10", "12"},
    {"Optionen", "Erinnerung-Winstart", "0", "0"},
};

class OptionsCommandsTest : public HostFixture<Person> {
protected:
    OptionsCommandsTest()
    {
        // qgetenv() gives a null array for a variable that is not set, which the destructor uses
        // to tell unset from empty.
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // The member config is built before this body runs, so its path is ready here. It must be
        // set before a dialog opens, since the autostart entry is made below it.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        fillBook({{"Adam"}});
        // The category box puts "*.* Alle" in front of these, so "Freunde" is entry 1 and "Kunden"
        // entry 2.
        host.categoryList = QStringList{QStringLiteral("Freunde"), QStringLiteral("Kunden")};
    }
    // Puts the variable back for the tests that follow in the same process, and removes it if
    // there was none, because an empty value is not the same as no value.
    ~OptionsCommandsTest() override
    {
        if (m_oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // The settings every key of the table holds before.
    void writeBefore()
    {
        ASSERT_TRUE(host.testServices.settingsFile.edit([](IniFile &ini) {
            for (const Key &k : kKeys)
                ini.writeString(QLatin1String(k.section), QLatin1String(k.key), QString::fromUtf8(k.before));
            // Only the third field has a name of its own, which the dialog must show behind the
            // number, as "Feld3 (Kundennr)".
            ini.writeString(QStringLiteral("Zusaetze"), QStringLiteral("Fields"),
                            QStringLiteral("Feld1#Feld2#Kundennr#Feld4#Feld5#Feld6#Feld7#Feld8"));
            // Two stored selections; the filter box shows the part before the bar, with "Eins" at
            // index 0 and "Zwei" at 1.
            ini.writeItemList(QStringLiteral("Filter"), QStringLiteral("Fil"),
                              {QStringLiteral("Eins|x"), QStringLiteral("Zwei|y")});
            // The page on which the dialog must open.
            ini.writeString(QStringLiteral("Options"), QStringLiteral("LastOption"), QStringLiteral("Kalender"));
            return ini.save();
        }));
        // The version of the word processor is kept in the win.ini, apart from the other settings,
        // so it has no row in the table.
        IniFile win(Paths::winIni());
        win.writeString(QStringLiteral("VLD20"), QStringLiteral("Word Version"), QStringLiteral("8.0"));
        ASSERT_TRUE(win.save());
    }

    // Opens the dialog and runs the steps in it. The steps must end with a click on bnOK or
    // bnCancel, which also decides what is written.
    void open(const std::function<void(Tfrm_Options &)> &steps)
    {
        ASSERT_TRUE(withModal<Tfrm_Options>(
            [this] { host.action(QStringLiteral("mnuOptionen"))->trigger(); }, steps));
    }

    // "<fehlt>" stands for a key that is not there, so a missing key and an empty value stay
    // apart.
    QString stored(const char *section, const char *key)
    {
        return host.testServices.settingsFile.read([&](const IniFile &ini) {
            return ini.readString(QLatin1String(section), QLatin1String(key), QStringLiteral("<fehlt>"));
        });
    }
    // Builds a new IniFile for each call, so the answer comes from the file as it is now.
    QString wordVersion()
    {
        return IniFile(Paths::winIni()).readString(QStringLiteral("VLD20"), QStringLiteral("Word Version"),
                                                   QStringLiteral("<fehlt>"));
    }
    // Desktop sessions look for autostart entries in this folder below XDG_CONFIG_HOME.
    QString entry() const { return config.path() + QStringLiteral("/autostart/VLDCHECK.desktop"); }

    QTemporaryDir config;
    // Must exist before the menu item is triggered. It refers to the host of the base class, which
    // outlives it.
    OptionsCommands groups{host};

private:
    QByteArray m_oldConfig;
};

// The ticked texts in list order, so a comparison also covers the order.
QStringList checked(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

} // namespace

TEST_F(OptionsCommandsTest, ReadsEveryKeyAndWritesEveryChangeOnOk)
{
    writeBefore();
    // The answers are taken in this order, so they must match the order of the clicks below:
    // Button3, Button1, bnSearch, Button2, SpeedButton1. Moving one click would give its field the
    // path of another.
    dialogs.answerFile(QStringLiteral("/anderswo"));   // Datenverzeichnis, "Suchen..."
    dialogs.answerFile(QStringLiteral("/cd/neu.EXE")); // CD-Adressen, "Suchen..."
    dialogs.answerFile(QStringLiteral("/usr/bin/mutt"));
    dialogs.answerFile(QStringLiteral("/usr/bin/lynx"));
    dialogs.answerFile(QStringLiteral("/vorlagen/neu"));
    open([&](Tfrm_Options &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Optionen..."));
        QStringList nodes;
        for (int i = 0; i < d.TreeView1->topLevelItemCount(); ++i)
            nodes << d.TreeView1->topLevelItem(i)->text(0);
        EXPECT_EQ(nodes, Tfrm_Options::pageNames());
        EXPECT_EQ(nodes.size(), 12);
        EXPECT_EQ(d.shownPage(), QStringLiteral("Kalender"));

        // What the settings hold.
        EXPECT_TRUE(d.cbInfo->isChecked());
        EXPECT_EQ(d.edPath->text(), QStringLiteral("/daten/Adressen/"));
        // The stored list ends in a semicolon, which must not add an empty third entry.
        EXPECT_EQ(d.cdName->count(), 2);
        EXPECT_EQ(d.cdName->currentText(), QStringLiteral("/cd/b.exe"));
        EXPECT_EQ(d.txtProfil->currentText(), QStringLiteral("MS Outlook-Einstellungen"));
        EXPECT_EQ(d.edUserAbsender->text(), QStringLiteral("Anna Absender"));
        EXPECT_EQ(d.cboKat->currentText(), QStringLiteral("Freunde"));
        EXPECT_EQ(d.cboKat->itemText(0), QStringLiteral("*.* Alle"));
        EXPECT_EQ(d.cboFilter->count(), 2);
        EXPECT_EQ(d.cboFilter->currentText(), QStringLiteral("Zwei"));
        EXPECT_TRUE(d.rbStartKat->isChecked());
        EXPECT_TRUE(d.rb8->isChecked());
        EXPECT_EQ(d.seDays->value(), 10);
        EXPECT_EQ(d.clbFields->item(2)->text(), QStringLiteral("Feld3 (Kundennr)"));
        EXPECT_EQ(checked(d.clbFields), (QStringList{QStringLiteral("Feld2"), QStringLiteral("Feld5")}));

        // A change on every page.
        d.cbInfo->click();
        d.chkTips->click();
        d.cbFontSizeBig->click();
        d.cbFontBold->click();
        d.Button3->click();
        d.Button1->click();
        QTest::mouseClick(d.Label5, Qt::LeftButton); // toggles the box beside it
        d.bnSearch->click();
        d.txtProfil->setCurrentText(QStringLiteral("Eigenes Profil"));
        d.cbEditorIntern->click();
        d.cb_LOGON->click();
        d.edUserAbsender->setText(QStringLiteral("Bodo Absender"));
        // Each click flips the stored state, so the rows of these boxes change from 0 to 1 or from
        // 1 to 0.
        for (QCheckBox *box : {d.chkAbsender, d.cbPrintZusatz, d.cbPrintState, d.cbPrintEmptyLine,
                               d.cbPrintOneLabelStd, d.cbPrintListzusatz, d.cbUseLastKat,
                               d.cbLastAdress, d.cbFulAdress, d.cbDoublette, d.chkBirthDay})
            box->click();
        d.Button2->click();
        // Index 2 is "Kunden", behind "*.* Alle" and "Freunde".
        d.cboKat->setCurrentIndex(2);
        d.cboFilter->setCurrentIndex(0);
        // Choosing the filter releases rbStartKat, which turns "bolStartKat" from 1 to 0.
        d.rbStartFilter->click();
        d.SpeedButton1->click();
        // Qt does not let the ticked button of an exclusive group be cleared, so the exclusion is
        // lifted first.
        d.rb8->setAutoExclusive(false);
        d.rb8->setChecked(false); // no version ticked
        d.clbFields->item(2)->setCheckState(Qt::Checked);
        // The spin box goes from 10 to 12, the value expected in the table and in the running
        // settings.
        d.seDays->stepBy(2);
        // Entry 6, counted from 0, is "Erinnerung"; OK must store it as the page for the next
        // opening.
        d.TreeView1->setCurrentItem(d.TreeView1->topLevelItem(6));
        EXPECT_EQ(d.nb1->currentWidget()->objectName(), QStringLiteral("Erinnerung"));
        d.bnOK->click();
    });
    // Each queued answer was used, and no dialog came up without one.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
    // Folders through the folder browser, programs through the file dialog.
    QList<ScriptedDialogs::Kind> kinds;
    for (const ScriptedDialogs::Shown &shown : dialogs.shown())
        kinds << shown.kind;
    using K = ScriptedDialogs::Kind;
    EXPECT_EQ(kinds, (QList<K>{K::Directory, K::OpenFile, K::OpenFile, K::OpenFile, K::Directory,
                               K::Message}));
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Wählen Sie ein Verzeichnis aus:"));
    // The running program keeps its data file; the user learns when the new one counts.
    EXPECT_EQ(dialogs.shown().last().text, Tfrm_Options::dataDirectoryFromNextStart());
    for (const Key &k : kKeys)
        EXPECT_EQ(stored(k.section, k.key), QString::fromUtf8(k.after)) << k.section << "/" << k.key;
    EXPECT_EQ(stored("Options", "LastOption"), QStringLiteral("Erinnerung"));
    // Empty and not "<fehlt>": with no version ticked the key stays in the file without a value.
    EXPECT_EQ(wordVersion(), QString());
    // The running program has the new values, fonts and buttons anew.
    EXPECT_EQ(host.testServices.settings.values().remindDays, 12);
    EXPECT_TRUE(host.testServices.settings.values().remindAtStart);
    EXPECT_EQ(host.testServices.settings.values().mailProgram, QStringLiteral("/usr/bin/mutt"));
    // Both happen once for the whole dialog, however many settings changed.
    EXPECT_EQ(host.toolbarArrangements, 1);
    EXPECT_EQ(host.fontApplications, 1);
}

TEST_F(OptionsCommandsTest, CancelWritesOnlyTheReminderSwitchAndThePage)
{
    writeBefore();
    const QString path = host.testServices.settingsFile.path();
    // What the file must be afterwards: as before, with the two keys.
    const QString expectedPath = dir.file(QStringLiteral("expected.ini"));
    // Copied before the dialog opens. The two keys are then set through IniFile, so the whole file
    // can be compared byte by byte and any other change would show.
    ASSERT_TRUE(QFile::copy(path, expectedPath));
    {
        IniFile expected(expectedPath);
        expected.writeString(QStringLiteral("Optionen"), QStringLiteral("Erinnerung-Winstart"), QStringLiteral("1"));
        expected.writeString(QStringLiteral("Options"), QStringLiteral("LastOption"), QStringLiteral("Erinnerung"));
        ASSERT_TRUE(expected.save());
    }
    // Read at once into a copy, so that the choice of another version below can be shown to leave
    // the win.ini untouched.
    const QByteArray winBefore = [] {
        QFile f(Paths::winIni());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    open([&](Tfrm_Options &d) {
        d.cbInfo->click();
        d.edPath->setText(QStringLiteral("/irgendwo"));
        d.seDays->stepBy(5);
        d.rb9->click();
        d.TreeView1->setCurrentItem(d.TreeView1->topLevelItem(6));
        // This box acts at the click and not at OK: it makes the entry and stores its key, which
        // is why Cancel does not undo it.
        d.chkWinstart->click();
        d.bnCancel->click();
    });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Funktion ist beim nächsten Windows-Start aktiv!")});
    QFile actual(path);
    QFile expected(expectedPath);
    ASSERT_TRUE(actual.open(QIODevice::ReadOnly));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(actual.readAll(), expected.readAll());
    QFile win(Paths::winIni());
    ASSERT_TRUE(win.open(QIODevice::ReadOnly));
    EXPECT_EQ(win.readAll(), winBefore);
    // The entry stays, as the key says.
    EXPECT_TRUE(QFile::exists(entry()));
    EXPECT_EQ(host.toolbarArrangements, 0);
    // The five steps added in the spin box are gone with Cancel.
    EXPECT_EQ(host.testServices.settings.values().remindDays, 10);
}

TEST_F(OptionsCommandsTest, TheReminderSwitchMakesAndRemovesAValidAutostartEntry)
{
    open([&](Tfrm_Options &d) {
        EXPECT_FALSE(d.chkWinstart->isChecked());
        d.chkWinstart->click();
        ASSERT_TRUE(QFile::exists(entry()));
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), {entry()});
        // False both when the validator cannot be started and when it takes longer than ten
        // seconds, so this test needs the tool on the machine.
        ASSERT_TRUE(validate.waitForFinished(10000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
        EXPECT_EQ(stored("Optionen", "Erinnerung-Winstart"), QStringLiteral("1"));

        d.chkWinstart->click();
        EXPECT_FALSE(QFile::exists(entry()));
        EXPECT_EQ(stored("Optionen", "Erinnerung-Winstart"), QStringLiteral("0"));
        // Cleared again by hand: there is none to remove.
        d.chkWinstart->click();
        // setChecked() does not send clicked(), so the box is clear while the entry is still
        // there. Once the file is removed too, the direct call of the handler finds nothing to
        // delete and has to say so.
        d.chkWinstart->setChecked(false);
        QFile::remove(entry());
        d.chkWinstartClick();
        d.bnOK->click();
    });
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Funktion ist beim nächsten Windows-Start aktiv!"),
                           QStringLiteral("Erinnerungsprogramm wurde deaktiviert!"),
                           QStringLiteral("Funktion ist beim nächsten Windows-Start aktiv!"),
                           QStringLiteral("Erinnerungsprogramm konnte nicht deaktiviert werden oder es "
                                          "war schon deaktiviert!")}));
    EXPECT_EQ(stored("Optionen", "Erinnerung-Winstart"), QStringLiteral("0"));
}

TEST_F(OptionsCommandsTest, EntryQuotesTheProgramFolder)
{
    struct Case {
        const char *folder;
        const char *exec; // as the Exec line holds it
        const char *path;
    };
    // Two layers of escaping meet in Exec: quoting puts a backslash before quote, dollar, backtick
    // and backslash, then the string rule doubles each backslash. One backslash in the folder thus
    // becomes two, then four. Path has only the second layer and shows two. A percent sign is
    // doubled in Exec alone, and a slash at the end of the folder is dropped in Path.
    const Case cases[] = {
        {"/opt/velunda/", "\"/opt/velunda/VldCheck\"", "/opt/velunda"},
        {"/home/anna/Meine Programme/Velunda ä", "\"/home/anna/Meine Programme/Velunda ä/VldCheck\"",
         "/home/anna/Meine Programme/Velunda ä"},
        {"/x/100% \"neu\" $HOME `a`", "\"/x/100%% \\\\\"neu\\\\\" \\\\$HOME \\\\`a\\\\`/VldCheck\"",
         "/x/100% \"neu\" $HOME `a`"},
        {"/x/back\\slash", "\"/x/back\\\\\\\\slash/VldCheck\"", "/x/back\\\\slash"},
    };
    for (const Case &c : cases) {
        // Adds the folder to the message of a failing check, since the loop runs the same checks
        // for each case.
        SCOPED_TRACE(c.folder);
        const QString text = QString::fromUtf8(ReminderAutostart::entry(QString::fromUtf8(c.folder)));
        EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\nName=Geburtstagserinnerung\n")));
        // The line breaks on both sides tie the check to the complete line, so extra text before
        // or after the value fails.
        EXPECT_TRUE(text.contains(QStringLiteral("\nExec=") + QString::fromUtf8(c.exec) + u'\n')) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nPath=") + QString::fromUtf8(c.path) + u'\n')) << text.toStdString();

        QTemporaryDir out;
        QFile file(out.filePath(QStringLiteral("VLDCHECK.desktop")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // Closing flushes the buffer; the validator, a process of its own, would otherwise see an
        // incomplete file.
        file.close();
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), {file.fileName()});
        ASSERT_TRUE(validate.waitForFinished(10000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    }
}

TEST_F(OptionsCommandsTest, PagesThatNameNothingAndTheHelpOfEachPage)
{
    // No page has this name, so no entry of the tree may be selected.
    setting(QStringLiteral("Options"), QStringLiteral("LastOption"), QStringLiteral("Gibt es nicht"));
    // The list "Auswahl" is not set, so the current program alone must make up the box.
    setting(QStringLiteral("CD-Info"), QStringLiteral("Pfad"), QStringLiteral("/cd/allein.exe"));
    open([&](Tfrm_Options &d) {
        EXPECT_EQ(d.TreeView1->currentItem(), nullptr);
        EXPECT_EQ(d.cdName->count(), 1);
        EXPECT_EQ(d.cdName->currentText(), QStringLiteral("/cd/allein.exe"));
        // From here on the keys are missing and the dialog shows its defaults; the data directory
        // falls back to the program's own.
        EXPECT_EQ(d.edUserAbsender->text(), QStringLiteral("Bitte hier Absender eingeben..."));
        EXPECT_EQ(d.txtProfil->currentText(), QStringLiteral("MS Exchange-Einstellungen"));
        EXPECT_EQ(d.edPath->text(), dir.path());
        EXPECT_FALSE(d.rb7->isChecked() || d.rb8->isChecked() || d.rb9->isChecked());
        d.bnCancel->click();
    });
    // With no page selected the old name stays, and is not replaced by an empty one.
    EXPECT_EQ(stored("Options", "LastOption"), QStringLiteral("Gibt es nicht"));

    // In the order of the tree, since the loop uses the index for both. Some pages share a help
    // number, so the page name is checked as well.
    const QList<QPair<QString, int>> contexts = {
        {"Allgemein", 995}, {"Datenverzeichnis", 995}, {"CD-Adressen", 900}, {"e-Mail", 700},
        {"Eingabeüberprüfung", 2002}, {"Etiketten", 999}, {"Erinnerung", 2003}, {"Internet", 700},
        {"Kalender", 907}, {"Listen", 999}, {"Programmstart", 2001}, {"Textverarbeitung", 100}};
    open([&](Tfrm_Options &d) {
        for (int i = 0; i < contexts.size(); ++i) {
            d.TreeView1->setCurrentItem(d.TreeView1->topLevelItem(i));
            EXPECT_EQ(d.shownPage(), contexts[i].first);
            d.bnHelp->click();
        }
        d.bnCancel->click();
    });
    QStringList anchors;
    for (const auto &c : contexts)
        anchors << QStringLiteral("ctx%1").arg(c.second);
    // The help keeps the anchors in the order of the clicks, one for each page, such as "ctx995"
    // for the first.
    EXPECT_EQ(host.testServices.help.anchors(), anchors);
}

TEST_F(OptionsCommandsTest, CopiesTheLetterTemplates)
{
    // The two sources are spelled differently from "Pr-Brief.Dot" and "Sr-Brief.Dot", so they must
    // be found whatever their case, while the copies get the fixed spelling.
    dir.write(QStringLiteral("PR-BRIEF.DOT"), "privat");
    dir.write(QStringLiteral("Sr-Brief.Dot"), "geschäftlich");
    QTemporaryDir templates;
    // The templates go into this folder below the path entered in the dialog. It already holds a
    // private letter, which raises the question about overwriting.
    const QString target = templates.path() + QStringLiteral("/VLDBrief/");
    QDir().mkpath(target);
    QFile old(target + QStringLiteral("Pr-Brief.Dot"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    dialogs.answer(Dialogs::No); // keep the old private letter
    open([&](Tfrm_Options &d) {
        // Three attempts in a row: no path, a folder that does not exist and a good one. The first
        // two must end with a message and copy nothing.
        d.txtWinword->clear();
        d.bnCopy->click();
        d.txtWinword->setText(templates.path() + QStringLiteral("/fehlt"));
        d.bnCopy->click();
        d.txtWinword->setText(templates.path());
        d.bnCopy->click();
        d.bnCancel->click();
    });
    const QString pr = target + QStringLiteral("Pr-Brief.Dot");
    const QString sr = target + QStringLiteral("Sr-Brief.Dot");
    // The refusal skips the private letter only; the second file is still copied, and its message
    // names the source as it is spelled on disk.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Ohne Angabe des Pfades kann die Datei nicht kopiert werden!"),
                           QStringLiteral("Das angegebene Verzeichnis existiert nicht!"),
                           QStringLiteral("Die Zieldatei \r\r") + pr + QStringLiteral("\r\rexistiert bereits!\r\rÜberschreiben?"),
                           QStringLiteral("Datei\r\r") + dir.file(QStringLiteral("Sr-Brief.Dot")) + QStringLiteral("\r\rnach\r\r")
                               + sr + QStringLiteral("\r\rkopiert!")}));
    QFile kept(pr);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("alt"));
    EXPECT_TRUE(QFile::exists(sr));
}

namespace {

// Counts the tool-tip events that reach the widget it watches.
class ToolTipCounter : public QObject {
public:
    int seen = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++seen;
        // False lets the event go on to the widget, so counting does not change what happens to
        // it.
        return false;
    }
};

// Gives 1 when a tool tip gets through to a widget and 0 when it is held back. Filters on the
// application run before those of the widget, so an event stopped there never reaches the counter.
int toolTipsReaching()
{
    QWidget widget;
    ToolTipCounter counter;
    widget.installEventFilter(&counter);
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&widget, &event);
    return counter.seen;
}

} // namespace

TEST_F(OptionsCommandsTest, TheToolTipSwitchAppliesAtOnceAndAtStart)
{
    // Without a stored value tool tips are on.
    EXPECT_EQ(toolTipsReaching(), 1);
    open([](Tfrm_Options &d) {
        d.cbInfo->setChecked(false);
        d.bnOK->click();
    });
    EXPECT_EQ(toolTipsReaching(), 0);
    open([](Tfrm_Options &d) {
        d.cbInfo->setChecked(true);
        d.bnOK->click();
    });
    EXPECT_EQ(toolTipsReaching(), 1);

    // The next run, switched off in the settings.
    setting(QStringLiteral("Hilfe"), QStringLiteral("HelpLine"), QStringLiteral("0"));
    {
        // A second host stands for the next run: start() has to apply the stored value without the
        // dialog being opened. The block ends its life, after which tool tips must come through
        // again.
        TestHost next;
        OptionsCommands again(next);
        next.start();
        EXPECT_EQ(toolTipsReaching(), 0);
    }
    EXPECT_EQ(toolTipsReaching(), 1) << "gone with the window";
}
