#include "Game/Bonus/LittleGameResultLayer.h"

#include "Game/Bonus/BonusMachine.h"
#include "Manager/SoundManager.h"
#include "pf/base/Log.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"

LittleGameResultLayer* LittleGameResultLayer::create() {
    return pf::createAutoreleased<LittleGameResultLayer>();
}

void LittleGameResultLayer::initAfterCreateNode() {
    auto* button = dynamic_cast<pf::ui::Button*>(pf::ui::Helper::seekWidgetByTag(this, kFinishButtonTag));
    finishButton_ = button;
    if (!button) {
        pf::log("LittleGameResultLayer: no finish button tagged %d", kFinishButtonTag);
        return;
    }
    button->addClickEventListener([this](pf::Ref* sender) { finishButtonButtonPressed(sender); });
}

pf::ui::Widget::ClickCallback LittleGameResultLayer::onLocateClickCallback(const std::string&) {
    return nullptr;
}

void LittleGameResultLayer::finishButtonButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(0);
    BonusMachine::finishBonus(static_cast<long long>(totalWin_) * BonusMachine::currentBet());
}
