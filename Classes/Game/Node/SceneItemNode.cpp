/*
 * Turns a machine record into the look of a lobby tile and turns taps on it into purchases,
 * downloads or entry. setData() stores the record and redraws; the redraw shows or hides marker
 * widgets, and the tap handler later reads those same widgets to choose its action, so their
 * visibility is the tile's working state. Download events adjust the widgets between redraws.
 * Entry is a request whose reply hands over to the loading scene. Layout lookups must run before
 * the rest, and most uses of a widget tolerate its absence.
 */
#include "Game/Node/SceneItemNode.h"

#include <utility>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "Game/Action/PrizeText.h"
#include "Game/Layer/LobbyStandIns.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Scene/LayoutRoot.h"
#include "Game/Scene/LoadingScene.h"
#include "Manager/SceneDownloadManager.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/CountdownText.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/MathUtils.h"
#include "Utils/Notifications.h"
#include "Utils/StringUtil.h"
#include "Utils/VersionText.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/ActionTimeline.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureAnimation.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"

namespace {

constexpr char kLayout[] = "SceneItemNode.csb";
constexpr char kGlintKey1[] = "SceneItemNode::schedule1";
constexpr char kGlintKey2[] = "SceneItemNode::schedule2";

bool visible(const pf::Node* node) { return node && node->isVisible(); }

// Serves both as the request address and as the tag by which handleHttpMessage() recognises the
// reply, so both sides must use this helper.
std::string enterUrl() { return getRightServer() + "api/enterscene"; }

// A relative name, such as "Game12/version" for machine 12, left to the file utilities to resolve;
// packageDirectory() instead starts from the download manager's folder.
std::string installedVersionName(int sceneId) { return "Game" + std::to_string(sceneId) + "/version"; }

}  // namespace

SceneItemNode* SceneItemNode::create() { return pf::createAutoreleased<SceneItemNode>(); }

const std::pair<int, double>* SceneItemNode::downloadRecordFor(pf::EventCustom* event, int sceneId) {
    // The cast is unchecked: whoever posts a download event must attach a pair of int and double,
    // as another type would be misread here.
    const auto* record = event ? static_cast<const std::pair<int, double>*>(event->getUserData()) : nullptr;
    return record && record->first == sceneId ? record : nullptr;
}

void SceneItemNode::initAfterCreateNode() {
    lockSign_ = layoutNodeByTag<pf::Sprite>(this, kLockSignTag, "SceneItemNode");
    downloadMarker_ = layoutNodeByTag<pf::ui::ImageView>(this, kDownloadMarkerTag, "SceneItemNode");
    iconButton_ = layoutNodeByTag<pf::ui::Button>(this, kIconButtonTag, "SceneItemNode");
    if (iconButton_)
        iconButton_->addClickEventListener([this](pf::Ref* sender) { sceneIconButtonButtonPressed(sender); });
    levelBubble_ = layoutNodeByTag<pf::Sprite>(this, kLevelBubbleTag, "SceneItemNode");
    percentText_ = layoutNodeByTag<pf::ui::Text>(this, kPercentTextTag, "SceneItemNode");
    progressBar_ = layoutNodeByTag<pf::ui::LoadingBar>(this, kProgressBarTag, "SceneItemNode");
    downloadPanel_ = layoutNodeByTag<pf::ui::ImageView>(this, kDownloadPanelTag, "SceneItemNode");
    levelText_ = layoutNodeByTag<pf::ui::Text>(this, kLevelTextTag, "SceneItemNode");
    sprite100_ = layoutNodeByTag<pf::Sprite>(this, kSprite100Tag, "SceneItemNode");
    paidMarker_ = layoutNodeByTag<pf::Sprite>(this, kPaidMarkerTag, "SceneItemNode");
    matchMarker_ = layoutNodeByTag<pf::Sprite>(this, kMatchMarkerTag, "SceneItemNode");
    prizeText_ = layoutNodeByTag<pf::ui::Text>(this, kPrizeTextTag, "SceneItemNode");
    timeText_ = layoutNodeByTag<pf::ui::Text>(this, kTimeTextTag, "SceneItemNode");
    lockCover_ = layoutNodeByTag<pf::ui::ImageView>(this, kLockCoverTag, "SceneItemNode");
    // The marker starts hidden until refreshMatchInfo() or setMatchSpriteVisible() shows it.
    showIf(matchMarker_, false);
    waitSign_ = dynamic_cast<pf::Sprite*>(pf::findDescendantByName(this, "Wait"));
    for (pf::Node* node : std::vector<pf::Node*>{waitSign_, downloadPanel_, levelBubble_, downloadMarker_,
                                                 lockSign_, paidMarker_})
        showIf(node, false);
    if (iconButton_) iconButton_->setZoomScale(-0.05f);
    // Comes after the icon lookup because the glint is placed by the icon's height.
    iconAnm();
    listenToEvents();
}

// The handlers read machine_ when an event arrives, not when they are registered, so a tile given
// another machine by setData() follows the new id without registering again.
void SceneItemNode::listenToEvents() {
    addNodeEventListener(this, NOTIFICATION_SCENE_DOWNLOAD_FINISH, [this](pf::EventCustom* event) {
        if (downloadRecordFor(event, machine_.sceneId)) onDownloadFinished(machine_.sceneId);
    });
    addNodeEventListener(this, NOTIFICATION_SCENE_DOWNLOAD_ERROR, [this](pf::EventCustom* event) {
        if (downloadRecordFor(event, machine_.sceneId)) onDownloadFailed(machine_.sceneId);
    });
    addNodeEventListener(this, NOTIFICATION_SCENE_DOWNLOAD_PROGRESS, [this](pf::EventCustom* event) {
        if (const auto* record = downloadRecordFor(event, machine_.sceneId))
            onDownloadProgress(record->first, record->second);
    });
    // The event's content is not examined: a purchase of any machine redraws this tile, and
    // refreshPackageState() asks the user record whether this one is paid.
    addNodeEventListener(this, NOTIFICATION_SCENE_PAID_SUCCESS,
                         [this](pf::EventCustom*) { refreshStatus(); });
}

void SceneItemNode::setData(const SceneInfo& machine, int index) {
    index_ = index;
    // Stored before the redraw, which reads everything about the machine from this copy.
    machine_ = machine;
    if (iconButton_) {
        iconButton_->setScale9Enabled(false);
        iconButton_->ignoreContentAdaptWithSize(true);
        iconButton_->loadTextureNormal("SceneIcon/SceneIcon" + std::to_string(machine.sceneId) + ".png");
        iconButton_->setName("sceneIcon" + std::to_string(machine.sceneId));
    }
    refreshStatus();
}

// The result has no trailing slash; callers add "/version" or "/" themselves.
std::string SceneItemNode::packageDirectory() const {
    return SceneDownloadManager::packageDirectory() + "Game" + std::to_string(machine_.sceneId);
}

void SceneItemNode::refreshStatus() {
    // A closed machine gets its badges but skips the package, level and price checks, so their
    // markers keep their earlier state. The tap handler tests the same flag first, so those
    // markers cannot trigger anything meanwhile.
    if (!machine_.open) {
        if (iconButton_) iconButton_->setColor(pf::Color3B{kGreyTint, kGreyTint, kGreyTint});
        showIf(waitSign_, true);
        showBadge("hot", "HotGameIDs");
        showBadge("new", "NewGameIDs");
        return;
    }
    showIf(waitSign_, false);
    // Id -1 has no package to examine and goes straight to the badges. For other ids, false from
    // refreshPackageState() ends the redraw with the badges as they were.
    if (machine_.sceneId != -1 && !refreshPackageState()) return;
    showBadge("hot", "HotGameIDs");
    showBadge("new", "NewGameIDs");
}

bool SceneItemNode::refreshPackageState() {
    const int id = machine_.sceneId;
    auto* downloads = SceneDownloadManager::getInstance();
    if (downloads->isSceneDownloading(id)) {
        // Must precede the percent text below, because it resets that text to "0%". The fraction
        // is then cut off, so 47.8 shows as "47%".
        showDownloadStarted();
        if (percentText_)
            percentText_->setString(
                std::to_string(static_cast<int>(downloads->getSceneDownloadingProgress(id))) + "%");
        return false;
    }
    auto* files = pf::FileUtils::getInstance();
    const bool installed = SceneDownloadManager::isScenePresent(id);
    // The comparison is of exact text, so even a trailing line break counts as another version.
    // onDownloadFinished() writes the server's version string unaltered, which makes a fresh
    // package match. A mismatch leaves lock, price and badges untouched.
    if (installed && files->getStringFromFile(packageDirectory() + "/version") != machine_.sceneVersion)
        return false;
    if (levelText_) levelText_->setString(std::to_string(machine_.needLevel));
    User* user = User::getInstance();
    // Reaching the required level is enough: with a need of 8, level 7 is locked and level 8 is
    // not. A locked tile returns before the download and paid markers are updated, which fits the
    // tap handler, where the lock is tested before either; true still lets the badges be drawn.
    if (user->getCurrentLevel() < machine_.needLevel) {
        showIf(lockSign_, true);
        showIf(lockCover_, true);
        if (iconButton_) iconButton_->setColor(pf::Color3B{kGreyTint, kGreyTint, kGreyTint});
        return true;
    }
    showIf(lockSign_, false);
    showIf(lockCover_, false);
    if (iconButton_) iconButton_->setColor(pf::Color3B{});
    showIf(downloadMarker_, !installed);
    // Buying comes before downloading. An unpaid machine with a price and no package shows the
    // paid marker alone; once it is paid, the redraw hides that marker and shows the download
    // marker. A price of 0 never asks for payment.
    const bool mustBuy = machine_.price != 0 && !user->isScenePaid(id);
    showIf(paidMarker_, mustBuy);
    if (mustBuy) showIf(downloadMarker_, false);
    return true;
}

void SceneItemNode::showBadge(const char* name, const char* globalKey) {
    pf::Node* badge = pf::findDescendantByName(this, name);
    if (!badge) return;
    std::vector<int> ids;
    // The value is a list separated by semicolons: "3;12;40" shows the badge on machine 12 and
    // hides it on machine 5. An empty list hides it.
    ParseInts(User::getStringByGlobalValues(globalKey), ids, ';');
    bool listed = false;
    for (int id : ids) listed = listed || id == machine_.sceneId;
    badge->setVisible(listed);
}

// The tests run from the strongest obstacle to the weakest and each one returns, so their order is
// the rule. Moving the lock below the paid marker, for example, would let a player buy a machine
// that is still locked by level.
void SceneItemNode::sceneIconButtonButtonPressed(pf::Ref*) {
    if (!machine_.open) return;
    SoundManager::getInstance()->playButtonPressed(0);
    // A negative result means the installed app is older than the machine requires; an equal
    // version passes.
    if (compareVersionText(PlatformSupport::getAppVersionName(), machine_.requireMinAppVersion) < 0) {
        openUpdateDialog();
        return;
    }
    if (visible(lockSign_)) {
        // While the bubble is visible, further taps do not start a second pair of timelines.
        if (!visible(levelBubble_)) showLevelBubble();
        return;
    }
    if (visible(paidMarker_)) {
        openPaidSceneLayer(machine_.buyId);
        return;
    }
    if (visible(downloadMarker_)) {
        offerDownload();
        return;
    }
    // A download is running, so the tap is dropped after the click sound instead of starting
    // another.
    if (visible(downloadPanel_)) return;
    const std::string version =
        pf::FileUtils::getInstance()->getStringFromFile(installedVersionName(machine_.sceneId));
    // An empty text means the version file gave nothing although no marker reported a missing
    // package. Showing the download marker makes the next tap reach offerDownload(), so the player
    // can fetch the package again.
    if (!version.empty()) {
        sendEnterScene(version);
        return;
    }
    showIf(downloadMarker_, true);
    showIf(downloadPanel_, false);
    if (CommonDialogLayer* dialog = ShowDialog())
        dialog->setDialogInfo(localised("SENCE_RES_PROBLEM"), localised("Oops"));
}

void SceneItemNode::openUpdateDialog() {
    CommonDialogLayer* dialog = ShowDialog();
    if (!dialog) return;
    dialog->setDialogInfo(
        localised("You need update to the newest app version!"), localised("NEED UPDATE"),
        [](pf::ui::Button*, CommonDialogLayer::DialogButton) {
            // The address is read when the button is pressed, not when the dialog opens.
            PlatformSupport::openShop(User::getInstance()->getAppInfo().updateUrl.c_str());
        },
        nullptr, localised("UPDATE"), "");
}

void SceneItemNode::showLevelBubble() {
    pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline(kLayout);
    if (!timeline) return;
    runAction(timeline);
    // Registered before "show" is played, so its end cannot be missed. The callback runs a second
    // timeline of the same layout for "hide" and writes the required level again.
    timeline->setAnimationEndCallFunc("show", [this] {
        pf::ActionTimeline* hide = pf::LayoutLoader::createTimeline(kLayout);
        if (hide) {
            runAction(hide);
            hide->play("hide", false);
        }
        if (levelText_) levelText_->setString(std::to_string(machine_.needLevel));
    });
    timeline->play("show", false);
}

void SceneItemNode::offerDownload() {
    CommonDialogLayer* dialog = ShowDialog();
    if (!dialog) return;
    const std::string message = Language::sharedLanguage()->formatByKey(
        "%s\nwill start downloading shortly.\nMeanwhile you can play other avaiable games.",
        machine_.sceneName);
    dialog->setDialogInfo(
        message, localised("DOWNLOAD REQUIRED"),
        [this](pf::ui::Button*, CommonDialogLayer::DialogButton) {
            // The widgets are reset before the download starts; in the other order, progress
            // reported during the start would be overwritten with 0.
            showDownloadStarted();
            SceneDownloadManager::getInstance()->downloadScene(machine_);
        },
        nullptr, localised("DOWNLOAD"), "");
}

// Hiding the marker and showing the panel also switches the tap from offering the download to
// ignoring taps. The bar is made visible separately because onDownloadFinished() hides it
// separately.
void SceneItemNode::showDownloadStarted() {
    if (downloadPanel_) {
        downloadPanel_->setVisible(true);
        downloadPanel_->setScale(1.0f);
    }
    if (progressBar_) {
        progressBar_->setPercent(0);
        progressBar_->setScale(1.0f);
        progressBar_->setVisible(true);
    }
    if (percentText_) percentText_->setString("0%");
    showIf(downloadMarker_, false);
}

// Sends the version read from the installed package, which may differ from the one in the machine
// record.
void SceneItemNode::sendEnterScene(const std::string& installedVersion) {
    sendHttpMessageWhileShowHUD(enterUrl(),
                                BuildHttpPostParams({{"sceneid", std::to_string(machine_.sceneId)},
                                                     {"sceneversion", installedVersion},
                                                     {"fieldID", machine_.fieldId}}),
                                true, true, 0);
}

void SceneItemNode::handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*,
                                      const rapidjson::Value& reply, const std::string& tag) {
    // Replies to other requests are left alone.
    if (tag != enterUrl()) return;
    const rapidjson::Value* value = readObject(reply, "value");
    if (!value || !readBool(*value, "canEnter")) {
        pf::log("enter scene failed");
        return;
    }
    // The integer part of the division by 3 gives the page: positions 0 to 2 are page 0, and
    // position 7 gives 2.33 and so page 2. It is stored before the loading scene takes over.
    User::getInstance()->setCurrentPageIndex(static_cast<int>(index_ / 3.0));
    // The id comes from the reply, while the record passed along is this tile's own.
    LoadingScene::enterMachine(readInt(*value, "sceneId"), reply, machine_);
}

void SceneItemNode::onDownloadProgress(int, double percent) {
    // The bar keeps the fraction while the text drops it: 47.8 sets the bar to 47.8 and the text
    // to "47%".
    if (progressBar_) progressBar_->setPercent(static_cast<float>(percent));
    if (percentText_) percentText_->setString(std::to_string(static_cast<int>(percent)) + "%");
}

void SceneItemNode::onDownloadFinished(int sceneId) {
    showIf(downloadMarker_, false);
    showIf(progressBar_, false);
    // This file is what refreshPackageState() compares and what a tap later reads before entering.
    // The path cache is cleared after the write, so that the next lookup by relative name does not
    // depend on a result from before the download.
    pf::FileUtils::getInstance()->writeStringToFile(machine_.sceneVersion, packageDirectory() + "/version");
    pf::FileUtils::getInstance()->clearFullPathCache();
    showIf(downloadPanel_, false);
    showIf(downloadMarker_, false);
    pf::log("SceneItemNode: machine %d downloaded", sceneId);
}

void SceneItemNode::onDownloadFailed(int) {
    // The marker returns before the dialog is requested, so a tap can offer the download again
    // even when no dialog is available.
    showIf(downloadMarker_, true);
    showIf(downloadPanel_, false);
    CommonDialogLayer* dialog = ShowDialog();
    if (!dialog) return;
    dialog->setDialogInfo(Language::sharedLanguage()->formatByKey(
                              "Failed to download game '%s'.\nPlease try again!", machine_.sceneName),
                          localised("DOWNLOAD ERROR"));
}

// Answers from the last redraw, not from the player's present level; a level gained since then
// counts after the next refreshStatus().
bool SceneItemNode::sceneIsLockByLevel() const { return visible(lockSign_); }

void SceneItemNode::setMatchData(int seconds, int prize) {
    if (timeText_) timeText_->setString(CountdownText(seconds));
    prize_ = prize;
    // The text still holds the previous prize here. With "0" shown, as after the marker was
    // hidden, a prize of 500 appears at once; with "500" shown, 650 is counted up to. Without a
    // prize text the flag is true.
    refreshLottery(!(prizeText_ && prizeText_->getString() == "0"));
}

void SceneItemNode::setMatchSpriteVisible(bool visibleNow) {
    showIf(matchMarker_, visibleNow);
    if (visibleNow) return;
    if (timeText_) timeText_->setString("00:00:00");
    if (prizeText_) prizeText_->setString("0");
    prize_ = 0;
}

void SceneItemNode::refreshMatchInfo(bool openMatch, int matchSceneId, int seconds, int prize) {
    const bool marked = openMatch && machine_.sceneId == matchSceneId;
    // Showing the marker leaves the old prize text in place, which setMatchData() needs as its
    // starting point; hiding it resets the text, so the next tournament starts without a count.
    setMatchSpriteVisible(marked);
    if (marked) setMatchData(seconds, prize);
}

void SceneItemNode::refreshLottery(bool animate) { showPrizeText(prizeText_, prize_, animate); }

void SceneItemNode::deleteSceneDirectory() {
    pf::FileUtils::getInstance()->removeDirectory(packageDirectory() + "/");
}

void SceneItemNode::iconAnm() {
    pf::Armature* glint = PreloadPlistAnimation("Particle/", "scene_anm", this, 1.0f);
    // Without the armature no timer is started, so the glint chain never begins.
    if (!glint) return;
    // Half the icon's height: an icon 200 high puts the glint at y 100.
    if (iconButton_) glint->setPositionY(iconButton_->getContentSize().height / 2);
    iconAnimation_ = glint->getAnimation();
    // Called directly, so the first glint plays at once and the random waits apply from the second
    // on.
    schedule1(0);
}

// The two methods take turns, each scheduling the other under the other's key, so a one-shot timer
// that is just firing never schedules its own key again.
void SceneItemNode::schedule1(float) { replayGlint(&SceneItemNode::schedule2, kGlintKey2); }

void SceneItemNode::schedule2(float) { replayGlint(&SceneItemNode::schedule1, kGlintKey1); }

void SceneItemNode::replayGlint(void (SceneItemNode::*next)(float), const char* nextKey) {
    if (iconAnimation_) iconAnimation_->play("once");
    // The wait is drawn anew for each replay, in whole seconds.
    scheduleOnce([this, next](float dt) { (this->*next)(dt); },
                 static_cast<float>(MathUtils::randomInt(3, 50)), nextKey);
}
