#pragma once
// The full-screen celebration of a spin that won at least 15 times its total bet, root of
// "MegaWinLayer.csb": share button tag 125, home button tag 225, coin shower in the node
// tagged 210 at (260, -110), armature "mega_win"; its rate-us test draws nothing.
// Behaviour, timing and ownership: WinCelebrationLayer.

#include "Game/Popup/WinCelebrationLayer.h"

class MegaWinLayer : public WinCelebrationLayer {
public:
    MegaWinLayer();
    // A new popup, autoreleased; null on failure. Its reader calls it.
    static MegaWinLayer* create();
    // The armature's movement callback.
    void megawinCallFun(pf::Armature* armature, pf::MovementEventType type, const std::string& movement);
};
