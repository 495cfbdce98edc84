/*
 * Puts the message on stderr as Printable text behind the program's name, leaves stdout empty and
 * ends both outcomes with kExitUsage.
 */
#include "error_outcome.h"

#include "printable.h"

namespace pimask::cli {

Outcome UsageError(const std::string& message) {
    return {"",
            "pimask-cli: error: " + Printable(message) +
                "\nTry 'pimask-cli --help' for more information.\n",
            kExitUsage};
}

Outcome DataError(const std::string& message) {
    return {"", "pimask-cli: error: " + Printable(message) + "\n", kExitUsage};
}

}  // namespace pimask::cli
