#pragma once
// Fixture of the double-up tests, on the HTTP fixture: the popup built from the packaged
// "DoubleLayer.csb" and shown as the HUD shows it, the loopback server answering "double",
// a player with gold, and a recorder of NOTIFICATION_DOUBLE_FINISH.

#include <string>
#include <vector>

#include "Classes/Model/UserTestSupport.h"
#include "Classes/Net/HttpFixture.h"
#include "Game/Double/DoubleLayer.h"
#include "Game/Double/PokerNode.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/Sprite.h"
#include "pf/graphics/Texture2D.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

class DoubleFixture : public HttpFixture {
protected:
    static constexpr unsigned long long kGold = 10000;
    // Steps from a reply to the card in its place: the reply's step, the flip (0.5 s), the
    // rest (0.6 s) and the move (0.5 s), with a few to spare.
    static constexpr int kCardSteps = 100;

    void SetUp() override {
        HttpFixture::SetUp();
        ResetUserForTest();
        User::getInstance()->setGold(kGold);
        finishListener_ = director()->getEventDispatcher()->addCustomEventListener(
            NOTIFICATION_DOUBLE_FINISH, [this](pf::EventCustom* event) {
                finished_.push_back(*static_cast<const long long*>(event->getUserData()));
            });
    }
    void TearDown() override {
        director()->getEventDispatcher()->removeEventListener(finishListener_);
        if (popup_) popup_->release();
        HttpFixture::TearDown();
    }

    // The popup opened with `stake`, as the HUD opens it.
    DoubleLayer* open(long long stake) {
        auto* popup =
            dynamic_cast<DoubleLayer*>(pf::LayoutLoader::createNode("DoubleLayer.csb", csbNodeLoadCallback));
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->setAnchorAndPositionCenterForceLayout();
        popup->initAfterCreateNode();
        popup->showUI(true);
        popup->setGold(stake);
        popup->retain();  // kept for the checks after it closes
        popup_ = popup;
        step(kPopInSteps);
        return popup;
    }
    // Queues a "double" reply with the outcome.
    void answer(bool win, bool finish) {
        server_.queueReply(
            commandPath("double"),
            json(std::string(R"({"errorcode": 0, "value": {"finish": )") + (finish ? "true" : "false") +
                 R"(, "win": )" + (win ? "true" : "false") + "}}"));
    }
    // Presses the guess button of `guess` (a PokerColor value).
    void press(int guess) {
        static const int kTags[] = {DoubleLayer::kBlackTag,   DoubleLayer::kRedTag,   DoubleLayer::kHeartTag,
                                    DoubleLayer::kDiamondTag, DoubleLayer::kSpadeTag, DoubleLayer::kClubTag};
        tapOn(button(kTags[guess]));
    }
    pf::ui::Button* button(int tag) const {
        return dynamic_cast<pf::ui::Button*>(pf::findDescendantByTag(popup_, tag));
    }
    std::string stakeText() const {
        auto* text = dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(popup_, DoubleLayer::kStakeTextTag));
        return text ? text->getString() : "(none)";
    }
    bool blocked() const { return popup_->getChildByTag(DoubleLayer::kTouchBlockerTag) != nullptr; }
    bool isOpen() const { return popup_->getParent() != nullptr; }
    std::size_t requests() const { return server_.requestsTo(commandPath("double")).size(); }
    // The picture file (under the resources) a sprite of card `index` shows.
    std::string picture(int index, int tag) const {
        auto* sprite = dynamic_cast<pf::Sprite*>(pf::findDescendantByTag(popup_->getCard(index), tag));
        if (!sprite || !sprite->getTexture()) return "";
        const std::string& path = sprite->getTexture()->getPath();
        const std::size_t at = path.rfind("Double/");
        return at == std::string::npos ? path : path.substr(at);
    }
    static unsigned long long gold() { return User::getInstance()->getGold(); }

    DoubleLayer* popup_ = nullptr;
    std::vector<long long> finished_;

private:
    pf::EventListenerCustom* finishListener_ = nullptr;
};
