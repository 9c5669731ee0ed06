// A 1,000-node tree: parsing its layout, instantiating it, and one frame over it. The budget
// is one frame at 60 Hz (16.7 ms); "budget" is the share of it one frame takes (0.05 = 5 %; the
// library prints it with an "s").
#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/AnimSystem.h"
#include "platform/anim/Tweens.h"
#include "platform/layout/Engine.h"
#include "platform/layout/EngineComponents.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/scene/Canvas.h"

namespace {

// One board of 499 cells (an image with a label child) under a grid group: 1 + 1 + 998 =
// 1,000 nodes and 1,000 components, more than the busiest screen holds.
std::string boardLayout() {
    std::string cells;
    for (int i = 0; i < 499; ++i) {
        if (i) cells += ",";
        cells += R"({"name": "Cell", "components": [{"type": "Image", "sprite": "a/cell"}],
                     "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                                   "components": [{"type": "Text", "text": "12", "raycastTarget": false}]}]})";
    }
    std::string boards;
    for (int b = 0; b < 1; ++b) {
        if (b) boards += ",";
        boards += R"({"name": "Board", "rect": {"sizeDelta": [900, 900]},
                      "components": [{"type": "GridLayoutGroup", "cellSize": [80, 80], "constraint": "FixedColumnCount",
                                      "constraintCount": 23}], "children": [)" + cells + "]}";
    }
    return R"({"name": "Screen", "components": [{"type": "CanvasGroup"}], "children": [)" + boards + "]}";
}

sl::ComponentRegistry& registry() {
    static sl::ComponentRegistry reg;
    static bool filled = false;
    if (!filled) {
        sl::registerEngineComponents(reg);
        filled = true;
    }
    return reg;
}

void BM_ParseLayout(benchmark::State& state) {
    const std::string text = boardLayout();
    for (auto _ : state) {
        auto asset = sl::LayoutAsset::parse(text, "bench", registry());
        benchmark::DoNotOptimize(asset);
    }
}
BENCHMARK(BM_ParseLayout)->Unit(benchmark::kMillisecond);

void BM_InstantiateAndFrame(benchmark::State& state) {
    auto asset = sl::LayoutAsset::parse(boardLayout(), "bench", registry());
    sl::ScopedScene scene;
    sl::Node* canvas = scene->createRoot("Canvas");
    canvas->addComponent<sl::Canvas>()->fitScreen(1080, 1920);
    state.counters["nodes"] = asset->nodeCount();
    for (auto _ : state) {
        sl::Node* n = asset->instantiate(canvas);
        sl::Engine::frame(scene.scene(), 1.f / 60.f);
        state.PauseTiming();
        n->destroy();
        sl::Engine::frame(scene.scene(), 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateAndFrame)->Unit(benchmark::kMillisecond);

void BM_FrameOnly(benchmark::State& state) {
    auto asset = sl::LayoutAsset::parse(boardLayout(), "bench", registry());
    sl::ScopedScene scene;
    sl::Node* canvas = scene->createRoot("Canvas");
    canvas->addComponent<sl::Canvas>()->fitScreen(1080, 1920);
    asset->instantiate(canvas);
    for (auto _ : state) sl::Engine::frame(scene.scene(), 1.f / 60.f);
}
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMicrosecond);

// A behaviour on every node that moves its node each update, as a busy board's cells do.
struct Wobble : sl::Component {
    float phase = 0;
    void update() override {
        phase += 0.01f;
        node()->setAnchoredPosition({phase, -phase});
    }
};

// 1,000 live nodes, each with an update and a looping tween: the frame the game must fit.
void BM_FrameWithBehavioursAndTweens(benchmark::State& state) {
    sl::Engine::reset();
    sl::ScopedScene scene;
    sl::Node* canvas = scene->createRoot("Canvas");
    canvas->addComponent<sl::Canvas>()->fitScreen(1080, 1920);
    sl::Node* board = sl::Node::create("Board", canvas);
    for (int i = 0; i < 999; ++i) {
        sl::Node* n = sl::Node::create("Cell", board);
        n->addComponent<Wobble>();
        sl::Tweens::scale(n, 1.1f, 0.5f).setLoops(-1, sl::LoopType::Yoyo);
    }
    sl::Engine::frame(scene.scene(), 1.f / 60.f);
    for (auto _ : state) sl::Engine::frame(scene.scene(), 1.f / 60.f);
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    sl::Engine::reset();
}
BENCHMARK(BM_FrameWithBehavioursAndTweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
