#pragma once
// The full-screen celebration of a spin that won at least 8 times its total bet, root of
// "BigWinLayer.csb": share button tag 109, home button tag 206, coin shower in the node
// tagged 230 at (260, -170), armature "big_win"; its rate-us test also draws 50 %.
// Behaviour, timing and ownership: WinCelebrationLayer.

#include "Game/Popup/WinCelebrationLayer.h"

class BigWinLayer : public WinCelebrationLayer {
public:
    BigWinLayer();
    // A new popup, autoreleased; null on failure. Its reader calls it.
    static BigWinLayer* create();
    // The armature's movement callback.
    void bigwinCallFun(pf::Armature* armature, pf::MovementEventType type, const std::string& movement);
};
