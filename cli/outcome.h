// What one run of pimask-cli produces. The library returns it instead of
// printing, so the tests call the tool as a function.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace pimask::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

struct Outcome {
    std::string out;  // stdout
    std::string err;  // stderr
    int status = kExitOk;
};

// Anything that stops the run with exit status 2. The message is one
// sentence without the program name or a line end.
class CliError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Warnings are collected while a run goes on and printed after it; they never
// change the exit status.
using Warnings = std::vector<std::string>;

}  // namespace pimask::cli
