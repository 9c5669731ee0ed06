// Puzzles per second on one core, per difficulty, and with sumlace-gen's printing on top.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "generator/PuzzleJson.h"
#include "generator/Sumlaceword.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

using sl::Sumlaceword;

void BM_Generate(benchmark::State& state) {
    sl::Log::setFilter(sl::LogLevel::Warning);
    const auto difficulty = static_cast<Sumlaceword::Difficulty>(state.range(0));
    sl::ScopedRandom scope(std::make_shared<sl::SeededRandom>(20261226));
    for (auto _ : state) {
        Sumlaceword generator; // the board makes a new generator for every puzzle
        benchmark::DoNotOptimize(generator.Generate(difficulty));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Generate)->DenseRange(1, 4)->ArgName("difficulty")->Unit(benchmark::kMicrosecond);

// As sumlace-gen does it: a puzzle made and its line printed to a buffer. The buffer is
// emptied now and then, as a stream's buffer would be.
void BM_GenerateAndPrint(benchmark::State& state) {
    sl::Log::setFilter(sl::LogLevel::Warning);
    const auto difficulty = static_cast<Sumlaceword::Difficulty>(state.range(0));
    sl::ScopedRandom scope(std::make_shared<sl::SeededRandom>(20261226));
    std::string buffer;
    for (auto _ : state) {
        Sumlaceword generator;
        generator.Generate(difficulty);
        sl::PuzzleJson::appendLine(buffer, generator, difficulty);
        buffer += '\n';
        benchmark::DoNotOptimize(buffer.data());
        if (buffer.size() > 1 << 16) buffer.clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateAndPrint)->DenseRange(1, 4)->ArgName("difficulty")->Unit(benchmark::kMicrosecond);

// The printing alone, over puzzles made beforehand: what BM_GenerateAndPrint adds.
void BM_Print(benchmark::State& state) {
    sl::Log::setFilter(sl::LogLevel::Warning);
    const auto difficulty = static_cast<Sumlaceword::Difficulty>(state.range(0));
    sl::ScopedRandom scope(std::make_shared<sl::SeededRandom>(20261226));
    std::vector<Sumlaceword> made(64);
    for (auto& generator : made) generator.Generate(difficulty);
    std::string buffer;
    size_t next = 0;
    for (auto _ : state) {
        sl::PuzzleJson::appendLine(buffer, made[next], difficulty);
        buffer += '\n';
        benchmark::DoNotOptimize(buffer.data());
        if (buffer.size() > 1 << 16) buffer.clear();
        next = (next + 1) % made.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Print)->DenseRange(1, 4)->ArgName("difficulty")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
