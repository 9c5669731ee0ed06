// Puzzles per second on one core, per difficulty, and with sumlace-gen's printing on top.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "generator/PuzzleJson.h"
#include "generator/Sumlaceword.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

// Every allocation of the program is counted, so each benchmark can say how many a puzzle takes.
namespace {
std::atomic<long long> allocations{0};
}

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes the replaced pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using sl::Sumlaceword;

void countAllocations(benchmark::State& state, long long before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_Generate(benchmark::State& state) {
    sl::Log::setFilter(sl::LogLevel::Warning);
    const auto difficulty = static_cast<Sumlaceword::Difficulty>(state.range(0));
    sl::ScopedRandom scope(std::make_shared<sl::SeededRandom>(20261226));
    const long long before = allocations;
    for (auto _ : state) {
        Sumlaceword generator; // the board makes a new generator for every puzzle
        benchmark::DoNotOptimize(generator.Generate(difficulty));
    }
    state.SetItemsProcessed(state.iterations());
    countAllocations(state, before);
}
BENCHMARK(BM_Generate)->DenseRange(1, 4)->ArgName("difficulty")->Unit(benchmark::kMicrosecond);

// One generator for every puzzle, as sumlace-gen runs it: what is left once its storage is warm.
void BM_GenerateReused(benchmark::State& state) {
    sl::Log::setFilter(sl::LogLevel::Warning);
    const auto difficulty = static_cast<Sumlaceword::Difficulty>(state.range(0));
    sl::ScopedRandom scope(std::make_shared<sl::SeededRandom>(20261226));
    Sumlaceword generator;
    for (int i = 0; i < 20; ++i) generator.Generate(difficulty);
    const long long before = allocations;
    for (auto _ : state) benchmark::DoNotOptimize(generator.Generate(difficulty));
    state.SetItemsProcessed(state.iterations());
    countAllocations(state, before);
}
BENCHMARK(BM_GenerateReused)->Arg(4)->ArgName("difficulty")->Unit(benchmark::kMicrosecond);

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
