// A whole word read as a decimal integer, as the port's options and
// halcmd's addf positions and count= values are written.
#pragma once

#include <optional>
#include <string_view>

namespace pimask::port {

// Nothing for an empty word, a sign or digit missing, or anything after
// the digits.
std::optional<int> ReadInteger(std::string_view text);

}  // namespace pimask::port
