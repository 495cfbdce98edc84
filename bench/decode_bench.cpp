// pimask-cli decode against lines of 1 KiB, 64 KiB and 1 MiB, to show how
// its time grows with the length of the line: a line of distinct unknown
// words (the driver refuses it at the first), a valid line whose words stand
// apart by long runs of blanks, and a mask written with many leading zeros.
// Past the 1023 characters halcmd reads at once, decode refuses a line with
// words after them: its time to say so must grow no faster either.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/plan_tables.h"
#include "drivers/driver_error.h"
#include "halcheck/decode_line.h"

namespace {

using namespace pimask::drivers;

std::string UnknownWords(std::size_t bytes) {
    std::string line = "loadrt hal_pi_gpio";
    for (std::size_t n = 0; line.size() < bytes; ++n) {
        line += " p" + std::to_string(n) + "=0";
    }
    return line;
}

std::string BlanksBetweenWords(std::size_t bytes) {
    return "loadrt hal_pi_gpio dir=32768" + std::string(bytes, ' ') + "exclude=67076095";
}

std::string LeadingZeros(std::size_t bytes) {
    return "loadrt hal_pi_gpio dir=0x" + std::string(bytes, '0') + "8000 exclude=0x3FF7FFF";
}

template <std::string (*MakeLine)(std::size_t)>
void BM_Decode(benchmark::State& state) {
    const std::string line = MakeLine(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Warnings warnings;
        try {
            benchmark::DoNotOptimize(
                pimask::cli::PlanTable(pimask::halcheck::DecodeLine(line, warnings)));
        } catch (const DriverError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(line.size()));
}

#define PIMASK_DECODE_SIZES Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Decode<UnknownWords>)->PIMASK_DECODE_SIZES;
BENCHMARK(BM_Decode<BlanksBetweenWords>)->PIMASK_DECODE_SIZES;
BENCHMARK(BM_Decode<LeadingZeros>)->PIMASK_DECODE_SIZES;

}  // namespace
