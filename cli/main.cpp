// pimask-cli: the wiring plan and the load lines of hal_pi_gpio and hal_gpio,
// for Raspberry Pis set up over SSH without a desktop.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/run.h"
#include "cli/write_outcome.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return pimask::cli::WriteOutcome(pimask::cli::RunCli(args), stdout, stderr);
}
