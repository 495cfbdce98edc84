// What one run of pimask-cli produces. The library returns it instead of
// printing, so the tests call the tool as a function.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pimask::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

// A file to rewrite, but only once stdout is written: a run whose result
// could not be told must change nothing.
struct FileRewrite {
    std::string path;
    std::string contents;
};

struct Outcome {
    std::string out;  // stdout
    std::string err;  // stderr
    int status = kExitOk;
    std::optional<FileRewrite> rewrite = std::nullopt;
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
