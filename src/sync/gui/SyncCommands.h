#pragma once

#include "shell/CommandHost.h"

#include <QString>

#include <functional>
#include <optional>

// "Adressen abgleichen": the two-way sync of the book with the CardDAV
// server set up in its dialog ("Abgleich einrichten...").
class SyncCommands : public Controller {
public:
    explicit SyncCommands(CommandHost &host);

    void MNU_AbgleichClick();
    // False when the user cancelled.
    bool MNU_AbgleichEinrichtenClick();

    // How the password is asked when the secret store has none (tests
    // answer here).
    using AskPassword = std::function<std::optional<QString>(const QString &user)>;
    void setAskPassword(AskPassword ask) { m_askPassword = std::move(ask); }

private:
    CommandHost &m_host;
    AskPassword m_askPassword;
    QString m_password; // of this run only, when no secret store keeps it
    bool m_toldNoStore = false;
};
