/*
 * Puts two questions to the session bus code. A table of made-up environments and file sets goes
 * to SessionBusCanExist through two callbacks, so its answers do not depend on the machine that
 * runs the tests. Then a QuickSessionBusFailure is made and ended around the process's real
 * environment, to see that the address is the same afterwards.
 */
#include "app/session_bus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace pimask::app {
namespace {

TEST(SessionBusTest, CanExistWhereAnAddressASocketOrALauncherIs) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::set<std::string> files;
        bool canExist;
    };
    const std::map<std::string, std::string> path{{"PATH", "/usr/local/bin:/opt/tools/bin"}};
    // insert keeps keys that are already there, so a PATH in `more` would win over the common one.
    const auto with = [&path](std::map<std::string, std::string> more) {
        more.insert(path.begin(), path.end());
        return more;
    };
    const Case cases[] = {
        {"nothing anywhere", path, {}, false},
        {"an address",
         with({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}}),
         {},
         true},
        // libdbus reads an empty address as given, not as none.
        {"an empty address", with({{"DBUS_SESSION_BUS_ADDRESS", ""}}), {}, true},
        {"a socket in the runtime folder",
         with({{"XDG_RUNTIME_DIR", "/run/user/1000"}}),
         {"/run/user/1000/bus"},
         true},
        {"a runtime folder without a socket",
         with({{"XDG_RUNTIME_DIR", "/run/user/1000"}}),
         {"/run/user/1000/other"},
         false},
        {"an empty runtime folder name is none", with({{"XDG_RUNTIME_DIR", ""}}), {"/bus"}, false},
        {"libdbus's own launcher", path, {"/usr/bin/dbus-launch"}, true},
        {"a launcher on the last PATH entry", path, {"/opt/tools/bin/dbus-launch"}, true},
        {"a launcher in the current folder, for an empty PATH entry",
         {{"PATH", "/usr/local/bin::/opt/tools/bin"}},
         {"dbus-launch"},
         true},
        {"no current folder without an empty entry", path, {"dbus-launch"}, false},
        {"execvp's own search path when PATH is unset", {}, {"/bin/dbus-launch"}, true},
        {"a launcher off the PATH", path, {"/bin/dbus-launch", "/usr/sbin/dbus-launch"}, false},
    };
    for (const Case& c : cases) {
        // Like getenv, this tells an unset variable (null) from an empty one (""), which the rows
        // for an empty address and an unset PATH rely on.
        const auto read = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        // Names must match exactly: the empty middle entry of "/usr/local/bin::/opt/tools/bin" has
        // to be asked for as "dbus-launch", without "./".
        const auto exists = [&c](const std::string& file) { return c.files.contains(file); };
        EXPECT_EQ(SessionBusCanExist(read, exists), c.canExist) << c.what;
    }
}

// The object ends at the closing brace, so its constructor and destructor have both run when the
// caller looks at the environment.
void StartAndEndOne() {
    const QuickSessionBusFailure failure;
}

// The programs the window starts later see the address as it was.
TEST(SessionBusTest, LeavesTheAddressAsItWas) {
    ASSERT_EQ(setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/some-bus", 1), 0);
    StartAndEndOne();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/tmp/some-bus");

    // Unset must stay unset: an empty string left behind would count as an address, as the table
    // above has it.
    ASSERT_EQ(unsetenv("DBUS_SESSION_BUS_ADDRESS"), 0);
    ASSERT_EQ(setenv("PATH", "/nonexistent", 1), 0);
    StartAndEndOne();
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
}

}  // namespace
}  // namespace pimask::app
