#include "categories/CategoryList.h"
#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "editing/gui/EditCommands.h"
#include "editing/EditSteps.h"
#include "editing/gui/Tf_Fields.h"
#include "editing/gui/TfrmAdrWork.h"
#include "platform/Paths.h"
#include "platform/SharedSettings.h"
#include "shell/AddressEditing.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using namespace EditSteps;


// The host comes from the base class and so exists before the commands are built on it. SetUp runs
// after construction, which means that the commands are already attached when the host receives
// its categories.
class EditCommandsTest : public HostFixture<Person> {
protected:
    // The category box of the window at start.
    void SetUp() override
    {
        host.setCategories(host.testServices.settingsFile.edit(
            [](IniFile &ini) { return Categories::readWithDefaults(ini); }));
    }
    // Runs after each test, so a dialog that the script counts as unexpected fails it even if the
    // body looks at no texts.
    void TearDown() override { EXPECT_EQ(dialogs.unexpected(), 0); }

    void withoutCompletenessCheck()
    {
        // The member hides the function of the same name, so the call has to be qualified; the
        // same goes for inDialog.
        EditSteps::withoutCompletenessCheck(host.testServices.settings);
    }

    // The command opens the dialog, and work runs on it before the command has returned. Work may
    // leave the dialog open, as the callbacks that only read a box do. Each call replaces the
    // caption, so check it before the next one.
    void inDialog(const std::function<void()> &command, const std::function<void(TfrmAdrWork &)> &work)
    {
        caption = EditSteps::inDialog(command, work);
    }

    void trigger(const char *name)
    {
        // A failed assertion leaves only this helper: the test body goes on without a dialog
        // having been opened.
        QAction *a = host.action(QLatin1String(name));
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // As the window's own ways to edit the current address.
    void editCurrent(const EditFocus *focus = nullptr)
    {
        ASSERT_TRUE(host.edit);
        host.edit(focus);
    }

    // The edit dialog, made once by the group.
    TfrmAdrWork *adrWork() { return host.window()->findChild<TfrmAdrWork *>(); }

    // GoogleTest builds a new fixture object for each test, so commands and host are never shared
    // between tests.
    EditCommands editing{host};
    QString caption;
};

} // namespace

TEST_F(EditCommandsTest, NewAddressIsListedCurrentAndSavedWithoutOuterBlanks)
{
    fillBook({{"Adam"}, {"Berta"}});
    dialogs.answer(Dialogs::Yes); // incomplete: no street
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        combo(dlg, "cboKategorie")->setEditText("Kunden");
        edit(dlg, "txtName")->setText("  Carla ");
        edit(dlg, "txtVorname")->setText("Cora ");
        edit(dlg, "txtPLZ")->setText(" 12345");
        edit(dlg, "txtOrt")->setText("Ort");
        combo(dlg, "cboAnredeText")->setEditText(" Liebe Cora  ");
        combo(dlg, "txtFeld2")->setEditText("  x  ");
        dlg.findChild<QPlainTextEdit *>("txtInfo")->setPlainText("Zeile 1\nZeile 2\n");
        click(dlg, "bnOKSave");
    });
    EXPECT_EQ(caption, QStringLiteral("Neue Adresse hinzufügen"));
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral(
                                   "Anschrift ist nicht vollständig erfaßt!\r\rTrotzdem aufnehmen?")}));
    EXPECT_EQ(listedNames(), QStringList({"Adam", "Berta", "Carla, Cora"}));
    const TAdresse *current = host.listed.current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ((*current)[fName], QStringLiteral("Carla"));
    EXPECT_EQ(current->ID, 3);
    EXPECT_FALSE((*current)[fCreateTime].isEmpty());
    EXPECT_EQ((*current)[fCreateTime], (*current)[fLastTime]);

    // Saved at once, every box trimmed, Info with its line break.
    EXPECT_EQ(host.saves, 1);
    ASSERT_EQ(host.addresses.records().size(), 3u);
    const TAdresse &c = host.addresses.records()[2];
    EXPECT_EQ(c[fName], QStringLiteral("Carla"));
    EXPECT_EQ(c[fVorname], QStringLiteral("Cora"));
    EXPECT_EQ(c[fPLZ], QStringLiteral("12345"));
    EXPECT_EQ(c[fAnrede], QStringLiteral("Liebe Cora"));
    EXPECT_EQ(c[fFeld2], QStringLiteral("x"));
    EXPECT_EQ(c[fKategorie], QStringLiteral("Kunden"));
    EXPECT_EQ(c[fInfo], QString("Zeile 1") + kInfoLineBreak + "Zeile 2");
    EXPECT_FALSE(host.addresses.isModified());

    // The saved Info comes back as lines in the dialog.
    QString infoShown;
    inDialog([&] { editCurrent(); }, [&](TfrmAdrWork &dlg) {
        infoShown = dlg.findChild<QPlainTextEdit *>("txtInfo")->toPlainText();
    });
    EXPECT_EQ(caption, QStringLiteral("Adresse bearbeiten"));
    EXPECT_EQ(infoShown, QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(host.saves, 1) << "nothing accepted";

    // Once given, the save goes with every later acceptance.
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        edit(dlg, "txtName")->setText("Dora");
        edit(dlg, "txtStrasse")->setText("Weg");
        edit(dlg, "txtPLZ")->setText("1");
        edit(dlg, "txtOrt")->setText("Ort");
        combo(dlg, "cboAnredeText")->setEditText("Hallo");
        click(dlg, "bnOk");
    });
    EXPECT_EQ(host.saves, 2);
    ASSERT_EQ(host.addresses.records().size(), 4u);
    // The last new address's category is offered again.
    EXPECT_EQ(host.addresses.records()[3][fKategorie], QStringLiteral("Kunden"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST_F(EditCommandsTest, SimilarAddressIsAskedOncePerRecordButNeverForTheCurrentOne)
{
    fillBook({{"Berg", "Anna", "12345"}, {"Berg", "Anna", "12345"}, {"Berg", "Anna", "12345"},
              {"Berg", "anna", "12345"}, {"Zorn"}});
    ASSERT_EQ(host.listed.current()->ID, 1);
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        edit(dlg, "txtName")->setText("Berg");
        edit(dlg, "txtVorname")->setText("Anna");
        edit(dlg, "txtStrasse")->setText("Weg 1");
        edit(dlg, "txtPLZ")->setText("12345");
        edit(dlg, "txtOrt")->setText("Ort");
        combo(dlg, "cboAnredeText")->setEditText("Liebe Anna");
        click(dlg, "bnOk");
    });
    const QString similar =
        QStringLiteral("Ein ähnlicher Adressat ist bereits erfaßt!\r\rTrotzdem aufnehmen?");
    EXPECT_EQ(dialogs.texts(), QStringList({similar, similar}));
    EXPECT_EQ(host.addresses.records().size(), 6u);
    EXPECT_TRUE(host.addresses.isModified());
    // Not saved without the save button.
    EXPECT_EQ(host.saves, 0);

    // Nein keeps the dialog open and adds nothing.
    dialogs.clearShown();
    dialogs.answer(Dialogs::No);
    inDialog([&] { trigger("mnuDuplizieren"); }, [&](TfrmAdrWork &dlg) {
        click(dlg, "bnOk");
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_EQ(dialogs.texts(), QStringList({similar}));
    EXPECT_EQ(host.addresses.records().size(), 6u);
}

TEST_F(EditCommandsTest, DuplicateOfJoinedCategoriesNeedsACategory)
{
    fillBook({{"Adam", "Eva", "1", "Privat + Kunden"}});
    QString categoryShown;
    inDialog([&] { trigger("mnuDuplizieren"); }, [&](TfrmAdrWork &dlg) {
        categoryShown = combo(dlg, "cboKategorie")->currentText();
        click(dlg, "bnOk");
        EXPECT_TRUE(dlg.isVisible());
        combo(dlg, "cboKategorie")->setEditText("Kunden");
        click(dlg, "bnOk");
    });
    EXPECT_EQ(caption, QStringLiteral("Adresse duplizieren..."));
    EXPECT_EQ(categoryShown, QString());
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("Sie müssen der Adresse eine Kategorie zuweisen!")}));
    ASSERT_EQ(host.addresses.records().size(), 2u);
    const TAdresse &copy = host.addresses.records()[1];
    EXPECT_EQ(copy.ID, 2);
    EXPECT_EQ(copy[fName], QStringLiteral("Adam"));
    EXPECT_EQ(copy[fStrasse], QStringLiteral("Weg 1"));
    EXPECT_EQ(copy[fKategorie], QStringLiteral("Kunden"));
    EXPECT_EQ(copy[fNextRemind], QString());
    EXPECT_NE(copy[fCreateTime], QStringLiteral("20250113101500"));
    EXPECT_EQ(host.listed.current(), &copy);
    EXPECT_EQ(host.addresses.records()[0][fKategorie], QStringLiteral("Privat + Kunden"));
}

TEST_F(EditCommandsTest, EditKeepsJoinedCategoriesAndResortsTheEntry)
{
    fillBook({{"Adam", "", "1", "Privat + Kunden"}, {"Berta"}, {"Zorn"}});
    QString categoryShown;
    QString focused;
    const EditFocus request{QStringLiteral("Weg 1"), false, 0};
    inDialog([&] { editCurrent(&request); }, [&](TfrmAdrWork &dlg) {
        categoryShown = combo(dlg, "cboKategorie")->currentText();
        focused = dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString();
        edit(dlg, "txtName")->setText("Xaver");
        click(dlg, "bnOk");
    });
    EXPECT_EQ(categoryShown, QStringLiteral("Privat + Kunden"));
    EXPECT_EQ(focused, QStringLiteral("txtStrasse"));
    EXPECT_EQ(listedNames(), QStringList({"Berta", "Xaver", "Zorn"}));
    const TAdresse &edited = host.addresses.records()[0];
    EXPECT_EQ(host.listed.current(), &edited);
    EXPECT_EQ(edited[fName], QStringLiteral("Xaver"));
    EXPECT_EQ(edited[fKategorie], QStringLiteral("Privat + Kunden"));
    EXPECT_EQ(edited[fCreateTime], QStringLiteral("20250113101500"));
    EXPECT_NE(edited[fLastTime], QStringLiteral("20250602080000"));
    EXPECT_EQ(edited[fNextRemind], QStringLiteral("20300101"));
    EXPECT_EQ(host.addresses.records().size(), 3u);
    EXPECT_TRUE(host.addresses.isModified());

    // Cancelled: nothing changes.
    host.addresses.setModified(false);
    inDialog([&] { editCurrent(); }, [&](TfrmAdrWork &dlg) { click(dlg, "bnESC"); });
    EXPECT_FALSE(host.addresses.isModified());
    EXPECT_EQ(listedNames(), QStringList({"Berta", "Xaver", "Zorn"}));
}

TEST_F(EditCommandsTest, StoredFieldNamesLabelTheDialogFromTheStart)
{
    fillBook({{"Adam"}});
    // Each name is closed by a "#". Only two are stored, so the third label below is left with its
    // number and an empty name.
    setting("Zusaetze", "Fields", "Kd-Nr#Branche#");
    // The dialog already exists, so its labels have to follow when the settings are read, not only
    // when it is made.
    readSettings();
    const auto label = [this](const char *name) {
        return adrWork()->findChild<QLabel *>(QLatin1String(name))->text();
    };
    // The "&" marks the digit as the shortcut key, which is why the label begins with a number and
    // not with the name.
    EXPECT_EQ(label("lbFeld1"), QStringLiteral(" &1 Kd-Nr:"));
    EXPECT_EQ(label("lbFeld2"), QStringLiteral(" &2 Branche:"));
    EXPECT_EQ(label("lbFeld3"), QStringLiteral(" &3 :"));
}

TEST_F(EditCommandsTest, NewAddressStartsInTheViewsCategoryAndStaysListed)
{
    fillBook({{"Adam", "", "", "Privat"}, {"Berta", "", "", "Kunden"}});
    host.category = QStringLiteral("Kunden");
    host.listed.rebuildNames([](const TAdresse &a) { return a[fKategorie] == "Kunden"; },
                                AddressView::Current::First);
    ASSERT_EQ(listedNames(), QStringList({"Berta"}));
    const QStringList boxBefore = host.categories();

    withoutCompletenessCheck();
    QString preselected;
    inDialog([&] { trigger("mnuNeu"); }, [&](TfrmAdrWork &dlg) {
        preselected = combo(dlg, "cboKategorie")->currentText();
        // A name the category list lacks.
        combo(dlg, "cboKategorie")->setEditText("Verein");
        edit(dlg, "txtName")->setText("Carla");
        click(dlg, "bnOk");
    });
    EXPECT_EQ(preselected, QStringLiteral("Kunden"));
    // Listed under the view it does not belong to; the view and its box stay.
    EXPECT_EQ(listedNames(), QStringList({"Berta", "Carla"}));
    EXPECT_EQ(host.addresses.records()[2][fKategorie], QStringLiteral("Verein"));
    EXPECT_EQ(host.shownCategory(), QStringLiteral("Kunden"));
    EXPECT_EQ(host.categories(), boxBefore);
}

TEST_F(EditCommandsTest, FieldNamesCommandStoresTheNames)
{
    fillBook({{"Adam"}});
    QAction *fieldNames = host.action(QStringLiteral("mnuFeldnamen"));
    EXPECT_TRUE(fieldNames->isEnabled());
    bool seen = false;
    // The timer has to be started before the trigger, which does not return while the modal dialog
    // is open. It fires in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<Tf_Fields *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // Queued first, because the edit click asks for the new name at once.
        dialogs.answerInput(QStringLiteral("Kd-Nr"));
        dialog->bnEditClick();
        dialog->bnOkClick();
    });
    fieldNames->trigger();
    // A failed assertion inside the timer leaves only its callback, so this flag shows that the
    // callback really reached the dialog.
    EXPECT_TRUE(seen);
    // Only the first name was changed, yet all eight are written, the others with their default
    // names.
    EXPECT_EQ(IniFile(Paths::settingsFile()).readString("Zusaetze", "Fields"),
              "Kd-Nr#Feld2#Feld3#Feld4#Feld5#Feld6#Feld7#Feld8#");
    EXPECT_EQ(host.testServices.settings.values().userFieldNames.first(), "Kd-Nr");
    // The edit dialog, made with the group, shows the new name.
    const auto *label = adrWork()->findChild<QLabel *>(QStringLiteral("lbFeld1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral(" &1 Kd-Nr:"));

    // The next reader sees them.
    seen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<Tf_Fields *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->names().first(), "Kd-Nr");
        // Leaves without accepting, so this second look stores nothing.
        dialog->reject();
    });
    fieldNames->trigger();
    EXPECT_TRUE(seen);
}

// Another group (the capture) opens the edit dialog filled with what it
// found; the address is added only when the user accepts.
TEST_F(EditCommandsTest, AddressEditingAddsTheFilledAddressWhenAccepted)
{
    fillBook({{"Adam"}, {"Berta"}});
    AddressEditing &offered = editing;
    TAdresse boxes;
    boxes.set(fName, QStringLiteral("Meier"));
    boxes.set(fVorname, QStringLiteral("Hans"));
    boxes.set(fStrasse, QStringLiteral("Hauptstr. 1"));
    boxes.set(fPLZ, QStringLiteral("53111"));
    boxes.set(fOrt, QStringLiteral("Bonn"));
    boxes.set(fAnrede, QStringLiteral("Sehr geehrter Herr Meier"));
    const QString title = QStringLiteral("Adresse übernehmen");

    const struct {
        const char *button;
        bool added;
    } cases[] = {{"bnESC", false}, {"bnOk", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        const size_t before = host.addresses.records().size();
        const TAdresse *currentBefore = host.listed.current();
        QStringList shown;
        bool result = !c.added;
        inDialog([&] { result = offered.addFilledAddress(title, boxes); }, [&](TfrmAdrWork &dlg) {
            for (const char *box : {"txtName", "txtVorname", "txtStrasse", "txtPLZ", "txtOrt"})
                shown << edit(dlg, box)->text();
            shown << combo(dlg, "cboAnredeText")->currentText();
            click(dlg, c.button);
        });
        EXPECT_EQ(caption, title);
        EXPECT_EQ(shown, QStringList({"Meier", "Hans", "Hauptstr. 1", "53111", "Bonn",
                                      "Sehr geehrter Herr Meier"}));
        EXPECT_EQ(result, c.added);
        EXPECT_TRUE(dialogs.texts().isEmpty());
        if (!c.added) {
            EXPECT_EQ(host.addresses.records().size(), before);
            EXPECT_EQ(host.listed.current(), currentBefore);
            EXPECT_FALSE(host.addresses.isModified());
            continue;
        }
        ASSERT_EQ(host.addresses.records().size(), before + 1);
        const TAdresse &added = host.addresses.records().back();
        EXPECT_EQ(host.listed.current(), &added);
        EXPECT_EQ(added.ID, 3);
        EXPECT_EQ(added[fName], QStringLiteral("Meier"));
        EXPECT_EQ(added[fOrt], QStringLiteral("Bonn"));
        EXPECT_FALSE(added[fCreateTime].isEmpty());
        EXPECT_EQ(listedNames(), QStringList({"Adam", "Berta", "Meier, Hans"}));
        EXPECT_TRUE(host.addresses.isModified());
        EXPECT_EQ(host.saves, 0);
    }
}
