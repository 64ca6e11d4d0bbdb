/*
 * Builds a card from two face sprites and turns it over with one action chain, which runs on the
 * back and drives the front through a targeted action.
 */
#include "Game/Double/PokerSprite.h"

#include <utility>

#include "pf/action/Actions.h"
#include "pf/base/Log.h"

namespace {

// One half of the turn: a quarter turn about the vertical axis from `fromAngle`.
pf::OrbitCamera* quarterTurn(float seconds, float fromAngle) {
    // Sweeps -90 degrees: the back goes from 0 to -90 and ends edge-on, the front from 90 to 0 and
    // ends flat.
    return pf::OrbitCamera::create(seconds, 1, 0, fromAngle, -90, 0, 0);
}

}  // namespace

PokerSprite* PokerSprite::create(pf::Sprite* front, pf::Sprite* back) {
    return createWith<PokerSprite>([&](PokerSprite* card) { return card->initWithFaces(front, back); });
}

PokerSprite* PokerSprite::create(const std::string& frontFile, const std::string& backFile) {
    return create(pf::Sprite::create(frontFile), pf::Sprite::create(backFile));
}

bool PokerSprite::initWithFaces(pf::Sprite* front, pf::Sprite* back) {
    // The faces are checked before init, so a failed card has adopted neither of them.
    if (!front || !back || !init()) return false;
    front_ = front;
    back_ = back;
    setContentSize(back->getContentSize());
    const pf::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    front->setVisible(false);
    front->setPosition(centre);
    back->setPosition(centre);
    addChild(front);
    addChild(back);
    return true;
}

void PokerSprite::open(float duration, std::function<void()> callback) {
    if (!front_ || !back_) {
        pf::log("[ERROR] PokerSprite front or back not init.");
        return;
    }
    // Opening again during a turn drops the running chain, and its callback with it.
    front_->stopAllActions();
    back_->stopAllActions();
    front_->setVisible(false);
    const float half = duration / 2;
    auto* frontIn = pf::Sequence::create(pf::Show::create(), quarterTurn(half, 90));
    // With a duration of 0.6 the back takes 0.3, hides, and the front takes the other 0.3.
    back_->runAction(pf::Sequence::create(pf::Show::create(), quarterTurn(half, 0), pf::Hide::create(),
                                          pf::TargetedAction::create(front_, frontIn),
                                          pf::CallFunc::create([callback = std::move(callback)] {
                                              if (callback) callback();
                                          })));
}
