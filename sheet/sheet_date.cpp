/*
 * Turns file times into the calendar day printed on a sheet. ConfigurationDate gathers the paths a
 * configuration was read from, takes the newest change time among them and falls back to today
 * when no time can be had.
 */
#include "sheet/sheet_date.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>

namespace pimask::sheet {

namespace {

// The error_code overload reports a missing or unreadable file without throwing, so one such file
// is passed over and the others still count.
std::optional<std::time_t> ChangeTime(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_time_type changed = std::filesystem::last_write_time(path, error);
    if (error) {
        return std::nullopt;
    }
#if defined(_MSC_VER)
    const auto system = std::chrono::clock_cast<std::chrono::system_clock>(changed);
#else
    const auto system = std::chrono::file_clock::to_sys(changed);
#endif
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
}

}  // namespace

std::string DateText(std::time_t time) {
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &local);
    return text.data();
}

std::string Today() {
    return DateText(std::time(nullptr));
}

std::string ConfigurationDate(const hal::Configuration& configuration) {
    // A set, because each command of a HAL file repeats its path; one file is then asked once.
    std::set<std::string> paths;
    for (const auto& [path, text] : configuration.iniTexts) {
        paths.insert(path);
    }
    for (const hal::HalCommand& command : configuration.commands) {
        if (command.inHalFile) {
            paths.insert(command.path);
        }
    }
    std::optional<std::time_t> newest;
    for (const std::string& path : paths) {
        if (const std::optional<std::time_t> changed = ChangeTime(path)) {
            // The first time found starts the comparison, later ones replace it when newer.
            newest = newest ? std::max(*newest, *changed) : *changed;
        }
    }
    return newest ? DateText(*newest) : Today();
}

}  // namespace pimask::sheet
