/*
 * Gives the base celebration this layout's constants and a movement callback of its own, which
 * passes each armature event on to the base's onMovementEvent.
 */
#include "Game/Popup/MegaWinLayer.h"

namespace {

const WinCelebrationLayer::Twin kMegaWin = {125, 225, 210, pf::Vec2(260, -110), "mega_win", false};

}  // namespace

MegaWinLayer::MegaWinLayer()
    : WinCelebrationLayer(kMegaWin, static_cast<MovementCallback>(&MegaWinLayer::megawinCallFun)) {}

MegaWinLayer* MegaWinLayer::create() { return pf::createAutoreleased<MegaWinLayer>(); }

void MegaWinLayer::megawinCallFun(pf::Armature* armature, pf::MovementEventType type,
                                  const std::string& movement) {
    onMovementEvent(armature, type, movement);
}
