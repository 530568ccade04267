/*
 * Tests the settings of list layouts and the editor that changes them, mostly by what ends up in
 * the settings file. Two tests call the section functions directly on an IniFile; the others open
 * the print dialog, start the editor from its layout menu and read the stored values back. User
 * layouts live in sections numbered from UsrListen0 without gaps, while StdListen0 takes the
 * changes to the first built-in list. Edited values must also reach the print job when the print
 * dialog is confirmed.
 */
#include "printing/ListLayoutSettings.h"
#include "printing/gui/Tf_Layout.h"
#include "printing/gui/Tf_Print.h"

#include "data/IniFile.h"
#include "platform/Paths.h"
#include "support/ModalSteps.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace LS = ListLayoutSettings;

namespace {

class LayoutEditorTest : public ::testing::Test {
protected:
    // Opens the settings file anew for each value, so it sees what was saved and not what a dialog
    // still holds. The default "-" stands for a missing key, which tells it apart from an empty
    // value.
    QString stored(const QString &section, const QString &key)
    {
        return IniFile(Paths::settingsFile()).readString(section, key, QStringLiteral("-"));
    }
    // The print dialog on its user layouts.
    std::unique_ptr<Tf_Print> userTab()
    {
        auto dialog = std::make_unique<Tf_Print>(services, job, 0);
        // Tab 1 holds the user layouts; the dialog starts on the built-in lists.
        dialog->pc1->setCurrentIndex(1);
        return dialog;
    }
    // "&Neu" with a name and, when given, one more field.
    void create(Tf_Print &dialog, const QString &name, const QString &field = {})
    {
        // The ASSERT macros need a function without a return value, and a failure here leaves this
        // helper only, not the calling test.
        ASSERT_TRUE(dialog.mnuLayNeu->isEnabled());
        // The first function opens the editor, the second works on it while it is open. The result
        // tells whether the editor appeared at all.
        const bool seen = withModal<Tf_Layout>([&] { dialog.mnuLayNeu->trigger(); },
                                               [&](Tf_Layout &editor) {
                                                   editor.edDescr->setText(name);
                                                   if (!field.isEmpty()) {
                                                       editor.cbFields->setCurrentText(field);
                                                       // Adds the field chosen in the box, so the choice
                                                       // has to come first.
                                                       editor.bnAdd->click();
                                                   }
                                                   editor.bnOk->click();
                                               });
        ASSERT_TRUE(seen);
    }
    static QStringList tabs(const Tf_Layout &editor)
    {
        QStringList out;
        for (int i = 0; i < editor.PageControl->count(); ++i)
            out << editor.PageControl->tabText(i);
        return out;
    }

    TempProgramDir dir;
    TestServices services;
    // The print dialog writes its result here when it is confirmed.
    TPrintJob job;
};

} // namespace

TEST(ListLayoutSettings, ColumnsAndAvailableFields)
{
    TempProgramDir dir;
    IniFile ini(Paths::settingsFile());
    // The editor's own defaults for a section without columns.
    const LS::Columns none = LS::readColumns(ini, QStringLiteral("UsrListen0"));
    EXPECT_EQ(none.fields, (QStringList{"Name", "Vorname", "Telefon1"}));
    // Without stored titles the field names serve as column titles.
    EXPECT_EQ(none.titles, none.fields);
    EXPECT_EQ(none.widths, (QStringList{"50", "50", "50"}));

    // Hand-edited lists of unequal length stay in step.
    ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("Fields"),
                    QStringLiteral("Name@Ort@Info@"));
    // Three fields now meet one title and, below, four widths.
    ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("FieldNames"),
                    QStringLiteral("Nachname@"));
    ini.writeString(QStringLiteral("UsrListen0"), QStringLiteral("FieldWidth"),
                    QStringLiteral("50@40@30@20@"));
    // The number of fields decides the length. The missing titles are filled from the field names
    // "Ort" and "Info", and the fourth width, 20, is dropped. The "@" at the end closes the last
    // entry and adds no empty one.
    const LS::Columns c = LS::readColumns(ini, QStringLiteral("UsrListen0"));
    EXPECT_EQ(c.titles, (QStringList{"Nachname", "Ort", "Info"}));
    EXPECT_EQ(c.widths, (QStringList{"50", "40", "30"}));

    // Fields already used as columns are not offered: "Name" is taken, so the list begins with
    // "Name2".
    const QStringList available = LS::availableFields(c.fields);
    EXPECT_EQ(available.first(), "Name2");
    EXPECT_EQ(available.last(), "Stichwort");
    EXPECT_FALSE(available.contains(QStringLiteral("Ort")));
    EXPECT_EQ(available.size(), 33 - 2);

    // Removing keeps the last column.
    LS::Columns one = LS::withoutColumn(LS::withoutColumn(c, 0), 0);
    // Index 0 was removed twice: first "Name", then "Ort", which had moved up into its place.
    EXPECT_EQ(one.fields, QStringList{"Info"});
    // A layout needs at least one column, so removing the last one returns the columns unchanged.
    EXPECT_EQ(LS::withoutColumn(one, 0).fields, QStringList{"Info"});
    // A new column goes to the end with width 30; the other 30 is the stored width of "Info".
    // joined() puts an "@" behind every entry, the last one included.
    EXPECT_EQ(LS::joined(LS::withColumn(one, QStringLiteral("PLZ")).widths), "30@30@");
}

TEST(ListLayoutSettings, DeletingRenumbersWithoutGaps)
{
    TempProgramDir dir;
    {
        // The block ends the life of the writing object, so the checks below read the saved file
        // through a new one.
        IniFile ini(Paths::settingsFile());
        // A key in a section that is no layout; it has to survive the renumbering.
        ini.writeString(QStringLiteral("Drucken"), QStringLiteral("ActivePage"),
                        QStringLiteral("Listen"));
        // The number appears in both the name and the field list, so a section can still be
        // recognised after it has moved.
        for (int n = 0; n < 3; ++n) {
            const QString s = QStringLiteral("UsrListen%1").arg(n);
            ini.writeString(s, QStringLiteral("Bezeichnung"), QStringLiteral("Liste %1").arg(n));
            ini.writeString(s, QStringLiteral("Fields"), QStringLiteral("Name@F%1@").arg(n));
        }
        // Returns the first number behind the existing layouts: 3 while 0 to 2 are in use, 2 after
        // one has been deleted.
        EXPECT_EQ(LS::newUserSection(ini), "UsrListen3");
        // Layout 2 moves down into the freed number 1, with its name and its fields.
        LS::deleteUserLayout(ini, QStringLiteral("UsrListen1"));
        ASSERT_TRUE(ini.save());
    }
    const IniFile ini(Paths::settingsFile());
    EXPECT_EQ(ini.readString(QStringLiteral("UsrListen0"), QStringLiteral("Bezeichnung")),
              "Liste 0");
    EXPECT_EQ(ini.readString(QStringLiteral("UsrListen1"), QStringLiteral("Bezeichnung")),
              "Liste 2");
    EXPECT_EQ(ini.readString(QStringLiteral("UsrListen1"), QStringLiteral("Fields")), "Name@F2@");
    // The old place must be gone, otherwise the moved layout would exist twice.
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("UsrListen2")));
    EXPECT_EQ(ini.readString(QStringLiteral("Drucken"), QStringLiteral("ActivePage")), "Listen");
    EXPECT_EQ(LS::newUserSection(ini), "UsrListen2");
}

TEST_F(LayoutEditorTest, CreateEditAndDeleteUserLayouts)
{
    auto dialog = userTab();
    ASSERT_EQ(dialog->List1->count(), 0);

    // A new layout: all pages, the values of a new layout, one more field.
    bool checked = false;
    withModal<Tf_Layout>([&] { dialog->mnuLayNeu->trigger(); }, [&](Tf_Layout &editor) {
        // Shows that the handler ran; without this flag the checks inside could be skipped
        // unnoticed.
        checked = true;
        EXPECT_EQ(editor.windowTitle(), "Layout festlegen");
        EXPECT_EQ(tabs(editor), (QStringList{"Allgemein", "Seite", "Schriftart", "Felder"}));
        EXPECT_EQ(editor.pnTop->text(), "Einstellungen für: Neues Layout1");
        EXPECT_EQ(editor.edLeft->text(), "10");
        EXPECT_EQ(editor.edRight->text(), "0");
        EXPECT_TRUE(editor.cbIndexInText->isChecked());
        EXPECT_TRUE(editor.cbIndexRight->isChecked());
        EXPECT_FALSE(editor.cbIndexNewPage->isChecked());
        EXPECT_EQ(editor.cbFont->currentIndex(), 0);
        EXPECT_EQ(editor.seFontSize->value(), 10);
        EXPECT_EQ(editor.sgFields->columnCount(), 3);
        // "Name", "Vorname" and "Telefon1" are the starting columns, so "Name2" is the first field
        // left to add.
        EXPECT_EQ(editor.cbFields->currentText(), "Name2");
        editor.edDescr->setText(QStringLiteral("Kunden"));
        editor.edTitle->setText(QStringLiteral("Kundenliste"));
        editor.cbPaperSize->setCurrentText(QStringLiteral("DIN A5"));
        editor.cbOrientation->setCurrentText(QStringLiteral("Quer"));
        editor.cbVertLine->setChecked(true);
        editor.cbFont->setCurrentText(QStringLiteral("Arial"));
        editor.seFontSize->setValue(12);
        editor.cbFields->setCurrentText(QStringLiteral("Ort"));
        editor.bnAdd->click();
        EXPECT_EQ(editor.sgFields->columnCount(), 4);
        // An added field leaves the box, so it cannot be added a second time from there.
        EXPECT_EQ(editor.cbFields->findText(QStringLiteral("Ort")), -1);
        editor.bnOk->click();
    });
    ASSERT_TRUE(checked);
    const QString s0 = QStringLiteral("UsrListen0");
    EXPECT_EQ(stored(s0, QStringLiteral("Bezeichnung")), "Kunden");
    EXPECT_EQ(stored(s0, QStringLiteral("Title")), "Kundenliste");
    EXPECT_EQ(stored(s0, QStringLiteral("Fields")), "Name@Vorname@Telefon1@Ort@");
    EXPECT_EQ(stored(s0, QStringLiteral("FieldNames")), "Name@Vorname@Telefon1@Ort@");
    // The three starting columns have width 50, the added "Ort" gets 30.
    EXPECT_EQ(stored(s0, QStringLiteral("FieldWidth")), "50@50@50@30@");
    EXPECT_EQ(stored(s0, QStringLiteral("PaperSize")), "DIN A5");
    EXPECT_EQ(stored(s0, QStringLiteral("Orientation")), "Quer");
    EXPECT_EQ(stored(s0, QStringLiteral("FontName")), "Arial");
    EXPECT_EQ(stored(s0, QStringLiteral("FontSize")), "12");
    // Check boxes are stored as "1" when set.
    EXPECT_EQ(stored(s0, QStringLiteral("PrintVertLine")), "1");
    EXPECT_EQ(stored(s0, QStringLiteral("IndexOnpage")), "1");
    EXPECT_EQ(stored(s0, QStringLiteral("Left")), "10");
    // Listed and chosen at once.
    ASSERT_EQ(dialog->List1->count(), 1);
    EXPECT_EQ(dialog->List1->currentItem()->text(), "Kunden");

    // Editing: filled from the section; a column removed, one moved.
    withModal<Tf_Layout>([&] { dialog->mnuLayBearbeiten->trigger(); }, [&](Tf_Layout &editor) {
        EXPECT_EQ(editor.pnTop->text(), "Einstellungen für: Kunden");
        EXPECT_EQ(editor.edDescr->text(), "Kunden");
        EXPECT_EQ(editor.edTitle->text(), "Kundenliste");
        EXPECT_EQ(editor.cbPaperSize->currentText(), "DIN A5");
        EXPECT_EQ(editor.seFontSize->value(), 12);
        // The following steps address columns by number, so a wrong count ends the handler here.
        ASSERT_EQ(editor.sgFields->columnCount(), 4);
        editor.sgFields->setCurrentCell(1, 1);   // Vorname
        // Removes the column of the current cell, which is why the cell is chosen first. "Name",
        // "Telefon1" and "Ort" remain as columns 0 to 2.
        editor.bnRemove->click();
        ASSERT_EQ(editor.sgFields->columnCount(), 3);
        // Ort dragged before Telefon1, its width typed.
        editor.sgFields->horizontalHeader()->moveSection(2, 1);
        // Moving a header section changes the visual order only. "Ort" is still column 2 of the
        // table although it is shown second; row 2 holds the widths.
        editor.sgFields->item(2, 2)->setText(QStringLiteral("40"));
        editor.bnOk->click();
    });
    // Saved in the visual order, and each width follows its column: the 40 typed for "Ort" is now
    // second.
    EXPECT_EQ(stored(s0, QStringLiteral("Fields")), "Name@Ort@Telefon1@");
    EXPECT_EQ(stored(s0, QStringLiteral("FieldWidth")), "50@40@50@");

    // Two more; the second of three deleted after "Ja".
    create(*dialog, QStringLiteral("Lieferanten"));
    // The extra field marks this layout, so its section can be recognised after the deletion.
    create(*dialog, QStringLiteral("Vereine"), QStringLiteral("Stichwort"));
    ASSERT_EQ(dialog->List1->count(), 3);
    // Row 1 is "Lieferanten", stored in UsrListen1.
    dialog->List1->setCurrentRow(1);
    // The answer has to be set before the action, because the question is asked while the action
    // runs. "No" must leave the list as it is.
    services.dialogs.answer(Dialogs::No);
    dialog->mnuLayLoeschen->trigger();
    EXPECT_EQ(dialog->List1->count(), 3);
    services.dialogs.answer(Dialogs::Yes);
    dialog->mnuLayLoeschen->trigger();
    const auto &shown = services.dialogs.shown();
    // Both questions were recorded, the one answered with "No" as well, so index 1 is the
    // confirmed one.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, "Soll dieses Layout tatsächlich gelöscht werden?");
    EXPECT_EQ(shown[1].caption, "Velunda");
    EXPECT_EQ(stored(s0, QStringLiteral("Bezeichnung")), "Kunden");
    // "Vereine" has moved from UsrListen2 to UsrListen1 and brought its fourth field along; the
    // "-" below shows that its old section is gone.
    EXPECT_EQ(stored(QStringLiteral("UsrListen1"), QStringLiteral("Bezeichnung")), "Vereine");
    EXPECT_EQ(stored(QStringLiteral("UsrListen1"), QStringLiteral("Fields")),
              "Name@Vorname@Telefon1@Stichwort@");
    EXPECT_EQ(stored(QStringLiteral("UsrListen2"), QStringLiteral("Bezeichnung")), "-");
    ASSERT_EQ(dialog->List1->count(), 2);
    EXPECT_EQ(dialog->List1->item(1)->text(), "Vereine");

    // The user list prints the layout's columns.
    dialog->List1->setCurrentRow(0);
    // Confirms the dialog without showing it. Row 0 must lead to section UsrListen0, whose title
    // and paper then appear in the job.
    dialog->bnOkClick();
    EXPECT_EQ(job.kind, PrintKind::UserList);
    EXPECT_EQ(job.layout.section, s0);
    EXPECT_EQ(job.title, "Kundenliste");
    EXPECT_EQ(job.layout.paper, "DIN A5");
}

TEST_F(LayoutEditorTest, StandardPhoneListWritesItsPageOnly)
{
    Tf_Print dialog(services, job, 0);
    ASSERT_EQ(dialog.List1->currentRow(), 0);
    withModal<Tf_Layout>([&] { dialog.mnuLayBearbeiten->trigger(); }, [&](Tf_Layout &editor) {
        // A built-in list offers one page of the editor; its paper, orientation and lines are
        // fixed, so those controls are disabled.
        EXPECT_EQ(tabs(editor), QStringList{"Seite"});
        EXPECT_EQ(editor.edTitle->text(), "Telefonliste A4");
        EXPECT_FALSE(editor.cbPaperSize->isEnabled());
        EXPECT_FALSE(editor.cbOrientation->isEnabled());
        EXPECT_FALSE(editor.cbHorzLine->isEnabled());
        EXPECT_FALSE(editor.cbVertLine->isEnabled());
        editor.edTitle->setText(QStringLiteral("Telefone"));
        editor.cbIndexNewPage->setChecked(true);
        editor.edTop->setText(QStringLiteral("15"));
        editor.bnOk->click();
    });
    const QString s = QStringLiteral("StdListen0");
    EXPECT_EQ(stored(s, QStringLiteral("Title")), "Telefone");
    EXPECT_EQ(stored(s, QStringLiteral("IndexNewPage")), "1");
    EXPECT_EQ(stored(s, QStringLiteral("Top")), "15");
    // Nothing may be written for the pages that were not offered or for the fixed paper and
    // orientation. A stored value here would turn up as "-" no longer being returned.
    for (const char *key : {"Fields", "FieldNames", "FieldWidth", "PaperSize", "Orientation",
                            "FontName", "FontSize"})
        EXPECT_EQ(stored(s, QLatin1String(key)), "-") << key;
    // The dialog prints with the edited values.
    dialog.bnOkClick();
    // The same dialog object uses the new values; it need not be opened again after the editing.
    EXPECT_EQ(job.title, "Telefone");
    EXPECT_TRUE(job.layout.indexNewPage);
    EXPECT_EQ(job.layout.top, 15);
}

TEST_F(LayoutEditorTest, BadMarginKeepsTheSectionAndTheEditor)
{
    Tf_Print dialog(services, job, 0);
    // A word, a negative number, one that is too large and an empty text are all refused as a
    // margin.
    for (const char *bad : {"zehn", "-5", "99999", ""}) {
        // Messages pile up over the passes, so the list is emptied to expect exactly one each
        // time.
        services.dialogs.clearShown();
        bool open = false;
        withModal<Tf_Layout>([&] { dialog.mnuLayBearbeiten->trigger(); }, [&](Tf_Layout &editor) {
            // A valid change next to the bad margin. It must not be stored either, which the last
            // check of the loop confirms.
            editor.edTitle->setText(QStringLiteral("Neu"));
            editor.edLeft->setText(QLatin1String(bad));
            editor.bnOk->click();
            // Read directly after the click on OK: the refused input has to leave the editor open.
            open = editor.isVisible();
        });
        EXPECT_TRUE(open) << bad;
        ASSERT_EQ(services.dialogs.shown().size(), 1) << bad;
        // The message quotes the input as typed, so the empty text appears as two adjacent quotes.
        EXPECT_TRUE(services.dialogs.shown()[0].text.startsWith(
            QStringLiteral("'") + QLatin1String(bad) + QStringLiteral("' ist kein")));
        EXPECT_EQ(stored(QStringLiteral("StdListen0"), QStringLiteral("Title")), "-") << bad;
    }
}
