/*
 * Tests choosing a printer, setting its page and starting a document, mostly through the
 * "PDF-Datei" entry, which needs no installed device. The fixture builds a fresh printer object
 * for each test and feeds its file and overwrite questions from scripted dialogs. Starting a
 * document returns a QPrinter ready to paint on, or null when the user backs out. Qt's own print
 * dialog is operated by a timer, because the call that opens it does not return until it is
 * closed.
 */
#include "platform/gui/Printers.h"

#include "platform/gui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QApplication>
#include <QPrintDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// Supplies one QtPrinters object per test, and a QApplication only if the test program has not
// already created one.
class QtPrintersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            // Qt picks its platform plugin while the QApplication is constructed, so the variable
            // has to be set before that.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // QApplication keeps a reference to argc and uses argv for as long as it lives, so
            // these cannot be ordinary locals of SetUp.
            static int argc = 1;
            static char name[] = "test";
            static char *argv[] = {name, nullptr};
            m_app = std::make_unique<QApplication>(argc, argv);
        }
        printers = std::make_unique<QtPrinters>(dialogs);
    }
    void TearDown() override
    {
        // The printers go first, since Qt's printing classes need the application object to be
        // alive.
        printers.reset();
        m_app.reset();
    }
    // The page in whole millimetres as the preview reads it.
    static QSize pageMm(const Printers::Measurements &m)
    {
        // Pixels divided by dpi give inches, times 25.4 millimetres. At 600 dpi a width of 4961
        // pixels is 210.02 mm, which rounds to the 210 of A4.
        return {int(std::lround(m.pageWidthPx * 25.4 / m.dpiX)),
                int(std::lround(m.pageHeightPx * 25.4 / m.dpiY))};
    }

    // Declared before printers, which is constructed with it, so that it is also destroyed after
    // it.
    ScriptedDialogs dialogs;
    std::unique_ptr<QtPrinters> printers;

private:
    std::unique_ptr<QApplication> m_app;
};

} // namespace

TEST_F(QtPrintersTest, ListsThePdfEntryLastAndKeepsTheCurrentOnUnknownNames)
{
    const QStringList names = printers->names();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), "PDF-Datei");
    // The PDF entry is cut off first because it stands last whatever its name; only the installed
    // printers are in alphabetical order, ignoring case.
    QStringList installed = names.mid(0, names.size() - 1);
    QStringList sorted = installed;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(installed, sorted);
    EXPECT_TRUE(names.contains(printers->current()));

    ASSERT_TRUE(printers->setCurrent(QStringLiteral("PDF-Datei")));
    // A refused name returns false and must leave the earlier choice in force, which the next line
    // verifies.
    EXPECT_FALSE(printers->setCurrent(QStringLiteral("Kein solcher Drucker")));
    EXPECT_EQ(printers->current(), "PDF-Datei");
}

TEST_F(QtPrintersTest, PaperByNameAndOrientation)
{
    ASSERT_TRUE(printers->setCurrent(QStringLiteral("PDF-Datei")));
    struct Case {
        const char *paper;
        Printers::Orientation orientation;
        QSize mm;
    };
    // The cases build on each other, as they all use the same printer object: "Letter" expects 110
    // × 220 only because "DL" was set just before. Landscape swaps the sides, so A5 measures 210 ×
    // 148.
    const Case cases[] = {
        {"DIN A4", Printers::Orientation::Portrait, {210, 297}},
        {"DIN A5", Printers::Orientation::Landscape, {210, 148}},
        {"DL", Printers::Orientation::Portrait, {110, 220}},
        // Other names keep the paper.
        {"Letter", Printers::Orientation::Portrait, {110, 220}},
    };
    for (const Case &c : cases) {
        printers->setOrientation(c.orientation);
        printers->setPaper(QLatin1String(c.paper));
        const Printers::Measurements m = printers->measurements();
        EXPECT_EQ(pageMm(m), c.mm) << c.paper;
        // A height of 220 occurs in the "DL" case and in the "Letter" case that keeps it, and both
        // must report "DL".
        EXPECT_EQ(printers->paperName(), c.mm.height() == 220 ? "DL" : c.paper);
        // The printable area lies inside the page.
        EXPECT_GT(m.printableWidthMm, 0) << c.paper;
        // The left offset is in pixels and the width in millimetres, so the offset is converted
        // before the two are added.
        EXPECT_LE(m.printableWidthMm + std::lround(m.offsetXPx * 25.4 / m.dpiX), c.mm.width())
            << c.paper;
    }
}

TEST_F(QtPrintersTest, PdfEntryAsksForTheFileName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(printers->setCurrent(QStringLiteral("PDF-Datei")));

    // An empty file name stands for a cancelled save dialog, and no document is started.
    dialogs.answerFile(QString());
    EXPECT_EQ(printers->startDocument(QStringLiteral("Titel")), nullptr);

    dialogs.answerFile(dir.filePath(QStringLiteral("ausdruck")));
    QPrinter *printer = printers->startDocument(QStringLiteral("Titel"));
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->outputFileName(), dir.filePath(QStringLiteral("ausdruck.pdf")));
    EXPECT_EQ(printer->docName(), "Titel");
    {
        // The inner block ends the painter, and with it the print job, before the file size is
        // read.
        QPainter painter(printer);
        painter.drawText(100, 100, QStringLiteral("Probe"));
    }
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("ausdruck.pdf"))).size(), 0);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Kind::SaveFile);

    // The name as typed is new, the PDF file behind it is not: asked first.
    dialogs.answerFile(dir.filePath(QStringLiteral("ausdruck")));
    dialogs.answer(Dialogs::No);
    EXPECT_EQ(printers->startDocument(QStringLiteral("Titel")), nullptr);
    // Two more dialogs than before: the file dialog at index 2 and the overwrite question at index
    // 3.
    ASSERT_EQ(dialogs.shown().size(), 4);
    EXPECT_EQ(dialogs.shown()[3].kind, ScriptedDialogs::Kind::Question);
    EXPECT_TRUE(dialogs.shown()[3].text.contains("ausdruck.pdf"));
    dialogs.answerFile(dir.filePath(QStringLiteral("ausdruck")));
    dialogs.answer(Dialogs::Yes);
    EXPECT_NE(printers->startDocument(QStringLiteral("Titel")), nullptr);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(QtPrintersTest, PrintDialogRangeAndItsOwnFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(printers->setCurrent(QStringLiteral("PDF-Datei")));
    // Must be called before printDialog(), whose modal loop then runs the timer. The inner lambda
    // copies accept and file because it runs after this one has returned.
    const auto answer = [](bool accept, const QString &file) {
        QTimer::singleShot(0, [=] {
            auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (!accept) {
                d->reject();
                return;
            }
            // The controls are looked up by their object names inside Qt's dialog; findChild gives
            // null if one is absent, hence the joint check below.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("filename"));
            auto *pages = d->findChild<QRadioButton *>(QStringLiteral("printRange"));
            auto *from = d->findChild<QSpinBox *>(QStringLiteral("from"));
            auto *to = d->findChild<QSpinBox *>(QStringLiteral("to"));
            ASSERT_TRUE(name && pages && from && to);
            name->setText(file);
            pages->setChecked(true);
            to->setValue(3);
            from->setValue(2);
            d->accept();
        });
    };
    answer(false, QString());
    EXPECT_FALSE(printers->printDialog(nullptr, 1, 5).has_value());

    const QString file = dir.filePath(QStringLiteral("aus-dem-dialog.pdf"));
    answer(true, file);
    const auto range = printers->printDialog(nullptr, 1, 5);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->from, 2);
    EXPECT_EQ(range->to, 3);
    // The file named in the dialog is not asked for again.
    QPrinter *printer = printers->startDocument(QStringLiteral("Titel"));
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->outputFileName(), file);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A folder in the file box: the file name is asked for.
    answer(true, dir.path());
    // A folder still lets the dialog succeed; it is startDocument() that finds no usable file name
    // and asks.
    ASSERT_TRUE(printers->printDialog(nullptr, 1, 5).has_value());
    dialogs.answerFile(dir.filePath(QStringLiteral("zweiter")));
    printer = printers->startDocument(QStringLiteral("Titel"));
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->outputFileName(), dir.filePath(QStringLiteral("zweiter.pdf")));
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(QtPrintersTest, HighQualityTakesTheBestResolutionAndGreyOnBlackOnlyPrinters)
{
    struct Case {
        QList<int> resolutions;
        bool blackOnly;
        int resolution;
        QPrinter::ColorMode mode;
    };
    // The best resolution is the largest number, not the first or last: 2400 stands in the middle
    // of its list. Grey is chosen only for a printer that prints nothing but black.
    const Case cases[] = {
        {{300, 2400, 600}, false, 2400, QPrinter::Color},
        {{600}, true, 600, QPrinter::GrayScale},
        // Nothing reported: the printer stays as it is.
        {{}, false, 1200, QPrinter::Color},
    };
    for (const Case &c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        // Starting from 1200 dpi and colour, values that differ from the expected changes, makes
        // visible whether a setting was touched.
        printer.setResolution(1200);
        printer.setColorMode(QPrinter::Color);
        QtPrinters::applyHighQuality(printer, c.resolutions, c.blackOnly);
        EXPECT_EQ(printer.resolution(), c.resolution) << c.resolutions.size();
        EXPECT_EQ(printer.colorMode(), c.mode) << c.resolutions.size();
    }

    // The PDF entry has no device limits: nothing changes.
    ASSERT_TRUE(printers->setCurrent(QStringLiteral("PDF-Datei")));
    const int before = printers->measurements().dpiX;
    printers->setHighQuality();
    EXPECT_EQ(printers->measurements().dpiX, before);
}

TEST_F(QtPrintersTest, AnInstalledPrinterChosenAfterThePdfEntryPrintsOnPaper)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty())
        GTEST_SKIP() << "no printer installed";
    QTemporaryDir dir;
    ASSERT_TRUE(printers->setCurrent(QStringLiteral("PDF-Datei")));
    // Starting a PDF document first leaves a file name and the PDF format behind, which the change
    // to a real printer has to clear.
    dialogs.answerFile(dir.filePath(QStringLiteral("vorher.pdf")));
    ASSERT_NE(printers->startDocument(QStringLiteral("Titel")), nullptr);

    ASSERT_TRUE(printers->setCurrent(installed.first()));
    QPrinter *printer = printers->startDocument(QStringLiteral("Titel"));
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
    EXPECT_TRUE(printer->outputFileName().isEmpty());
}
