// Cost of the conversions and of the binary/decimal commands, on a normal
// row and on rows whose cells hold long texts (to show the growth is linear).
#include <benchmark/benchmark.h>

#include <string>

#include "core/commands.h"
#include "core/conversions.h"

namespace {

using namespace pimask;

void BM_BitStringToInteger(benchmark::State& state) {
    const std::string text = "11111111110111111111111111";
    for (auto _ : state) {
        benchmark::DoNotOptimize(BitStringToInteger(text));
    }
}
BENCHMARK(BM_BitStringToInteger);

void BM_TextToInteger(benchmark::State& state) {
    const std::string text = " -2147483648";
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToInteger(text));
    }
}
BENCHMARK(BM_TextToInteger);

void BM_IntegerToText(benchmark::State& state) {
    std::int32_t value = -2147483647;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IntegerToText(value));
        ++value;
    }
}
BENCHMARK(BM_IntegerToText);

// The typical click: 26 one-digit cells joined into a bit string.
void BM_BuildBinary_NormalRow(benchmark::State& state) {
    FormState form;
    MarkOutput(form, *ColumnByGpio(17));
    for (auto _ : state) {
        BuildBinary(form, Section::Dir);
        benchmark::DoNotOptimize(form.Text(TextBox::DirBinary).data());
    }
}
BENCHMARK(BM_BuildBinary_NormalRow);

// Every cell holds range(0) bytes of "1"; BuildBinary then BuildDecimal.
void BM_BinaryAndDecimal_LongCells(benchmark::State& state) {
    const auto cellBytes = static_cast<std::size_t>(state.range(0));
    FormState form;
    for (const PinColumn& column : PinTable) {
        form.SetCellText(Section::Dir, column, std::string(cellBytes, '1'));
    }
    for (auto _ : state) {
        BuildBinary(form, Section::Dir);
        BuildDecimal(form, Section::Dir);
        benchmark::DoNotOptimize(form.Text(TextBox::DirDecimal).data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(cellBytes) * kColumnCount);
}
BENCHMARK(BM_BinaryAndDecimal_LongCells)
    ->Arg(1)
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
