#pragma once

#include <QString>

#include <optional>
#include <span>

// The names the command line gives the kinds of printout (--art), each with
// the code of its row in the kinds table.
namespace Cli {

struct KindName {
    const char *name;
    int code;
};

std::span<const KindName> kindNames();
// The code of a name, given in any letter case; none for an unknown name.
std::optional<int> kindCode(const QString &name);

} // namespace Cli
