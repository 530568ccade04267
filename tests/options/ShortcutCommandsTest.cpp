/*
 * Takes the shortcuts of a menu bar through their whole cycle: collected from the items, written
 * to vld20.mnu, applied again at the start and changed in the dialog. The fixture builds two menus
 * on the host's bar, and its tests compare the QActions, the messages shown or the file
 * afterwards. A stored file has to be on disk before host.start() or loadShortcuts() runs, since
 * it is read there.
 */
#include "options/gui/ShortcutCommands.h"
#include "options/ShortcutFile.h"
#include "options/ShortcutKeys.h"
#include "options/gui/ShortcutMenu.h"
#include "options/gui/THKeyDefinitionForm.h"
#include "support/HostFixture.h"
#include "support/ModalSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

using Entry = ShortcutFile::Entry;
using Entries = std::vector<Entry>;

// 0x4000 stands for Ctrl, 0x8000 for Alt and 0x2000 for Shift; a letter is its ASCII code, so
// Ctrl+T is 0x4000 | 0x54. Function keys count up from 0x70 for F1, which makes F5 0x74.
constexpr quint16 kCtrlT = 0x4054;
constexpr quint16 kAltX = 0x8058;
constexpr quint16 kF5 = 0x74;

struct Person {
    void fill(TAdresse &) const {}
};

// The tag is set even when it is 0, so an item "without a tag" carries a 0. keys must not be null,
// as its first character is read to see whether there is a shortcut.
QAction *item(QMenu *menu, const QString &caption, int tag, const char *keys = "")
{
    QAction *a = menu->addAction(caption);
    a->setProperty("tag", tag);
    if (*keys)
        a->setShortcut(QKeySequence(QLatin1String(keys)));
    return a;
}

class ShortcutCommandsTest : public HostFixture<Person> {
protected:
    // Two menus as the window has them: tagged items, separators, an item
    // without a tag and a submenu with an item of its own.
    ShortcutCommandsTest()
    {
        QMenu *datei = host.bar.addMenu(QStringLiteral("&Datei"));
        datei->menuAction()->setProperty("tag", 100);
        drucken = item(datei, QStringLiteral("&Drucken..."), 103, "Ctrl+P");
        datei->addSeparator();
        speichern = item(datei, QStringLiteral("&Speichern"), 106, "Ctrl+S");
        untagged = item(datei, QStringLiteral("&Symbolleiste..."), 0);
        QMenu *adresse = host.bar.addMenu(QStringLiteral("&Adresse"));
        adresse->menuAction()->setProperty("tag", 200);
        neu = item(adresse, QStringLiteral("&Neu..."), 201, "F4");
        QMenu *sub = adresse->addMenu(QStringLiteral("Übernahme aus Zwischenablage..."));
        sub->menuAction()->setProperty("tag", 207);
        dinfo = item(sub, QStringLiteral("&D-Info"), 220, "Ctrl+D");
    }

    QString mnuFile() const { return dir.file(QStringLiteral("vld20.mnu")); }

    Entries stored() const
    {
        const auto content = ShortcutFile::read(mnuFile());
        return content ? content->entries : Entries{};
    }

    QStringList listed(const THKeyDefinitionForm &form) const
    {
        QStringList out;
        for (int i = 0; i < form.ListBox2->count(); ++i)
            out << form.ListBox2->item(i)->text();
        return out;
    }

    // Opens the dialog from the menu item and runs the steps in it.
    void inDialog(const std::function<void(THKeyDefinitionForm &)> &steps)
    {
        // ASSERT_TRUE returns from this helper only, so the calling test still runs the checks
        // that follow.
        ASSERT_TRUE(withModal<THKeyDefinitionForm>(
            [&] { host.action(QStringLiteral("mnuTastatur"))->trigger(); }, steps));
    }

    ShortcutCommands shortcuts{host};
    QAction *drucken, *speichern, *untagged, *neu, *dinfo;
};

} // namespace

TEST(ShortcutKeysText, ModifiersInTheirOrderThenTheKey)
{
    const struct {
        quint16 value;
        const char *text;
    } cases[] = {
        {0, ""},
        {kCtrlT, "Strg+T"},
        {kF5, "F5"},
        {kAltX, "Alt+X"},
        {0x2000 | 0x4000 | 0x8000 | 'A', "Umsch+Strg+Alt+A"},
        {0x2000 | 0x70, "Umsch+F1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortcutKeys::text(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST_F(ShortcutCommandsTest, TheMenuIsWrittenWithEveryDirectItemAndReadBack)
{
    // The top menus' tags 100 and 200 and the submenu's item 220 leave no entry, but the submenu
    // itself does, as {207, 0}. The separator and the item with tag 0 both come out as {0, 0}.
    EXPECT_EQ(ShortcutMenu::collect(host.bar),
              Entries({{103, 0x4050}, {0, 0}, {106, 0x4053}, {0, 0}, {201, 0x73}, {207, 0}}));

    // A shortcut on the item without a tag survives the next start.
    untagged->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    // Two entries now have tag 0: {0, 0} for the separator and, two places on, {0, 0x4054} for the
    // item. Taking the first match by tag would leave the item without its shortcut.
    const Entries written = ShortcutMenu::collect(host.bar);
    // Cleared first, or the shortcut checks below would pass even if apply() did nothing.
    untagged->setShortcut(QKeySequence());
    drucken->setShortcut(QKeySequence());
    const ShortcutMenu::Applied applied = ShortcutMenu::apply(host.bar, written);
    EXPECT_FALSE(applied.skipped);
    EXPECT_FALSE(applied.failed);
    EXPECT_EQ(untagged->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    EXPECT_EQ(drucken->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}

TEST_F(ShortcutCommandsTest, TheStartAppliesTheStoredFile)
{
    // A stored 0 takes F4 away from 201, while 106, which has no entry, keeps Ctrl+S. 220 matches
    // no direct item, and that alone brings up the message.
    ASSERT_TRUE(ShortcutFile::write(mnuFile(), {{103, kAltX}, {201, 0}, {220, kF5}}));
    host.start();
    EXPECT_EQ(drucken->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
    EXPECT_TRUE(neu->shortcut().isEmpty());
    EXPECT_EQ(speichern->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // Items of submenus are not the file's; a tag of one is no item here.
    EXPECT_EQ(dinfo->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(dialogs.texts(), QStringList({ShortcutMenu::Texts::notAllAssigned()}));
}

TEST_F(ShortcutCommandsTest, AFileOfAnotherMenuAppliesWhatItCanAndSaysSo)
{
    ASSERT_TRUE(ShortcutFile::write(mnuFile(), {{999, kF5}, {106, kCtrlT}, {0, kF5}, {0, kF5}}));
    host.start();
    EXPECT_EQ(speichern->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    EXPECT_EQ(drucken->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(dialogs.texts(),
              QStringList({QString::fromUtf8("Nicht alle Tastenkürzel konnten zugewiesen\r\n"
                                             "werden. Möglicherweise falsches Menü.")}));
}

TEST_F(ShortcutCommandsTest, ADamagedFileIsAppliedAsFarAsItGoes)
{
    // The first file is 01, 02 67, 04 58 80 00 00, 02 6A, 03 54 40, 00. Its first ten bytes end
    // after tag 106, so 103 gets Alt+X and 106 gets nothing. The last file is complete, yet its
    // key cannot be assigned, which ends in the same message.
    const struct {
        const char *what;
        QByteArray bytes;
        bool druckenChanged;
    } cases[] = {
        {"cut inside the second pair",
         ShortcutFile::serialize({{103, kAltX}, {106, kCtrlT}}).left(10), true},
        {"no list start", QByteArray("\x07garbage", 8), false},
        {"empty", QByteArray(), false},
        {"a key that has no counterpart", ShortcutFile::serialize({{103, 0x4000 | 0xBA}}), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // One fixture serves all rows, so shortcuts and messages left by the row before have to be
        // reset.
        drucken->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
        speichern->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        dialogs.clearShown();
        dir.write(QStringLiteral("vld20.mnu"), c.bytes);
        shortcuts.loadShortcuts();
        EXPECT_EQ(drucken->shortcut(),
                  QKeySequence(c.druckenChanged ? QStringLiteral("Alt+X") : QStringLiteral("Ctrl+P")));
        EXPECT_EQ(speichern->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Fehler beim Lesen der ShortCuts")}));
    }
}

TEST_F(ShortcutCommandsTest, NoFileChangesNothing)
{
    // A missing file stays silent, whereas the empty file in the test above is reported as a read
    // error.
    host.start();
    EXPECT_EQ(drucken->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(ShortcutCommandsTest, TheDialogAssignsAtOnceAndTheFileKeepsItWhicheverButtonCloses)
{
    inDialog([&](THKeyDefinitionForm &form) {
        EXPECT_EQ(form.ListBox1->currentRow(), 0);
        EXPECT_EQ(listed(form), QStringList({" Drucken... [Strg+P]", " -", " Speichern [Strg+S]",
                                             " Symbolleiste..."}));
        EXPECT_EQ(form.HotKey1->value(), 0x4050) << "the first command's shortcut";

        // The separator takes up row 1, so Speichern is row 2. Zuweisen acts on the selected row
        // and changes the QAction while the dialog is still open.
        form.ListBox2->setCurrentRow(2);
        QTest::keyClick(form.HotKey1, Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(form.HotKey1->text(), QStringLiteral("Strg+T"));
        form.Zuweisen->click();
        EXPECT_EQ(speichern->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        EXPECT_EQ(form.ListBox2->item(2)->text(), QStringLiteral(" Speichern [Strg+T]"));
        EXPECT_EQ(form.ListBox2->currentRow(), 2);

        // "Entf" and then assigning takes the shortcut away.
        form.ListBox2->setCurrentRow(0);
        QTest::keyClick(form.HotKey1, Qt::Key_Delete);
        form.Zuweisen->click();
        EXPECT_TRUE(drucken->shortcut().isEmpty());

        form.ListBox2->setCurrentRow(1);
        form.Zuweisen->click();
        EXPECT_EQ(dialogs.texts(), QStringList({ShortcutMenu::Texts::separatorHasNoShortcut()}));

        // Submenu items are not listed.
        form.ListBox1->setCurrentRow(1);
        EXPECT_EQ(listed(form), QStringList({" Neu... [F4]", " Übernahme aus Zwischenablage..."}));
        // Closing with bnEsc does not undo anything: the assignments made above are expected in
        // the file below.
        form.bnEsc->click();
    });
    EXPECT_EQ(stored(),
              Entries({{103, 0}, {0, 0}, {106, kCtrlT}, {0, 0}, {201, 0x73}, {207, 0}}));
    // Looks at the raw bytes, without the parser that stored() relies on: 02 6A is 106 in one
    // byte, 03 54 40 is 0x4054 with the low byte first.
    const QByteArray bytes = dir.read(QStringLiteral("vld20.mnu"));
    EXPECT_TRUE(bytes.contains(QByteArray("\x02\x6A\x03\x54\x40", 5))) << "106, then Ctrl+T";
}
