/*
 * Lets coins fly by playing layout animations, one node per coin. addFlyGoldToPos builds the coins
 * through createFromLayout, hides them and queues a delayed playAnimationWithIndex on each; that
 * method shows the coin and removes it when its animation ends. The finish callback travels with
 * the last coin of the burst, so the caller is told at that coin's end.
 */
#include "Game/Node/FlyGoldNode.h"

#include <string>

#include "Utils/MathUtils.h"
#include "pf/action/ActionTimeline.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/Sequence.h"
#include "pf/base/Log.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"

namespace {

constexpr char kLayoutFile[] = "FlyGoldNode.csb";
constexpr int kCoinTag = 497;
constexpr int kLastAnimationIndex = 4;
constexpr float kFramesPerSecond = 60.0f;

}  // namespace

FlyGoldNode* FlyGoldNode::create() { return pf::createAutoreleased<FlyGoldNode>(); }

void FlyGoldNode::initAfterCreateNode() {
    finished_ = nullptr;
    coin_ = dynamic_cast<pf::Sprite*>(pf::findDescendantByTag(this, kCoinTag));
}

void FlyGoldNode::playAnimationWithIndex(int index, FinishCallback finished) {
    PF_ASSERT(index >= 0 && index <= kLastAnimationIndex, "只有4个动画");
    setVisible(true);
    finished_ = std::move(finished);
    const std::string name = "animation" + std::to_string(index);
    pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline(kLayoutFile);
    timeline->setAnimationEndCallFunc(name, [this] {
        // The callback runs before the removal, which can destroy the node and finished_ with it.
        if (finished_) finished_();
        removeFromParentAndCleanup(true);
    });
    timeline->play(name, false);
    runAction(timeline);
}

void FlyGoldNode::addFlyGoldToPos(pf::Node* parent, const pf::Vec2& position, int count, int minGap,
                                  int maxGap, FinishCallback finished) {
    if (!parent) {
        pf::log("FlyGoldNode: no parent for a burst of %d coins", count);
        return;
    }
    float delay = 0;
    for (int i = 0; i < count; ++i) {
        const int gap = MathUtils::randomInt(minGap, maxGap);
        FlyGoldNode* coin = createFromLayout();
        if (!coin) return;
        const float dx = static_cast<float>(MathUtils::randomInt(0, 200) - 100);
        const float dy = static_cast<float>(MathUtils::randomInt(0, 50) - 25);
        coin->setPosition(position + pf::Vec2(dx, dy));
        parent->addChild(coin);
        coin->setVisible(false);
        const int animation = MathUtils::randomInt(0, 1);
        // A count of 0 never gets here, so finished is not called for an empty burst.
        const FinishCallback callback = i == count - 1 ? finished : nullptr;
        coin->runAction(pf::Sequence::create(pf::DelayTime::create(delay),
                                             pf::CallFunc::create([coin, animation, callback] {
                                                 coin->playAnimationWithIndex(animation, callback);
                                             })));
        // The gap is added after the coin is queued, so the first coin has no delay; with gaps of
        // 6 frames the coins start at 0, 0.1 and 0.2 seconds.
        delay += static_cast<float>(gap) / kFramesPerSecond;
    }
}

void FlyGoldNode::setFlyGoldScale(float scale) {
    (void)scale;
    if (coin_) coin_->setScale(0.1f);
}

FlyGoldNode* FlyGoldNode::createFromLayout() {
    auto* coin = dynamic_cast<FlyGoldNode*>(pf::LayoutLoader::createNode(kLayoutFile, csbNodeLoadCallback));
    if (!coin) {
        pf::log("FlyGoldNode: %s does not hold a FlyGoldNode", kLayoutFile);
        return nullptr;
    }
    // Done before the coin is handed out, because this step clears finished_ and would wipe a
    // callback set earlier.
    coin->initAfterCreateNode();
    return coin;
}
