/*
 * Drives the user field name dialog through its real widgets and compares two places a name can
 * live: the shared settings of the run and the ini file in a temporary program directory. The
 * fixture puts eight names into the settings, the tests open the dialog on the same services, and
 * scripted answers stand in for the input box. Since the file is read anew at each look, a test
 * can tell a name shown in the list from one held and one stored.
 */
#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "editing/gui/Tf_Fields.h"
#include "editing/UserFieldNames.h"
#include "platform/SharedSettings.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class FieldNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setNames(UserFieldNames::fromText(
            QStringLiteral("Kd-Nr#Feld2#Feld3#Feld4#Feld5#Feld6#Feld7#Feld8#")));
    }

    // Changes a copy of the whole settings and sets it back, so the other values stay. This
    // touches the run only: stored() still finds no entry afterwards.
    void setNames(const QStringList &names)
    {
        ProgramSettings values = settings.values();
        values.userFieldNames = names;
        settings.set(values);
    }
    const QStringList &names() const { return settings.values().userFieldNames; }

    QStringList listed(Tf_Fields &dialog)
    {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("ListBox1"));
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    void select(Tf_Fields &dialog, int row)
    {
        dialog.findChild<QListWidget *>(QStringLiteral("ListBox1"))->setCurrentRow(row);
    }
    void click(Tf_Fields &dialog, const char *name)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    // The default "<missing>" tells an entry that was never written from one written empty.
    QString stored()
    {
        return IniFile(dir.file("vld20.ini")).readString("Zusaetze", "Fields", "<missing>");
    }

    // The order matters: the directory exists before the services are built and outlives them, and
    // the two references bind to members of services.
    TempProgramDir dir;
    TestServices services;
    SharedSettings &settings = services.settings;
    ScriptedDialogs &dialogs = services.dialogs;
};

} // namespace

TEST_F(FieldNamesTest, ListsTheNamesHeldWithTheFirstSelected)
{
    Tf_Fields dialog(services);
    const QStringList entries = listed(dialog);
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries[0], "Feld1: Kd-Nr");
    EXPECT_EQ(entries[7], "Feld8: Feld8");
    EXPECT_EQ(dialog.findChild<QListWidget *>(QStringLiteral("ListBox1"))->currentRow(), 0);
}

TEST_F(FieldNamesTest, ShortNameTextGivesEmptyNames)
{
    setNames(UserFieldNames::fromText(QStringLiteral("A#B")));
    Tf_Fields dialog(services);
    EXPECT_EQ(listed(dialog)[1], "Feld2: B");
    EXPECT_EQ(listed(dialog)[2], "Feld3: ");
}

TEST_F(FieldNamesTest, EditedNamesAreStoredAndHeldOnOk)
{
    Tf_Fields dialog(services);
    dialog.show();
    // Rows count from 0 and field names from 1, so row 2 is "Feld3" here and name 3 below.
    select(dialog, 2);
    dialogs.answerInput(QStringLiteral("Zweiter Geburtstag"));
    click(dialog, "bnEdit");
    EXPECT_EQ(listed(dialog)[2], "Feld3: Zweiter Geburtstag");
    EXPECT_EQ(dialog.findChild<QListWidget *>(QStringLiteral("ListBox1"))->currentRow(), 2);
    // Cancelled and empty answers keep the name.
    select(dialog, 0);
    // std::nullopt is the cancelled input box, an empty QString one confirmed without text.
    dialogs.answerInput(std::nullopt);
    click(dialog, "bnEdit");
    dialogs.answerInput(QString());
    click(dialog, "bnEdit");
    EXPECT_EQ(listed(dialog)[0], "Feld1: Kd-Nr");
    // Editing alone changes the dialog's list; nothing reaches the file before bnOk.
    EXPECT_EQ(stored(), "<missing>");

    click(dialog, "bnOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString text =
        QStringLiteral("Kd-Nr#Feld2#Zweiter Geburtstag#Feld4#Feld5#Feld6#Feld7#Feld8#");
    EXPECT_EQ(stored(), text);
    EXPECT_EQ(UserFieldNames::name(names(), 3),
              "Zweiter Geburtstag");
    // What the next start reads is what the run holds.
    ProgramSettings next;
    next.read(IniFile(dir.file("vld20.ini")));
    EXPECT_EQ(next.userFieldNames, names());
    // One prompt for each of the three clicks on bnEdit, the cancelled and the empty one included.
    EXPECT_EQ(dialogs.texts(), QStringList(3, "Bitte geben Sie eine neue Bezeichnung ein."));
}

TEST_F(FieldNamesTest, CancelStoresAndHoldsNothing)
{
    // A copy, so that a change of the held names would show in the comparison at the end.
    const QStringList before = names();
    Tf_Fields dialog(services);
    dialog.show();
    dialogs.answerInput(QStringLiteral("Neu"));
    click(dialog, "bnEdit");
    click(dialog, "bnEsc");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(stored(), "<missing>");
    EXPECT_EQ(names(), before);
}

TEST_F(FieldNamesTest, HelpShowsItsContext)
{
    Tf_Fields dialog(services);
    click(dialog, "bnHelp");
    EXPECT_EQ(services.help.anchors(), QStringList({"ctx3336"}));
}

TEST_F(FieldNamesTest, LabelsOfTheWindowGetTheNamesNotThoseOfItsDialogs)
{
    QWidget window;
    auto *own = new QLabel(&window);
    own->setObjectName(QStringLiteral("lbFeld3"));
    auto *dialog = new QDialog(&window);
    auto *foreign = new QLabel(QStringLiteral("unchanged"), dialog);
    foreign->setObjectName(QStringLiteral("lbFeld1"));
    const QStringList names{"Kd-Nr", "B", "Hobby"};

    // The count is 1 although two matching labels lie below the window: the one inside the nested
    // QDialog is skipped. lbFeld3 takes the third name, "Hobby".
    EXPECT_EQ(Tf_Fields::applyToLabels(&window, names, Tf_Fields::LabelStyle::Main), 1);
    EXPECT_EQ(own->text(), " Hobby:");
    EXPECT_EQ(foreign->text(), "unchanged");

    // With the dialog itself as the root its label does count. The Edit style puts the field's
    // digit in front as the keyboard mnemonic.
    EXPECT_EQ(Tf_Fields::applyToLabels(dialog, names, Tf_Fields::LabelStyle::Edit), 1);
    EXPECT_EQ(foreign->text(), " &1 Kd-Nr:");
}
