// The wiring plan the pin cells hold: what hal_gpio's line is written from.
#pragma once

#include <string_view>

#include "core/form_state.h"
#include "core/plan.h"

namespace pimask {

// A line is an output when its dir cell is "1" and its exclude cell "0", an
// input when both are "0", and unused when its exclude cell is "1". Any
// other text (typed into a cell) leaves the line unused too: no line is
// driven, or read, on a cell that says neither 0 nor 1.
Role RoleOfCells(std::string_view dirCell, std::string_view excludeCell);

Plan PlanOfCells(const FormState& form);

}  // namespace pimask
