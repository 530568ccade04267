/*
 * Runs the sync and its setup from two menu commands. The sync reads the settings, calls the setup
 * first when they are incomplete, finds a password and hands the book, the state path, the save
 * step and the progress text to the engine. Only a successful result reaches the views and the
 * closing message. A password goes from the setup through m_password into the next sync, and the
 * secret store is read only while that member is empty.
 */
#include "sync/gui/SyncCommands.h"

#include "data/IniFile.h"
#include "categories/CategoryList.h"
#include "platform/SettingsFile.h"
#include "platform/gui/Dialogs.h"
#include "shell/AppServices.h"
#include "shell/HostCommands.h"
#include "shell/HostRun.h"
#include "shell/HostView.h"
#include "shell/RequestGate.h"
#include "sync/SyncEngine.h"
#include "sync/SyncSettings.h"
#include "sync/gui/Tf_Abgleich.h"

#include <QProgressDialog>

SyncCommands::SyncCommands(CommandHost &host) : m_host(host)
{
    host.commands().onCommand(QStringLiteral("mnuAbgleich"), [this] { MNU_AbgleichClick(); });
    host.commands().onCommand(QStringLiteral("mnuAbgleichEinrichten"),
                              [this] { MNU_AbgleichEinrichtenClick(); });
    // The default way to ask, which setAskPassword replaces. An empty optional means cancelled and
    // ends the sync; an empty string goes on as the password.
    m_askPassword = [this](const QString &user) {
        return m_host.services().dialogs().input(QStringLiteral("Adressen abgleichen"),
                                                 QStringLiteral("Kennwort für %1:").arg(user), {},
                                                 Dialogs::Echo::Password);
    };
}

bool SyncCommands::MNU_AbgleichEinrichtenClick()
{
    AppServices &services = m_host.services();
    // Held until the method returns, so also while the dialog is open. When the sync calls this
    // method, its own hold is still in place, so holds have to nest.
    RequestGate::Hold hold(services.gate());
    const SyncSettings old = services.settingsFile().read([](const IniFile &ini) { return SyncSettings::read(ini); });
    Tf_Abgleich dialog(services.dialogs(), old, m_host.window());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    services.settingsFile().edit([&](IniFile &ini) {
        dialog.settings().write(ini);
    });
    QString why;
    m_password = dialog.password();
    // Settings and m_password are set by now, so a failing store does not stop the next sync. The
    // reason is told once; the flag is shared with the sync.
    if (!Passwords::write(dialog.settings().server, dialog.settings().user, m_password, why)
        && !m_toldNoStore) {
        m_toldNoStore = true;
        services.dialogs().inform(why);
    }
    return true;
}

void SyncCommands::MNU_AbgleichClick()
{
    AppServices &services = m_host.services();
    RequestGate::Hold hold(services.gate());
    SyncSettings settings = services.settingsFile().read([](const IniFile &ini) { return SyncSettings::read(ini); });
    if (!settings.configured()) {
        if (!MNU_AbgleichEinrichtenClick())
            return;
        // The setup wrote to the settings file and not to this copy, so it is read again.
        settings = services.settingsFile().read([](const IniFile &ini) { return SyncSettings::read(ini); });
    }
    QString password = m_password;
    QString why;
    // The password of this run goes first and spares the store. With an empty reason the question
    // follows without a message.
    if (password.isEmpty() && !Passwords::read(settings.server, settings.user, password, why)) {
        if (!why.isEmpty() && !m_toldNoStore) {
            m_toldNoStore = true;
            services.dialogs().inform(why);
        }
        const std::optional<QString> asked = m_askPassword(settings.user);
        if (!asked)
            return;
        password = *asked;
    }

    DavClient client({QUrl(settings.addressBook), settings.user, password, settings.certificate});
    // The sync waits on the network: its window can stop it, and a stop
    // leaves everything here as it was.
    QProgressDialog progress(QStringLiteral("Adressen abgleichen..."), QStringLiteral("Abbrechen"), 0, 0,
                             m_host.window());
    progress.setObjectName(QStringLiteral("Tf_AbgleichFortschritt"));
    progress.setWindowTitle(QStringLiteral("Adressen abgleichen"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    client.setCancelled([&progress] { return progress.wasCanceled(); });
    SyncEngine engine(client);
    const SyncResult result = engine.sync(
        m_host.book(), QUrl(settings.addressBook),
        SyncState::pathFor(services.dataLocation().dataFile()),
        [this] { return m_host.run().save(); },
        [&progress](const QString &step) { progress.setLabelText(step); });
    // Closes the progress window before an error or result box appears.
    progress.reset();
    if (!result.ok) {
        services.dialogs().error(result.message);
        return;
    }
    // Kept only after a sync that succeeded, so a mistyped answer is asked for again at the next
    // click.
    m_password = password;
    if (result.conflicts > 0) {
        // Conflict copies carry a category that the list may not have yet. What is found in the
        // book is appended and stored, and the categories are refreshed before the addresses that
        // use them.
        const QStringList list = m_host.view().categories();
        const QStringList added = Categories::collectFromAddresses(m_host.book(), list);
        if (!added.isEmpty()) {
            services.settingsFile().edit([&](IniFile &ini) {
                ini.writeItemList(Categories::section(), Categories::itemPrefix(), list + added);
            });
            m_host.view().refreshCategories();
        }
    }
    m_host.view().refreshAddresses();
    services.dialogs().inform(
        QStringLiteral("Abgleich beendet: %1 zum Server, %2 vom Server, %3 hier und %4 dort gelöscht.")
            .arg(result.uploaded).arg(result.received).arg(result.deletedHere).arg(result.deletedThere)
        + (result.conflicts > 0
               ? QStringLiteral("\n%1 Adressen wurden auf beiden Seiten geändert; Ihre Fassung steht "
                                "jeweils als Kopie in der Kategorie „Konflikt“.")
                     .arg(result.conflicts)
               : QString()));
}
