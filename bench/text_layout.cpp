// Rich text of 1, 16 and 64 KiB: parsed and laid out in lines, as a text label does when its text
// changes. Target: 64 KiB under 10 ms, in Latin words and in Chinese, wrapped or not. Parse and
// VisibleLength over a run of "<" stay linear: 64 KiB well under 1 ms.
#include "platform/core/rich_text.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace RichText = Platform::RichText;

std::string Repeated(std::string_view unit, size_t bytes) {
    std::string text;
    while (text.size() + unit.size() <= bytes) text += unit;
    return text;
}

// "a " repeated, or Chinese with punctuation and coloured numbers, as the item texts are.
std::string Sample(bool chinese, size_t bytes) {
    return chinese ? Repeated("每层降低<color=#FFEB04>5</color>%命中率，瞳目受阻。", bytes) : Repeated("a ", bytes);
}

void LayOutText(benchmark::State& state, bool chinese, float maxWidth) {
    const std::string text = Sample(chinese, size_t(state.range(0)) * 1024);
    const RichText::Measure measure = RichText::ApproximateWidth;
    for (auto _ : state) {
        const RichText::Layout layout = RichText::LayOut(RichText::Parse(text, {1, 1, 1, 1}), 20, maxWidth, measure);
        benchmark::DoNotOptimize(layout.pieces.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_LayOutLatinWrapped(benchmark::State& state) { LayOutText(state, false, 400); }
void BM_LayOutLatinOneLine(benchmark::State& state) { LayOutText(state, false, 0); }
void BM_LayOutChineseWrapped(benchmark::State& state) { LayOutText(state, true, 400); }
void BM_LayOutChineseOneLine(benchmark::State& state) { LayOutText(state, true, 0); }
BENCHMARK(BM_LayOutLatinWrapped)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutLatinOneLine)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutChineseWrapped)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutChineseOneLine)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// Each "<" once looked for its ">" through the rest of the text.
void BM_ParseAngleBrackets(benchmark::State& state) {
    const std::string text = std::string(size_t(state.range(0)) * 1024, '<') + "<color=red>x>";
    for (auto _ : state) benchmark::DoNotOptimize(RichText::Parse(text, {1, 1, 1, 1}).size());
}
void BM_VisibleLengthAngleBrackets(benchmark::State& state) {
    const std::string text = std::string(size_t(state.range(0)) * 1024, '<') + "<sprite name=x";
    for (auto _ : state) benchmark::DoNotOptimize(RichText::VisibleLength(text));
}
BENCHMARK(BM_ParseAngleBrackets)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisibleLengthAngleBrackets)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
