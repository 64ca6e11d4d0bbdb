/*
 * Keeps a status bar in step with the player model and turns its button presses into pages or
 * scene changes. initAfterCreateNode looks up the widgets once, fills them and subscribes to
 * refresh events; from then on each event runs a refresh method that reads the current value from
 * the model rather than from the event, except for notices, whose text comes with the event.
 * Widget pointers may stay null, so most steps test them before use. mode_, set by the holder,
 * decides what the home button does, while the offer countdown runs on its own timer that
 * updateShopButton starts and updateRemainTime ends.
 */
#include "Game/Node/TopNode.h"

#include <rapidjson/document.h>

#include "Game/Action/ChangeNumberAction.h"
#include "Game/Action/LoadingBarProgressTo.h"
#include "Game/Layer/HttpLayer.h"
#include "Game/Layer/LobbyStandIns.h"
#include "Game/Layer/SettingLayer.h"
#include "Game/Node/MarqueeText.h"
#include "Game/Node/SettingNode.h"
#include "Game/Reel/CustomClippingNode.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Scene/LoadingScene.h"
#include "Game/Web/WebImageView.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/LoginManager.h"
#include "Manager/NoticeInfoManager.h"
#include "Manager/SalesLayerManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "Utils/StringUtil.h"
#include "Utils/TimeUtil.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/ActionTimeline.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/MoveTo.h"
#include "pf/action/RepeatForever.h"
#include "pf/action/Sequence.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Layout.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

constexpr char kLayout[] = "TopNode.csb";
constexpr char kTickerFont[] = "Font/LEXUS-HeiS-Bold-U.TTF";
constexpr float kTickerFontSize = 22.0f;
constexpr float kTickerWidth = 780.0f;
constexpr float kTickerHeight = 25.0f;
constexpr int kTickerPlaceTag = 213;
constexpr char kPiggyStencil[] = "InGameUI/TopUI/Bitmap1_pig.png";
constexpr float kPiggyAlphaThreshold = 0.99f;
constexpr float kIdleSpeed = 0.8f;
constexpr char kSocialPlaceholder[] = "Friend/HeadImage.jpg";
// Both are absolute positions with the same x, so the panel slides vertically by 85 units between
// them.
const pf::Vec2 kPanelShown(0, -125);
const pf::Vec2 kPanelHidden(0, -40);

// Fixes the owner name passed to the lookup, so that callers give just a type and a tag.
template <class T>
T* findTagged(pf::Node* root, int tag) {
    return findTaggedWidget<T>(root, tag, "TopNode");
}

void playButtonSound(int kind) { SoundManager::getInstance()->playButtonPressed(kind); }

}  // namespace

TopNode* TopNode::create() { return pf::createAutoreleased<TopNode>(); }

void TopNode::onEnter() { pf::Node::onEnter(); }

void TopNode::onExit() { pf::Node::onExit(); }

void TopNode::initAfterCreateNode() {
    NoticeInfoManager::getInstance();
    freeSpinShown_ = false;
    // The steps below work on the pointers set here and skip the ones that are null, so this has
    // to come before them.
    bindWidgets();
    showIf(freeSpinPanel_, false);
    if (freeCaption_) freeCaption_->setString(localised("FREE_COUNT"));
    refreshNickName(false);
    noticeTicker_ =
        MarqueeText::create(pf::Rect(0, 0, kTickerWidth, kTickerHeight), kTickerFont, kTickerFontSize);
    if (noticeTicker_) {
        // Tag 213 only marks the spot: the ticker copies its position and is added to the bar
        // itself. Without the marker the ticker is still added, at its default position.
        if (pf::Node* place = findTagged<pf::Node>(this, kTickerPlaceTag))
            noticeTicker_->setPosition(place->getPosition());
        addChild(noticeTicker_);
    }
    applySwitches();
    if (piggyShine_) {
        piggyShine_->setStencil(pf::Sprite::create(kPiggyStencil));
        piggyShine_->setAlphaThreshold(kPiggyAlphaThreshold);
    }
    startIdleAnimation();
    showIf(settingMenu_, false);
    showIf(homeButton_, false);
    refreshHeadImage();
    updateShopButton();
    registerListeners();
    // The first fill is not animated, so the numbers do not count up from whatever text the layout
    // holds.
    refreshGold(false);
    refreshLottery(false);
    refreshGiftCount();
    refreshGiftNum();
    updateLevel();
    // Runs last so that it sees the visibility left by applySwitches and updateShopButton; a row
    // child hidden by them takes up no slot.
    layoutShortcutRow();
}

void TopNode::bindWidgets() {
    // Takes a pointer to a member function, so one helper can bind handlers to buttons, layouts
    // and the head picture alike. A widget that was not found is skipped.
    auto bind = [this](pf::ui::Widget* widget, void (TopNode::*handler)(pf::Ref*)) {
        if (widget)
            widget->addClickEventListener([this, handler](pf::Ref* sender) { (this->*handler)(sender); });
    };
    button1987_ = findTagged<pf::ui::Button>(this, 1987);
    transferBadge_ = findTagged<pf::ui::ImageView>(this, 264);
    transferCountText_ = findTagged<pf::ui::Text>(this, 265);
    luckyButton_ = findTagged<pf::ui::Button>(this, 178);
    bind(luckyButton_, &TopNode::luckyButtonButtonPressed);
    friendButton_ = findTagged<pf::ui::Button>(this, 1988);
    bind(friendButton_, &TopNode::friendButtonButtonPressed);
    shopButton_ = findTagged<pf::ui::Button>(this, 38);
    bind(shopButton_, &TopNode::shopButtonPressed);
    addGoldArea_ = findTagged<pf::ui::Layout>(this, 247);
    bind(addGoldArea_, &TopNode::addgoldButtonLayoutPressed);
    giftCountText_ = findTagged<pf::ui::Text>(this, 1059);
    giftBadge_ = findTagged<pf::ui::ImageView>(this, 1058);
    expFill_ = findTagged<pf::ui::Layout>(this, 214);
    freeCountText_ = findTagged<pf::ui::TextBMFont>(this, 652);
    homeButton_ = findTagged<pf::ui::Button>(this, 35);
    bind(homeButton_, &TopNode::homeButtonButtonPressed);
    goldText_ = findTagged<pf::ui::Text>(this, 261);
    settingButton_ = findTagged<pf::ui::Button>(this, 40);
    bind(settingButton_, &TopNode::settingButtonButtonPressed);
    sprite77_ = findTagged<pf::Sprite>(this, 77);
    levelText_ = findTagged<pf::ui::TextBMFont>(this, 331);
    expBar_ = findTagged<pf::ui::LoadingBar>(this, 204);
    settingMenu_ = findTagged<SettingNode>(this, 29);
    piggyButton_ = findTagged<pf::ui::Button>(this, 42);
    bind(piggyButton_, &TopNode::piggyButtonButtonPressed);
    giftButton_ = findTagged<pf::ui::Button>(this, 1919);
    bind(giftButton_, &TopNode::rightBottomButtonButtonPressed);
    offerButton_ = findTagged<pf::ui::Button>(this, 45);
    bind(offerButton_, &TopNode::rightButtonButtonPressed);
    piggyShine_ = findTagged<CustomClippingNode>(this, 88);
    headImage_ = findTagged<WebImageView>(this, 958);
    bind(headImage_, &TopNode::headClicked);
    freeSpinPanel_ = findTagged<pf::Node>(this, 1303);
    freeCaption_ = findTagged<pf::ui::Text>(this, 104);
    offerTimeText_ = findTagged<pf::ui::Text>(this, 668);
    ticketsPanel_ = findTagged<pf::ui::Layout>(this, 52);
    ticketsText_ = findTagged<pf::ui::Text>(this, 56);
    transferButton_ = findTagged<pf::ui::Button>(this, 91);
    bind(transferButton_, &TopNode::sendButtonButtonPressed);
    talkButton_ = findTagged<pf::ui::Button>(this, 98);
    bind(talkButton_, &TopNode::talkButtonPressed);
    nickNameText_ = findTagged<pf::ui::Text>(this, 236);
}

void TopNode::applySwitches() {
    // Any value other than 0 counts as on. The tickets panel is the exception below: it follows
    // the AppInfo flag instead of a global value.
    auto on = [](const char* key) { return User::getIntByGlobalValues(key) != 0; };
    showIf(shopButton_, on("ShopControl"));
    // Shares the shop's switch because a click on this area runs the shop button's handler.
    showIf(addGoldArea_, on("ShopControl"));
    showIf(transferButton_, on("TransferScoreControl"));
    showIf(talkButton_, on("WoldCallControl"));
    showIf(piggyButton_, on("StorageControl"));
    showIf(ticketsPanel_, User::getInstance()->getAppInfo().openMatch);
    showIf(friendButton_, on("FriendControl"));
    showIf(giftButton_, on("GiftControl"));
}

void TopNode::startIdleAnimation() {
    auto playOnce = pf::CallFunc::create([this] {
        // Without this stop, the timeline of the last round could still be running beside the new
        // one on the same widgets.
        if (idleTimeline_) stopAction(idleTimeline_);
        idleTimeline_ = pf::LayoutLoader::createTimeline(kLayout);
        runAction(idleTimeline_);
        idleTimeline_->setTimeSpeed(kIdleSpeed);
        if (idleTimeline_->isAnimationInfoExists("animation0")) idleTimeline_->play("animation0", false);
    });
    // runAction does not wait for the timeline, so the 3 s pause counts from the start of the
    // animation, not from its end. At speed 0.8 a round therefore shows at most 2.4 s of timeline
    // before the next one replaces it; a longer pause constant is needed for a longer animation.
    runAction(pf::RepeatForever::create(
        pf::Sequence::create(playOnce, pf::DelayTime::create(kIdleAnimationPause))));
}

void TopNode::registerListeners() {
    using Handler = void (*)(TopNode*, pf::EventCustom*);
    struct Entry {
        const char* event;
        Handler handler;
    };
    // The lambdas capture nothing, so they convert to plain function pointers and one static table
    // can serve every bar; the bar concerned is passed in as an argument. To follow another event,
    // add a row here.
    static const Entry kEntries[] = {
        {NOTIFICATION_REFRESH_USER_GOLD, [](TopNode* bar, pf::EventCustom*) { bar->refreshGold(true); }},
        {NOTIFICATION_REFRESH_USER_NICKNAME,
         [](TopNode* bar, pf::EventCustom*) { bar->refreshNickName(false); }},
        {NOTIFICATION_REFRESH_USER_HEADPIC,
         [](TopNode* bar, pf::EventCustom*) {
             bar->refreshNickName(true);
             bar->refreshHeadImage();
         }},
        {NOTIFICATION_REFRESH_USER_EXP, [](TopNode* bar, pf::EventCustom*) { bar->refreshExp(true); }},
        {NOTIFICATION_REFRESH_USER_LEVEL, [](TopNode* bar, pf::EventCustom*) { bar->updateLevel(); }},
        {NOTIFICATION_REFRESH_USER_TICKET, [](TopNode* bar, pf::EventCustom*) { bar->refreshLottery(true); }},
        {NOTIFICATION_GOOGLE_LOGOUT_FINISH, [](TopNode* bar, pf::EventCustom*) { bar->refreshHeadImage(); }},
        {NOTIFICATION_GOOGLE_LOGIN_FINISH, [](TopNode* bar, pf::EventCustom*) { bar->refreshHeadImage(); }},
        {NOTIFICATION_FACEBOOK_LOGOUT_FINISH,
         [](TopNode* bar, pf::EventCustom*) { bar->refreshHeadImage(); }},
        {NOTIFICATION_FACEBOOK_LOGIN_FINISH, [](TopNode* bar, pf::EventCustom*) { bar->refreshHeadImage(); }},
        {NOTIFICATION_THIRD_LOGOUT_FINISH, [](TopNode* bar, pf::EventCustom*) { bar->refreshHeadImage(); }},
        {NOTIFICATION_THIRD_LOGIN_FINISH, [](TopNode* bar, pf::EventCustom*) { bar->refreshHeadImage(); }},
        {NOTIFICATION_WECHAT_LOGIN_FINISH, [](TopNode* bar, pf::EventCustom*) { bar->refreshHeadImage(); }},
        {NOTIFICATION_REFRESH_TOP_NODE_SHOP_BUTTON,
         [](TopNode* bar, pf::EventCustom*) { bar->updateShopButton(); }},
        {NOTIFICATION_CLEAR_SALES_LAYER, [](TopNode* bar, pf::EventCustom*) { bar->updateShopButton(); }},
        {NOTIFICATION_REFRESH_GIFT_COUNT, [](TopNode* bar, pf::EventCustom*) { bar->refreshGiftCount(); }},
        {NOTIFICATION_REFRESH_TOP_NODE_USERCOIN_COUNT,
         [](TopNode* bar, pf::EventCustom*) { bar->refreshGiftNum(); }},
        {NOTIFICATION__NOTICE_MESSAGE,
         [](TopNode* bar, pf::EventCustom* event) {
             // The user data is an untyped pointer, so whoever posts this event must pass the
             // address of a std::string that lives until the dispatch returns. Another type would
             // compile and then be misread here.
             const auto* text = static_cast<const std::string*>(event->getUserData());
             bar->showNotice(text ? *text : std::string());
         }},
    };
    for (const Entry& entry : kEntries) {
        const Handler handler = entry.handler;
        // The captured this is what ties the shared table entry to this bar; the listener is
        // registered on the node.
        addNodeEventListener(this, entry.event, [this, handler](pf::EventCustom* e) { handler(this, e); });
    }
}

void TopNode::layoutShortcutRow() {
    pf::Node* row = pf::findDescendantByName(this, "Buts");
    if (!row) {
        pf::log("TopNode: no shortcut row \"Buts\"");
        return;
    }
    int slot = 0;
    for (pf::Node* child : row->getChildren()) {
        // Hidden children use up no slot and keep their old position. With three children of which
        // the second is hidden, the first goes to x 0 and the third to x 70.
        if (!child->isVisible()) continue;
        child->setPosition(pf::Vec2(static_cast<float>(slot) * kShortcutStep, 0));
        ++slot;
    }
}

// ---- modes and the free-spin panel ----------------------------------------------------

void TopNode::setIsSelectField() {
    mode_ = kSelectField;
    showIf(homeButton_, false);
    showIf(headImage_, true);
}

void TopNode::setIsSelectScene() {
    mode_ = kSelectScene;
    showIf(homeButton_, true);
    showIf(headImage_, true);
}

void TopNode::setIsInGame() {
    mode_ = kInGame;
    showIf(homeButton_, true);
    showIf(headImage_, true);
}

void TopNode::showFreeSpin(int count) {
    // While the panel is shown, this returns before the count is written; use setFreeCount to
    // change the number then.
    if (freeSpinShown_) return;
    setBottomButtonDisable(true);
    setFreeCount(count);
    if (!freeSpinPanel_) return;
    freeSpinPanel_->runAction(
        pf::Sequence::create(pf::MoveTo::create(kPanelSeconds, kPanelShown), pf::CallFunc::create([this] {
                                 freeSpinPanel_->setVisible(true);
                                 freeSpinShown_ = true;
                             })));
}

void TopNode::hideFreeSpin() {
    if (!freeSpinShown_ || !freeSpinPanel_) return;
    setBottomButtonDisable(false);
    freeSpinPanel_->runAction(
        pf::Sequence::create(pf::MoveTo::create(kPanelSeconds, kPanelHidden), pf::CallFunc::create([this] {
                                 freeSpinPanel_->setVisible(false);
                                 freeSpinShown_ = false;
                             })));
}

void TopNode::setFreeCount(int count) {
    if (freeCountText_) freeCountText_->setString(std::to_string(count));
}

void TopNode::setBottomButtonDisable(bool disabled) { setButtonDisable(homeButton_, disabled); }

// ---- counters ------------------------------------------------------------------------

void TopNode::refreshCounter(pf::ui::Text* text, std::uint64_t value, bool animate) {
    if (!text) return;
    // Stopping a count that is still running leaves its intermediate number in the text. The next
    // line reads that number, so a new count carries on from where the old one stopped instead of
    // jumping.
    text->stopAllActions();
    // The label itself is the record of the last shown value; no copy is kept in a member. Its
    // text must therefore stay in a form that EuropeStringToNum can read back.
    const std::uint64_t shown = EuropeStringToNum(text->getString());
    // Only a rise is animated: from 1000 to 1500 the text counts up over kCountSeconds, while from
    // 1000 to 800 it is rewritten at once, as after a bet or a purchase.
    if (animate && value > shown) {
        text->runAction(ChangeNumberAction::create(kCountSeconds, static_cast<long long>(value),
                                                   static_cast<long long>(shown), true));
        return;
    }
    text->setString(ToEuropeNumberString(value));
}

void TopNode::refreshGold(bool animate) {
    refreshCounter(goldText_, User::getInstance()->getGold(), animate);
}

void TopNode::refreshLottery(bool animate) {
    refreshCounter(ticketsText_, User::getInstance()->getTicket(), animate);
}

// The argument has no effect; it lets the method be called like the other refreshes.
void TopNode::refreshNickName(bool) {
    if (nickNameText_) nickNameText_->setString(User::getInstance()->getNickName());
}

void TopNode::updateLevel() {
    if (levelText_) levelText_->setString(std::to_string(User::getInstance()->getCurrentLevel()));
}

float TopNode::expTarget() {
    const User* user = User::getInstance();
    const unsigned long long need = user->getUpgradeNeedExp(user->getCurrentLevel());
    // Also keeps the division below from dividing by zero.
    if (need == 0) return 100.0f;
    // Both sides become float before the division, so 250 of 1000 gives 25 and not an integer 0.
    const float target = static_cast<float>(user->getExpInCurrentLevel()) / static_cast<float>(need) * 100.0f;
    // Experience beyond the need, such as 1200 of 1000, would give 120 and is cut to 100, which
    // keeps the arithmetic in refreshExp from going negative.
    return target < 0.0f ? 0.0f : (target > 100.0f ? 100.0f : target);
}

void TopNode::refreshExp(bool animate) {
    if (!expBar_) return;
    expBar_->stopAllActions();
    // Read after the actions are stopped, so a move that was interrupted continues from the fill
    // it had reached.
    const float current = expBar_->getPercent();
    const float target = expTarget();
    auto progressTo = [this](float seconds, float percent) {
        LoadingBarProgressTo* step = LoadingBarProgressTo::create(seconds, percent);
        // The fill layout is a separate widget from the bar, so it has to be resized on each step
        // of the move to keep up with it.
        step->setUpdateCallback([this](pf::ui::LoadingBar*) { reloadLayoutSize(); });
        return step;
    };
    if (!animate) {
        setExpAtOnce(target);
        return;
    }
    // Nothing moves and the level text is left alone; a level change has its own event that calls
    // updateLevel.
    if (target == current) return;
    if (target > current) {
        expBar_->runAction(progressTo(kExpSeconds, target));
        updateLevel();
        return;
    }
    // A target below the current fill is taken as a new level, so the bar runs to 100, drops to 0
    // and climbs to the target. The time is shared by distance to keep one speed: from 80 to 30
    // the total is 50, giving 0.16 s for the first 20 and 0.24 s for the last 30.
    const float total = (100.0f - current) + target;
    // Happens when the bar is at 100 and the target is 0; the shares below would then divide by
    // zero.
    if (total <= 0.0f) {
        setExpAtOnce(target);
        return;
    }
    // Besides emptying the bar, this writes the level text, so the number changes at the moment
    // the bar wraps.
    auto wrap = pf::CallFunc::create([this] { setExpAtOnce(0.0f); });
    expBar_->runAction(pf::Sequence::create(progressTo(kExpSeconds * (100.0f - current) / total, 100.0f),
                                            wrap, progressTo(kExpSeconds * target / total, target)));
}

void TopNode::setExpAtOnce(float percent) {
    // expBar_ is used without a test, so callers must have checked it, as refreshExp does. The
    // percent has to be set before reloadLayoutSize, which reads it back from the bar.
    expBar_->setPercent(percent);
    reloadLayoutSize();
    updateLevel();
}

void TopNode::reloadLayoutSize() {
    if (!expFill_ || !expBar_) return;
    // A bar 200 wide at 25 percent gives a fill 50 wide; the height is kept.
    const float width = expBar_->getContentSize().width * expBar_->getPercent() / 100.0f;
    expFill_->setContentSize(pf::Size(width, expFill_->getContentSize().height));
    // Places the children of the fill layout again for its new width.
    pf::ui::Helper::doLayout(expFill_);
}

void TopNode::refreshBadge(pf::ui::ImageView* badge, pf::ui::Text* count, std::size_t n) {
    showIf(badge, n != 0);
    // At 0 the old number stays in the text, unseen because the badge is hidden.
    if (n == 0 || !count) return;
    count->setString(n <= 99 ? std::to_string(n) : "...");
}

void TopNode::refreshGiftNum() {
    refreshBadge(transferBadge_, transferCountText_, User::getInstance()->getUserCoinsInfos().size());
}

void TopNode::refreshGiftCount() {
    const int n = LoginManager::getInstance()->getFBRequestGiftInfoCount();
    // The count is signed; without this test a negative value would turn into a huge unsigned one
    // and show the badge.
    refreshBadge(giftBadge_, giftCountText_, n > 0 ? static_cast<std::size_t>(n) : 0);
}

void TopNode::refreshHeadImage() {
    if (!headImage_) return;
    const User* user = User::getInstance();
    // The picture has a click handler from bindWidgets, so touch is turned on here before the
    // branches, for guests and linked accounts alike.
    headImage_->setTouchEnabled(true);
    if (user->getThirdLoginType() == User::THIRD_LOGIN_GUEST) {
        // Guests use a local picture chosen by index: index 3 loads "headPic/head_pic3.png".
        headImage_->loadTexture("headPic/head_pic" + std::to_string(user->getHeadIndex()) + ".png");
        return;
    }
    const ThirdUserInfo account = user->getThirdUserInfo();
    // Such an account gets the local placeholder, with the address and id left empty.
    if (account.isSilhouette) {
        headImage_->loadWebImageWithUrl("", "", kSocialPlaceholder);
        return;
    }
    headImage_->loadWebImageWithUrl(account.pictureUrl, account.id, "");
}

// ---- the held offer ------------------------------------------------------------------

void TopNode::updateShopButton() {
    SalesLayerManager* sales = SalesLayerManager::getInstance();
    // Leaves before the timer is scheduled, so no countdown runs without an offer and time left on
    // it.
    if (sales->getCurrentShopSalesData().ShopType == 0 || sales->getRemainSecond() == 0) {
        showIf(offerButton_, false);
        return;
    }
    showIf(offerButton_, true);
    if (offerTimeText_)
        offerTimeText_->setString(
            TimeUtil::getInstance()->convertSecondToHourMinuteSecondString(sales->getRemainSecond()));
    // Two events and the set-up call this method, so a countdown may already be running under this
    // key; it is removed before a new one starts.
    if (isScheduled(kCountdownKey)) unschedule(kCountdownKey);
    // The first tick comes a second later, which is why the time is already written above.
    schedule([this](float dt) { updateRemainTime(dt); }, 1.0f, kCountdownKey);
    // The offer button has just been made visible and may need a slot in the row.
    layoutShortcutRow();
}

void TopNode::updateRemainTime(float) {
    const int remaining = SalesLayerManager::getInstance()->getRemainSecond();
    if (offerTimeText_)
        offerTimeText_->setString(TimeUtil::getInstance()->convertSecondToHourMinuteSecondString(remaining));
    if (remaining != 0) return;
    // The timer is stopped here because updateShopButton, finding 0 seconds left, only hides the
    // button and returns; the countdown would otherwise go on ticking.
    unschedule(kCountdownKey);
    updateShopButton();
}

// ---- the ticker ----------------------------------------------------------------------

void TopNode::showNotice(const std::string& noticeJson) {
    rapidjson::Document notice;
    const rapidjson::ParseResult parsed = pf::parseJson(&notice, noticeJson);
    if (!parsed) {
        const std::string message = "解析json出错:" + std::to_string(static_cast<int>(parsed.Code()));
        pf::log("%s", message.c_str());
        PF_ASSERT(false, message.c_str());
        return;
    }
    // Stands in when "message" is absent, so that readString gets a valid object instead of a null
    // pointer.
    static const rapidjson::Value empty(rapidjson::kObjectType);
    // The text sits one level down: {"message":{"message":"Hi"},"Index":7} adds "Hi" to the ticker
    // and records 7.
    const rapidjson::Value* message = readObject(notice, "message");
    const std::string text = readString(message ? *message : empty, "message");
    if (noticeTicker_) noticeTicker_->addMessage(text);
    NoticeInfoManager* notices = NoticeInfoManager::getInstance();
    // The present index is passed as the fallback, so a notice without "Index" leaves the recorded
    // one as it was.
    notices->setNomNoticeIndex(readInt64(notice, "Index", notices->getNomNoticeIndex()));
}

// ---- buttons -------------------------------------------------------------------------

void TopNode::fetchThenOpen(const std::string& command, const std::string& layout) {
    // The layer receives the request address and the name of the page layout together. It is added
    // as a child and no pointer to it is kept here, so it lives no longer than the bar unless
    // something else retains it; if creation fails, the press has no further effect.
    if (HttpLayer* fetch = HttpLayer::createWithUrl(getCommandURL(command), "", layout)) addChild(fetch);
}

void TopNode::shopButtonPressed(pf::Ref*) {
    playButtonSound(1);
    fetchThenOpen("shopitem", "ShopLayer.csb");
}

void TopNode::addgoldButtonLayoutPressed(pf::Ref* sender) { shopButtonPressed(sender); }

void TopNode::sendButtonButtonPressed(pf::Ref*) {
    playButtonSound(0);
    fetchThenOpen("freecoins", "SendFriendGoldLayer.csb");
}

void TopNode::piggyButtonButtonPressed(pf::Ref*) {
    playButtonSound(0);
    fetchThenOpen("pig", "PiggyLayer.csb");
}

void TopNode::talkButtonPressed(pf::Ref*) {
    playButtonSound(0);
    openTalkLayer();
}

void TopNode::luckyButtonButtonPressed(pf::Ref*) {
    playButtonSound(0);
    openLuckyWheelLayer();
}

void TopNode::rightBottomButtonButtonPressed(pf::Ref*) {
    playButtonSound(0);
    // The default tab is used when no gift requests are pending. With 3 pending, tab 1 opens if
    // the invite switch is on and tab 0 if it is off.
    int tab = kDefaultGiftTab;
    if (LoginManager::getInstance()->getFBRequestGiftInfoCount() >= 1)
        tab = User::getIntByGlobalValues("InviteFriendControl") != 0 ? 1 : 0;
    openGiftLayer(tab);
}

void TopNode::friendButtonButtonPressed(pf::Ref*) {
    playButtonSound(0);
    openFriendsLayer();
}

void TopNode::settingButtonButtonPressed(pf::Ref*) {
    playButtonSound(0);
    SettingLayer::open();
}

void TopNode::rightButtonButtonPressed(pf::Ref*) {
    playButtonSound(0);
    SalesLayerManager::getInstance()->showCurrentSalesData();
}

void TopNode::headClicked(pf::Ref*) {
    // Only guests hear the button sound here; the page opens for everyone.
    if (User::getInstance()->getThirdLoginType() == User::THIRD_LOGIN_GUEST) playButtonSound(0);
    openPersonalInformationLayer();
}

void TopNode::homeButtonButtonPressed(pf::Ref*) {
    playButtonSound(0);
    // There is no default case, so a compiler that checks enum switches can point here when a mode
    // is added.
    switch (mode_) {
        case kSelectScene:
            getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_SELECT_FIELD);
            return;
        case kInGame:
            leaveMachine();
            return;
        case kSelectField:
            // The mode setter hides the home button in this mode, so this is normally reached by a
            // direct call such as returnToHomeLayer.
            PF_ASSERT(false, "homeButtonButtonPressed");
            return;
    }
}

void TopNode::leaveMachine() {
    GameScene* game = GameUIGlobal::getInstance()->getGameScene();
    if (!game) {
        pf::log("TopNode: home pressed with no machine running");
        return;
    }
    LoadingScene* loading = LoadingScene::createFromLayout();
    // Tested before the music is stopped, so a failed creation leaves the machine running as it
    // was.
    if (!loading) return;
    // The scene and field ids are read while the machine's scene is still the running one, before
    // runScene asks for the change.
    loading->setOutGameScene(game->getSceneId(), game->getSceneInfo().fieldId);
    SoundManager::getInstance()->stopBackgroundMusic();
    SceneManager::getInstance()->runScene(loading);
}

// The handler never reads its sender, so null is fine. It also checks nothing but mode_, so this
// call works even while setBottomButtonDisable has the button itself switched off.
void TopNode::returnToHomeLayer() { homeButtonButtonPressed(nullptr); }

void TopNode::leftButtonButtonPressed(pf::Ref* sender) {
    playButtonSound(0);
    shopButtonPressed(sender);
}

void TopNode::exchangeButtonButtonPressed(pf::Ref*) {}
