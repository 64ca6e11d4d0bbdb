/*
 * Shows the result of a free spin series and reports its total once the popup is finished, by a
 * press or by a timer. Both ways go through finishButtonButtonPressed, which takes the total from
 * the win label's text, so setFreeSpinWin has to run first for the right amount to be posted.
 */
#include "Game/Popup/FreeSpinResultLayer.h"

#include <algorithm>
#include <cstdint>

#include "Game/Scene/LayoutRoot.h"
#include "Manager/SoundManager.h"
#include "Utils/Notifications.h"
#include "Utils/StringUtil.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/Sequence.h"
#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/TextBMFont.h"

namespace {

enum WidgetTag { kFinishTag = 269, kWinTag = 270, kCountTag = 271 };

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return layoutWidgetByTag<T>(root, tag, "FreeSpinResultLayer");
}

// Negative amounts show as 0; without the clamp, -5 would turn into a huge unsigned number in the
// cast.
std::string separated(long long n) {
    return ToEuropeNumberString(static_cast<std::uint64_t>(std::max(n, 0LL)));
}

}  // namespace

FreeSpinResultLayer* FreeSpinResultLayer::create() { return pf::createAutoreleased<FreeSpinResultLayer>(); }

pf::ui::Widget::ClickCallback FreeSpinResultLayer::onLocateClickCallback(const std::string& /*name*/) {
    return {};
}

void FreeSpinResultLayer::initAfterCreateNode() {
    finishButton_ = findTagged<pf::ui::Button>(this, kFinishTag);
    if (finishButton_)
        finishButton_->addClickEventListener([this](pf::Ref* sender) { finishButtonButtonPressed(sender); });
    winText_ = findTagged<pf::ui::TextBMFont>(this, kWinTag);
    countText_ = findTagged<pf::ui::TextBMFont>(this, kCountTag);
}

void FreeSpinResultLayer::setFreeSpinWin(long long win, int count, bool autoClose) {
    if (winText_) winText_->setString(separated(win));
    if (countText_) countText_->setString(separated(count));
    if (!autoClose) return;
    // The timer is an action of the popup itself, so the stopAllActions of an early press cancels
    // it.
    runAction(pf::Sequence::create(pf::DelayTime::create(kAutoCloseDelay),
                                   pf::CallFunc::create([this] { finishButtonButtonPressed(nullptr); })));
}

void FreeSpinResultLayer::finishButtonButtonPressed(pf::Ref* /*sender*/) {
    if (!getParent()) return;  // already finished
    stopAllActions();
    SoundManager::getInstance()->playButtonPressed(0);
    // The label is the only store of the total: 1234567 is formatted by setFreeSpinWin and parsed
    // back here. Without the label, 0 is posted.
    long long total = winText_ ? static_cast<long long>(EuropeStringToNum(winText_->getString())) : 0;
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_FREE_SPIN_FINISH,
                                                                           &total);
    removeUI();
}
