// Per-frame cost of a slot machine in play: one frame step of the game scene (reel layer
// and HUD) while every reel spins at top speed, for reel windows of 3 x 3, 5 x 3 and 5 x 4
// cells (linear in reels x rows). Goal: under 1 % of a 16.7 ms frame.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Game/Reel/GameLayer.h"
#include "Game/Reel/ScrollNode.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Scene/LoadingScene.h"
#include "Model/SceneInfo.h"
#include "Reader/LayoutReaderRegistry.h"
#include "Utils/PackFileUtils.h"
#include "pf/base/JsonParse.h"
#include "pf/files/FileUtils.h"
#include "pf/scene/Director.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSpinUpFrames = 40;  // past the 0.6 s spin-up

// Unpacks the default machine's package as machine `id` with a `reels` x `rows` window.
void installMachine(int id, int reels, int rows) {
    auto* files = pf::FileUtils::getInstance();
    const std::string target = files->getWritablePath() + "Download/GameRes/Game" + std::to_string(id);
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    std::filesystem::copy(std::string(BENCH_SOURCE_DIR) + "res-src/Game1/Game1", target,
                          std::filesystem::copy_options::recursive);
    std::ofstream(target + "/Config/Scene.json")
        << R"({"Line": )" << rows << R"(, "Column": )" << reels
        << R"(, "WinType": 1, "MaxLine": 25, "MinLine": 1, "MaxMultipleId": 10, "MinBetId": 1,
              "AnywhereBonus": false, "LittleGameConfigId": [1]})";
    files->clearFullPathCache();
}

// Every symbol on every reel, as an enter reply says it.
std::string enterReply(int reels) {
    std::string everyReel;
    for (int r = 0; r < reels; ++r) everyReel += (r ? "," : "") + std::to_string(r);
    std::string lists;
    for (int s = 0; s < 13; ++s) lists += (s ? ",[" : "[") + everyReel + "]";
    return R"({"errorcode": 0, "value": {"canEnter": true, "slotAppear": [)" + lists + "]}}";
}

void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::vector<std::string> paths = pf::FileUtils::getInstance()->getSearchPaths();
    PackFileUtils::install();
    auto* files = pf::FileUtils::getInstance();
    files->setSearchPaths(paths);
    files->addSearchPath(files->getWritablePath() + "Download");
    files->addSearchPath(files->getWritablePath() + "/Download/GameRes");
    registAllLayoutReaders();
}

void BM_SpinningMachineFrame(benchmark::State& state) {
    prepare();
    const int reels = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    const int id = 100 + reels * 10 + rows;
    installMachine(id, reels, rows);
    auto* director = pf::Director::getInstance();
    director->resetForTests();
    rapidjson::Document reply;
    pf::parseJson(&reply, enterReply(reels));
    SceneInfo info;
    info.sceneId = id;
    LoadingScene* loading = LoadingScene::createFromLayout();
    if (loading) loading->setInGameScene(id, reply, info, "");
    GameScene* game = GameScene::createWithSceneId(id, info);
    if (!game || !game->getGameLayer()) {
        state.SkipWithError("the machine does not build");
        return;
    }
    director->runWithScene(game);
    for (ScrollNode* column : game->getGameLayer()->getScrollNodes()) column->startScroll(false);
    for (int i = 0; i < kSpinUpFrames; ++i) director->step(kFrame);
    for (auto _ : state) director->step(kFrame);
    state.counters["cells"] = reels * rows;
    state.SetComplexityN(reels * rows);
    director->resetForTests();
}
BENCHMARK(BM_SpinningMachineFrame)->Args({3, 3})->Args({5, 3})->Args({5, 4})->Complexity(benchmark::oN);

}  // namespace
