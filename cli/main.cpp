// pimask-cli: the wiring plan and the load lines of hal_pi_gpio and hal_gpio,
// for Raspberry Pis set up over SSH without a desktop.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cli/outcome.h"
#include "cli/run.h"
#include "cli/write_outcome.h"

int main(int argc, char* argv[]) {
    // Running out of memory ends the run like any other error: one line and
    // status 2. Whatever was being made is dropped on the way out (a
    // temporary file included), and nothing was changed.
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return pimask::cli::WriteOutcome(pimask::cli::RunCli(args), stdout, stderr);
    } catch (const std::bad_alloc&) {
        std::fputs("pimask-cli: error: out of memory\n", stderr);
        return pimask::cli::kExitError;
    }
}
