/*
 * Resolves the callback name from the layout to a press handler that plays the button sound and
 * removes the layer.
 */
#include "Game/Bonus/LittleGameIntroLayer.h"

#include "Manager/SoundManager.h"

LittleGameIntroLayer* LittleGameIntroLayer::create() {
    return pf::createAutoreleased<LittleGameIntroLayer>();
}

pf::ui::Widget::ClickCallback LittleGameIntroLayer::onLocateClickCallback(const std::string& name) {
    if (name != "startGameButtonPressed") return nullptr;
    return [this](pf::Ref* sender) { startGameButtonPressed(sender); };
}

void LittleGameIntroLayer::startGameButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(0);
    // Kept last because removal may destroy this layer, after which no member may be used.
    removeFromParentAndCleanup(true);
}
