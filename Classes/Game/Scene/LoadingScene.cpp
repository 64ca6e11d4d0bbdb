/*
 * Runs the loading screen both into a machine and back to the lobby. On the way in, setInGameScene
 * adds the machine's folder, loads its configuration, merges the reel lists from the server's
 * reply and starts the texture load, whose completion schedules the switch to the game scene. If
 * the configuration or the game scene fails, refuseEntry turns the same screen round into
 * setOutGameScene. The way out counts the progress bar up to 100, releases the machine's textures
 * and shows the lobby.
 */
#include "Game/Scene/LoadingScene.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "Game/Hud/GameUILayer.h"
#include "Game/Layer/HomeLayer.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/LayoutRoot.h"
#include "Game/Web/WebImageView.h"
#include "Manager/SceneManager.h"
#include "Manager/TextureManager.h"
#include "Model/Config/SceneConfigMgr.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/PackFileUtils.h"
#include "Utils/WidgetUtils.h"
#include "pf/action/ActionTimeline.h"
#include "pf/action/RepeatForever.h"
#include "pf/action/RotateBy.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureAnimation.h"
#include "pf/graphics/ParticleBatchNode.h"
#include "pf/graphics/ParticleSystemQuad.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Director.h"
#include "pf/ui/Helper.h"
#include "pf/ui/LoadingBar.h"

namespace {

constexpr char kLayout[] = "LoadingScene.csb";
constexpr char kFrameFile[] = "Loading/loadingKuang.png";
constexpr char kSpinnerFile[] = "Loading/loadingActi.png";
constexpr char kSparkleFile[] = "Particle/LoadingParticle.plist";
constexpr char kArmatureFolder[] = "Particle/";
constexpr float kSpinnerScale = 0.8f;
constexpr float kSpinnerTurnSeconds = 2.0f;
constexpr int kSparkleCapacity = 500;
const pf::Vec2 kSparklePosition(88, 35);
constexpr float kStarX = 15;
constexpr char kResProblemKey[] = "LoadingScene::resProblem";

// Plays the armature `name` of the particle folder under `parent`, looping "idle".
pf::Armature* playIdleArmature(const char* name, pf::Node* parent) {
    // A layout without the holder node just goes without this animation.
    if (!parent) return nullptr;
    pf::Armature* armature = PreloadPlistAnimation(kArmatureFolder, name, parent, 1.0f);
    if (armature) armature->getAnimation()->play("idle", -1, 1);
    return armature;
}

// Appends to the symbol's column list every reel of `reels` (the symbol's "slotAppear"
// entry) that lies in 0 to reelCount - 1; anything else is logged and left out.
void addColumns(SlotConfig& symbol, const rapidjson::Value& reels, int reelCount) {
    if (!reels.IsArray()) {
        pf::log("LoadingScene: slotAppear entry of symbol %d is not a list; ignored", symbol.symbolId);
        return;
    }
    for (const rapidjson::Value& reel : reels.GetArray()) {
        // With 5 reels, 0 to 4 pass, while 5 or the string "2" is logged and dropped. A reel
        // listed twice is added twice.
        if (reel.IsInt() && reel.GetInt() >= 0 && reel.GetInt() < reelCount) {
            symbol.columnList.push_back(reel.GetInt());
            continue;
        }
        pf::log("LoadingScene: slotAppear puts symbol %d on a reel outside 0 to %d; ignored", symbol.symbolId,
                reelCount - 1);
    }
}

// The "SENCE_RES_PROBLEM" dialog over the lobby, once the lobby's scene runs.
void showResProblemOn(pf::Node* lobby) {
    // Scheduled on the lobby because showLobby calls this before the lobby is run.
    lobby->scheduleOnce(
        [](float) {
            CommonDialogLayer* dialog = ShowDialog();
            if (!dialog) return;
            Language* language = Language::sharedLanguage();
            dialog->setDialogInfo(language->getStringByKey("SENCE_RES_PROBLEM"),
                                  language->getStringByKey("Oops"), nullptr, nullptr,
                                  language->getStringByKey("OK"), "");
        },
        0, kResProblemKey);
}

}  // namespace

using Progress = TextureManager::FullProgress<LoadingScene>;

void LoadingScene::scheduleSwitch() {
    // Called when the texture load completes. The delay lets the loader's callback return before
    // this scene is replaced.
    scheduleOnce([this](float) { switchToGameScene(); }, kSwitchDelay, kSwitchKey);
}

LoadingScene* LoadingScene::create() { return pf::createAutoreleased<LoadingScene>(); }

LoadingScene* LoadingScene::createFromLayout() {
    auto* scene =
        createLayoutRoot<LoadingScene>(kLayout, pf::Vec2(0.5f, 0.5f), "LoadingScene", "LoadingScene");
    if (!scene) return nullptr;
    scene->initAfterCreateNode();
    return scene;
}

bool LoadingScene::enterMachine(int sceneId, const rapidjson::Value& reply, const SceneInfo& info) {
    LoadingScene* loading = createFromLayout();
    // Nothing has been changed at this point: search paths, configuration and running scene are as
    // before.
    if (!loading) return false;
    const rapidjson::Value* value = readObject(reply, "value");
    const rapidjson::Value* openMatch = value ? findMember(*value, "OpenMatch") : nullptr;
    // Only a JSON true opens the tournament; a number 1 or a missing member leaves the match text
    // empty.
    const bool tournament = openMatch && openMatch->IsBool() && openMatch->GetBool();
    const rapidjson::Value* matchInfo = tournament ? findMember(*value, "MatchInfo") : nullptr;
    std::string matchText;
    if (matchInfo) {
        rapidjson::Document match(rapidjson::kObjectType);
        // A deep copy into the new document's own allocator, so the caller's reply is left intact.
        // The "MatchInfo" wrapper is kept because switchToGameScene looks the data up under that
        // name.
        match.AddMember("MatchInfo", rapidjson::Value(*matchInfo, match.GetAllocator()),
                        match.GetAllocator());
        matchText = compactJson(match);
    }
    // May refuse the machine and start the way out at once. The scene is still run then, to show
    // the leaving screen, and the result is still true.
    loading->setInGameScene(sceneId, reply, info, matchText);
    SceneManager::getInstance()->runScene(loading);
    return true;
}

// The loader's progress callback points to this scene, so it is dropped before the scene goes.
LoadingScene::~LoadingScene() { TextureManager::getInstance()->clearProgressCallbackOf<Progress>(this); }

void LoadingScene::initAfterCreateNode() {
    progressBar_ = layoutWidgetByTag<pf::ui::LoadingBar>(this, kProgressBarTag, "LoadingScene");
    enterPicture_ = layoutWidgetByTag<pf::ui::Widget>(this, kEnterPictureTag, "LoadingScene");
    leavePicture_ = layoutWidgetByTag<pf::ui::Widget>(this, kLeavePictureTag, "LoadingScene");
    sceneIcon_ = layoutWidgetByTag<WebImageView>(this, kSceneIconTag, "LoadingScene");
    loadingAnimation_ = pf::findDescendantByName(this, "LodingAnm");
    loadingStar_ = pf::findDescendantByName(this, "LodingStar");
    animationHolder_ = pf::ui::Helper::seekWidgetByName(this, "_node");
    // outGameUpdate counts up from this value.
    if (progressBar_) progressBar_->setPercent(0);
}

void LoadingScene::setInGameScene(int sceneId, const rapidjson::Value& reply, SceneInfo info,
                                  const std::string& matchText) {
    matchText_ = matchText;
    showIf(leavePicture_, false);
    sceneId_ = sceneId;
    sceneInfo_ = std::move(info);

    const std::string folder = GameScene::machineFolder(sceneId);
    auto* files = pf::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    // Looked up first, so entering again does not list the folder twice.
    if (std::find(paths.begin(), paths.end(), folder) == paths.end()) files->addSearchPath(folder);

    SceneConfigMgr* configs = GetSceneConfigMgr();
    // The order matters: the configuration is fetched and extended only after its init has
    // succeeded. On refusal no texture load is started.
    if (!configs->init(sceneId) || !addColumnLists(configs->get(sceneId), reply)) {
        refuseEntry();
        return;
    }
    updateSceneIcon();
    addSpinner(true);
    playLoadingAnimation();
    // The group name, such as "Game12" for machine 12, must match the one outGameUpdate uses to
    // release the textures.
    TextureManager::getInstance()->loadAllFileInDirectory(
        folder, Progress{this, alive_, &LoadingScene::scheduleSwitch}, "Game" + std::to_string(sceneId));
    pf::ActionTimeline* timeline = pf::LayoutLoader::createTimeline(kLayout);
    runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

bool LoadingScene::addColumnLists(SceneConfig& config, const rapidjson::Value& reply) const {
    const rapidjson::Value* value = readObject(reply, "value");
    const rapidjson::Value* appear = value ? readArray(*value, "slotAppear") : nullptr;
    if (appear) {
        // Entries pair with symbols by index, not by symbolId. With 12 entries and 10 symbols, the
        // first 10 are read and 2 are ignored.
        const rapidjson::SizeType count = std::min<rapidjson::SizeType>(
            appear->Size(), static_cast<rapidjson::SizeType>(config.symbols.size()));
        if (appear->Size() > count)
            pf::log("LoadingScene: slotAppear lists %u symbols, the machine has %u; extra ignored",
                    appear->Size(), count);
        for (rapidjson::SizeType i = 0; i < count; ++i) {
            // Null means nothing to add for this symbol, so it is passed over without the log line
            // that other non-lists get.
            if ((*appear)[i].IsNull()) continue;
            addColumns(config.symbols[i], (*appear)[i], config.reels);
        }
    }
    // Runs even when the reply has no "slotAppear", since lists already in the configuration count
    // too. With 5 reels and symbols only on 0 to 3, reel 4 fails the check and the machine is
    // refused.
    for (int reel = 0; reel < config.reels; ++reel) {
        const bool hasSymbol =
            std::any_of(config.symbols.begin(), config.symbols.end(), [reel](const SlotConfig& s) {
                return std::find(s.columnList.begin(), s.columnList.end(), reel) != s.columnList.end();
            });
        if (hasSymbol) continue;
        pf::log("LoadingScene: reel %d of machine %d has no symbol", reel, config.machineId);
        return false;
    }
    return true;
}

void LoadingScene::updateSceneIcon() {
    pf::Armature* star = playIdleArmature("loading_star", loadingStar_);
    if (star) {
        star->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
        star->setPositionX(kStarX);
    }
    if (sceneIcon_) sceneIcon_->loadTexture("SceneIcon/SceneIcon" + std::to_string(sceneId_) + ".png");
    showIf(loadingAnimation_, true);
}

void LoadingScene::addSpinner(bool inCorner) {
    pf::Sprite* frame = pf::Sprite::create(kFrameFile);
    // An empty sprite stands in for a missing image, so the code below needs no null checks. Its
    // size is then 0, which puts the corner position exactly in the corner.
    if (!frame) frame = pf::Sprite::create();
    const pf::Size win = pf::Director::getInstance()->getWinSize();
    const pf::Size size = frame->getContentSize();
    // Uses the unscaled size: a 100 by 80 frame in a window 1000 wide sits at (950, 40). The scale
    // set afterwards shrinks it around its anchor.
    const pf::Vec2 at = inCorner ? pf::Vec2(win.width - size.width / 2, size.height / 2)
                                 : pf::Vec2(win.width / 2, win.height / 2);
    frame->setPosition(at);
    frame->setScale(kSpinnerScale);
    addChild(frame);

    pf::Sprite* spinner = pf::Sprite::create(kSpinnerFile);
    if (!spinner) spinner = pf::Sprite::create();
    spinner->setFlippedX(true);
    spinner->setPosition(at);
    spinner->setScale(kSpinnerScale);
    addChild(spinner);
    if (pf::ParticleSystemQuad* sparkle = pf::ParticleSystemQuad::create(kSparkleFile)) {
        sparkle->setPosition(kSparklePosition);
        // The batch is made from the sparkle's own texture. If it cannot be made, the sparkle
        // hangs directly on the spinner; either way it turns with the spinner.
        pf::ParticleBatchNode* batch =
            pf::ParticleBatchNode::createWithTexture(sparkle->getTexture(), kSparkleCapacity);
        (batch ? static_cast<pf::Node*>(batch) : spinner)->addChild(sparkle);
        if (batch) spinner->addChild(batch);
    }
    spinner->setRotation(0);
    // One full turn every 2 seconds, without end.
    spinner->runAction(pf::RepeatForever::create(pf::RotateBy::create(kSpinnerTurnSeconds, 360)));
}

void LoadingScene::playLoadingAnimation() {
    pf::Armature* armature = playIdleArmature("loading_anm", animationHolder_);
    if (armature) armature->setAnchorPoint(pf::Vec2(0.5f, 0));
}

void LoadingScene::switchToGameScene() {
    GameScene* game = GameScene::createWithSceneId(sceneId_, sceneInfo_);
    // This loading scene is still running here, so it can serve as the way back to the lobby.
    if (!game) {
        pf::log("LoadingScene: the game scene of machine %d cannot be built", sceneId_);
        refuseEntry();
        return;
    }
    GameUILayer* hud = game->getGameUILayer();
    if (!matchText_.empty() && hud) {
        rapidjson::Document match;
        const rapidjson::ParseResult parsed = pf::parseJson(&match, matchText_);
        if (!parsed) {
            pf::log("解析json出错:%d", static_cast<int>(parsed.Code()));
            PF_ASSERT(false, "the tournament text does not parse; entering without it");
        } else if (const rapidjson::Value* info = findMember(match, "MatchInfo")) {
            // createWithSceneId has already built the HUD, so the match data is in place before
            // the game scene runs.
            hud->setShowMatchUI(false, false);
            hud->parseMatchInfo(*info);
        }
    }
    SceneManager::getInstance()->runScene(game);
}

void LoadingScene::refuseEntry() {
    pf::log("LoadingScene: machine %d cannot be played; back to the lobby", sceneId_);
    // Remembered until showLobby, which then adds the problem dialog.
    entryRefused_ = true;
    showIf(leavePicture_, true);
    // The game scene normally removes this folder when it leaves the stage. On a refusal no game
    // scene was run, so it has to be done here.
    if (auto* packs = dynamic_cast<PackFileUtils*>(pf::FileUtils::getInstance()))
        packs->removeSearchPath(GameScene::machineFolder(sceneId_));
    // An empty field id skips the server request and starts the count at once.
    setOutGameScene(sceneId_, "");
}

void LoadingScene::setOutGameScene(int sceneId, std::string fieldId) {
    // The bar's percent still serves as the counter in outGameUpdate.
    showIf(progressBar_, false);
    showIf(enterPicture_, false);
    addSpinner(false);
    sceneId_ = sceneId;
    fieldId_ = std::move(fieldId);
    if (fieldId_.empty()) {
        startLeavingCount();
        return;
    }
    // The count waits for the answer. Both the reply and the error handler start it, so a failed
    // request does not keep the player on this screen.
    sendHttpMessageWhileShowHUD(getCommandURL("sceneinfo"), BuildHttpPostParams({{"fieldID", fieldId_}}),
                                true, true, 0);
}

void LoadingScene::handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const rapidjson::Value&,
                                     const std::string& tag) {
    // The content of the reply is not used; its arrival alone starts the count.
    if (tag == getCommandURL("sceneinfo")) startLeavingCount();
}

void LoadingScene::handleHttpErrorcode(const std::string& tag, int) {
    if (tag == getCommandURL("sceneinfo")) startLeavingCount();
}

void LoadingScene::startLeavingCount() {
    // A second answer must not start the count again.
    if (leavingCountStarted_) return;
    leavingCountStarted_ = true;
    schedule([this](float dt) { outGameUpdate(dt); }, 0, "LoadingScene::outGameUpdate");
}

void LoadingScene::outGameUpdate(float) {
    // Without a bar there is nothing to count, so the lobby follows on the first call.
    const float percent = progressBar_ ? progressBar_->getPercent() : 100.0f;
    if (percent != 100.0f) {
        // The cap makes the value land on exactly 100, which the comparison above needs to end the
        // count. With a step of 3, 98 becomes 100 and not 101.
        progressBar_->setPercent(std::min(percent + kLeaveStep, 100.0f));
        return;
    }
    // Stopped first, so the release and the lobby happen once.
    unschedule("LoadingScene::outGameUpdate");
    TextureManager::getInstance()->releaseMemoryByCacheFrom("Game" + std::to_string(sceneId_));
    showLobby();
}

void LoadingScene::showLobby() {
    HomeLayer* lobby = HomeLayer::createFromLayout();
    if (!lobby) return;
    // Has to come before runLayer, so the dialog is already scheduled when the lobby starts.
    if (entryRefused_) showResProblemOn(lobby);
    SceneManager::getInstance()->runLayer(lobby);
}
