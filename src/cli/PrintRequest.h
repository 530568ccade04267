#pragma once

#include "cli/Arguments.h"
#include "printing/PrintJob.h"

#include <QString>

#include <optional>

class IniFile;
struct ProgramSettings;

namespace Cli {

// The print job a command line asks for, with the layouts, label formats and
// options stored by the print dialog, as the dialog fills it on OK. Nothing
// is written: the next start position of a label sheet stays as stored.
// nullopt with the German reason when a name or position does not fit.
std::optional<TPrintJob> printJobFor(const IniFile &ini, const ProgramSettings &settings,
                                     const Request &request, QString *error);

} // namespace Cli
