#pragma once
// Fixture of the reel layer tests: machine 1 (the default package) entered through its
// loading scene against the loopback server, with the real HUD, and every spin-cycle
// event recorded with the frame it was posted in.

#include <map>
#include <string>
#include <vector>

#include "Classes/Game/Scene/MachineFixture.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Reel/GameLayer.h"
#include "Game/Reel/ScrollNode.h"
#include "Utils/Notifications.h"

class GameLayerFixture : public MachineFixture {
protected:
    static constexpr int kMachine = 1;

    void SetUp() override {
        MachineFixture::SetUp();
        installMachine(kMachine);
        const rapidjson::Document reply = enterReply();
        enter(kMachine, reply);
        ASSERT_GE(stepUntil([] { return running<GameScene>() != nullptr; }, 1200), 0);
        scene_ = running<GameScene>();
        reels_ = scene_->getGameLayer();
        hud_ = scene_->getGameUILayer();
        ASSERT_NE(reels_, nullptr);
        ASSERT_NE(hud_, nullptr);
        for (const char* name :
             {NOTIFICATION_START_SCROLL, NOTIFICATION_CAN_PRESS_STOPBUTTON, NOTIFICATION_ALL_SCROLLNODE_STOP,
              NOTIFICATION_SCATTER_FINISHED, NOTIFICATION_CAN_SPIN_NEXT_ROUND}) {
            const std::string event = name;
            listeners_.push_back(pf::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                event, [this, event](pf::EventCustom*) { events_[event].push_back(frame() - start_); }));
        }
        step(30);  // the HUD's own entry settles
    }
    void TearDown() override {
        for (pf::EventListener* listener : listeners_)
            pf::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        MachineFixture::TearDown();
    }

    // The reply of the next "spin" requests.
    void replySpin(const std::string& body) { server_.setReply(commandPath("spin"), json(body)); }
    static std::string reply(const std::string& stops, const std::string& results = "[]") {
        return R"({"errorcode": 0, "value": {"stopSlotId": )" + stops + R"(, "result": )" + results +
               R"(, "addExp": 25, "isUpgrade": false}})";
    }
    // Presses the HUD's spin button between steps; frames count from here.
    void spin() {
        start_ = frame();
        hud_->startButtonButtonPressed(nullptr);
    }
    // The frames (counted from the spin) in which `event` was posted.
    std::vector<std::uint64_t> framesOf(const char* event) { return events_[event]; }
    // For every reel, the first frame (counted from the spin) whose step left it stopping.
    std::vector<std::uint64_t> stepRecordingStops(int frames) {
        std::vector<std::uint64_t> stops(reels_->getScrollNodes().size(), 0);
        for (int i = 0; i < frames; ++i) {
            step();
            for (std::size_t r = 0; r < stops.size(); ++r)
                if (!stops[r] && reels_->getScrollNodes()[r]->getWillStop()) stops[r] = frame() - start_;
        }
        return stops;
    }
    // The message dialogs open on the machine's scene.
    std::vector<CommonDialogLayer*> machineDialogs() const {
        std::vector<CommonDialogLayer*> dialogs;
        for (pf::Node* child : scene_->getChildren())
            if (auto* dialog = dynamic_cast<CommonDialogLayer*>(child)) dialogs.push_back(dialog);
        return dialogs;
    }
    // The symbol ids on the visible rows of every reel, lowest first.
    std::vector<std::vector<int>> shownRows() const {
        std::vector<std::vector<int>> shown;
        for (const ScrollNode* column : reels_->getScrollNodes()) {
            std::vector<int>& ids = shown.emplace_back();
            for (int row = 0; row < column->getRowCount(); ++row)
                ids.push_back(column->getSlotNode(row)->getSlotConfig().symbolId);
        }
        return shown;
    }

    GameScene* scene_ = nullptr;
    GameLayer* reels_ = nullptr;
    GameUILayer* hud_ = nullptr;
    std::uint64_t start_ = 0;
    std::map<std::string, std::vector<std::uint64_t>> events_;
    std::vector<pf::EventListener*> listeners_;
};
