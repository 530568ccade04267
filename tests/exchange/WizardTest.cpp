/*
 * Drives both wizards through their widgets with delimited text files. The import tests go from
 * the file name over the assignment page to the start, the export tests from the file name over
 * the field grid to the finished file and profile. The fixtures hold the book, the view and the
 * services that a wizard works on, while ScriptedDialogs takes queued answers and records
 * messages. Beyond the page shown, the tests check what reaches the book, the files and the
 * settings, since a refused or failed step has to leave these as they were.
 */
#include "exchange/gui/TF_Export.h"
#include "exchange/gui/Tf_Import.h"

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/FileIO.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include "QtPrinters.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

// Both the type and the object name have to match. An ASSERT needs a function that returns
// nothing, so a missing widget is reported with EXPECT and null is handed back.
template <typename T> T *child(QWidget *in, const char *name)
{
    T *w = in->findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Clicks as a user would, so a button that the wizard has hidden or disabled fails here with its
// name.
void click(QWidget *in, const char *name)
{
    QPushButton *b = child<QPushButton>(in, name);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Opens the settings file anew on each call, so the result is what the wizard has really written.
// A key that is absent reads as empty, which the tests use to show that nothing was stored.
QString setting(const QString &section, const QString &key)
{
    return IniFile(Paths::settingsFile()).readString(section, key);
}

// Holds one marked address that the view lists. Its mark shows whether an import has really begun,
// because listed addresses are unmarked then.
class ImportWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TAdresse old;
        old.ID = book.allocateId();
        old.set(fName, QStringLiteral("Alt"));
        old.Marked = true;
        book.append(old);
        view.rebuildNames();
        wizard = std::make_unique<Tf_Import>(services, view);
        wizard->setCategoryStep([this] {
            ++categorySteps;
            return QStringLiteral("Messe");
        });
        wizard->show();
    }

    // Steps 1 to 3 with the file; stops on the assignment page.
    void toAssignment(const QString &file)
    {
        child<QLineEdit>(wizard.get(), "txtDateiName")->setText(file);
        // Each accepted click moves on by one step. When a step refuses, the clicks left over try
        // the same step again, so its message can come more than once.
        for (int i = 0; i < 3; ++i)
            click(wizard.get(), "bnWeiter");
    }

    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    AddressBook book;
    AddressView view{book};
    // Declared after services and view, which it uses, so that it is destroyed ahead of them.
    std::unique_ptr<Tf_Import> wizard;
    int categorySteps = 0;
};

TEST_F(ImportWizardTest, MissingFileKeepsStepOneAndWritesNoSetting)
{
    toAssignment(dir.file(QStringLiteral("fehlt.csv")));
    // All three clicks were refused at the first step; the check below therefore reads the first
    // text and not their number.
    EXPECT_EQ(wizard->step(), 0);
    EXPECT_EQ(dialogs.texts().value(0), "Datei " + dir.file(QStringLiteral("fehlt.csv"))
                                            + " nicht gefunden!");
    EXPECT_EQ(setting(QStringLiteral("Import"), QStringLiteral("Filename")), "");
    EXPECT_FALSE(child<QPushButton>(wizard.get(), "bnBack")->isEnabled());
}

TEST_F(ImportWizardTest, AssignmentPageFromTheFirstLine)
{
    // The empty second cell is the point of this line: it becomes a column without a name, and it
    // keeps the first line from being taken for headings.
    dir.write(QStringLiteral("a.csv"), "Name;;Tel;Ort\r\nMeier;x;0228;Bonn\r\n");
    toAssignment(dir.file(QStringLiteral("a.csv")));
    ASSERT_EQ(wizard->step(), 3);
    // The name is stored as soon as the file has been accepted, before anything is imported.
    EXPECT_EQ(setting(QStringLiteral("Import"), QStringLiteral("Filename")),
              dir.file(QStringLiteral("a.csv")));
    EXPECT_FALSE(child<QCheckBox>(wizard.get(), "CbSkipFirst")->isChecked()); // an empty cell
    auto *data = child<QTableWidget>(wizard.get(), "sgData");
    EXPECT_EQ(data->columnCount(), 4);
    EXPECT_EQ(data->item(0, 2)->text(), "Tel {F3}"); // the entries, with their numbers
    EXPECT_EQ(data->item(1, 3)->text(), "Bonn");

    // Nothing is assigned yet, so the wizard shows the message and stays on the page.
    click(wizard.get(), "bnWeiter");
    EXPECT_EQ(dialogs.texts().value(0),
              "Bitte nehmen Sie zunächst eine Zuordnung vor, bevor Sie weitermachen!");
    EXPECT_EQ(wizard->step(), 3);

    // Name, Tel and Ort find a field by name. The empty cell matches none and is left in the list
    // as " {F2}".
    click(wizard.get(), "sbAssignAll");
    auto *list = child<QListWidget>(wizard.get(), "lbImportFields");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), " {F2}");
    // Column 0 holds the field, column 1 an equals sign and column 2 the entries assigned to it.
    auto *grid = child<QTableWidget>(wizard.get(), "sgAssign");
    EXPECT_EQ(grid->item(24, 0)->text(), "Telefon1");
    EXPECT_EQ(grid->item(24, 1)->text(), "=");
    EXPECT_EQ(grid->item(24, 2)->text(), "Tel {F3}");

    // Typing a letter jumps to the next field with it; the entry goes there.
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    // Sent straight to the grid, so the test does not depend on which window the desktop has made
    // active.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(grid, &press);
    EXPECT_EQ(grid->item(grid->currentRow(), 0)->text(), "AnredeKopf");
    // Puts the list's entry into the current row; it is the one entry still free.
    click(wizard.get(), "sbAssign");
    EXPECT_EQ(grid->item(grid->currentRow(), 2)->text(), " {F2}");
    click(wizard.get(), "sbFree");
    // A freed entry becomes the current one in the list, so it can be assigned elsewhere at once.
    EXPECT_EQ(list->currentItem()->text(), " {F2}");
    click(wizard.get(), "sbFreeAll");
    EXPECT_EQ(list->count(), 4);
}

TEST_F(ImportWizardTest, StartImportsMarkedIntoTheChosenCategory)
{
    // The file holds F6, the single-byte ö, and a blank line, which is neither imported nor
    // counted.
    dir.write(QStringLiteral("a.csv"), "Name;Ort\r\nMeier;Bonn\r\n\r\nKurz;K\xf6ln\r\n");
    toAssignment(dir.file(QStringLiteral("a.csv")));
    click(wizard.get(), "sbAssignAll");
    click(wizard.get(), "bnWeiter");
    // The start page is the last one, so there is nothing to go on to.
    EXPECT_FALSE(child<QPushButton>(wizard.get(), "bnWeiter")->isEnabled());
    click(wizard.get(), "bnStart");
    EXPECT_EQ(wizard->importedCount(), 2);
    // The category is asked for once and given to all records of the file.
    EXPECT_EQ(categorySteps, 1);
    EXPECT_EQ(dialogs.texts().value(0), "Insgesamt 2 Adressensätze importiert!");
    // After a finished import the wizard closes by itself.
    EXPECT_FALSE(wizard->isVisible());
    ASSERT_EQ(book.records().size(), 3u);
    EXPECT_FALSE(book.records()[0].Marked);
    EXPECT_EQ(book.records()[2][fOrt], "Köln");
    EXPECT_EQ(book.records()[2][fKategorie], "Messe");
}

TEST_F(ImportWizardTest, BadInputAtTheStartChangesNothing)
{
    dir.write(QStringLiteral("a.csv"), "Name;Ort\r\nMeier;Bonn\r\n");
    toAssignment(dir.file(QStringLiteral("a.csv")));
    click(wizard.get(), "sbAssignAll");
    click(wizard.get(), "bnWeiter");
    // Before the start the file turns binary, gets a line of 10 MB, turns
    // into something unreadable (a folder) or goes.
    const QString path = dir.file(QStringLiteral("a.csv"));
    // The file is read again at the start, so what changed since the assignment page has to be
    // noticed there. The changes run in this order and build on each other: the third puts a
    // folder in the place of the file, and the fourth removes that folder so that nothing is left
    // at the path.
    const std::function<void()> changes[] = {
        [&] { dir.write(QStringLiteral("a.csv"), "Name;Ort\r\nM\x01;B\r\n"); },
        [&] { dir.write(QStringLiteral("a.csv"), "Name;Ort\r\n" + QByteArray(10 << 20, 'x')); },
        [&] { QFile::remove(path); QDir().mkdir(path); },
        [&] { QDir().rmdir(path); },
    };
    for (const auto &change : changes) {
        dialogs.clearShown();
        change();
        click(wizard.get(), "bnStart");
        // Exactly one message per attempt, and it names the file.
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts()[0].contains(path)) << qPrintable(dialogs.texts()[0]);
        EXPECT_EQ(book.records().size(), 1u);
        // The old mark and the category count show that reading comes before unmarking and before
        // the question. The wizard stays open, which the next pass needs for its click.
        EXPECT_TRUE(book.records()[0].Marked);
        EXPECT_EQ(categorySteps, 0);
        EXPECT_TRUE(wizard->isVisible());
    }
}

TEST_F(ImportWizardTest, BinaryFileStaysBeforeTheAssignment)
{
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    // "ELF" stands apart since its "E" would count as a hex digit of the escape before it.
    dir.write(QStringLiteral("a.dat"), QByteArray("\x7f" "ELF\x02\x01\x01\0\0", 9));
    toAssignment(dir.file(QStringLiteral("a.dat")));
    // Steps 0 and 1 let the file pass; it is refused on the way to the assignment page.
    EXPECT_EQ(wizard->step(), 2);
    EXPECT_EQ(dialogs.texts().value(0), "Die Datei " + dir.file(QStringLiteral("a.dat"))
                                            + " enthält keinen Text und kann nicht importiert werden!");
}

// The two names are added in reverse alphabetical order, so the exported file shows whether the
// order is that of the view or of the book.
class ExportWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *n : {"Meier", "Kurz"}) {
            TAdresse r;
            r.ID = book.allocateId();
            r.set(fName, QLatin1String(n));
            r.set(fOrt, QStringLiteral("Bonn"));
            r.set(fAnrede, QStringLiteral("Hallo"));
            book.append(r);
        }
        view.rebuildNames();
        wizard = std::make_unique<TF_Export>(services, view);
        wizard->show();
    }

    // Gives the rows with a mark in column 0 as "field=column", from the top of the grid down, to
    // compare selection, names and order in one go.
    QStringList gridRows()
    {
        auto *grid = child<QTableWidget>(wizard.get(), "sgAssign");
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (!grid->item(r, 0)->text().isEmpty())
                out << grid->item(r, 1)->text() + u'=' + grid->item(r, 2)->text();
        return out;
    }

    void clickCell(int row, int column)
    {
        auto *grid = child<QTableWidget>(wizard.get(), "sgAssign");
        // The cell has to be in the visible part first: the rectangle below is in viewport
        // coordinates, and a click outside the viewport would miss it.
        grid->scrollToItem(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, column)).center());
    }

    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    AddressBook book;
    AddressView view{book};
    std::unique_ptr<TF_Export> wizard;
};

TEST_F(ExportWizardTest, PresetMovedRowRenamedColumnAndProfileRoundTrip)
{
    EXPECT_EQ(child<QLineEdit>(wizard.get(), "txtDateiName")->text(),
              dir.path() + "Export.txt");
    const QString out = dir.file(QStringLiteral("serie.txt"));
    child<QLineEdit>(wizard.get(), "txtDateiName")->setText(out);
    click(wizard.get(), "bnWeiter");
    EXPECT_FALSE(child<QPushButton>(wizard.get(), "bnSearch")->isVisible());

    auto *cb1 = child<QComboBox>(wizard.get(), "cb1");
    cb1->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which stands for a choice by the user, so the
    // test emits it itself.
    emit cb1->activated(1);
    // Ort above Name; Anrede's column renamed; Staat no longer exported.
    auto *grid = child<QTableWidget>(wizard.get(), "sgAssign");
    // item() goes by logical row, so finding Ort in row 0 shows that the contents moved and not
    // just the header. The move shifts rows 0 to 9 down by one; Staat in row 11 and Anrede in row
    // 13 stay where they are, and the clicks below count on that.
    grid->verticalHeader()->moveSection(10, 0);
    EXPECT_EQ(grid->item(0, 1)->text(), "Ort");
    // Queued first, because the click on the column name asks for the new one.
    dialogs.answerInput(QStringLiteral("Briefanrede"));
    clickCell(13, 2);
    clickCell(11, 0);
    const QStringList expected = {"Ort=Ort", "Name=Name", "Name2=Name2", "Vorname=Vorname",
                                  "Titel=Titel", "Zusatz=Zusatz", "Strasse=Strasse",
                                  "Land=Land", "PLZ=PLZ", "AnredeKopf=AnredeKopf",
                                  "Anrede=Briefanrede"};
    EXPECT_EQ(gridRows(), expected);

    click(wizard.get(), "bnWeiter");
    // The name given is that of the export file. The profile goes to serie.EPF instead, so the two
    // do not overwrite each other.
    dialogs.answerFile(dir.file(QStringLiteral("serie.txt")));
    click(wizard.get(), "BitBtn1");
    const QByteArray profile = dir.read(QStringLiteral("serie.EPF"));
    EXPECT_TRUE(profile.startsWith("[VLD-VER 3.0]\r\n" + out.toUtf8() + "\r\n;\r\nToAnsi\r\nOrt=Ort\r\n"));

    click(wizard.get(), "bnOk");
    EXPECT_EQ(dialogs.texts().last(), "Insgesamt 2 Adressen exportiert!");
    // Kurz comes before Meier, as in the sorted view. Empty fields keep their place: eight of them
    // lie between Name and Anrede, hence nine separators in a row.
    EXPECT_EQ(dir.read(QStringLiteral("serie.txt")),
              "Ort;Name;Name2;Vorname;Titel;Zusatz;Strasse;Land;PLZ;AnredeKopf;Briefanrede\r\n"
              "Bonn;Kurz;;;;;;;;;Hallo\r\nBonn;Meier;;;;;;;;;Hallo\r\n");
    // The file name is stored now that the export has succeeded.
    EXPECT_EQ(setting(QStringLiteral("Export"), QStringLiteral("Filename")), out);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);

    // A new wizard loads the profile: rows keep their order, columns follow it.
    wizard = std::make_unique<TF_Export>(services, view);
    wizard->show();
    // Choosing a file with the profile extension loads it as a profile.
    dialogs.answerFile(dir.file(QStringLiteral("serie.EPF")));
    click(wizard.get(), "bnSearch");
    EXPECT_EQ(cb1 = child<QComboBox>(wizard.get(), "cb1"), cb1);
    EXPECT_TRUE(cb1->currentText().startsWith("Individuell"));
    QStringList inFieldOrder = expected;
    // The profile lists Ort first, but loading it keeps the grid's own row order, while the new
    // column name Briefanrede is taken over.
    inFieldOrder.move(0, 8); // Ort between PLZ and AnredeKopf again
    EXPECT_EQ(gridRows(), inFieldOrder);
}

TEST_F(ExportWizardTest, FailureHalfWayIsReportedAndTheFileNameNotKept)
{
    // The export of before stays whole when the new one cannot be written out.
    const QString path = dir.file(QStringLiteral("export.txt"));
    const QByteArray old(3000, 'a');
    dir.write(QStringLiteral("export.txt"), old);
    child<QLineEdit>(wizard.get(), "txtDateiName")->setText(path);
    click(wizard.get(), "bnWeiter");
    click(wizard.get(), "bnWeiter");
    {
        // The limit covers this one click. The heading alone is longer than 8 bytes, so the write
        // has to fail, while the old file of 3000 bytes is left alone.
        const FileSizeLimit limit(8);
        click(wizard.get(), "bnOk");
    }
    EXPECT_EQ(dialogs.texts(), QStringList({"Fehler beim erstellen der Datei.\r\r"
                                            "Möglicherweise ist Datei bereits anderweitig "
                                            "geöffnet!\r\r"
                                            + fileErrorText(EFBIG, path)}));
    EXPECT_EQ(dir.read(QStringLiteral("export.txt")), old);
    // The window closes although the export failed, unlike with the unwritable vCard path, where
    // it stays open for another name.
    EXPECT_FALSE(wizard->isVisible());
    // The name is stored after a successful export only, so the settings hold none here.
    EXPECT_EQ(setting(QStringLiteral("Export"), QStringLiteral("Filename")), "");
}

TEST_F(ExportWizardTest, StepChecks)
{
    child<QLineEdit>(wizard.get(), "txtDateiName")->clear();
    click(wizard.get(), "bnWeiter");
    EXPECT_EQ(dialogs.texts().value(0), "Bitte geben Sie einen Dateinamen an!");
    // A plain name is enough to go on, since nothing is written before bnOk.
    child<QLineEdit>(wizard.get(), "txtDateiName")->setText(QStringLiteral("x"));
    click(wizard.get(), "bnWeiter");
    auto *cb1 = child<QComboBox>(wizard.get(), "cb1");
    cb1->setCurrentIndex(2);
    // Entry 2 starts with no field selected, so the next click is refused and the wizard stays on
    // step 1.
    emit cb1->activated(2);
    click(wizard.get(), "bnWeiter");
    // The texts add up within a test, so the second message is at index 1.
    EXPECT_EQ(dialogs.texts().value(1),
              "Bitte nehmen Sie zunächst eine Zuordnung vor, bevor Sie weitermachen!");
    EXPECT_EQ(wizard->step(), 1);
}

} // namespace
