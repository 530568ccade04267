#pragma once

#include "shell/CommandHost.h"

#include <QDate>

#include <functional>

// What the birthday list can do for the person selected, given by the
// groups that own each; an empty one is not offered. Each gets the record of
// the address, which is current and shown by then.
struct BirthdayActions {
    std::function<void(int record)> call;   // "Anrufen"
    std::function<void(int record)> mail;   // "E-Mail schicken"
    std::function<void(int record)> letter; // "Brief schreiben"
};

// The coming birthdays: on request from the menu, and at program start when
// the reminder is switched on.
class BirthdayCommands : public Controller {
public:
    explicit BirthdayCommands(CommandHost &host, BirthdayActions actions = {});

    // The check on request (atStart false) or at program start.
    void CheckAllBirthDays(bool atStart);

    // Today's date; tests fix it.
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }

private:
    CommandHost &m_host;
    BirthdayActions m_actions;
    std::function<QDate()> m_today;
};
