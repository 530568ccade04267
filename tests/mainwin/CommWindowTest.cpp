/*
 * Checks that the window's phone, mail and distribution list commands work on the book's
 * addresses. A two-address book is written before start() reads it, and each dialog is opened
 * through the button or menu item a user would take, then closed in its callback.
 */
#include "MainWindowFixture.h"

#include "comm/gui/Tf_MailLists.h"
#include "comm/gui/Tfrm_Phone.h"
#include "support/ModalSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

// The defaults let a test name only the leading fields: {"Adam", "030 1"} leaves the e-mail empty.
struct Person {
    const char *name;
    const char *phone = "";
    const char *email = "";
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fTelefon1, QString::fromUtf8(phone));
        a.set(feMail, QString::fromUtf8(email));
    }
};

// What the window shows of the communication group; its own tests are in
// tests/comm.
class CommWindowTest : public MainWindowFixture<Person> {};

TEST_F(CommWindowTest, ButtonsAndMenuItemsServeTheCurrentAddress)
{
    writeBook({{"Adam", "030 1"}, {"Berg", "", "b@x.de c@x.de"}});
    start();
    for (const char *button : {"bnDial", "bnMail", "bnInternet"})
        EXPECT_TRUE(child<QToolButton>(button)->isEnabled()) << button;
    for (const char *item : {"mnuWaehlen", "mnuEMail", "mnuInternet", "mnuVerteiler", "mnuTOnline"})
        EXPECT_TRUE(window->command(QLatin1String(item))->isEnabled()) << item;
    EXPECT_EQ(window->command(QStringLiteral("mnuWaehlen"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));

    // Adam is the current address after the start; he has a number but no e-mail, so dialling
    // offers "030 1" while the mail button below only brings a message.
    ASSERT_TRUE(withModal<Tfrm_Phone>([&] { child<QToolButton>("bnDial")->click(); }, [](Tfrm_Phone &phone) {
        EXPECT_EQ(phone.cboPhone->currentText(), "030 1");
        phone.bnEsc->click();
    }));

    child<QToolButton>("bnMail")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(
                                   "Das Feld e-Mail muß für diese Funktion eine gültige e-Mail Adresse aufweisen!")});

    ASSERT_TRUE(withModal<Tf_eMailVerteiler>([&] { window->command(QStringLiteral("mnuVerteiler"))->trigger(); },
                                             [](Tf_eMailVerteiler &ask) { ask.bnOk->click(); }));
    // Berg's single field holds two addresses parted by a space; they come out parted by a comma.
    // Adam has none and adds nothing, not even an empty place.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "(b@x.de, c@x.de)");
}

} // namespace
