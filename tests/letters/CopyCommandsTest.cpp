/*
 * Drives the copy dialog through its menu action over a book of three records and checks the built
 * text, the clipboard and the scheme files. Each test hands its steps to openDialog, which
 * triggers the action, runs them while the modal dialog is open and returns the result box. Marks,
 * listing and files set earlier in a test shape the dialogs it opens later.
 */
#include "letters/gui/CopyCommands.h"
#include "letters/gui/Tf_Ablage.h"
#include "support/HostFixture.h"
#include "support/ModalSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <QDir>

namespace {

// Fields left out stay empty strings, so {"Carla"} gives a record with neither town nor info.
struct Person {
    const char *name;
    const char *ort = "";
    const char *info = "";
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fOrt, QString::fromUtf8(ort));
        a.set(fInfo, QString::fromUtf8(info));
    }
};

class CopyCommandsTest : public HostFixture<Person> {
protected:
    CopyCommandsTest()
    {
        // Byte 2 is the line break inside Info. The escape ends by itself at Z, which is no hex
        // digit.
        fillBook({{"Adam", "Bonn"}, {"Berta", "Köln", "Zeile 1\x02Zeile 2"}, {"Carla"}});
    }

    void markNames(std::initializer_list<int> records)
    {
        // The callback ignores its argument, so marking a record twice leaves it marked instead of
        // toggling it.
        host.addresses.setMarks(std::vector<int>(records), [](bool) { return true; });
    }

    // The result box as the dialog opens, after the steps.
    QString openDialog(const std::function<void(Tf_Ablage &)> &steps = {})
    {
        QString result;
        EXPECT_TRUE(withModal<Tf_Ablage>(
            [this] { host.action(QStringLiteral("mnuKopieren"))->trigger(); },
            [&](Tf_Ablage &d) {
                if (steps)
                    steps(d);
                // Read after the steps and while the dialog still exists; if it never opens, the
                // result stays empty and the expectation above reports it.
                result = d.memErgebnis->toPlainText();
            }));
        return result;
    }

    // Constructed before the constructor body runs, so the commands already exist when fillBook
    // adds the records.
    CopyCommands group{host};
};

TEST_F(CopyCommandsTest, OpensOnTheStandardSchemeWithTheCurrentAddress)
{
    EXPECT_TRUE(host.action(QStringLiteral("mnuKopieren"))->isEnabled());
    QString scheme;
    // Adam has no street, so that line drops out, while the pattern's own blank line stays between
    // name and town.
    EXPECT_EQ(openDialog([&](Tf_Ablage &d) { scheme = d.cbSchema->currentText(); }),
              "Adam\n\nBonn");
    EXPECT_EQ(scheme, "Standard");
}

TEST_F(CopyCommandsTest, OkPutsTheEditedResultOnTheClipboard)
{
    // Text left from earlier must not satisfy the check.
    QApplication::clipboard()->clear();
    openDialog([](Tf_Ablage &d) {
        d.memErgebnis->setPlainText("Adam\nvon Hand");
        d.bnOk->click();
    });
    EXPECT_EQ(QApplication::clipboard()->text(), "Adam\nvon Hand");
}

TEST_F(CopyCommandsTest, EveryKindOfFieldFromTheSchemeFile)
{
    // Scheme index 1 reads this file. Berta has no phone number, so the third line vanishes, and
    // her Info spreads over two lines.
    dir.write("Alterna1.Abl", "<Name>, <Ort>\r\nInfo: <Info>\r\n<Telefon1>\r\n");
    host.listed.setCurrentRecord(1);
    EXPECT_EQ(openDialog([](Tf_Ablage &d) {
                  d.cbSchema->setCurrentIndex(1);
                  d.cbSchemaChange();
              }),
              "Berta, Köln\nInfo: Zeile 1\nZeile 2");
}

TEST_F(CopyCommandsTest, AllMarkedInListOrder)
{
    // Marked as 2, 0 but expected as Adam, Carla: the order of marking does not count.
    markNames({2, 0});
    EXPECT_EQ(openDialog([](Tf_Ablage &d) {
                  d.memMuster->setPlainText("<Name>");
                  d.chkMarkiert->setChecked(true);
                  d.bnVorschau->click();
              }),
              "Adam\nCarla");

    markNames({});
    // An empty list names no record to change, so the marks on 0 and 2 are taken off here.
    host.addresses.setMarks({0, 2}, [](bool) { return false; });
    EXPECT_EQ(openDialog([](Tf_Ablage &d) {
                  d.chkMarkiert->setChecked(true);
                  d.bnVorschau->click();
              }),
              "") << "no marks, several entries";
}

TEST_F(CopyCommandsTest, AllMarkedTakesTheOnlyEntryEvenUnmarked)
{
    host.listed.rebuildNames([](const TAdresse &a) { return a[fName] == "Carla"; },
                                AddressView::Current::First);
    ASSERT_EQ(host.listed.names().count(), 1);
    EXPECT_EQ(openDialog([](Tf_Ablage &d) {
                  d.memMuster->setPlainText("<Name>");
                  d.chkMarkiert->setChecked(true);
                  d.bnVorschau->click();
              }),
              "Carla");
}

TEST_F(CopyCommandsTest, SavingWritesTheSchemeAndAFailureKeepsTheDialogOpen)
{
    // A directory bearing the scheme file's name makes the second save fail, while the first goes
    // to Standard.Abl.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Alterna2.Abl"));
    bool openAfterFailure = false;
    openDialog([&](Tf_Ablage &d) {
        d.memMuster->setPlainText("<Ort>: <Name>");
        d.bnSpeichern->click();
        d.cbSchema->setCurrentIndex(2);
        d.cbSchemaChange();
        d.bnSpeichern->click();
        openAfterFailure = d.isVisible();
    });
    EXPECT_EQ(dir.read("Standard.Abl"), "<Ort>: <Name>\r\n");
    EXPECT_TRUE(openAfterFailure);
    // Exactly one message: the successful save shows none.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains("Alterna2.Abl"));
    EXPECT_EQ(openDialog(), "Bonn: Adam");
}

} // namespace
