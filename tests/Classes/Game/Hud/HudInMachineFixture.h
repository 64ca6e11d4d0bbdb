#pragma once
// Fixture for the tests that drive the HUD inside the default machine's game scene: the
// machine entered with its real reel layer over the loopback server, the HUD and the
// stake of one spin at hand.

#include <rapidjson/document.h>

#include "Classes/Game/Scene/MachineFixture.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Popup/UIStackManager.h"
#include "pf/ui/Button.h"

class HudInMachineFixture : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        installMachine(1);
        reply_ = enterReply();
        ASSERT_NE(enter(1, reply_), nullptr);
        ASSERT_GE(stepUntil([] { return running<GameScene>() != nullptr; }), 0);
        game_ = running<GameScene>();
        hud_ = game_->getGameUILayer();
        ASSERT_NE(hud_, nullptr);
        stake_ = static_cast<unsigned long long>(hud_->getLines()) * hud_->getBet();
    }
    // Whether the spin button is shown and enabled and the stop button hidden.
    bool isReady() const {
        return hud_->getStartButton()->isVisible() && hud_->getStartButton()->isEnabled() &&
               !hud_->getStopButton()->isVisible();
    }
    // The popup on top of the UI stack as a T, or null.
    template <class T>
    static T* topPopup() {
        const auto& stack = UIStackManager::getInstance()->getStack();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
    }

    rapidjson::Document reply_;
    GameScene* game_ = nullptr;
    GameUILayer* hud_ = nullptr;
    unsigned long long stake_ = 0;
};
