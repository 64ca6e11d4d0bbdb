#pragma once
// Fixture for reel tests outside a machine (machine id -1): no machine tables kept from an
// earlier test, a running scene, symbol pictures under "GameRes/Game-1/Slot/Symbol/", and
// the symbols 0 ... 5 (symbol 2 with a big picture). Frames of 1/60 s unless a test steps its own.

#include <string>
#include <vector>

#include "Classes/GameCaches.h"
#include "Model/Config/SlotConfig.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/scene/Scene.h"
#include "platform/ResourceFixture.h"

class ReelFixture : public pf::test::ResourceFixture {
protected:
    static constexpr int kSymbolCount = 6;
    static constexpr int kBigSymbol = 2;

    void SetUp() override {
        ResourceFixture::SetUp();
        resetGameCaches();
        for (int id = 0; id < kSymbolCount; ++id) {
            write(picture(id), pf::test::pngBytes(150, 130));
            SlotConfig symbol;
            symbol.symbolId = id;
            symbol.picture = "Slot/Symbol/S" + std::to_string(id) + ".png";
            if (id == kBigSymbol) symbol.bigPicture = "Slot/Symbol/S2_big.png";
            symbols_.push_back(symbol);
        }
        write("GameRes/Game-1/Slot/Symbol/S2_big.png", pf::test::pngBytes(150, 390));
        scene_ = pf::Scene::create();
        director()->runWithScene(scene_);
        step();
        pf::audio::SimpleAudio::clearRecordedCalls();
    }

    static std::string picture(int id) {
        return "GameRes/Game-1/Slot/Symbol/S" + std::to_string(id) + ".png";
    }
    // Steps frames of `dt` until `done` holds, at most `limit` frames; the frames taken.
    template <class Done>
    int stepUntil(Done done, float dt = kFrame, int limit = 2000) {
        int frames = 0;
        while (!done() && frames < limit) {
            director()->step(dt);
            ++frames;
        }
        return frames;
    }
    // Paths of the sound effects played since the last clear, in order.
    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> paths;
        for (const pf::audio::AudioCall& call : pf::audio::SimpleAudio::recordedCalls())
            if (call.call == "playEffect") paths.push_back(call.path);
        return paths;
    }

    std::vector<SlotConfig> symbols_;
    pf::Scene* scene_ = nullptr;
};
