// pimask-cli's messages pass through the core's Printable, the form in
// which the window shows the user's texts too.
#pragma once

#include "core/printable.h"

namespace pimask::cli {

using pimask::Printable;

}  // namespace pimask::cli
