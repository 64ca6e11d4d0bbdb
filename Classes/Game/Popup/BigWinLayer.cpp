#include "Game/Popup/BigWinLayer.h"

#include "pf/graphics/Armature.h"

namespace {

const WinCelebrationLayer::Twin kBigWin = {109, 206, 230, pf::Vec2(260, -170), "big_win", true};

}  // namespace

BigWinLayer::BigWinLayer() : WinCelebrationLayer(kBigWin) {}

BigWinLayer* BigWinLayer::create() { return pf::createAutoreleased<BigWinLayer>(); }

void BigWinLayer::bigwinCallFun(pf::Armature* armature, pf::MovementEventType type,
                                const std::string& movement) {
    onMovementEvent(armature, type, movement);
}

void BigWinLayer::installMovementCallback(pf::Armature* armature) {
    armature->getAnimation()->setMovementEventCallFunc(
        [this](pf::Armature* a, pf::MovementEventType type, const std::string& movement) {
            bigwinCallFun(a, type, movement);
        });
}
