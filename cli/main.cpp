// pimask-cli: the wiring plan and the load lines of hal_pi_gpio and hal_gpio,
// for Raspberry Pis set up over SSH without a desktop.
#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const pimask::cli::Outcome outcome = pimask::cli::RunCli(args);
    std::cout << outcome.out << std::flush;
    std::cerr << outcome.err << std::flush;
    return outcome.status;
}
