// Start-up time and peak memory of pimask against an empty Qt window.
//
// Each run forks and executes a program on $DISPLAY, takes the time from
// the fork to the MapNotify of the program's top-level window, lets it
// settle (first paint), ends it and reads its peak resident memory from
// wait4. The two programs alternate over the rounds, so that drift in the
// machine's load falls on both alike; the report gives medians and the
// ratios of pimask to the empty window.
//
// Usage: startup_bench [--rounds N] [--settle-ms MS] [--pimask PATH] [--empty PATH]
// Run it on a display without a window manager (scripts/bench-startup.sh
// starts one).
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/startup/child_process.h"
#include "bench/startup/map_watch.h"

namespace pimask::bench {
namespace {

using namespace std::chrono_literals;

constexpr auto kMapTimeout = 30s;
constexpr auto kPollSlice = 50ms;

struct Options {
    int rounds = 20;
    int settle_ms = 300;
    std::string pimask;
    std::string empty;
};

struct Sample {
    double startup_ms = 0;
    double peak_mib = 0;
};

struct Program {
    const char* label;
    std::string path;
    std::vector<Sample> samples;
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
#ifdef PIMASK_PROGRAM_PATH
    options.pimask = PIMASK_PROGRAM_PATH;
#endif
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
            options.pimask = value;
        } else if (name == "--empty") {
            options.empty = value;
        } else {
            throw std::invalid_argument("unknown option " + std::string(name));
        }
    }
    if (options.pimask.empty()) {
        throw std::invalid_argument("--pimask PATH is needed: this build has no pimask target");
    }
    return options;
}

std::string DescribeEnd(int wait_status) {
    if (WIFEXITED(wait_status)) {
        return "exit status " + std::to_string(WEXITSTATUS(wait_status));
    }
    return "signal " + std::to_string(WTERMSIG(wait_status));
}

// One start of `path`: from fork to window mapped, and the peak memory.
Sample RunOnce(MapWatch& watch, const std::string& path, std::chrono::milliseconds settle) {
    const auto started = Clock::now();
    const pid_t pid = StartChild(path);
    for (;;) {
        if (const auto mapped = watch.WaitForMap(pid, kPollSlice)) {
            std::this_thread::sleep_for(settle);
            const ChildEnd end = StopChild(pid);
            return {std::chrono::duration<double, std::milli>(*mapped - started).count(),
                    static_cast<double>(end.peak_rss_kib) / 1024.0};
        }
        if (const auto end = ChildEndIfEnded(pid)) {
            throw std::runtime_error(path + " ended before showing a window (" +
                                     DescribeEnd(end->wait_status) + ")");
        }
        if (Clock::now() - started > kMapTimeout) {
            StopChild(pid);
            throw std::runtime_error(path + " showed no window within 30 s");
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

void Report(const Program& empty, const Program& pimask, int rounds) {
    const double empty_ms = MedianOf(empty, &Sample::startup_ms);
    const double pimask_ms = MedianOf(pimask, &Sample::startup_ms);
    const double empty_mib = MedianOf(empty, &Sample::peak_mib);
    const double pimask_mib = MedianOf(pimask, &Sample::peak_mib);
    const double time_ratio = pimask_ms / empty_ms;
    const double memory_ratio = pimask_mib / empty_mib;

    std::printf(
        "Start-up (fork to window mapped) and peak memory (max RSS), medians of %d rounds\n",
        rounds);
    std::printf("  %-14s %12s %14s\n", "program", "start-up ms", "peak RSS MiB");
    std::printf("  %-14s %12.1f %14.1f\n", empty.label, empty_ms, empty_mib);
    std::printf("  %-14s %12.1f %14.1f\n", pimask.label, pimask_ms, pimask_mib);
    std::printf("  %-14s %11.2fx %13.2fx\n", "pimask/empty", time_ratio, memory_ratio);
    std::printf("Goals: start-up at most 1.50x the empty window: %s; peak at most 40 MiB: %s\n",
                time_ratio <= 1.5 ? "met" : "NOT met", pimask_mib <= 40 ? "met" : "NOT met");
}

int Run(int argc, char* argv[]) {
    const Options options = ParseOptions(argc, argv);
    const std::chrono::milliseconds settle(options.settle_ms);
    MapWatch watch;
    Program empty{"empty window", options.empty, {}};
    Program pimask{"pimask", options.pimask, {}};

    // One start of each first, untimed, so that neither pays alone for
    // cold file caches.
    RunOnce(watch, empty.path, settle);
    RunOnce(watch, pimask.path, settle);

    for (int round = 0; round < options.rounds; ++round) {
        // Alternate which one goes first.
        Program& first = round % 2 == 0 ? empty : pimask;
        Program& second = round % 2 == 0 ? pimask : empty;
        first.samples.push_back(RunOnce(watch, first.path, settle));
        second.samples.push_back(RunOnce(watch, second.path, settle));
    }
    Report(empty, pimask, options.rounds);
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
