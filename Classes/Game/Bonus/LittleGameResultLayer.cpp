/*
 * Connects the finish button, found by its tag, to the handler that multiplies the total win by
 * the current bet and ends the bonus with the product, so setTotalWin has to come before the
 * press.
 */
#include "Game/Bonus/LittleGameResultLayer.h"

#include "Game/Bonus/BonusMachine.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "pf/ui/Button.h"

LittleGameResultLayer* LittleGameResultLayer::create() {
    return pf::createAutoreleased<LittleGameResultLayer>();
}

void LittleGameResultLayer::initAfterCreateNode() {
    auto* button = findTaggedWidget<pf::ui::Button>(this, kFinishButtonTag, "LittleGameResultLayer");
    finishButton_ = button;
    if (!button) return;
    button->addClickEventListener([this](pf::Ref* sender) { finishButtonButtonPressed(sender); });
}

pf::ui::Widget::ClickCallback LittleGameResultLayer::onLocateClickCallback(const std::string&) {
    return nullptr;
}

void LittleGameResultLayer::finishButtonButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(0);
    // Widening before the multiplication keeps products beyond the int range: 50 times 100000000
    // is 5000000000.
    BonusMachine::finishBonus(static_cast<long long>(totalWin_) * BonusMachine::currentBet());
}
