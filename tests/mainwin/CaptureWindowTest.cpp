#include "MainWindowFixture.h"
#include "editing/EditSteps.h"
#include "editing/gui/TfrmAdrWork.h"
#include "mainwin/Tfrm_Main.h"
#include "platform/gui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

using namespace EditSteps;

// What the window shows of the capture group: its items under "Übernahme
// aus Zwischenablage..." with their hint, and the road of a capture into an
// empty book. The group's own tests are in tests/capture.
class CaptureWindowTest : public MainWindowFixture<Person> {};

TEST_F(CaptureWindowTest, ItemsAreBuiltWithTheirHint)
{
    start();
    const QString hint = QStringLiteral("Übernahme von zuvor in Zwischenablage kopierte Adresse");
    QAction *submenu = window->command("mnuUebernahme");
    ASSERT_NE(submenu, nullptr);
    ASSERT_NE(submenu->menu(), nullptr);
    QStringList captions;
    for (QAction *a : submenu->menu()->actions()) {
        if (!a->isVisible())
            continue;
        captions << a->text();
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_EQ(a->statusTip(), hint) << a->objectName().toStdString();
    }
    EXPECT_EQ(captions, QStringList({"&D-Info", "DT-&Info", "&Klicktel", "&Tele-Info",
                                     "Das Telefon&buch für Deutschland (Herbst 99)",
                                     "Telefonbuch-CD (&Schweiz)"}));
    EXPECT_FALSE(window->command("mnuTelekom")->isVisible());
    EXPECT_TRUE(window->command("mnuCDStarten")->isEnabled());
}

// The first address of an empty book comes from the clipboard; the address
// commands follow it.
TEST_F(CaptureWindowTest, CapturedAddressJoinsTheList)
{
    start();
    EditSteps::withoutCompletenessCheck(services.settings);
    EXPECT_FALSE(window->command("mnuBearbeiten")->isEnabled());
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Meier;Hans;Hauptstr. 5;12345;Berlin;030;123456;"));
    const QString caption = inDialog([&] { window->command("mnuDTInfo")->trigger(); },
                                     [&](TfrmAdrWork &dlg) {
                                         combo(dlg, "cboKategorie")->setEditText(QStringLiteral("Privat"));
                                         click(dlg, "bnOk");
                                     });
    EXPECT_EQ(caption, QStringLiteral("Adresse aus DT-Info Zwischenablage übernehmen..."));
    EXPECT_EQ(listedNames(), QStringList({"Meier, Hans"}));
    EXPECT_EQ(currentName(), QStringLiteral("Meier"));
    EXPECT_TRUE(window->command("mnuBearbeiten")->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
