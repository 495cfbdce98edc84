/*
 * Looks up header lines in PinTable by column, GPIO number or header pin. Results refer to the
 * table itself, so two lookups of one line give the same address.
 */
#include "core/pin_table.h"

#include <cassert>

namespace pimask {

const PinColumn& ColumnByIndex(int columnIndex) {
    assert(columnIndex >= 0 && columnIndex < kColumnCount);
    return PinTable[static_cast<std::size_t>(columnIndex)];
}

const PinColumn* ColumnByGpio(int gpio) {
    if (gpio < kFirstGpio || gpio > kLastGpio) {
        return nullptr;
    }
    return &PinTable[static_cast<std::size_t>(gpio - kFirstGpio)];
}

const PinColumn* ColumnByHeaderPin(int headerPin) {
    for (const PinColumn& column : PinTable) {
        if (column.headerPin == headerPin) {
            return &column;
        }
    }
    return nullptr;
}

}  // namespace pimask
