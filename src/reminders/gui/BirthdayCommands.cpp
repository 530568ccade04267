/*
 * Runs the birthday check from the menu command or at program start and shows its result. Both
 * ways lead into CheckAllBirthDays, which collects the due lines, reports unreadable entries,
 * opens the dialog, stores the distances after OK and only then starts the chosen action. The
 * action runs last because it needs the person to be the current address.
 */
#include "reminders/gui/BirthdayCommands.h"

#include "data/AddressBook.h"
#include "platform/SharedSettings.h"
#include "platform/gui/Dialogs.h"
#include "reminders/BirthdayList.h"
#include "reminders/gui/Tf_BDays.h"
#include "shell/AppServices.h"
#include "shell/RequestGate.h"

BirthdayCommands::BirthdayCommands(CommandHost &host, BirthdayActions actions)
    : m_host(host)
    , m_actions(std::move(actions))
    , m_today([] { return QDate::currentDate(); })
{
    host.commands().onCommand(QStringLiteral("mnuGeburtstage"), [this] { CheckAllBirthDays(false); });
    host.run().onStart([this] {
        if (m_host.services().settings().values().remindAtStart)
            CheckAllBirthDays(true);
    });
}

void BirthdayCommands::CheckAllBirthDays(bool atStart)
{
    AppServices &services = m_host.services();
    // Held until the function returns, so it also covers the messages, the dialog and the action.
    RequestGate::Hold hold(services.gate());
    const Birthday::Check check = atStart ? Birthday::Check::AtStart : Birthday::Check::OnRequest;
    // Day, look-ahead and kind of check are taken once and used for both run and store; a dialog
    // left open past midnight is still stored against the day its list was made for.
    const QDate today = m_today();
    const int lookAhead = services.settings().values().remindDays;
    AddressBook &book = m_host.book();

    const BirthdayCheck found = BirthdayCheck::run(book, today, lookAhead, check);
    for (const QString &message : found.invalid)
        services.dialogs().inform(message);
    if (found.lines.isEmpty()) {
        // At start an empty result stays silent; only a request from the menu gets an answer.
        if (!atStart)
            services.dialogs().inform(QStringLiteral("Keine anstehenden Geburtstage!"));
        return;
    }

    // An empty std::function converts to false, which disables its entry in the dialog.
    Tf_BDays dialog(found.lines, atStart, today,
                    {bool(m_actions.call), bool(m_actions.mail), bool(m_actions.letter)},
                    services.help(), m_host.window());
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed)
        BirthdayCheck::store(book, dialog.lines(), today, lookAhead, check);
    // Runs after Cancel as well, before the early return below.
    m_host.view().refreshCurrent();
    if (!confirmed || dialog.action().isEmpty())
        return;

    // A pointer to the member avoids copying the std::function; the last branch takes whatever
    // text is left, which is the letter.
    const std::function<void(int)> *action = nullptr;
    if (dialog.action() == QStringLiteral("Anrufen"))
        action = &m_actions.call;
    else if (dialog.action() == QStringLiteral("E-Mail schicken"))
        action = &m_actions.mail;
    else
        action = &m_actions.letter;
    const qint32 id = dialog.selectedId();
    if (!*action)
        return;
    // The action works on the current address: the person, shown.
    m_host.view().showAddress(id);
    // The action runs only if the id still leads to a live record and the list really stands on
    // it; a negative record means there is none.
    const int record = book.liveRecordWithId(id);
    if (record >= 0 && m_host.list().currentRecord() == record)
        (*action)(record);
}
