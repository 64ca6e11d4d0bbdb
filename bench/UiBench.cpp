// Per-frame cost of the UI framework: one frame step of a scene of N nodes with running
// actions and 20 counting actions (linear in N), and one full load of the largest layout.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Game/Action/ChangeNumberAction.h"
#include "pf/action/RepeatForever.h"
#include "pf/action/RotateBy.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Text.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCounters = 20;

pf::Scene* buildScene(int nodes) {
    auto* scene = pf::Scene::create();
    for (int i = 0; i < nodes; ++i) {
        auto* node = pf::Node::create();
        // The two remainders spread the nodes out: node 1136 wraps to x = 0 while its y is 496.
        node->setPosition(static_cast<float>(i % 1136), static_cast<float>(i % 640));
        // Repeating forever keeps the node's action running however many frames the benchmark
        // steps.
        node->runAction(pf::RepeatForever::create(pf::RotateBy::create(1.0f, 360)));
        scene->addChild(node);
    }
    for (int i = 0; i < kCounters; ++i) {
        auto* text = pf::ui::Text::create("0", "", 24);
        text->runAction(pf::RepeatForever::create(ChangeNumberAction::create(2.0f, 1000000 + i, 0, true)));
        scene->addChild(text);
    }
    return scene;
}

void BM_FrameStep(benchmark::State& state) {
    auto* director = pf::Director::getInstance();
    // The director is shared by the whole process, so it is reset both before and after the run to
    // keep one size's scene out of the next.
    director->resetForTests();
    director->runWithScene(buildScene(static_cast<int>(state.range(0))));
    // One untimed step keeps first-frame work out of the measured ones.
    director->step(kFrame);
    for (auto _ : state) director->step(kFrame);
    // N leaves out the counting texts, a constant share: 250 nodes mean 270 children in the scene.
    state.SetComplexityN(state.range(0));
    director->resetForTests();
}
// The sizes run are 250, the powers of two 256 to 2048, and 4000.
BENCHMARK(BM_FrameStep)->RangeMultiplier(2)->Range(250, 4000)->Complexity(benchmark::oN);

// The largest packaged layout by file size.
std::string largestLayout() {
    const std::string root = pf::FileUtils::getInstance()->getDefaultResourceRootPath();
    std::string best;
    std::uintmax_t bestSize = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The extension is tested first, so other files and plain folders are not asked for their
        // size. Of equal sizes the first one met stays, and with no match the result is an empty
        // string.
        if (entry.path().extension() != ".csb" || entry.file_size() <= bestSize) continue;
        bestSize = entry.file_size();
        best = std::filesystem::relative(entry.path(), root).string();
    }
    return best;
}

void BM_LayoutLoadFull(benchmark::State& state) {
    const std::string file = largestLayout();
    state.SetLabel(file);
    for (auto _ : state) {
        // Purging inside the timed loop makes each round load the file afresh, unlike the cached
        // benchmark below.
        pf::LayoutLoader::purgeCache();
        pf::Node* root = pf::LayoutLoader::createNode(file);
        benchmark::DoNotOptimize(root);
        // Draining in each round keeps released trees from piling up, and its cost is part of the
        // time.
        pf::AutoreleasePool::getInstance().drain();
    }
}
BENCHMARK(BM_LayoutLoadFull);

void BM_LayoutLoadCached(benchmark::State& state) {
    const std::string file = largestLayout();
    state.SetLabel(file);
    // This untimed load fills the cache, so the first measured round already finds the layout
    // there.
    pf::LayoutLoader::createNode(file);
    for (auto _ : state) {
        pf::Node* root = pf::LayoutLoader::createNode(file);
        benchmark::DoNotOptimize(root);
        pf::AutoreleasePool::getInstance().drain();
    }
}
BENCHMARK(BM_LayoutLoadCached);

}  // namespace
