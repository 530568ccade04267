// The command line of vld20: any arguments (one per line) give a request
// whose values fit its command, or a German reason, never both.
#include "FuzzSupport.h"

#include "cli/Arguments.h"
#include "cli/KindNames.h"

#include <QStringList>

// Splits the input into arguments, parses them once and checks the request against the rules of
// its command. A refused command line ends the run early, since only the error text exists then.
// Category and selection exclude each other whatever the command is.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList args = QString::fromUtf8(FuzzSupport::bytes(data, size)).split(u'\n');
    const Cli::Parsed parsed = Cli::parse(args);
    // Comparing the two truth values with != works as an exclusive or: a request with an error
    // text fails, and so does neither of them.
    FUZZ_CHECK(parsed.request.has_value() != !parsed.error.isEmpty());
    if (!parsed.request)
        return 0;
    const Cli::Request &r = *parsed.request;
    using C = Cli::Request::Command;
    FUZZ_CHECK(r.category.isEmpty() || r.selection.isEmpty());
    switch (r.command) {
    case C::Help:
        FUZZ_CHECK(args.isEmpty() || Cli::isCommandLine(args));
        FUZZ_CHECK(!Cli::helpText(r.helpFor.value_or(C::Help)).isEmpty());
        break;
    case C::Export:
        FUZZ_CHECK(r.format == QLatin1String("vcard") || r.format == QLatin1String("vcard3")
                   || r.format == QLatin1String("text"));
        FUZZ_CHECK(!r.output.isEmpty() || !r.profile.isEmpty());
        break;
    case C::Import:
        // No separator given is fine, but one that is given must be known to separatorOf.
        FUZZ_CHECK(r.separator.isEmpty() || Cli::separatorOf(r.separator).has_value());
        break;
    case C::Print:
        FUZZ_CHECK(Cli::kindCode(r.kind).has_value());
        FUZZ_CHECK(r.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive));
        // Both ends are allowed, so 0 and 1000 must have been refused by the parser.
        FUZZ_CHECK(r.row >= 1 && r.row <= 999 && r.column >= 1 && r.column <= 999);
        break;
    case C::Sync:
        FUZZ_CHECK(r.input.isEmpty() && r.output.isEmpty());
        break;
    }
    return 0;
}
