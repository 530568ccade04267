/*
 * Creates all command groups of the main window and returns them as one owning list. The order of
 * the calls is the order in the list. Some groups use others: the capture group is given the edit
 * group, and the birthday group reaches the letter and communication groups through callbacks, so
 * those have to be made first.
 */
#include "mainwin/Controllers.h"

#include "capture/gui/CaptureCommands.h"
#include "categories/gui/CategoryCommands.h"
#include "comm/gui/CommCommands.h"
#include "editing/gui/EditCommands.h"
#include "exchange/gui/ExchangeCommands.h"
#include "letters/gui/CopyCommands.h"
#include "letters/gui/LetterCommands.h"
#include "mainwin/MarkCommands.h"
#include "options/gui/BackupCommands.h"
#include "options/gui/ShortcutCommands.h"
#include "options/gui/OptionsCommands.h"
#include "options/gui/TipsCommands.h"
#include "options/gui/ToolbarCommands.h"
#include "printing/gui/PrintCommands.h"
#include "reminders/gui/BirthdayCommands.h"
#include "selection/gui/SelectionCommands.h"
#include "sync/gui/SyncCommands.h"

namespace {

// Makes the group, keeps it, and returns it for the groups that use a
// service it offers.
template <typename Group, typename... Args>
Group &add(std::vector<std::unique_ptr<Controller>> &groups, Args &&...args)
{
    auto group = std::make_unique<Group>(std::forward<Args>(args)...);
    // The reference is taken before the move, as group is null afterwards. It stays valid when the
    // vector grows, because the vector moves the pointers and not the groups they own.
    Group &made = *group;
    groups.push_back(std::move(group));
    return made;
}

} // namespace

std::vector<std::unique_ptr<Controller>> makeControllers(CommandHost &host)
{
    std::vector<std::unique_ptr<Controller>> groups;
    // Offers AddressEditing to the groups that open the edit dialog.
    EditCommands &edit = add<EditCommands>(groups, host);
    add<CategoryCommands>(groups, host);
    add<MarkCommands>(groups, host);
    add<SelectionCommands>(groups, host);
    add<ExchangeCommands>(groups, host);
    add<PrintCommands>(groups, host);
    add<TipsCommands>(groups, host);
    add<CopyCommands>(groups, host);
    add<BackupCommands>(groups, host);
    add<ShortcutCommands>(groups, host);
    add<ToolbarCommands>(groups, host);
    // letters and comm are kept for the birthday callbacks below, which capture them by reference.
    // The returned vector owns both groups, so the callbacks may be called as long as it keeps
    // them.
    LetterCommands &letters = add<LetterCommands>(groups, host);
    CommCommands &comm = add<CommCommands>(groups, host);
    add<CaptureCommands>(groups, host, edit);
    add<OptionsCommands>(groups, host);
    add<SyncCommands>(groups, host);
    // After the tips: the start shows the tips window first.
    add<BirthdayCommands>(groups, host,
                          BirthdayActions{
                              [&comm](int record) { comm.dialAddress(record); },
                              [&comm](int record) { comm.mailAddress(record); },
                              [&letters](int record) { letters.writeLetterTo(record); },
                          });
    return groups;
}
