// The clicks that show a read plan in the window, as a user would make
// them: each line's "输出" or "输入", then "不用" or "使用", then "二进制" and
// "十进制" of both sections and "结果". Afterwards every box holds what the
// buttons give for the plan, so "复制" copies a line with the same plan.
#pragma once

#include <vector>

#include "core/commands.h"
#include "ui/window_reading.h"

namespace pimask::ui {

std::vector<Command> ClicksForPlan(const LinePlan& plan);

}  // namespace pimask::ui
