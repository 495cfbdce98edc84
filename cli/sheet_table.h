// The wiring sheet as a table for a terminal: one row per header pin (two
// for a hal_gpio input, which has two pins), its signals written whole.
#pragma once

#include <string>

#include "sheet/wiring_sheet.h"

namespace pimask::cli {

std::string SheetTable(const sheet::WiringSheet& sheet);

}  // namespace pimask::cli
