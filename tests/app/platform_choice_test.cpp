/*
 * Checks which platform list PreferredPlatform returns for a table of environments. Each
 * environment is a map handed over through a lookup function, so no case has to change the
 * variables of the test process.
 */
#include "app/platform_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pimask::app {
namespace {

TEST(PlatformChoiceTest, AsksForXcbOnlyWhereAnXServerIsAndTheUserChoseNothing) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::string platform;
    };
    const Case cases[] = {
        {"X11 session", {{"DISPLAY", ":0"}}, "xcb;wayland"},
        {"Wayland session with XWayland",
         {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}},
         "xcb;wayland"},
        {"Wayland without XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, ""},
        {"no display at all", {}, ""},
        {"empty DISPLAY", {{"DISPLAY", ""}}, ""},
        {"the user's choice", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, ""},
        {"an empty choice is none", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}}, "xcb;wayland"},
    };
    for (const Case& c : cases) {
        // Answers as getenv does: nullptr for an unset variable, "" for one set to nothing. The
        // returned pointer stays valid because the map it points into outlives the call.
        const auto read = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(PreferredPlatform(read), c.platform) << c.what;
    }
}

}  // namespace
}  // namespace pimask::app
