/*
 * Runs the print commands of a test host through its menu actions and print button, and checks
 * what reaches the scripted printers, the message dialogs and the address view. A test fills a
 * book of three people, registers a handler for a modal dialog it expects, and then triggers the
 * command, because the results are checked as soon as that call returns. Printing is judged by the
 * document count and, where the PDF tools are available, by the text of the PDF.
 */
#include "platform/gui/ScriptedPrinters.h"
#include "printing/gui/PrintCommands.h"
#include "printing/PrintSteps.h"
#include "printing/gui/Tf_Preview.h"
#include "printing/gui/Tf_Print.h"
#include "support/HostFixture.h"
#include "PdfText.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using PrintSteps::Person;

class PrintCommandsTest : public HostFixture<Person> {
protected:
    // Marks are given as indices into the book, counted from zero: {1} marks "Brandt". The book
    // has to be filled first, as the indices refer to its entries.
    void startWithMarks(std::initializer_list<int> marked)
    {
        fillBook({{"Albers"}, {"Brandt"}, {"Claus"}});
        for (int i : marked)
            host.addresses.setMarks({i}, [](bool) { return true; });
    }

    // Bound to the host's own printers, so a PDF path set here is the one the commands print to.
    // The inherited host exists before these members are initialised.
    ScriptedPrinters &printers = host.testServices.printers;
    // The tests reach this object only through the host's actions and tool button.
    PrintCommands printing{host};
};

} // namespace

TEST_F(PrintCommandsTest, PrintsDirectlyWithoutPreview)
{
    startWithMarks({});
    printers.setPdfPath(dir.file(QStringLiteral("direkt.pdf")));
    QAction *print = host.action(QStringLiteral("mnuDrucken"));
    ASSERT_TRUE(print->isEnabled());
    whenModal<Tf_Print>([](Tf_Print *d) {
        EXPECT_EQ(d->windowTitle(), "Adressen drucken...");
        d->sbKarten->click();
        // Without the preview the click on OK prints at once; the next test leaves the box alone
        // and gets the preview.
        d->cbPreview->setChecked(false);
        d->bnOk->click();
    });
    print->trigger();
    EXPECT_EQ(printers.documents(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrintCommandsTest, ShowsThePreviewOfTheJob)
{
    startWithMarks({});
    bool previewShown = false;
    whenModal<Tf_Print>([&previewShown](Tf_Print *d) {
        d->sbKarten->click();
        // The preview opens during the OK click of the print dialog, so its handler has to be
        // registered in here, before that click.
        whenModal<Tf_Preview>([&previewShown](Tf_Preview *p) {
            previewShown = true;
            // One index card a page: three people give three pages.
            EXPECT_EQ(p->pageCount(), 3);
            EXPECT_EQ(p->pnStatus->text(), "Seite 1 von 3");
            p->bnESC->click();
        });
        d->bnOk->click();
    });
    host.action(QStringLiteral("mnuDrucken"))->trigger();
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(printers.documents(), 0);
}

TEST_F(PrintCommandsTest, RightButtonOverThePrintButtonPrintsTheMarked)
{
    startWithMarks({1});
    QToolButton *bnPrint = host.toolButton(QStringLiteral("bnPrint"));
    bool opened = false;
    whenModal<Tf_Print>([&opened](Tf_Print *d) {
        opened = true;
        EXPECT_EQ(d->cbHowMuch->currentText(),
                  "Markierte Adressen der angezeigten Kategorie drucken");
        d->bnCancel->click();
    });
    // The release alone triggers the command; no press is sent.
    QTest::mouseRelease(bnPrint, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_TRUE(opened);
    // Cancelling the dialog does not undo the narrowed view, so only the marked "Brandt" stays
    // listed.
    EXPECT_TRUE(host.onlyMarked());
    EXPECT_EQ(listedNames(), QStringList({"Brandt"}));

    // A disabled button prints nothing and leaves the view.
    host.showView(false);
    bnPrint->setEnabled(false);
    QTest::mouseRelease(bnPrint, Qt::RightButton, {}, QPoint(2, 2));
    // Runs the event loop for a moment, so that a dialog opened with a delay would be noticed by
    // the check below.
    QTest::qWait(20);
    EXPECT_FALSE(host.onlyMarked());
    EXPECT_EQ(listedNames(), QStringList({"Albers", "Brandt", "Claus"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrintCommandsTest, CurrentAddressSheetAtOnce)
{
    startWithMarks({});
    QAction *sheet = host.action(QStringLiteral("mnuDruckeAktuelle"));
    ASSERT_TRUE(sheet->isEnabled());
    const TAdresse *current = host.listed.current();
    ASSERT_TRUE(current);

    // No file name for the PDF entry: nothing printed, nothing said.
    sheet->trigger();
    EXPECT_EQ(printers.documents(), 0);
    EXPECT_TRUE(host.testServices.dialogs.shown().isEmpty());

    const QString pdf = dir.file(QStringLiteral("blatt.pdf"));
    printers.setPdfPath(pdf);
    sheet->trigger();
    EXPECT_EQ(printers.documents(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(host.testServices.dialogs.shown().isEmpty());
    if (PdfText::available()) {
        EXPECT_EQ(PdfText::pages(pdf), 1);
        const QString text = PdfText::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Person / Anschrift")));
        EXPECT_TRUE(text.contains((*current)[fName]));
        EXPECT_TRUE(text.contains(QStringLiteral("Kommunikation")));
    }

    // A printer that cannot be opened says so.
    printers.setPdfPath(dir.file(QStringLiteral("fehlt/nirgends/blatt.pdf")));
    sheet->trigger();
    // The two earlier calls left no message, so the single entry belongs to this failure.
    ASSERT_EQ(host.testServices.dialogs.shown().size(), 1);
    EXPECT_EQ(host.testServices.dialogs.shown()[0].text,
              "Fehler beim Drucken. Bitte Überprüfen Sie Ihren Drucker.");
    EXPECT_EQ(host.testServices.dialogs.shown()[0].caption, "Fehler");
}

TEST_F(PrintCommandsTest, TheDialogAsItOpensPrintsThePhoneList)
{
    startWithMarks({});
    // Gives the numbers 0561 100 to 0561 102; the last one is looked up in the PDF.
    for (int i = 0; i < 3; ++i)
        host.addresses.setField(i, fTelefon1, QStringLiteral("0561 %1").arg(100 + i));
    const QString pdf = dir.file(QStringLiteral("telefon.pdf"));
    printers.setPdfPath(pdf);
    whenModal<Tf_Print>([](Tf_Print *d) {
        EXPECT_EQ(d->activePage(), "Listen");
        // Nothing is selected here: page "Listen" with row 0 is the state in which the dialog
        // opens.
        EXPECT_EQ(d->List1->currentRow(), 0);
        d->cbPreview->setChecked(false);
        d->bnOk->click();
    });
    host.action(QStringLiteral("mnuDrucken"))->trigger();
    ASSERT_EQ(printers.documents(), 1);
    if (!PdfText::available())
        return;
    const QString text = PdfText::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Telefonliste A4, Ausdruck vom ")));
    for (const char *name : {"Albers", "Brandt", "Claus"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(text.contains(QStringLiteral("0561 102")));
}
