/*
 * Drives the list editor through its real buttons and list widget, with dialogs answered from a
 * script. A test calls open, queues the answers the next click will need, clicks, and then
 * compares the entries, the selection and the texts shown. What OK or Cancel did is read from the
 * settings file in a temporary program folder. The editor and the tests share one dialogs object,
 * so shown texts pile up over a test until clearShown is called.
 */
#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "categories/gui/Tfrm_Katverw.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class ListEditorTest : public ::testing::Test {
protected:
    // An editor set up as a caller does, shown.
    Tfrm_Katverw &open(const QStringList &entries)
    {
        // A test may call open again: the new editor replaces the one before, but dialogs and
        // settings carry over.
        editor = std::make_unique<Tfrm_Katverw>(dialogs, services.help);
        editor->setCaption(QStringLiteral("Feldliste3 verwalten..."));
        editor->setSettingsFile(&services.settingsFile);
        editor->setSection(QStringLiteral("Feldliste3"));
        editor->setEntries(entries);
        editor->show();
        // Clicks need a window that is really on screen. This is an EXPECT because the fatal
        // ASSERT macros can't be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        return *editor;
    }

    QListWidget *list() { return editor->findChild<QListWidget *>(QStringLiteral("lbKat")); }
    // An empty text is a legal entry, so having no current item needs a text of its own to be told
    // apart from it.
    QString selected()
    {
        QListWidgetItem *item = list()->currentItem();
        return item ? item->text() : QStringLiteral("<none>");
    }
    void click(const char *button)
    {
        auto *b = editor->findChild<QPushButton *>(QLatin1String(button));
        // A failure leaves just this helper; the calling test runs on.
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    TempProgramDir dir;
    TestServices services;
    // Bound to a member of services, so services has to be declared before it. The editor comes
    // last and is therefore destroyed first, while the dialogs and services it was given still
    // exist.
    ScriptedDialogs &dialogs = services.dialogs;
    std::unique_ptr<Tfrm_Katverw> editor;
};

} // namespace

TEST_F(ListEditorTest, EachLeftOutSettingIsReportedOnShowing)
{
    const struct {
        bool file, section, caption;
        QStringList messages;
    } cases[] = {
        {true, true, true, {}},
        {false, true, true, {"Kein Name für Inidatei vergeben!"}},
        {true, false, true, {"Kein Name für Ini-Section vergeben!"}},
        {true, true, false, {"Keine Überschrift vergeben!"}},
        {false, false, false,
         {"Kein Name für Inidatei vergeben!", "Kein Name für Ini-Section vergeben!",
          "Keine Überschrift vergeben!"}},
    };
    for (const auto &c : cases) {
        // The dialogs outlive the editor of each round, so texts of the round before would
        // otherwise be counted again.
        dialogs.clearShown();
        Tfrm_Katverw e(dialogs, services.help);
        if (c.file)
            e.setSettingsFile(&services.settingsFile);
        if (c.section)
            e.setSection(QStringLiteral("Betreff_Liste"));
        if (c.caption)
            e.setCaption(QStringLiteral("Betreff-Liste verwalten..."));
        e.show();
        EXPECT_EQ(dialogs.texts(), c.messages);
    }
    // The title is there from construction on; the missing caption is reported when the editor is
    // shown.
    EXPECT_EQ(Tfrm_Katverw(dialogs, services.help).windowTitle(), "OHNE TITEL");
}

TEST_F(ListEditorTest, EntriesAreSortedAndTheFirstIsSelected)
{
    open({"zoo", "Ärzte", "bank", "EDV"});
    EXPECT_EQ(editor->entries(), QStringList({"Ärzte", "bank", "EDV", "zoo"}));
    // The first entry after sorting, not zoo, which was handed in first.
    EXPECT_EQ(selected(), "Ärzte");
    EXPECT_FALSE(editor->findChild<QPushButton *>(QStringLiteral("bnGetKat"))->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList());
}

TEST_F(ListEditorTest, NewAddsTheTypedTextSortedAndSelectsIt)
{
    open({"Bank", "Zoo"});
    dialogs.answerInput(QStringLiteral("Ärzte"));
    click("bnNeu");
    // An empty answer is still an answer and adds an empty entry, which sorts to the top.
    // std::nullopt below is no answer and adds nothing, so the size stays 4.
    dialogs.answerInput(QString());
    click("bnNeu");
    EXPECT_EQ(editor->entries(), QStringList({"", "Ärzte", "Bank", "Zoo"}));
    EXPECT_EQ(selected(), "");
    dialogs.answerInput(std::nullopt);
    click("bnNeu");
    EXPECT_EQ(editor->entries().size(), 4);
    EXPECT_EQ(dialogs.texts().first(), "Bitte geben Sie einen Text ein:");
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(ListEditorTest, EditAsksTheRenameCheckAndResortsTheNewText)
{
    open({"Bank", "Kunden", "Zoo"});
    QList<QPair<QString, QString>> asked;
    bool proceed = false;
    // proceed is captured by reference, so changing it later changes what the check answers
    // without setting it again.
    editor->setRenameCheck([&](const QString &o, const QString &n) {
        asked.append({o, n});
        return proceed;
    });
    list()->setCurrentRow(1);

    dialogs.answerInput(QStringLiteral("Amt"));
    click("bnEdit"); // the check says stop
    EXPECT_EQ(editor->entries(), QStringList({"Bank", "Kunden", "Zoo"}));

    proceed = true;
    // No answer, an empty text and the unchanged text each end the edit before the check is asked.
    // That is why asked still holds just the one call from the refused rename.
    for (const std::optional<QString> &nothing :
         {std::optional<QString>(), std::optional<QString>(QString()),
          std::optional<QString>(QStringLiteral("Kunden"))}) {
        dialogs.answerInput(nothing);
        click("bnEdit");
    }
    EXPECT_EQ(editor->entries(), QStringList({"Bank", "Kunden", "Zoo"}));
    EXPECT_EQ(asked.size(), 1);

    dialogs.answerInput(QStringLiteral("Amt"));
    click("bnEdit");
    EXPECT_EQ(editor->entries(), QStringList({"Amt", "Bank", "Zoo"}));
    // The entry moves from row 1 to row 0 by sorting, and the selection has to follow the text,
    // not the row.
    EXPECT_EQ(selected(), "Amt");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.last(), qMakePair(QStringLiteral("Kunden"), QStringLiteral("Amt")));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(ListEditorTest, DoubleClickEditsAndAnEmptyListAsksNothing)
{
    open({"Bank"});
    dialogs.answerInput(QStringLiteral("Post"));
    const QRect r = list()->visualItemRect(list()->item(0));
    // A real double click begins with a single click. One answer is queued for both, so the single
    // click must not open the input.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(editor->entries(), QStringList({"Post"}));

    open({});
    click("bnEdit");
    click("bnDelete");
    // The dialogs were not cleared since the double click: its prompt is the one text, so Edit and
    // Delete on the empty list showed nothing.
    EXPECT_EQ(dialogs.texts(), QStringList({"Bitte Text ändern:"}));
}

TEST_F(ListEditorTest, DeleteAsksAndSelectsTheEntryBefore)
{
    const struct {
        int row;
        Dialogs::Button answer;
        QStringList after;
        const char *selected;
    } cases[] = {
        {2, Dialogs::Yes, {"A", "B", "D"}, "B"},
        {1, Dialogs::Yes, {"A", "C", "D"}, "A"},
        {0, Dialogs::Yes, {"B", "C", "D"}, "B"},
        {2, Dialogs::No, {"A", "B", "C", "D"}, "C"},
    };
    // Deleting row 2 selects B at row 1. Row 0 has no entry before it, so the new first one, B, is
    // selected. After No, both list and selection stay.
    for (const auto &c : cases) {
        open({"A", "B", "C", "D"});
        list()->setCurrentRow(c.row);
        dialogs.clearShown();
        dialogs.answer(c.answer);
        click("bnDelete");
        EXPECT_EQ(editor->entries(), c.after) << c.row;
        EXPECT_EQ(selected(), c.selected) << c.row;
        ASSERT_EQ(dialogs.shown().size(), 1);
        // The row gives the letter: 'A' + 2 is C.
        EXPECT_EQ(dialogs.shown()[0].text,
                  QStringLiteral("Bezeichnung %1 wirklich löschen?").arg(QChar(u'A' + c.row)));
        EXPECT_EQ(dialogs.shown()[0].caption, "Rückfrage!");
    }
}

TEST_F(ListEditorTest, OkWritesTheListInOrderAndKeepsKeysBeyondIt)
{
    dir.write(QStringLiteral("vld20.ini"),
              hdb("[Feldliste3]\nNrOf=3\nKat1=x\nKat2=y\nKat3=z\n[Andere]\nA=1\n"));
    open({"Zoo", "Bank"});
    click("bnOk");
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    const IniFile ini(dir.file("vld20.ini"));
    // The list shrinks from three entries to two. Reading stops at the stored count, so the old
    // Kat3 is left in the section without showing up as an entry.
    EXPECT_EQ(ini.readItemList("Feldliste3", "Kat"), QStringList({"Bank", "Zoo"}));
    EXPECT_EQ(ini.readString("Feldliste3", "Kat3"), "z");
    EXPECT_EQ(ini.readString("Andere", "A"), "1");
}

TEST_F(ListEditorTest, CancelWritesNothing)
{
    open({"Bank"});
    dialogs.answerInput(QStringLiteral("Post"));
    click("bnNeu");
    click("bnEsc");
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    // The file did not exist before, so even a write without changes would be noticed here.
    EXPECT_FALSE(QFile::exists(dir.file("vld20.ini")));
}

TEST_F(ListEditorTest, AFailedWriteKeepsTheEditorOpen)
{
    // A directory where the file should be cannot be replaced by a file.
    QDir(dir.path()).mkdir(QStringLiteral("vld20.ini"));
    open({"Bank"});
    click("bnOk");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(ListEditorTest, CollectBringsBackACategoryALiveAddressCarries)
{
    AddressBook book;
    for (const char *kat : {"Kunden + Verein", "Privat", " + "}) {
        TAdresse a;
        a.set(fKategorie, QString::fromUtf8(kat));
        book.append(a);
    }
    open({"Privat", "Verein"});
    editor->setCollectButtonVisible(true);
    editor->setAddressBook(&book);
    list()->setCurrentRow(1);
    dialogs.answer(Dialogs::Yes);
    click("bnDelete");
    // Deleting takes Verein out of the list but not out of the address, which is what lets the
    // next click find it again.
    ASSERT_EQ(editor->entries(), QStringList({"Privat"}));
    click("bnGetKat");
    // "Kunden + Verein" is split into two names that the list lacks, Privat is there already and "
    // + " yields none: 2 added. The second click finds nothing new and reports 0.
    EXPECT_EQ(editor->entries(), QStringList({"Kunden", "Privat", "Verein"}));
    EXPECT_EQ(dialogs.texts().last(), "2 Kategorie(n) wurde(n) aus der Datei hinzugefügt!");
    EXPECT_EQ(book.records()[0][fKategorie], "Kunden + Verein");
    click("bnGetKat");
    EXPECT_EQ(dialogs.texts().last(), "0 Kategorie(n) wurde(n) aus der Datei hinzugefügt!");
}

TEST_F(ListEditorTest, HelpShowsItsContext)
{
    open({});
    click("bnHelp");
    EXPECT_EQ(services.help.anchors(), QStringList({"ctx310"}));
}
