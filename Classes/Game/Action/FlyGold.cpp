/*
 * Launches the coins with two actions apiece: an endless spin, and a sequence that waits, shows,
 * moves and lands. The new balance travels in a shared GoldTotal that only coin 0's landing
 * callback holds once flyGold returns, so the balance changes with that landing or with the loss
 * of that callback.
 */
#include "Game/Action/FlyGold.h"

#include <memory>

#include "Model/User.h"
#include "Utils/MathUtils.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/MoveTo.h"
#include "pf/action/RepeatForever.h"
#include "pf/action/RotateBy.h"
#include "pf/action/Sequence.h"
#include "pf/action/Show.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureAnimation.h"

namespace {

constexpr float kCoinScale = 0.8f;
constexpr float kSpinSeconds = 0.2f;

// Sets the total once: when coin 0 lands, or when its flight is dropped before that.
class GoldTotal {
public:
    explicit GoldTotal(std::uint64_t gold) : gold_(gold) {}
    // Covers a callback released without having run; after a normal landing done_ makes this call
    // do nothing.
    ~GoldTotal() { set(); }
    GoldTotal(const GoldTotal&) = delete;
    GoldTotal& operator=(const GoldTotal&) = delete;

    void set() {
        if (done_) return;
        done_ = true;
        User::getInstance()->setGold(gold_);
    }

private:
    std::uint64_t gold_;
    bool done_ = false;
};

}  // namespace

void flyGold(pf::Node* parent, const pf::Vec2& from, const pf::Vec2& to, std::uint64_t gold, int count,
             float duration) {
    if (!parent || count <= 0) return;
    auto total = std::make_shared<GoldTotal>(gold);
    // Counted in tenths of a second and truncated: a duration of 1.5 gives 7.5, so 7, and waits
    // from 0 to 0.7 s.
    const int maxDelay = static_cast<int>(duration * 10 / 2);
    for (int i = 0; i < count; ++i) {
        pf::Armature* coin = PreloadPlistAnimation("Particle/", "one_gold", parent, 1.0f);
        // If coin 0 cannot be built, no callback takes the total, and the gold is set as soon as
        // flyGold returns.
        if (!coin) continue;
        coin->getAnimation()->play("idle", -1, 1);
        coin->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
        coin->setScale(kCoinScale);
        coin->setPosition(pf::Vec2(from.x + static_cast<float>(MathUtils::randomInt(-60, 60)),
                                   from.y + static_cast<float>(MathUtils::randomInt(-30, 30))));
        coin->setVisible(false);
        coin->runAction(pf::RepeatForever::create(pf::RotateBy::create(kSpinSeconds, 360)));
        std::shared_ptr<GoldTotal> landing = i == 0 ? total : nullptr;
        auto land = pf::CallFunc::create([coin, landing] {
            // Removing the coin with cleanup can destroy its actions, this lambda and its captures
            // included. The local copy keeps the total alive for the call after the removal.
            const std::shared_ptr<GoldTotal> keep = landing;
            coin->removeFromParentAndCleanup(true);
            if (keep) keep->set();
        });
        const float wait = static_cast<float>(MathUtils::randomInt(0, maxDelay)) / 10.0f;
        coin->runAction(pf::Sequence::create(pf::DelayTime::create(wait), pf::Show::create(),
                                             pf::MoveTo::create(duration, to), land));
    }
}
