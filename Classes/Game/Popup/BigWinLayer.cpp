/*
 * Supplies the shared win celebration with this popup's own values and a movement callback, which
 * passes each armature event unchanged to the base class's onMovementEvent.
 */
#include "Game/Popup/BigWinLayer.h"

namespace {

const WinCelebrationLayer::Twin kBigWin = {109, 206, 230, pf::Vec2(260, -170), "big_win", true};

}  // namespace

BigWinLayer::BigWinLayer()
    : WinCelebrationLayer(kBigWin, static_cast<MovementCallback>(&BigWinLayer::bigwinCallFun)) {}

BigWinLayer* BigWinLayer::create() { return pf::createAutoreleased<BigWinLayer>(); }

void BigWinLayer::bigwinCallFun(pf::Armature* armature, pf::MovementEventType type,
                                const std::string& movement) {
    onMovementEvent(armature, type, movement);
}
