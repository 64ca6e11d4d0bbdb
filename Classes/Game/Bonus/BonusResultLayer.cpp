/*
 * Shows a bonus result and holds its total until the popup closes. Opening binds the widgets and
 * starts the timer before setTotalWin computes and displays the amounts. The finish button and the
 * timer both lead to closeWithResult, where closed_ lets only the first one report the total
 * through BonusMachine::finishBonus.
 */
#include "Game/Bonus/BonusResultLayer.h"

#include <cstdint>

#include "Game/Bonus/BonusMachine.h"
#include "Game/Popup/PopupOpener.h"
#include "Game/Popup/ShareImageStandIn.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "Utils/StringUtil.h"
#include "pf/base/Log.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

int notNegative(int value, const char* what) {
    if (value >= 0) return value;
    pf::log("BonusResultLayer: negative %s %d counts as 0", what, value);
    return 0;
}

// The share button is offered to Facebook players unless the server switched it off.
bool shareOffered() {
    return User::getInstance()->getThirdLoginType() == User::THIRD_LOGIN_FACEBOOK &&
           User::getIntByGlobalValues("WeChatControl") != 0;
}

}  // namespace

BonusResultLayer* BonusResultLayer::create() { return pf::createAutoreleased<BonusResultLayer>(); }

BonusResultLayer* BonusResultLayer::open(int win, int multiple) {
    auto* popup = openPopup<BonusResultLayer>(kLayoutFile, "BonusResultLayer");
    if (!popup) return nullptr;
    // Comes after openPopup because the texts are written through pointers that
    // initAfterCreateNode binds; set earlier, they would still be null and nothing would be shown.
    popup->setTotalWin(win, multiple);
    return popup;
}

void BonusResultLayer::initAfterCreateNode() {
    finishButton_ = findTaggedWidget<pf::ui::Button>(this, kFinishButtonTag, "BonusResultLayer");
    if (finishButton_)
        finishButton_->addClickEventListener([this](pf::Ref* sender) { finishButtonButtonPressed(sender); });
    formulaText_ = findTaggedWidget<pf::ui::Text>(this, kFormulaTextTag, "BonusResultLayer");
    totalLabel_ = findTaggedWidget<pf::ui::TextBMFont>(this, kTotalLabelTag, "BonusResultLayer");
    // Looked up without findTaggedWidget, since a layout without this button is valid and needs no
    // log line.
    shareButton_ = dynamic_cast<pf::ui::Button*>(pf::findDescendantByTag(this, kShareButtonTag));  // optional
    if (shareButton_) {
        shareButton_->setVisible(shareOffered());
        shareButton_->addClickEventListener([this](pf::Ref* sender) { weShareButtonButtonPressed(sender); });
    }
    SoundManager* sound = SoundManager::getInstance();
    sound->stopBackgroundMusic();
    sound->playSoundeffect(kWinEffect);
    // The schedule repeats by itself; closeWithResult removes it by the same key, so both places
    // must use kAutoCloseKey.
    schedule([this](float dt) { autoClose(dt); }, kAutoCloseSeconds, kAutoCloseKey);
}

pf::ui::Widget::ClickCallback BonusResultLayer::onLocateClickCallback(const std::string&) { return nullptr; }

long long BonusResultLayer::totalOf(int win, int multiple) {
    // The cast on the first factor makes the whole product 64-bit. A win of 50,000, a bet of
    // 100,000 and a multiple of 2 give 10,000,000,000, which an int cannot hold.
    return static_cast<long long>(notNegative(win, "win")) * notNegative(BonusMachine::currentBet(), "bet") *
           notNegative(multiple, "multiple");
}

void BonusResultLayer::setTotalWin(int win, int multiple) {
    // Negative inputs become 0 before they are stored, so the printed factors agree with the total
    // and the unsigned casts below get no negative number. A win of 5, a bet of 1,000 and a
    // multiple of 2 show "10,000 = 5 X 1,000 X 2".
    win_ = notNegative(win, "win");
    multiple_ = notNegative(multiple, "multiple");
    const int bet = notNegative(BonusMachine::currentBet(), "bet");
    // The total is fixed here and closing reports this stored value, so a later change of the bet
    // does not alter it.
    total_ = totalOf(win_, multiple_);
    const std::string total = ToEuropeNumberString(static_cast<std::uint64_t>(total_));
    if (formulaText_)
        formulaText_->setString(total + " = " + ToEuropeNumberString(static_cast<std::uint64_t>(win_)) +
                                " X " + ToEuropeNumberString(static_cast<std::uint64_t>(bet)) + " X " +
                                std::to_string(multiple_));
    if (totalLabel_) totalLabel_->setString(total);
}

void BonusResultLayer::finishButtonButtonPressed(pf::Ref*) { closeWithResult(false); }

void BonusResultLayer::autoClose(float) { closeWithResult(true); }

void BonusResultLayer::weShareButtonButtonPressed(pf::Ref*) { openShareImage(this); }

void BonusResultLayer::closeWithResult(bool automatic) {
    // A click and the timer can both arrive; without this guard the second would report the win
    // again.
    if (closed_) return;
    closed_ = true;
    SoundManager* sound = SoundManager::getInstance();
    sound->playButtonPressed(0);
    if (automatic)
        sound->stopAllEffect();
    else
        sound->stopBackgroundMusic();
    unschedule(kAutoCloseKey);
    // Reporting comes before removeUI, because removal may release the popup and total_ is one of
    // its members.
    BonusMachine::finishBonus(total_);
    removeUI();
}
