#include "mainwin/Controllers.h"

#include "categories/CategoryCommands.h"
#include "comm/CommCommands.h"
#include "editing/EditCommands.h"
#include "exchange/ExchangeCommands.h"
#include "letters/CopyCommands.h"
#include "letters/LetterCommands.h"
#include "mainwin/MarkCommands.h"
#include "options/BackupCommands.h"
#include "options/ShortcutCommands.h"
#include "options/TipsCommands.h"
#include "options/ToolbarCommands.h"
#include "printing/PrintCommands.h"
#include "selection/SelectionCommands.h"

namespace {

// Makes the group, keeps it, and returns it for the groups that use a
// service it offers.
template <typename Group, typename... Args>
Group &add(std::vector<std::unique_ptr<Controller>> &groups, Args &&...args)
{
    auto group = std::make_unique<Group>(std::forward<Args>(args)...);
    Group &made = *group;
    groups.push_back(std::move(group));
    return made;
}

} // namespace

std::vector<std::unique_ptr<Controller>> makeControllers(CommandHost &host)
{
    std::vector<std::unique_ptr<Controller>> groups;
    // Offers AddressEditing to the groups that open the edit dialog.
    [[maybe_unused]] EditCommands &edit = add<EditCommands>(groups, host);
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
    add<LetterCommands>(groups, host);
    add<CommCommands>(groups, host);
    return groups;
}
