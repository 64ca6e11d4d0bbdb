/*
 * Runs the lobby: a scrolling list of machine pages, the tournament item in front of them, the
 * bonus collector and the bottom buttons. The set-up finds widgets, builds the list, starts music
 * and animation, registers for events and then asks the server for the tournament. The reply
 * reaches setMatchData, which stores the machine id, time and prize, updates the tournament item
 * and the tiles, and schedules the next request. The list's item order is shared knowledge:
 * spacer, tournament item, then pages. Rebuilding the list replaces the tournament item, so its
 * widget pointers are set anew each time.
 */
#include "Game/Layer/HomeLayer.h"

#include "Bridge/PlatformSupport.h"
#include "Game/Action/PrizeText.h"
#include "Game/Layer/LobbyStandIns.h"
#include "Game/Layer/ScenePageItem.h"
#include "Game/Node/SceneItemNode.h"
#include "Game/Node/TopNode.h"
#include "Game/Scene/LayoutRoot.h"
#include "Game/Widget/TaggedWidget.h"
#include "Manager/SoundManager.h"
#include "Manager/SpecialBonusManager.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/CountdownText.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/ActionTimeline.h"
#include "pf/action/CallFunc.h"
#include "pf/action/DelayTime.h"
#include "pf/action/Hide.h"
#include "pf/action/ScaleTo.h"
#include "pf/action/Sequence.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerTouchOneByOne.h"
#include "pf/event/Touch.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureAnimation.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Layout.h"
#include "pf/ui/ListView.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"

namespace {

constexpr char kLayout[] = "HomeLayer.csb";
constexpr char kWho[] = "HomeLayer";
constexpr char kPageLayout[] = "ScenePageItem.csb";
constexpr char kPageName[] = "ScenePageItem";
constexpr char kLobbyMusic[] = "Music/Home/CheckSceneBGM.mp3";
constexpr int kCollectorBarTags[] = {421, 419, 417, 415};
constexpr int kBackKey = 6;
// Items 0 and 1 of the list are the spacer and the tournament item, so pages start at 2.
constexpr int kFirstPageItem = 2;

// A child of the tournament item, centred on its anchor at `position`.
template <class T>
T* placed(T* node, pf::Node* parent, const pf::Vec2& position) {
    // A null node is passed on as null, so the result of a create call can be handed in unchecked.
    // `parent` must not be null.
    if (!node) return nullptr;
    node->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    node->setPosition(position);
    parent->addChild(node);
    return node;
}

}  // namespace

HomeLayer* HomeLayer::create() { return pf::createAutoreleased<HomeLayer>(); }

HomeLayer* HomeLayer::createFromLayout() {
    HomeLayer* lobby = createLayoutRoot<HomeLayer>(kLayout, pf::Vec2(0.5f, 0.5f), kWho, kWho);
    if (!lobby) return nullptr;
    // The set-up looks widgets up in the finished tree, so it runs after the layout has been
    // built.
    lobby->initAfterCreateNode();
    return lobby;
}

bool HomeLayer::init() {
    if (!pf::Layer::init()) return false;
    setName("HomeLayer");
    return true;
}

void HomeLayer::onEnterTransitionDidFinish() {
    // The entry checks run only once the scene transition is over, not while the lobby is still
    // coming in.
    pf::Layer::onEnterTransitionDidFinish();
    runLobbyEntryChecks(this);
}

void HomeLayer::onKeyReleased(int keyCode, pf::Event*) {
    if (keyCode == kBackKey) PlatformSupport::showExitGameDialog();
}

void HomeLayer::initAfterCreateNode() {
    findWidgets();
    bindButtons();
    if (collectCaption_) collectCaption_->setString(localised("COLLECT"));
    // A global value "ShopControl" of 0 hides the shop button.
    showIf(shopButton_, User::getIntByGlobalValues("ShopControl") != 0);
    // No null check is needed: findWidgets stores only the bars it found.
    for (pf::ui::LoadingBar* bar : collectorBars_) {
        bar->setPercent(0);
        bar->setVisible(false);
    }
    listenToDiceSprite();
    showIf(button707_, false);
    showIf(button708_, false);
    showIf(fieldPanel_, false);
    if (button707_) button707_->setEnabled(false);
    // The pages must exist before the tournament reply arrives, because setMatchData drops its
    // data when there are none.
    initPageViewContent(User::getInstance()->getValidSceneVec(), "1");
    // Comes before the timeline is started below, which it would otherwise stop as well.
    stopAllActions();
    SoundManager* sound = SoundManager::getInstance();
    sound->stopAllEffect();
    sound->stopBackgroundMusic();
    sound->playBackground(kLobbyMusic, true);
    if (pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline(kLayout)) {
        runAction(timeline);
        timeline->play("animation0", true);
    }
    listenToLobbyEvents();
    // The reply is handled in handleHttpMessage under the "sceneinfo" tag.
    sendHttpMessageWhileShowHUD(getCommandURL("sceneinfo"), BuildHttpPostParams({{"fieldID", "1"}}), true,
                                true, 0);
    refreshBottomButton();
    // At a count of 4 the caption changes from "COLLECT" to "ROLL IT"; the dice sprite answers
    // touches at the same count.
    if (SpecialBonusManager::getInstance()->getGreenCount() == 4 && collectCaption_)
        collectCaption_->setString(localised("ROLL IT"));
    // Called once by hand, because the schedule's first call comes a second later.
    refreshColllectButton(0);
    schedule([this](float dt) { refreshColllectButton(dt); }, 1.0f, "HomeLayer::refreshColllectButton");
    PlatformSupport::startCheckOrder();
    setKeyboardEnabled(true);
    refreshGold(false);
    listenToDownloads();
    SpecialBonusManager::getInstance()->addLocalNotification();
    User::getInstance()->addLocalNotification();
    pf::log("HomeLayer: lobby with %zu machines", User::getInstance()->getValidSceneVec().size());
}

void HomeLayer::findWidgets() {
    listView_ = findNamedWidget<pf::ui::ListView>(this, "_listview", kWho);
    button707_ = layoutNodeByTag<pf::ui::Button>(this, kButton707Tag, kWho);
    button708_ = layoutNodeByTag<pf::ui::Button>(this, kButton708Tag, kWho);
    shopButton_ = layoutNodeByTag<pf::ui::Button>(this, kShopButtonTag, kWho);
    rankButton_ = layoutNodeByTag<pf::ui::Button>(this, kRankButtonTag, kWho);
    topNode_ = layoutNodeByTag<TopNode>(this, kTopNodeTag, kWho);
    fieldPanel_ = layoutNodeByTag<pf::ui::Layout>(this, kFieldPanelTag, kWho);
    collectCaption_ = layoutNodeByTag<pf::ui::Text>(this, kCollectCaptionTag, kWho);
    collectButton_ = layoutNodeByTag<pf::ui::Button>(this, kCollectButtonTag, kWho);
    // Emptied first, so that a second search would not list the bars twice.
    collectorBars_.clear();
    for (int tag : kCollectorBarTags)
        if (auto* bar = layoutNodeByTag<pf::ui::LoadingBar>(this, tag, kWho)) collectorBars_.push_back(bar);
    diceSprite_ = layoutNodeByTag<pf::Sprite>(this, kDiceSpriteTag, kWho);
}

void HomeLayer::bindButtons() {
    if (shopButton_)
        shopButton_->addClickEventListener([this](pf::Ref* sender) { shopButtonPressed(sender); });
    if (rankButton_)
        rankButton_->addClickEventListener([this](pf::Ref* sender) { exchangeButtonButtonPressed(sender); });
    if (collectButton_)
        collectButton_->addClickEventListener(
            [this](pf::Ref* sender) { collectButtonButtonPressed(sender); });
}

void HomeLayer::listenToDiceSprite() {
    // Without the sprite no listener is made, so the callbacks below can use diceSprite_
    // unchecked.
    if (!diceSprite_) return;
    auto* listener = pf::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](pf::Touch* touch, pf::Event*) {
        pf::Node* parent = diceSprite_->getParent();
        // The sprite's bounding box is in its parent's coordinates, so the touch point is
        // converted to that space before the two are compared.
        const pf::Vec2 point =
            parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        // True claims the touch, and as touches are swallowed, a press on the dice stays with it
        // whatever the count is.
        return diceSprite_->getBoundingBox().containsPoint(point);
    };
    listener->onTouchEnded = [this](pf::Touch*, pf::Event*) {
        // The count is checked on release, so it may reach 4 during the press. The release point
        // is not compared with the sprite again.
        if (SpecialBonusManager::getInstance()->getGreenCount() == 4) collectButtonButtonPressed(diceSprite_);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, diceSprite_);
}

void HomeLayer::listenToLobbyEvents() {
    addNodeEventListener(this, NOTIFICATION_FACEBOOK_LOGOUT_FINISH,
                         [this](pf::EventCustom*) { refreshBottomButton(); });
    addNodeEventListener(this, NOTIFICATION_FACEBOOK_LOGIN_FINISH,
                         [this](pf::EventCustom*) { refreshBottomButton(); });
    addNodeEventListener(this, NOTIFICATION_REFRESH_USER_GOLD,
                         [this](pf::EventCustom*) { refreshGold(true); });
    addNodeEventListener(this, NOTIFICATION_ROLL_FREE_BONUS_FINISH,
                         [](pf::EventCustom*) { resetLobbyCollector(); });
    // The list's width depends on whether other players are shown, so it is adjusted when that
    // changes.
    addNodeEventListener(this, NOTIFICATION_OTHER_PLAYER, [this](pf::EventCustom*) { resetSceneListSize(); });
}

void HomeLayer::listenToDownloads() {
    // The machine id is read when an event comes in, not when the listener is added, so the filter
    // follows the tournament to another machine. Downloads of other machines give null and are
    // ignored.
    const auto forMatchMachine = [this](pf::EventCustom* event) {
        return SceneItemNode::downloadRecordFor(event, matchSceneId_);
    };
    addNodeEventListener(this, NOTIFICATION_SCENE_DOWNLOAD_FINISH,
                         [this, forMatchMachine](pf::EventCustom* event) {
                             if (forMatchMachine(event)) dropDownloadOverlay();
                         });
    addNodeEventListener(this, NOTIFICATION_SCENE_DOWNLOAD_ERROR,
                         [this, forMatchMachine](pf::EventCustom* event) {
                             // A failed download drops the overlay just as a finished one does, so
                             // no stale percentage stays on the icon.
                             if (forMatchMachine(event)) dropDownloadOverlay();
                         });
    addNodeEventListener(this, NOTIFICATION_SCENE_DOWNLOAD_PROGRESS,
                         [this, forMatchMachine](pf::EventCustom* event) {
                             if (const auto* record = forMatchMachine(event))
                                 showDownloadOverlay(record->second);
                         });
}

// Rebuilds the whole list. The spacer goes in first, then the tournament item, then one page for
// every two machines; getPages relies on that order.
void HomeLayer::initPageViewContent(const std::vector<SceneInfo>& scenes, const std::string& fieldId) {
    if (!listView_) return;
    listView_->removeAllItems();
    spacer_ = pf::ui::Layout::create();
    spacer_->setContentSize(pf::Size(kSpacerWidth, kListHeight));
    listView_->pushBackCustomItem(spacer_);
    // Needs spacer_ to exist, and corrects the size just given to it if other players are shown.
    resetSceneListSize();
    buildMatchItem();
    // Each step takes two machines and the last page may hold one: five machines give pages
    // starting at 0, 2 and 4, the last with a single machine. An empty vector leaves just the
    // spacer and the tournament item.
    for (std::size_t i = 0; i < scenes.size(); i += 2) {
        std::vector<SceneInfo> pageScenes{scenes[i]};
        if (i + 1 < scenes.size()) pageScenes.push_back(scenes[i + 1]);
        auto* page =
            dynamic_cast<ScenePageItem*>(pf::LayoutLoader::createNode(kPageLayout, csbNodeLoadCallback));
        if (!page) {
            pf::log("HomeLayer: %s did not build a ScenePageItem", kPageLayout);
            // A page that fails to build is left out with its machines, and the later ones keep
            // their own start index.
            continue;
        }
        page->initAfterCreateNode();
        page->setData(pageScenes, static_cast<int>(i));
        page->setFieldID(fieldId);
        auto* wrapper = pf::ui::Layout::create();
        wrapper->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
        wrapper->setContentSize(page->getContentSize());
        // getPages finds the page inside its wrapper by this name; a page without it would be
        // missed by every tile update.
        page->setName(kPageName);
        wrapper->addChild(page);
        listView_->pushBackCustomItem(wrapper);
    }
}

void HomeLayer::resetSceneListSize() {
    if (!listView_ || !spacer_) return;
    const bool others = User::getInstance()->getIsOtherPlayer();
    // With other players shown the list is 220 narrower, 916 instead of 1136, and the spacer
    // shrinks to nothing. It stays in the list as item 0, so the page positions do not shift.
    listView_->setContentSize(pf::Size(others ? 916 : 1136, kListHeight));
    spacer_->setContentSize(others ? pf::Size(0, 0) : pf::Size(kSpacerWidth, kListHeight));
}

// Expects listView_ to be set and the spacer to be in place; initPageViewContent sees to both.
void HomeLayer::buildMatchItem() {
    matchItem_ = pf::ui::Layout::create();
    matchItem_->setContentSize(pf::Size(kItemWidth, kListHeight));
    matchItem_->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    matchItem_->setTouchEnabled(true);
    matchItem_->setName("matchItem");
    matchItem_->addClickEventListener([this](pf::Ref*) { matchItemPressed(); });
    const float w = kItemWidth;
    const float h = kListHeight;
    if (pf::Armature* match = PreloadPlistAnimation("Particle/", "match", matchItem_, 1.0f)) {
        match->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
        match->setPosition(pf::Vec2(w / 2, h / 2));
        match->getAnimation()->play("idle", -1, 1);
    }
    // Has no picture until setMatchData loads the one of the tournament's machine.
    matchIcon_ = placed(pf::ui::ImageView::create(), matchItem_, pf::Vec2(w / 2 + 2, h / 2 + 50));
    placed(pf::ui::ImageView::create("Home/totalGold.png"), matchItem_, pf::Vec2(w / 2, 160));
    matchCountdown_ = placed(pf::ui::Text::create("00:00:00", "Font/Franklin Gothic Demi.TTF", 18),
                             matchItem_, pf::Vec2(w / 2, 89));
    matchPrize_ =
        placed(pf::ui::Text::create("0", "Font/FZCHYJW--GB1-0.ttf", 30), matchItem_, pf::Vec2(w / 2, 125));
    if (matchPrize_) matchPrize_->setTextColor(pf::Color4B{255, 185, 17, 255});
    levelHint_ =
        placed(pf::ui::ImageView::create("Home/LevelImage.png"), matchItem_, pf::Vec2(w / 2, 0.7f * h));
    if (levelHint_) {
        // Folded to zero width and hidden, the state from which unfoldLevelHint opens it.
        levelHint_->setScaleX(0);
        levelHint_->setVisible(false);
    }
    // An overlay from an earlier build hung on the old icon, which left with the old list items.
    // Clearing both pointers makes the next progress event build a new one instead of writing to
    // the old text.
    downloadOverlay_ = nullptr;
    downloadOverlayText_ = nullptr;
    listView_->pushBackCustomItem(matchItem_);
}

std::vector<ScenePageItem*> HomeLayer::getPages() const {
    std::vector<ScenePageItem*> pages;
    if (!listView_) return pages;
    const auto& items = listView_->getItems();
    for (std::size_t i = kFirstPageItem; i < items.size(); ++i)
        if (auto* page = dynamic_cast<ScenePageItem*>(items.at(i)->getChildByName(kPageName)))
            pages.push_back(page);
    return pages;
}

void HomeLayer::shopButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(1);
    openShopLayer(this);
}

void HomeLayer::exchangeButtonButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(2);
    openRankLayer();
}

void HomeLayer::refreshBottomButton() {
    User* user = User::getInstance();
    // Changes no button: it only logs when a player with a third-party login still has login award
    // gold.
    if (user->getLoginFBAwardGold() != 0 && user->getThirdLoginType() != 0)
        pf::log("%s function:%s line:%d facebook登录怎么可能没领取fb奖励", "Classes/Game/Layer/HomeLayer",
                "refreshBottomButton", __LINE__);
}

void HomeLayer::handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const rapidjson::Value& reply,
                                  const std::string& tag) {
    // Null means there is no "value" object to read; the two branches that parse it check for
    // that, and the bonus branch does without it.
    const rapidjson::Value* value = readObject(reply, "value");
    if (tag == getCommandURL("collectspecialbonus")) collectLobbyBonus(this);
    if (tag == getCommandURL("userinfo") && value) User::getInstance()->parseUserInfo(*value);
    if (tag == getCommandURL("sceneinfo") && value)
        setMatchData(readInt(*value, "SceneID"), readInt(*value, "TimeRemain"), readInt(*value, "Lottery"));
}

void HomeLayer::requestMatchInfo() {
    // The same command and parameters as the request made at set-up, but sent by the plain call,
    // without the HUD.
    sendHttpMessage(getCommandURL("sceneinfo"), BuildHttpPostParams({{"fieldID", "1"}}));
}

void HomeLayer::setMatchData(int sceneId, int timeRemain, int lottery) {
    // With no pages the data is dropped whole: nothing is stored and no further request is
    // scheduled.
    if (getPages().empty()) return;
    matchSceneId_ = sceneId;
    matchTimeRemain_ = timeRemain;
    matchLottery_ = lottery;
    // Keeps the data fresh: the request's reply comes back through handleHttpMessage into this
    // method.
    schedule([this](float) { requestMatchInfo(); }, kMatchInterval, kMatchKey);
    // Reads the three fields stored above, so it has to come after them.
    refreshItemMatchInfo();
    // Machine 12 loads "SceneIcon/SceneIcon12.png".
    if (matchIcon_) matchIcon_->loadTexture("SceneIcon/SceneIcon" + std::to_string(matchSceneId_) + ".png");
    showPrizeText(matchPrize_, matchLottery_, true);
    if (matchCountdown_) matchCountdown_->setString(CountdownText(matchTimeRemain_));
}

void HomeLayer::refreshItemMatchInfo() {
    const bool openMatch = User::getInstance()->getAppInfo().openMatch;
    // Walks the current pages on every call and keeps no list of tiles, so it stays right after a
    // rebuild.
    for (ScenePageItem* page : getPages())
        for (SceneItemNode* tile : page->getTiles())
            if (tile) tile->refreshMatchInfo(openMatch, matchSceneId_, matchTimeRemain_, matchLottery_);
}

// The tournament item has no entry logic of its own: it passes the press to the tile of the same
// machine, with that tile's icon button as the sender, as if the player had pressed it there.
void HomeLayer::matchItemPressed() {
    for (ScenePageItem* page : getPages()) {
        for (SceneItemNode* tile : page->getTiles()) {
            if (!tile || tile->getSceneInfo().sceneId != matchSceneId_) continue;
            tile->sceneIconButtonButtonPressed(pf::findDescendantByTag(tile, SceneItemNode::kIconButtonTag));
            // An unlocked machine needs no hint, and the search simply goes on.
            if (!tile->sceneIsLockByLevel()) continue;
            // A hint still on screen is left to finish; a second sequence would fight the first
            // over its scale.
            if (levelHint_ && levelHint_->isVisible()) return;
            unfoldLevelHint();
        }
    }
}

void HomeLayer::unfoldLevelHint() {
    if (!levelHint_) return;
    levelHint_->setVisible(true);
    // Opens in 0.5 s, stays for 2 s and closes in 0.5 s, 3 s in all. The final Hide makes
    // isVisible false again, which is what lets matchItemPressed show the hint another time.
    levelHint_->runAction(pf::Sequence::create(pf::ScaleTo::create(0.5f, 1.0f, 1.0f),
                                               pf::DelayTime::create(2.0f),
                                               pf::ScaleTo::create(0.5f, 0.0f, 1.0f), pf::Hide::create()));
}

void HomeLayer::showDownloadOverlay(double percent) {
    if (!matchIcon_) return;
    // Built on the first progress event and reused by the later ones, which only change the text.
    if (!downloadOverlay_) {
        downloadOverlay_ = pf::Sprite::create("Home/Image0.png");
        // If the picture cannot be made nothing is stored, and the next progress event tries
        // again.
        if (!downloadOverlay_) return;
        downloadOverlayText_ = pf::ui::Text::create("", "", 40);
        const pf::Size size = downloadOverlay_->getContentSize();
        downloadOverlayText_->setPosition(pf::Vec2(size.width / 2, size.height / 2));
        downloadOverlay_->addChild(downloadOverlayText_);
        downloadOverlay_->setScale(0.7f);
        const pf::Size icon = matchIcon_->getContentSize();
        downloadOverlay_->setPosition(pf::Vec2(0.8f * icon.width, 0.8f * icon.height));
        matchIcon_->addChild(downloadOverlay_);
        downloadOverlay_->setOpacity(210);
    }
    // The cast cuts the fraction off, so 57.9 shows as "57%" and 100 appears only when it is
    // reached.
    downloadOverlayText_->setString(std::to_string(static_cast<int>(percent)) + "%");
}

void HomeLayer::dropDownloadOverlay() {
    // The overlay is the only child the lobby gives the icon (its picture is its own).
    if (downloadOverlay_) downloadOverlay_->removeFromParentAndCleanup(true);
    // The text is a child of the overlay and goes with it, so both pointers are cleared together.
    // The next progress event then starts a new overlay.
    downloadOverlay_ = nullptr;
    downloadOverlayText_ = nullptr;
}

// The flag is passed by address so that its value lasts from one tick to the next.
void HomeLayer::refreshColllectButton(float) { refreshLobbyCollector(this, &collectorLogged_); }

void HomeLayer::refreshGold(bool animate) { refreshLobbyCollectorGold(animate); }

// Reached from the collect button and from the dice sprite; the sender makes no difference.
void HomeLayer::collectButtonButtonPressed(pf::Ref*) { collectLobbyBonus(this); }

void HomeLayer::enterSelectField() { animationShowSelectField(); }

void HomeLayer::animationShowSelectField() { setTopBarMode(true); }

void HomeLayer::setShowExactlyField(const std::string& fieldId, int sceneId, int timeRemain, int lottery) {
    // An empty or unknown room id leaves the present list untouched.
    if (fieldId.empty()) return;
    // A copy of the map held for the whole method, so the iterator into it stays valid while the
    // machines are collected.
    const auto rooms = User::getInstance()->getFieldMap();
    const auto room = rooms.find(fieldId);
    if (room == rooms.end()) {
        pf::log("HomeLayer: no room %s", fieldId.c_str());
        return;
    }
    std::vector<SceneInfo> scenes;
    for (int id : room->second.sceneIds) scenes.push_back(User::getInstance()->getSceneInfoBySceneID(id));
    // The pages have to be rebuilt first: the call below ends in setMatchData, which needs them
    // and updates their tiles.
    initPageViewContent(scenes, fieldId);
    enterSelectScene(sceneId, timeRemain, lottery, false);
}

// Both ways hide the room panel, put the top bar into machine mode and pass the tournament data
// on; the animated one does nothing at all when the panel or the list is missing.
void HomeLayer::enterSelectScene(int sceneId, int timeRemain, int lottery, bool animated) {
    if (animated) {
        animationShowSelectScene(sceneId, timeRemain, lottery);
        return;
    }
    showIf(fieldPanel_, false);
    setTopBarMode(false);
    setMatchData(sceneId, timeRemain, lottery);
}

void HomeLayer::animationShowSelectScene(int sceneId, int timeRemain, int lottery) {
    if (!fieldPanel_ || !listView_) return;
    // Touches are off on both while they scale, so no press lands on a half-folded panel or list.
    // The list's callback turns them on again.
    fieldPanel_->setTouchEnabled(false);
    listView_->setTouchEnabled(false);
    fieldPanel_->runAction(pf::Sequence::create(pf::ScaleTo::create(0.3f, 0.0f), pf::CallFunc::create([this] {
                                                    fieldPanel_->setVisible(false);
                                                    // The panel was shrunk to 0; once hidden it gets its
                                                    // full size back, ready for the next time it is
                                                    // shown.
                                                    fieldPanel_->setScale(1.0f);
                                                })));
    // The list starts from nothing and grows during the same 0.3 s in which the panel shrinks.
    listView_->setScale(0);
    setMatchData(sceneId, timeRemain, lottery);
    listView_->runAction(pf::Sequence::create(pf::ScaleTo::create(0.3f, 1.0f), pf::CallFunc::create([this] {
                                                  // The top bar changes only when the list has reached
                                                  // full size, whereas the unanimated way changes it
                                                  // at once.
                                                  setTopBarMode(false);
                                                  fieldPanel_->setTouchEnabled(true);
                                                  listView_->setTouchEnabled(true);
                                              })));
}

void HomeLayer::setTopBarMode(bool selectField) {
    // Without a top bar in the layout the mode change is skipped and the rest of the lobby carries
    // on.
    if (!topNode_) return;
    if (selectField) {
        topNode_->setIsSelectField();
        return;
    }
    topNode_->setIsSelectScene();
}
