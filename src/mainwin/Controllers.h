#pragma once

#include "shell/CommandHost.h"

#include <memory>
#include <vector>

// Every command group of the program, in the order they register. A new
// group is one more line in Controllers.cpp.
std::vector<std::unique_ptr<Controller>> makeControllers(CommandHost &host);
