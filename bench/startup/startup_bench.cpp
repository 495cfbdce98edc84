// Start-up time and peak memory of pimask against an empty Qt window.
//
// Each run forks and executes a program on $DISPLAY, takes the time from
// the fork to the MapNotify of the program's top-level window and to the
// first whole frame the X server drew into it, lets it settle, ends it and
// reads its peak resident memory from wait4. The two programs alternate
// over the rounds, so that drift in the machine's load falls on both alike;
// the report gives medians and the ratios of pimask to the empty window.
// With --bus ADDRESS every round also starts both on that session bus, as
// on a desktop; the other runs have none (no DBUS_SESSION_BUS_ADDRESS; the
// caller sees that XDG_RUNTIME_DIR holds no bus either). Each further
// --pimask PATH (another build, say before a change) joins the rounds and
// gets its own ratios.
//
// Usage: startup_bench [--rounds N] [--settle-ms MS] [--pimask PATH]... [--empty PATH]
//                      [--bus ADDRESS]
// Run it on a display without a window manager (scripts/bench-startup.sh
// starts one, and a private session bus).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/startup/child_process.h"
#include "bench/startup/window_watch.h"

namespace pimask::bench {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 30s;
constexpr auto kPollSlice = 50ms;
constexpr std::string_view kBusVariable = "DBUS_SESSION_BUS_ADDRESS=";

struct Options {
    int rounds = 20;
    int settle_ms = 300;
    std::vector<std::string> pimask;
    std::string empty;
    std::string bus;
};

struct Sample {
    double map_ms = 0;
    double frame_ms = 0;
    double peak_mib = 0;
};

struct Program {
    std::string label;
    std::string path;
    std::vector<Sample> samples;
};

// The programs started in one environment, and what they may take at most
// in multiples of the empty window.
struct Setting {
    const char* label;
    std::vector<std::string> environment;
    double map_goal;
    double frame_goal;
    std::vector<Program> programs;  // the empty window first
};

int ParseCount(std::string_view text, const char* option) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) {
        throw std::invalid_argument(std::string(option) + " needs a positive whole number");
    }
    return value;
}

Options ParseOptions(int argc, char* argv[]) {
    Options options;
    options.empty = PIMASK_EMPTY_WINDOW_PATH;
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view name = args[i];
        if (i + 1 == args.size()) {
            throw std::invalid_argument(std::string(name) + " needs a value");
        }
        const char* value = args[++i];
        if (name == "--rounds") {
            options.rounds = ParseCount(value, "--rounds");
        } else if (name == "--settle-ms") {
            options.settle_ms = ParseCount(value, "--settle-ms");
        } else if (name == "--pimask") {
            options.pimask.emplace_back(value);
        } else if (name == "--empty") {
            options.empty = value;
        } else if (name == "--bus") {
            options.bus = value;
        } else {
            throw std::invalid_argument("unknown option " + std::string(name));
        }
    }
#ifdef PIMASK_PROGRAM_PATH
    if (options.pimask.empty()) {
        options.pimask.emplace_back(PIMASK_PROGRAM_PATH);
    }
#endif
    if (options.pimask.empty()) {
        throw std::invalid_argument("--pimask PATH is needed: this build has no pimask target");
    }
    return options;
}

// This process's environment without a session bus address.
std::vector<std::string> EnvironmentWithoutBus() {
    std::vector<std::string> entries;
    std::size_t count = 0;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): environ ends at nullptr
    while (environ[count] != nullptr) {
        ++count;
    }
    for (const char* entry : std::span(environ, count)) {
        if (!std::string_view(entry).starts_with(kBusVariable)) {
            entries.emplace_back(entry);
        }
    }
    return entries;
}

std::vector<Program> Programs(const Options& options) {
    std::vector<Program> programs{{"empty window", options.empty, {}}};
    for (const std::string& path : options.pimask) {
        // A lone pimask is named so; several are numbered in their order.
        programs.push_back({options.pimask.size() == 1
                                ? std::string("pimask")
                                : "pimask " + std::to_string(programs.size()),
                            path,
                            {}});
    }
    return programs;
}

std::vector<Setting> Settings(const Options& options) {
    const std::vector<std::string> noBus = EnvironmentWithoutBus();
    std::vector<Setting> settings;
    settings.push_back({"no session bus", noBus, 1.5, 1.8, Programs(options)});
    if (!options.bus.empty()) {
        std::vector<std::string> withBus = noBus;
        withBus.push_back(std::string(kBusVariable) + options.bus);
        settings.push_back({"a session bus", withBus, 1.6, 1.8, Programs(options)});
    }
    return settings;
}

std::string DescribeEnd(int wait_status) {
    if (WIFEXITED(wait_status)) {
        return "exit status " + std::to_string(WEXITSTATUS(wait_status));
    }
    return "signal " + std::to_string(WTERMSIG(wait_status));
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One start of `path`: from fork to window mapped and to its first frame,
// and the peak memory.
Sample RunOnce(WindowWatch& watch, const std::string& path,
               const std::vector<std::string>& environment, std::chrono::milliseconds settle) {
    const auto started = Clock::now();
    const pid_t pid = StartChild(path, environment);
    Showing showing;
    for (;;) {
        watch.Follow(pid, kPollSlice, showing);
        if (showing.mapped && showing.painted) {
            std::this_thread::sleep_for(settle);
            const ChildEnd end = StopChild(pid);
            return {MillisecondsBetween(started, *showing.mapped),
                    MillisecondsBetween(started, *showing.painted),
                    static_cast<double>(end.peak_rss_kib) / 1024.0};
        }
        if (const auto end = ChildEndIfEnded(pid)) {
            throw std::runtime_error(path + " ended before showing a window (" +
                                     DescribeEnd(end->wait_status) + ")");
        }
        if (Clock::now() - started > kStartTimeout) {
            StopChild(pid);
            throw std::runtime_error(
                path + (showing.mapped ? " painted no whole frame" : " showed no window") +
                " within 30 s");
        }
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Field>
double MedianOf(const Program& program, Field field) {
    std::vector<double> values;
    values.reserve(program.samples.size());
    for (const Sample& sample : program.samples) {
        values.push_back(sample.*field);
    }
    return Median(values);
}

const char* Verdict(bool met) {
    return met ? "met" : "NOT met";
}

void Report(const Setting& setting, int rounds) {
    const Program& empty = setting.programs.front();
    std::printf(
        "With %s: from fork to window mapped and to its first frame, and peak memory (max "
        "RSS), medians of %d rounds\n",
        setting.label, rounds);
    std::printf("  %-14s %8s %10s %14s\n", "program", "map ms", "frame ms", "peak RSS MiB");
    for (const Program& program : setting.programs) {
        std::printf("  %-14s %8.1f %10.1f %14.1f\n", program.label.c_str(),
                    MedianOf(program, &Sample::map_ms), MedianOf(program, &Sample::frame_ms),
                    MedianOf(program, &Sample::peak_mib));
    }
    for (std::size_t i = 1; i < setting.programs.size(); ++i) {
        const Program& pimask = setting.programs[i];
        const double map = MedianOf(pimask, &Sample::map_ms) / MedianOf(empty, &Sample::map_ms);
        const double frame =
            MedianOf(pimask, &Sample::frame_ms) / MedianOf(empty, &Sample::frame_ms);
        const double pimask_mib = MedianOf(pimask, &Sample::peak_mib);
        const double memory = pimask_mib / MedianOf(empty, &Sample::peak_mib);
        const std::string ratio = pimask.label + "/empty";
        std::printf("  %-14s %7.2fx %9.2fx %13.2fx\n", ratio.c_str(), map, frame, memory);
        std::printf(
            "  Goals: map at most %.2fx: %s; first frame at most %.2fx: %s; peak at most 40 "
            "MiB: %s\n",
            setting.map_goal, Verdict(map <= setting.map_goal), setting.frame_goal,
            Verdict(frame <= setting.frame_goal), Verdict(pimask_mib <= 40));
    }
}

// Runs every program once in `setting`, from the first or from the last.
void RunRound(WindowWatch& watch, Setting& setting, bool forward,
              std::chrono::milliseconds settle) {
    const std::size_t count = setting.programs.size();
    for (std::size_t i = 0; i < count; ++i) {
        Program& program = setting.programs[forward ? i : count - 1 - i];
        program.samples.push_back(RunOnce(watch, program.path, setting.environment, settle));
    }
}

int Run(int argc, char* argv[]) {
    const Options options = ParseOptions(argc, argv);
    const std::chrono::milliseconds settle(options.settle_ms);
    WindowWatch watch;
    std::vector<Setting> settings = Settings(options);

    // One start of each first, untimed, so that none pays alone for cold
    // file caches.
    for (const Setting& setting : settings) {
        for (const Program& program : setting.programs) {
            RunOnce(watch, program.path, setting.environment, settle);
        }
    }

    for (int round = 0; round < options.rounds; ++round) {
        // Alternate the order of the programs, and of the settings.
        const bool forward = round % 2 == 0;
        for (std::size_t i = 0; i < settings.size(); ++i) {
            RunRound(watch, settings[forward ? i : settings.size() - 1 - i], forward, settle);
        }
    }
    if (options.pimask.size() > 1) {
        for (std::size_t i = 0; i < options.pimask.size(); ++i) {
            std::printf("pimask %zu: %s\n", i + 1, options.pimask[i].c_str());
        }
    }
    for (const Setting& setting : settings) {
        Report(setting, options.rounds);
    }
    return 0;
}

}  // namespace
}  // namespace pimask::bench

int main(int argc, char* argv[]) {
    try {
        return pimask::bench::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
}
