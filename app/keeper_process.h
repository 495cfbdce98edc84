// Starting the clipboard keeper: a POSIX process that outlives pimask.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace pimask::app {

// Starts PROGRAM with ARGUMENTS, its standard input and output one socket
// and its standard error pimask's. Sends TEXT down the socket, closes the
// sending side and waits, at most WAIT in all, for the program's answer:
// true once it has answered with the byte '1'. A program that gives no
// answer in time is ended. PROGRAM is left running when it answered, as
// the child that the process's parent or init reaps once pimask has ended.
bool StartKeeper(const std::string& program, const std::vector<std::string>& arguments,
                 std::string_view text, std::chrono::milliseconds wait);

}  // namespace pimask::app
