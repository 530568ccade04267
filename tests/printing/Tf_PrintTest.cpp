/*
 * Exercises the print dialog and the label format editor against a temporary settings file,
 * scripted message boxes and scripted printers. Settings a test depends on are saved before the
 * dialog is constructed, since the dialog takes its start state from them. The tests then work
 * directly on the dialog's public widgets and slots, mostly without showing it or running its
 * event loop. The results are read from the job, which the dialog fills on OK, and from the
 * settings file, which is opened afresh for that. When the dialog opens the editor modally, a step
 * queued beforehand fills it in and closes it.
 */
#include "printing/gui/Tf_EtFormat.h"
#include "printing/gui/Tf_Print.h"

#include "data/IniFile.h"
#include "data/Settings.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Entries of the scope box in the order the dialog offers them. The middle one is expected only
// when addresses are marked.
const QString kOne = QStringLiteral("Eine Adresse drucken");
const QString kMarked = QStringLiteral("Markierte Adressen der angezeigten Kategorie drucken");
const QString kAll = QStringLiteral("Alle Adressen der angezeigten Kategorie drucken");

// The dialogs are built inside the tests, after the settings are written, so the fixture holds
// only what has to outlive them: the directory, the services and the job.
class PrintDialogTest : public ::testing::Test {
protected:
    // Saves at once, because the dialog reads the file and not this object. A failed assertion
    // leaves only this helper, so the test itself would go on.
    void setting(const QString &section, const QString &key, const QString &value)
    {
        IniFile ini(Paths::settingsFile());
        ini.writeString(section, key, value);
        ASSERT_TRUE(ini.save());
    }
    // Reads the file anew, so only saved values are seen. The default "-" keeps a missing key
    // apart from an empty or "0" value.
    QString stored(const QString &section, const QString &key)
    {
        return IniFile(Paths::settingsFile()).readString(section, key, QStringLiteral("-"));
    }
    // Stores the formats in the order given. The dialog sorts them itself, so a test may pass them
    // unsorted.
    void labels(const QStringList &formats)
    {
        IniFile ini(Paths::settingsFile());
        Settings::SaveLabelList(ini, formats);
        ASSERT_TRUE(ini.save());
    }
    QStringList storedLabels()
    {
        return IniFile(Paths::settingsFile()).readItemList(QStringLiteral("Labels"),
                                                                  QStringLiteral("Label"));
    }
    // Keeps the row order, so comparing the result checks the sequence as well as the texts.
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    static QStringList items(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Runs fill on the next modal dialog once it is shown.
    static void whenModal(std::function<void(QWidget *)> fill)
    {
        // The zero timer fires only when an event loop runs, which here is the loop of the modal
        // dialog. It must therefore be queued before the call that opens the dialog. That call
        // does not return until fill has closed the dialog, so fill has to end with a button
        // click.
        QTimer::singleShot(0, [fill] {
            QWidget *w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            fill(w);
        });
    }
    // Leaves margins and fonts as the editor has them. setText does not pass through a line edit's
    // validator, so input filtering has to be tested with key presses instead.
    static void fillEditor(Tf_EtFormat *e, const QString &description)
    {
        e->txtBeschreibung->setText(description);
        e->txtSpalten->setText(QStringLiteral("2"));
        e->txtZeilen->setText(QStringLiteral("8"));
        e->txtBreite->setText(QStringLiteral("105"));
        e->txtHoehe->setText(QStringLiteral("37"));
    }

    // Members are built in this order and destroyed in reverse: the directory comes before the
    // services and outlives them, and the two references below need services to exist already.
    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    ScriptedPrinters &printers = services.printers;
    // The dialogs work on this object itself, so it can be checked after OK.
    TPrintJob job;
};

// Fields in order: description, columns, rows, width, height, left and top margin, start row,
// start column, sender font and size, address font and size. The start position names the row
// first, while the sheet size names the columns first: Alpha has 3 columns and 8 rows and starts
// at row 4, column 2.
const QString kA = QStringLiteral("Alpha|3|8|70|37|0|0|4|2|Arial|7|Arial|9|");
const QString kB = QStringLiteral("Beta|2|7|99|42|1|2|1|1|Arial|8|Arial|10|");
const QString kC = QStringLiteral("Gamma|3|6|70|50|0|0|1|1|Arial|7|Arial|9|");

} // namespace

// Marked addresses win on both pages. Without them the label page preselects the single address if
// PrintOneLabelStd is set, and the list page preselects all; the last case shows that the label
// setting has no effect there.
TEST_F(PrintDialogTest, ScopePreselection)
{
    struct Case {
        const char *page;
        bool oneLabelStd;
        int marked;
        QStringList items;
        QString selected;
    };
    const Case cases[] = {
        {"Listen", false, 0, {kOne, kAll}, kAll},
        {"Listen", false, 2, {kOne, kMarked, kAll}, kMarked},
        {"Etiketten", true, 0, {kOne, kAll}, kOne},
        {"Etiketten", true, 2, {kOne, kMarked, kAll}, kMarked},
        {"Listen", true, 0, {kOne, kAll}, kAll},
    };
    for (const Case &c : cases) {
        setting(QStringLiteral("Drucken"), QStringLiteral("ActivePage"), QLatin1String(c.page));
        setting(QStringLiteral("Etiketten"), QStringLiteral("PrintOneLabelStd"),
                c.oneLabelStd ? QStringLiteral("1") : QStringLiteral("0"));
        // A new dialog for each case, because page, setting and number of marked addresses take
        // effect at construction.
        Tf_Print dialog(services, job, c.marked);
        EXPECT_EQ(items(dialog.cbHowMuch), c.items) << c.page << c.marked;
        EXPECT_EQ(dialog.cbHowMuch->currentText(), c.selected) << c.page << c.marked;
        // "Anzahl:" only for one address.
        EXPECT_EQ(dialog.seAnzahl->isHidden(), c.selected != kOne);
        EXPECT_EQ(dialog.lbAnzahl->isHidden(), c.selected != kOne);
        EXPECT_EQ(dialog.activePage(), QLatin1String(c.page));
    }
}

// A stored printer that is not in the list falls back to the first entry; a known one is selected
// and also made the current printer.
TEST_F(PrintDialogTest, PrinterFromTheSettings)
{
    setting(QStringLiteral("Drucken"), QStringLiteral("ActivePrinter"), QStringLiteral("Alt"));
    {
        Tf_Print dialog(services, job, 0);
        EXPECT_EQ(items(dialog.cbPrinter), QStringList({"Testdrucker", "PDF-Datei"}));
        EXPECT_EQ(dialog.cbPrinter->currentText(), "Testdrucker");
    }
    setting(QStringLiteral("Drucken"), QStringLiteral("ActivePrinter"), QStringLiteral("PDF-Datei"));
    Tf_Print dialog(services, job, 0);
    EXPECT_EQ(dialog.cbPrinter->currentText(), "PDF-Datei");
    EXPECT_EQ(printers.current(), "PDF-Datei");
    dialog.cbPrinter->setCurrentIndex(0);
    // setCurrentIndex does not emit textActivated, which Qt sends only for a choice by the user,
    // so the signal is emitted here by hand.
    emit dialog.cbPrinter->textActivated(dialog.cbPrinter->currentText());
    dialog.bnOkClick();
    EXPECT_EQ(stored(QStringLiteral("Drucken"), QStringLiteral("ActivePrinter")), "Testdrucker");
}

// The row picked in the list decides kind and title: row 3, the fourth calendar entry, gives
// Organiser2. With no address marked the scope stays at all addresses.
TEST_F(PrintDialogTest, CalendarEntryGivesKindAndTitle)
{
    Tf_Print dialog(services, job, 0);
    dialog.sbKalender->click();
    ASSERT_EQ(dialog.List1->count(), 4);
    EXPECT_EQ(dialog.List1->item(3)->text(), "A5-Hoch\t2 Spalte  (15x21 cm)\t(Zeitplanerformat 2)");
    dialog.List1->setCurrentRow(3);
    dialog.bnOkClick();
    // The result can be read without exec, because accepting a dialog stores the code.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(job.kind, PrintKind::Organiser2);
    EXPECT_EQ(job.title, "Velunda Zeitplaner 2");
    EXPECT_EQ(job.scope, PrintScope::All);
    EXPECT_EQ(job.listIndex, 3);
    EXPECT_EQ(stored(QStringLiteral("Drucken"), QStringLiteral("ActivePage")), "Kalender");
}

// Tab 0 holds the standard layouts and tab 1 the user's own. The test walks through both, to
// another kind and back, checking which menu entries fit each state.
TEST_F(PrintDialogTest, ListTabsAndLayoutMenu)
{
    // The number in the section name is the zero-based row: StdListen1 belongs to row 1, so this
    // title must turn up in the job when row 1 is printed at the end.
    setting(QStringLiteral("StdListen1"), QStringLiteral("Title"), QStringLiteral("Meine Liste"));
    Tf_Print dialog(services, job, 0);
    ASSERT_EQ(dialog.activePage(), "Listen");
    EXPECT_TRUE(dialog.pc1->isTabVisible(1));
    EXPECT_EQ(dialog.List1->currentRow(), 0);
    EXPECT_FALSE(dialog.bnLayout->isHidden());
    // Standard tab: only editing.
    EXPECT_FALSE(dialog.mnuLayNeu->isEnabled());
    EXPECT_TRUE(dialog.mnuLayBearbeiten->isEnabled());
    EXPECT_FALSE(dialog.mnuLayLoeschen->isEnabled());
    // This entry offers no layout to edit, so the whole button disappears instead of its menu
    // entries being disabled.
    dialog.List1->setCurrentRow(2);
    EXPECT_TRUE(dialog.bnLayout->isHidden());

    // The user tab without layouts.
    dialog.pc1->setCurrentIndex(1);
    // With nothing to edit, delete or print, only creating a layout remains possible, and OK is
    // disabled.
    EXPECT_EQ(dialog.List1->count(), 0);
    EXPECT_FALSE(dialog.bnLayout->isHidden());
    EXPECT_TRUE(dialog.mnuLayNeu->isEnabled());
    EXPECT_FALSE(dialog.mnuLayBearbeiten->isEnabled());
    EXPECT_FALSE(dialog.mnuLayLoeschen->isEnabled());
    EXPECT_FALSE(dialog.bnOk->isEnabled());

    // A kind button goes back to the standard layouts; the user tab is the
    // lists' own.
    dialog.sbKalender->click();
    EXPECT_EQ(dialog.pc1->currentIndex(), 0);
    EXPECT_FALSE(dialog.pc1->isTabVisible(1));
    EXPECT_TRUE(dialog.bnLayout->isHidden());
    dialog.sbListen->click();
    dialog.List1->setCurrentRow(1);
    dialog.bnOkClick();
    EXPECT_EQ(job.kind, PrintKind::PhoneListA5);
    EXPECT_EQ(job.title, "Meine Liste");
    EXPECT_EQ(job.layout.section, "StdListen1");
}

// Follows the label page from the stored settings through a change of format and start position to
// the finished job.
TEST_F(PrintDialogTest, LabelPageOkFillsTheJob)
{
    // Stored as Beta, Alpha but listed as Alpha, Beta. LastType counts in the sorted list, so 1
    // means Beta; counted in the stored order it would have selected Alpha.
    labels({kB, kA});
    setting(QStringLiteral("Drucken"), QStringLiteral("ActivePage"), QStringLiteral("Etiketten"));
    setting(QStringLiteral("Etiketten"), QStringLiteral("LastType"), QStringLiteral("1"));
    setting(QStringLiteral("Etiketten"), QStringLiteral("Memory"), QStringLiteral("1"));
    setting(QStringLiteral("Etiketten"), QStringLiteral("PrintSender"), QStringLiteral("1"));
    setting(QStringLiteral("Listen"), QStringLiteral("PrintZusatz"), QStringLiteral("1"));
    Tf_Print dialog(services, job, 0);
    // Sorted, shown in their list form; the remembered entry selected.
    EXPECT_EQ(items(dialog.List1), QStringList({"A4 Hoch\t (3x8) (70x37 mm)\tAlpha",
                                                "A4 Hoch\t (2x7) (99x42 mm)\tBeta"}));
    EXPECT_EQ(dialog.List1->currentRow(), 1);
    EXPECT_FALSE(dialog.pnEtiketten->isHidden());
    EXPECT_EQ(dialog.sgPosition->columnCount(), 2);
    EXPECT_EQ(dialog.sgPosition->rowCount(), 7);
    EXPECT_EQ(dialog.seSpalte->maximum(), 2);
    // The sheet's cells fill the grid: the last row is whole.
    dialog.show();
    // Row and column sizes are compared with the viewport, whose final size is known only after
    // the window has been laid out and exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Compares the far edge of the last cell with the viewport, to the pixel. Equal integer sizes
    // are not always enough: a viewport 200 pixels high leaves 4 over after 7 rows of 28, and
    // those must be given to some rows.
    const auto fills = [&dialog] {
        const QTableWidget *g = dialog.sgPosition;
        const int bottom = g->rowViewportPosition(g->rowCount() - 1) + g->rowHeight(g->rowCount() - 1);
        const int right = g->columnViewportPosition(g->columnCount() - 1)
                          + g->columnWidth(g->columnCount() - 1);
        return QSize(right, bottom) == g->viewport()->size();
    };
    EXPECT_TRUE(fills());

    // Alpha remembers column 2, row 4; without memory it starts at 1, 1.
    dialog.List1->setCurrentRow(0);
    // Alpha has 8 rows and 3 columns instead of 7 and 2, so the cells have to be fitted again.
    EXPECT_TRUE(fills());
    EXPECT_EQ(dialog.seSpalte->value(), 2);
    EXPECT_EQ(dialog.seZeile->value(), 4);
    // The grid counts from 0 and the spin boxes from 1, so row 4, column 2 is cell 3, 1.
    EXPECT_EQ(dialog.sgPosition->currentRow(), 3);
    EXPECT_EQ(dialog.sgPosition->currentColumn(), 1);
    dialog.cbMemory->setChecked(false);
    EXPECT_EQ(dialog.seSpalte->value(), 1);
    EXPECT_EQ(dialog.seZeile->value(), 1);
    // A click into the sheet sets the start.
    emit dialog.sgPosition->cellClicked(5, 2);
    EXPECT_EQ(dialog.seSpalte->value(), 3);
    EXPECT_EQ(dialog.seZeile->value(), 6);

    // Entry 0 is the single address, the scope in which the number of copies applies.
    dialog.cbHowMuch->setCurrentIndex(0);
    dialog.seAnzahl->setValue(3);
    dialog.bnOkClick();
    EXPECT_EQ(job.kind, PrintKind::Labels);
    EXPECT_EQ(job.scope, PrintScope::Current);
    EXPECT_EQ(job.copies, 3);
    EXPECT_EQ(job.startColumn, 3);
    EXPECT_EQ(job.startRow, 6);
    EXPECT_EQ(job.listIndex, 0);
    // The job carries the sorted list, so listIndex 0 points to Alpha in it.
    EXPECT_EQ(job.labelList, QStringList({kA, kB}));
    EXPECT_EQ(job.label.columns, 3);
    EXPECT_EQ(job.label.rows, 8);
    EXPECT_TRUE(job.labelOptions.printSender);
    // This option and listZusatz below both come from the one key in the section Listen.
    EXPECT_TRUE(job.labelOptions.printZusatz);
    // No sender was stored, so the placeholder text is passed on.
    EXPECT_EQ(job.labelOptions.senderText, "Bitte hier Absender eingeben...");
    EXPECT_TRUE(job.listZusatz);
    // OK writes back the row now selected and the cleared memory box, replacing the 1 stored for
    // both at the start.
    EXPECT_EQ(stored(QStringLiteral("Etiketten"), QStringLiteral("LastType")), "0");
    EXPECT_EQ(stored(QStringLiteral("Etiketten"), QStringLiteral("Memory")), "0");
}

// An index past the end selects nothing, yet OK still prints: the first format is used and its
// index stored.
TEST_F(PrintDialogTest, LabelIndexBeyondTheListPrintsTheFirstFormat)
{
    setting(QStringLiteral("Drucken"), QStringLiteral("ActivePage"), QStringLiteral("Etiketten"));
    setting(QStringLiteral("Etiketten"), QStringLiteral("LastType"), QStringLiteral("7"));
    Tf_Print dialog(services, job, 0);
    // No labels stored yet: the two built-in formats, neither selected.
    EXPECT_EQ(dialog.List1->count(), 2);
    EXPECT_EQ(dialog.List1->currentRow(), -1);
    // The built-in formats are already in the file when the dialog has opened, before OK.
    EXPECT_EQ(stored(QStringLiteral("Labels"), QStringLiteral("Label2")),
              "Standard2|3|8|70|37|0|0|1|1|Arial|7|Arial|9|");
    dialog.bnOkClick();
    EXPECT_EQ(job.listIndex, 0);
    // 2 by 7 labels of 99 mm identify the first built-in format; the second has 3 by 8 labels of
    // 70 mm.
    EXPECT_EQ(job.label.columns, 2);
    EXPECT_EQ(job.label.rows, 7);
    EXPECT_EQ(job.label.width, 99);
    EXPECT_EQ(stored(QStringLiteral("Etiketten"), QStringLiteral("LastType")), "0");
}

// Envelope texts are stored on one line with # between the lines. The dialog shows them as real
// lines and joins them again on OK, for the job as well as for the settings.
TEST_F(PrintDialogTest, EnvelopePage)
{
    setting(QStringLiteral("Umschlaege"), QStringLiteral("Absender"),
            QStringLiteral("Hans Muster#Lindenweg 3"));
    setting(QStringLiteral("Umschlaege"), QStringLiteral("FontSize"), QStringLiteral("50"));
    Tf_Print dialog(services, job, 0);
    dialog.sbUmschlaege->click();
    EXPECT_TRUE(dialog.List1->isHidden());
    EXPECT_FALSE(dialog.tcUmschlag->isHidden());
    EXPECT_TRUE(dialog.bnLayout->isHidden());
    EXPECT_EQ(dialog.mmAbsender->toPlainText(), "Hans Muster\nLindenweg 3");
    // Nothing is stored for this distance, so 65 is the dialog's default.
    EXPECT_EQ(dialog.seReceiverRight->value(), 65);
    dialog.mmZusaetze->setPlainText(QStringLiteral("Kd.-Nr. <Feld1>\nPersönlich"));
    dialog.seSenderTop->setValue(20);
    dialog.cbAbsenderDrucken->setChecked(false);

    // The answer must be queued before the click, because the page setup is asked for while the
    // click is handled.
    printers.answerPageSetup(true);
    dialog.bnBriefformat->click();

    dialog.bnOkClick();
    EXPECT_EQ(job.kind, PrintKind::Envelope);
    EXPECT_EQ(job.envelope.senderLines, "Hans Muster#Lindenweg 3");
    EXPECT_EQ(job.envelope.extraLines, "Kd.-Nr. <Feld1>#Persönlich");
    EXPECT_EQ(job.envelope.senderTop, 20);
    EXPECT_FALSE(job.envelope.printSender);
    EXPECT_EQ(job.envelope.fontHeight, 50);
    EXPECT_EQ(stored(QStringLiteral("Umschlaege"), QStringLiteral("Zusaetze")),
              "Kd.-Nr. <Feld1>#Persönlich");
    EXPECT_EQ(stored(QStringLiteral("Umschlaege"), QStringLiteral("SenderTop")), "20");
    EXPECT_EQ(stored(QStringLiteral("Umschlaege"), QStringLiteral("EnvelopePrintSender")), "0");
}

// Emitting the signal does not move the selection as a real double click would, so the row is
// selected first.
TEST_F(PrintDialogTest, DoubleClickIsOk)
{
    Tf_Print dialog(services, job, 0);
    dialog.sbKarten->click();
    dialog.List1->setCurrentRow(1);
    emit dialog.List1->itemDoubleClicked(dialog.List1->item(1));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(job.kind, PrintKind::IndexCardA5);
}

// The steps build on each other. Alpha, Beta, Gamma becomes Alpha, Beta, Delta, Gamma, then Beta,
// Delta, Gamma, Zeta after renaming Alpha; three deletions leave Gamma alone, and the fourth is
// refused.
TEST_F(PrintDialogTest, LabelMenuNewEditDelete)
{
    labels({kA, kB, kC});
    setting(QStringLiteral("Drucken"), QStringLiteral("ActivePage"), QStringLiteral("Etiketten"));
    Tf_Print dialog(services, job, 0);

    // New: added sorted, selected, saved with start 1, 1.
    whenModal([](QWidget *w) {
        auto *e = qobject_cast<Tf_EtFormat *>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), "Neues Etikettenformat erstellen...");
        EXPECT_EQ(e->txtLinks->text(), "0");
        EXPECT_EQ(e->seAbsender->value(), 7);
        EXPECT_EQ(e->seAdressat->value(), 9);
        EXPECT_EQ(e->cboAbsender->currentIndex(), 0);
        fillEditor(e, QStringLiteral("Delta"));
        e->bnOk->click();
    });
    dialog.labelNewClick();
    ASSERT_EQ(dialog.List1->count(), 4);
    EXPECT_EQ(dialog.List1->currentRow(), 2);
    EXPECT_EQ(dialog.List1->currentItem()->text(), "A4 Hoch\t (2x8) (105x37 mm)\tDelta");
    // New, edit and delete save at once, so the file is checked without OK in the print dialog.
    const QStringList afterNew = storedLabels();
    ASSERT_EQ(afterNew.size(), 4);
    EXPECT_TRUE(afterNew[2].startsWith("Delta|2|8|105|37|0|0|1|1|")) << afterNew[2].toStdString();
    EXPECT_EQ(dialog.sgPosition->columnCount(), 2);

    // Edit Alpha: the stored start position (row 4, column 2) stays.
    dialog.List1->setCurrentRow(0);
    whenModal([](QWidget *w) {
        auto *e = qobject_cast<Tf_EtFormat *>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), "Etikettenformat bearbeiten...");
        EXPECT_EQ(e->txtBeschreibung->text(), "Alpha");
        EXPECT_EQ(e->txtSpalten->text(), "3");
        EXPECT_EQ(e->cboAdressat->currentText(), "Arial");
        e->txtBeschreibung->setText(QStringLiteral("Zeta"));
        e->bnOk->click();
    });
    dialog.labelEditClick();
    // The new name Zeta sorts last, and the selection follows the entry from row 0 to row 3. The
    // deletion below relies on that.
    EXPECT_EQ(dialog.List1->currentRow(), 3);
    QStringList list = storedLabels();
    EXPECT_EQ(list.size(), 4);
    EXPECT_FALSE(list.join(u' ').contains("Alpha"));
    EXPECT_TRUE(list.last().startsWith("Zeta|3|8|70|37|0|0|4|2|")) << list.last().toStdString();

    // Delete the last entry: the new last is selected; the first: the new first.
    dialog.labelDeleteClick();
    EXPECT_EQ(dialog.List1->count(), 3);
    EXPECT_EQ(dialog.List1->currentRow(), 2);
    EXPECT_TRUE(dialog.List1->currentItem()->text().endsWith("\tGamma"));
    dialog.List1->setCurrentRow(0);
    dialog.labelDeleteClick();
    EXPECT_EQ(dialog.List1->currentRow(), 0);
    EXPECT_TRUE(dialog.List1->currentItem()->text().endsWith("\tDelta"));
    // Delta and Gamma are left, and the stored count agrees.
    EXPECT_EQ(stored(QStringLiteral("Labels"), QStringLiteral("NrOf")), "2");
    dialog.labelDeleteClick();
    // Down to one entry, no message has appeared yet, so the one below comes from the refused
    // deletion.
    EXPECT_EQ(dialogs.texts(), QStringList());

    // The last format stays.
    dialog.labelDeleteClick();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Es muß mindestens 1 Format erhalten bleiben");
    EXPECT_EQ(dialogs.shown()[0].caption, "Info");
    EXPECT_EQ(dialog.List1->count(), 1);
    EXPECT_EQ(storedLabels().size(), 1);
}

TEST_F(PrintDialogTest, EditorRefusesEmptyFields)
{
    Tf_EtFormat editor(dialogs, services.help);
    EXPECT_EQ(editor.windowTitle(), "Benutzerdefiniertes Etikettenformat");
    // The editor has to be visible first, or staying open after the refusal could not be told from
    // never having been shown.
    editor.show();
    fillEditor(&editor, QStringLiteral("Neu"));
    // fillEditor does not touch the margins, so this is the one field left empty by the test.
    editor.txtOben->clear();
    editor.bnOk->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Bitte vervollständigen Sie Ihre Angaben");
    EXPECT_EQ(dialogs.shown()[0].caption, "Unzureichende Angaben");
    EXPECT_TRUE(editor.isVisible());

    editor.txtOben->setText(QStringLiteral("1"));
    // A bar would end the description field early.
    editor.txtBeschreibung->clear();
    // Real key presses run through the field's input filter, which drops the bar; setText would
    // let it in.
    QTest::keyClicks(editor.txtBeschreibung, QStringLiteral("Neu|A"));
    EXPECT_EQ(editor.txtBeschreibung->text(), "NeuA");
    editor.bnOk->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // The two arguments become the start position. Only the first nine fields are compared,
    // because the fonts after them depend on the system. The 1 in the seventh field is the top
    // margin entered above.
    EXPECT_EQ(editor.format(1, 1).section(u'|', 0, 8), "NeuA|2|8|105|37|0|1|1|1");
}

// The allowed sizes meet at 9: sender text goes from 6 to 9 points and address text from 9 to 14.
TEST_F(PrintDialogTest, EditorFontsAndSample)
{
    Tf_EtFormat editor(dialogs, services.help);
    ASSERT_GT(editor.cboAbsender->count(), 0);
    EXPECT_EQ(items(editor.cboAbsender), items(editor.cboAdressat));
    EXPECT_EQ(editor.seAbsender->minimum(), 6);
    EXPECT_EQ(editor.seAbsender->maximum(), 9);
    EXPECT_EQ(editor.seAdressat->minimum(), 9);
    EXPECT_EQ(editor.seAdressat->maximum(), 14);
    // The number cannot be typed, only stepped, so it stays within the range.
    EXPECT_TRUE(editor.seAdressat->findChild<QLineEdit *>()->isReadOnly());

    // A font that is not installed selects the first; sizes follow the fields.
    editor.setFormat(QStringLiteral("X|2|7|99|42|0|0|1|1|Keine Schrift|8|Arial|12|"));
    EXPECT_EQ(editor.cboAbsender->currentIndex(), 0);
    EXPECT_EQ(editor.cboAdressat->currentText(), "Arial");
    EXPECT_EQ(editor.pnSample->addressFont().pointSize(), 12);
    EXPECT_EQ(editor.pnSample->senderFont().pointSize(), 8);
    EXPECT_TRUE(editor.pnSample->senderFont().underline());
    // stepUp acts like the arrow button: 12 becomes 13, and the sample follows at once.
    editor.seAdressat->stepUp();
    EXPECT_EQ(editor.pnSample->addressFont().pointSize(), 13);
}
