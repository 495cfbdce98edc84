// pimask-cli's messages pass through halcheck's Printable, the form in which
// the window shows check's findings too.
#pragma once

#include "halcheck/printable.h"

namespace pimask::cli {

using halcheck::Printable;

}  // namespace pimask::cli
