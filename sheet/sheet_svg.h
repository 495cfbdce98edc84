// The wiring sheet drawn as SVG: the header as the board is seen from
// above, turned so that its two rows stand as columns, pin 1 at the top
// left and the board's edge on the right. Every text of the configuration
// is made printable and escaped for XML.
#pragma once

#include <string>

#include "sheet/wiring_sheet.h"

namespace pimask::sheet {

// The drawing's size in its own units (the viewBox): A4's proportions,
// taller where the notes need it.
inline constexpr int kSheetWidth = 840;
inline constexpr int kSheetMinHeight = 1188;

// The fill of each role's box, the window's cell colours.
inline constexpr std::string_view kOutputFill = "#00ff00";
inline constexpr std::string_view kInputFill = "#ffff00";
inline constexpr std::string_view kUnusedFill = "#ffffff";

// At most this many characters of a pin's signals are drawn; longer texts
// are cut, marked with a number and given whole under the legend.
inline constexpr std::size_t kSignalChars = 24;

std::string SheetSvg(const WiringSheet& sheet);

// The text of a pin's signals as the sheet writes it: "x-step", a signal on
// hal_gpio's -in-not pin as "x-home (not)", several joined by ", ".
std::string SignalsText(const SheetPin& pin);

}  // namespace pimask::sheet
