/*
 * Runs the sync command and its setup dialog against a real Radicale, with scripted dialogs in
 * place of the user. Each test gets a new address book on the server, its URL in the settings file
 * and two local addresses. The command asks for the password through a callback the test supplies,
 * and the outcome is read from the last dialog text, the host's count of saves and the request
 * gate. The setup dialog is driven through its widgets and its OK handler, without an event loop
 * of its own.
 */
#include "Radicale.h"

#include "data/IniFile.h"
#include "platform/gui/ScriptedDialogs.h"
#include "shell/RequestGate.h"
#include "sync/gui/SyncCommands.h"
#include "sync/SyncEngine.h"
#include "sync/SyncSettings.h"
#include "sync/gui/Tf_Abgleich.h"

#include "support/TestHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QUuid>

namespace {

class SyncCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Radicale::instance().start());
        // The server is shared by all tests of the binary, so a random name keeps the cards of one
        // test out of another.
        url = Radicale::instance().newBook(QUuid::createUuid().toString(QUuid::WithoutBraces));
        ASSERT_TRUE(host.testServices.settingsFile.edit([&](IniFile &ini) {
            SyncSettings{Radicale::instance().base().toString(), url.toString(),
                         QString::fromLatin1(Radicale::kUser), {}}
                .write(ini);
            return ini.save();
        }));
        for (const char *name : {"Achenbach", "Brandt"}) {
            TAdresse a;
            a.set(fName, QString::fromUtf8(name));
            a.set(fKategorie, QStringLiteral("Kunden"));
            host.addresses.addAddress(a);
        }
    }
    QString lastText() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text; }

    // Declared before host, so the temporary program directory is already in force while host is
    // constructed and outlives it.
    TempProgramDir dir;
    TestHost host;
    // Has to follow host, since it is bound to one of its members.
    ScriptedDialogs &dialogs = host.testServices.dialogs;
    QUrl url;
};

TEST_F(SyncCommandsTest, SyncsWithTheGateHeldAndAsksThePasswordOncePerRun)
{
    SyncCommands group(host);
    int asked = 0;
    bool heldWhileAsked = false;
    group.setAskPassword([&](const QString &user) -> std::optional<QString> {
        ++asked;
        // Sampled inside the callback, because this is the only point where the test runs code in
        // the middle of the command.
        heldWhileAsked = host.testServices.gate.busy();
        EXPECT_EQ(user, QString::fromLatin1(Radicale::kUser));
        return QString::fromLatin1(Radicale::kPassword);
    });
    group.MNU_AbgleichClick();
    // The new book on the server is empty, so both local addresses go up and nothing comes down.
    EXPECT_EQ(lastText(), QStringLiteral("Abgleich beendet: 2 zum Server, 0 vom Server, 0 hier und 0 dort gelöscht."));
    EXPECT_EQ(host.saves, 1);
    EXPECT_TRUE(heldWhileAsked);
    // The second run must get along without the callback, which would raise asked to 2, and must
    // release the gate again.
    group.MNU_AbgleichClick();
    EXPECT_EQ(asked, 1) << "the password is kept for the run, in memory only";
    EXPECT_FALSE(host.testServices.gate.busy());
}

TEST_F(SyncCommandsTest, AWrongPasswordIsSaidAndNothingSaved)
{
    SyncCommands group(host);
    group.setAskPassword([](const QString &) { return std::optional<QString>(QStringLiteral("falsch")); });
    group.MNU_AbgleichClick();
    EXPECT_EQ(lastText(), QStringLiteral("Der Server hat Benutzername oder Kennwort abgelehnt."));
    EXPECT_EQ(host.saves, 0);
    // Cancelling the password question ends the command quietly.
    dialogs.clearShown();
    // An empty optional means cancelled, unlike the wrong password above, which is an answer and
    // goes to the server.
    group.setAskPassword([](const QString &) { return std::nullopt; });
    group.MNU_AbgleichClick();
    EXPECT_EQ(host.saves, 0);
    // Goes through everything shown, as a message followed by another kind of dialog would escape
    // a look at the last entry.
    for (const ScriptedDialogs::Shown &s : dialogs.shown())
        EXPECT_NE(s.kind, ScriptedDialogs::Kind::Message) << s.text.toStdString();
}

TEST_F(SyncCommandsTest, AbbrechenStopsTheSyncAndNothingIsSaved)
{
    SyncCommands group(host);
    // The timer is only queued here and fires when the command next processes events. By then the
    // progress window has to exist under host.parent, where it is found by its object name.
    group.setAskPassword([&](const QString &) -> std::optional<QString> {
        // Pressed while the first request waits for the server.
        QTimer::singleShot(0, &host.parent, [&] {
            auto *progress = host.parent.findChild<QProgressDialog *>(QStringLiteral("Tf_AbgleichFortschritt"));
            // ASSERT_NE returns without a value on failure; that is allowed in this inner lambda,
            // but not in the callback around it, which returns an optional.
            ASSERT_NE(progress, nullptr);
            progress->cancel();
        });
        return QString::fromLatin1(Radicale::kPassword);
    });
    group.MNU_AbgleichClick();
    EXPECT_EQ(lastText(), QStringLiteral("Der Abgleich wurde abgebrochen."));
    EXPECT_EQ(host.saves, 0);
    // No sync has completed in this program directory, so a state file could only come from the
    // cancelled one.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("VLD20.SYN"))));
}

TEST_F(SyncCommandsTest, TheSetupFindsTheAddressBooksFromTheBaseUrlAndOffersThem)
{
    // Together with the book from SetUp there are now at least two, which the question for a
    // choice depends on.
    Radicale::instance().newBook(QStringLiteral("zweites"));
    Tf_Abgleich dialog(dialogs, SyncSettings{}, &host.parent);
    auto *server = dialog.findChild<QLineEdit *>(QStringLiteral("txtServer"));
    auto *user = dialog.findChild<QLineEdit *>(QStringLiteral("txtBenutzer"));
    auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("txtKennwort"));
    auto *books = dialog.findChild<QComboBox *>(QStringLiteral("cmbAdressbuch"));
    // findChild gives null when the name or the widget type does not match, so this stops the test
    // before the pointers are used.
    ASSERT_TRUE(server && user && password && books);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    server->setText(Radicale::instance().base().toString());
    user->setText(QString::fromLatin1(Radicale::kUser));
    password->setText(QStringLiteral("falsch"));
    // OK is pressed three times: refused with the wrong password, then filling the list of books,
    // and at last accepting the chosen one.
    dialog.bnOkClick();
    EXPECT_EQ(lastText(), QStringLiteral("Der Server hat Benutzername oder Kennwort abgelehnt."));
    EXPECT_FALSE(books->isEnabled());

    password->setText(QString::fromLatin1(Radicale::kPassword));
    dialog.bnOkClick();
    EXPECT_EQ(lastText(), QStringLiteral("Auf dem Server gibt es mehrere Adressbücher. Bitte wählen Sie eines aus."));
    ASSERT_TRUE(books->isEnabled());
    // The entries carry the book's URL as their data; findData gives -1 when none matches.
    const int ours = books->findData(url.toString());
    ASSERT_GE(ours, 0);
    books->setCurrentIndex(ours);
    dialog.bnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.settings().addressBook, url.toString());
    EXPECT_EQ(dialog.settings().user, QString::fromLatin1(Radicale::kUser));
}

} // namespace
