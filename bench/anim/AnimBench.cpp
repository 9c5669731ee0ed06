// Cost of one tween pass and one timer pass with many live items (a busy board has a few
// hundred at most; these go well past that).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/anim/AnimSystem.h"
#include "platform/anim/Routine.h"
#include "platform/anim/Time.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/scene/Scene.h"

using namespace sl;

// Each benchmark fills one part of the animation system with state.range(0) live items, then times
// passes that step the clock by 1/60 s and run that part's update alone. Items per second are
// passes times live items, so runs of 100 and 1000 compare directly. The live items sit in shared
// state outside the functions, so each one ends with AnimSystem::clear(); without it the next run
// would also pay for the leftovers.
static void BM_TweenPass(benchmark::State& state) {
    ScopedScene scene;
    Node* root = scene->createRoot("Root");
    std::vector<Node*> nodes;
    for (int i = 0; i < state.range(0); ++i) nodes.push_back(Node::create("N", root));
    for (Node* n : nodes) {
        Sequence s = Tweens::sequence(Owner(n));
        s.append(Tweens::scale(n, 2.f, 0.3f)).append(Tweens::moveAnchored(n, {10, 10}, 0.3f)).appendCallback([] {});
        // Endless loops keep the load constant: played once, a sequence of 0.3 s + 0.3 s would be
        // over after about 36 passes of 1/60 s.
        s.setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        Time::beginFrame(1 / 60.f);
        AnimSystem::updateTweens();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    AnimSystem::clear();
}
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000);

static void BM_TimerPass(benchmark::State& state) {
    for (int i = 0; i < state.range(0); ++i) Timers::every(Owner::none(), 0.5f, [] {});
    for (auto _ : state) {
        Time::beginFrame(1 / 60.f);
        AnimSystem::updateTimers();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    AnimSystem::clear();
}
BENCHMARK(BM_TimerPass)->Arg(100)->Arg(1000);

static Routine ticking() {
    // The loop never finishes, so the routine stays live and every pass has to resume it.
    for (;;) co_await nextFrame();
}

static void BM_RoutinePass(benchmark::State& state) {
    for (int i = 0; i < state.range(0); ++i) Routines::start(Owner::none(), ticking());
    for (auto _ : state) {
        Time::beginFrame(1 / 60.f);
        AnimSystem::updateRoutines();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    AnimSystem::clear();
}
BENCHMARK(BM_RoutinePass)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
