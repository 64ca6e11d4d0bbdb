/*
 * Binds the rank text, ticket text and collect button of a layout, switches the music to the
 * reward tune and pays the ticket prize once. Set-up has to run before setRankAndTicket, which
 * writes only to widgets already found. A collect press then credits the stored count, runs the
 * close callback and removes the popup, in that order.
 */
#include "Game/Popup/MatchRewardLayer.h"

#include <typeinfo>
#include <utility>

#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "Utils/Language.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/ActionTimeline.h"
#include "pf/base/Log.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

constexpr char kLayoutFile[] = "MatchRewardLayer.csb";

enum WidgetTag { kRankTextTag = 603, kTicketTextTag = 607, kCollectButtonTag = 608 };

template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, "MatchRewardLayer");
}

}  // namespace

MatchRewardLayer* MatchRewardLayer::create() { return pf::createAutoreleased<MatchRewardLayer>(); }

std::string MatchRewardLayer::getDescription() const { return parseClassName(typeid(*this).name()); }

pf::ui::Widget::ClickCallback MatchRewardLayer::onLocateClickCallback(const std::string& /*name*/) {
    return {};
}

void MatchRewardLayer::initAfterCreateNode() {
    rankText_ = findTagged<pf::ui::Text>(this, kRankTextTag);
    ticketText_ = findTagged<pf::ui::Text>(this, kTicketTextTag);
    collectButton_ = findTagged<pf::ui::Button>(this, kCollectButtonTag);
    if (collectButton_) {
        collectButton_->addClickEventListener(
            [this](pf::Ref* sender) { collectButtonButtonPressed(sender); });
        addButtonShadow_2755_2(collectButton_);
    }
    SoundManager* sound = SoundManager::getInstance();
    // The old music and effects are stopped before the tune starts; stopping them afterwards would
    // cut the tune as well.
    sound->stopBackgroundMusic();
    sound->stopAllEffect();
    sound->playBackground(kMusic, false);
    if (pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline(kLayoutFile)) {
        timeline->gotoFrameAndPause(0);
        runAction(timeline);
    }
}

void MatchRewardLayer::setRankAndTicket(int rank, int tickets) {
    // The count is stored outside the widget checks, so the prize is credited even when the layout
    // has no ticket text.
    tickets_ = tickets;
    if (ticketText_) ticketText_->setString(std::to_string(tickets));
    if (rankText_) rankText_->setString(Language::sharedLanguage()->formatByKey("%dth", rank));
}

void MatchRewardLayer::setCloseCallback(std::function<void()> callback) {
    closeCallback_ = std::move(callback);
}

void MatchRewardLayer::collectButtonButtonPressed(pf::Ref* /*sender*/) {
    // The flag is set before anything is paid, so a second press that arrives while the popup is
    // still closing cannot credit the tickets again.
    if (collected_) return;
    collected_ = true;
    SoundManager::getInstance()->playButtonPressed(0);
    // A negative prize would wrap to a huge unsigned count: it credits nothing.
    if (tickets_ < 0)
        pf::log("MatchRewardLayer: %d tickets cannot be credited", tickets_);
    else
        User::getInstance()->addTicket(static_cast<unsigned long long>(tickets_));
    // The callback is a member, so it runs before removeUI, which can drop the popup's last
    // reference.
    if (closeCallback_) closeCallback_();
    removeUI();
}
