#include "mainwin/Controllers.h"

#include "categories/CategoryCommands.h"
#include "editing/EditCommands.h"
#include "exchange/ExchangeCommands.h"
#include "mainwin/MarkCommands.h"
#include "options/TipsCommands.h"
#include "printing/PrintCommands.h"
#include "selection/SelectionCommands.h"

std::vector<std::unique_ptr<Controller>> makeControllers(CommandHost &host)
{
    std::vector<std::unique_ptr<Controller>> groups;
    groups.push_back(std::make_unique<EditCommands>(host));
    groups.push_back(std::make_unique<CategoryCommands>(host));
    groups.push_back(std::make_unique<MarkCommands>(host));
    groups.push_back(std::make_unique<SelectionCommands>(host));
    groups.push_back(std::make_unique<ExchangeCommands>(host));
    groups.push_back(std::make_unique<PrintCommands>(host));
    groups.push_back(std::make_unique<TipsCommands>(host));
    return groups;
}
