/*
 * Looks up a header pin's entry by its 1-based number.
 */
#include "core/header_table.h"

#include <cassert>
#include <cstddef>

namespace pimask {

const HeaderPin& HeaderPinByNumber(int number) {
    assert(number >= 1 && number <= kHeaderPinCount);
    // Relies on the table's row order: pin 40 is entry 39.
    return HeaderTable[static_cast<std::size_t>(number - 1)];
}

}  // namespace pimask
