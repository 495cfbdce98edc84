// Small pieces of plain text that the readers and the messages share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pimask {

// The items with the separator between them: "GPIO17,GPIO18".
std::string Join(const std::vector<std::string>& items, std::string_view separator);

// The text in single quotes, as messages name what the user wrote: 'pin11'.
std::string Quoted(std::string_view text);

// The text without the blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace pimask
