/*
 * Carries the player from the login buttons to the lobby. Three jobs finish in their own time: the
 * login sequence, the preload of the common textures and the default machine's download. Each sets
 * its own flag and calls checkIfCanReplaceScene, so the last to finish opens the lobby. The
 * download starts on the global values notification, the other two when a button's delay has run
 * out. initAfterCreateNode must run before the scene goes on stage, because it binds the widgets
 * and the listener that the later steps rely on.
 */
#include "Game/Scene/LoginScene.h"

#include "Game/Layer/HomeLayer.h"
#include "Game/Popup/ActivityIndicator.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Scene/LayoutRoot.h"
#include "Manager/LoginManager.h"
#include "Manager/SceneDownloadManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Manager/TextureManager.h"
#include "Model/Config/GameConfigManager.h"
#include "Net/HttpMessageHandler.h"
#include "Net/ServerAddress.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/UserDefault.h"
#include "pf/scene/Director.h"
#include "pf/ui/Button.h"
#include "pf/ui/Layout.h"
#include "pf/ui/Text.h"

namespace {

constexpr char kLoginLayout[] = "LoginScene.csb";
constexpr char kLoginMusic[] = "Music/Home/CheckSceneBGM.mp3";
constexpr char kPressKey[] = "LoginPressed";
constexpr char kLastLoginUserIdKey[] = "UserDefaultKey_LastLoginUserID";
constexpr char kLastThirdLoginTypeKey[] = "UserDefaultKey_LastThirdLoginType";
// The common textures preloaded during a login, and the tag they are kept under.
constexpr char kCommonDirectory[] = "res";
constexpr char kCommonTag[] = "Common";
constexpr int kCommonButtonSound = 0;
using PreloadProgress = TextureManager::FullProgress<LoginScene>;

// Sends the same notification that announces the global values, so refreshButton runs again and
// asks for the default machine once more. The failure dialog uses it as its retry.
void postGlobalFinish() {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_GETGLOBAL_FINISH);
}

// Initialising this constant is what registers the opener, during static initialisation; the value
// itself is not read.
[[maybe_unused]] const bool loginSceneOpenerInstalled = [] {
    setLoginSceneOpener(&LoginScene::openFromLayout);
    return true;
}();

}  // namespace

LoginScene* LoginScene::create() { return pf::createAutoreleased<LoginScene>(); }

void LoginScene::openFromLayout() {
    auto* scene =
        createLayoutRoot<LoginScene>(kLoginLayout, pf::Vec2(0.5f, 0), "gotoLoginScene", "LoginScene");
    if (!scene) return;
    scene->initAfterCreateNode();
    SceneManager::getInstance()->runScene(scene);
}

// Runs before the layout's children exist, so it touches no widget. When the base set-up fails it
// returns before the cookies and the player id are cleared.
bool LoginScene::init() {
    if (!CommonScene::init()) return false;
    setTag(kTag);
    setName("LoginScene");
    HttpMessageHandler::deleteCookieFile();
    User::getInstance()->setUserId("");
    User::getInstance()->setCurrentPageIndex(0);
    LoginManager::getInstance();
    return true;
}

// The callback is looked up by its type and by this scene, so PreloadProgress must stay the very
// type that startLogin hands to the texture manager.
LoginScene::~LoginScene() { TextureManager::getInstance()->clearProgressCallbackOf<PreloadProgress>(this); }

void LoginScene::initAfterCreateNode() {
    setTag(kTag);
    auto* gpButton = layoutWidgetByTag<pf::ui::Button>(this, kGooglePlayButtonTag, "LoginScene");
    if (gpButton) gpButton->setVisible(false);
    weChatButton_ = layoutWidgetByTag<pf::ui::Button>(this, kWeChatButtonTag, "LoginScene");
    fbButton_ = layoutWidgetByTag<pf::ui::Button>(this, kFacebookButtonTag, "LoginScene");
    lastUserLabel_ = layoutWidgetByTag<pf::ui::Text>(this, kLastUserLabelTag, "LoginScene");
    if (weChatButton_) {
        weChatButton_->addClickEventListener([this](pf::Ref* sender) { weChatButtonButtonPressed(sender); });
        weChatButton_->setVisible(false);
    }
    if (gpButton)
        gpButton->addClickEventListener([this](pf::Ref* sender) { gpLoginButtonButtonPressed(sender); });
    if (fbButton_)
        fbButton_->addClickEventListener([this](pf::Ref* sender) { fbLoginButtonButtonPressed(sender); });
    loginNode_ = pf::findDescendantByName(this, "_loginNode");
    guestButton_ = layoutWidgetByTag<pf::ui::Button>(this, kGuestButtonTag, "LoginScene");
    buttonPanel_ = layoutWidgetByTag<pf::ui::Layout>(this, kButtonPanelTag, "LoginScene");
    if (guestButton_) {
        guestButton_->setTouchEnabled(true);
        guestButton_->addClickEventListener([this](pf::Ref* sender) { guestButtonButtonPressed(sender); });
        guestButton_->setVisible(false);
    }
    SoundManager::getInstance()->playBackground(kLoginMusic, true);
    GameConfigManager::getInstance()->initData();
    // Facebook and Google Play appear only after the configuration call has returned. The guest
    // button waits for refreshButton, which reads the server's setting.
    if (fbButton_) fbButton_->setVisible(true);
    if (gpButton) gpButton->setVisible(true);
    // Registered here, before onEnterTransitionDidFinish asks for the global values, so that even
    // a quick answer finds a listener.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        pf::EventListenerCustom::create(NOTIFICATION_GETGLOBAL_FINISH,
                                        [this](pf::EventCustom*) { refreshButton(); }),
        this);
}

void LoginScene::onEnterTransitionDidFinish() {
    CommonScene::onEnterTransitionDidFinish();
    LoginManager::getInstance()->getGlobal();
    auto* settings = pf::UserDefault::getInstance();
    const std::string lastUserId = settings->getStringForKey(kLastLoginUserIdKey, "");
    if (lastUserLabel_) {
        lastUserLabel_->setVisible(!lastUserId.empty());
        if (!lastUserId.empty()) lastUserLabel_->setString(Language::format("%s:%s", "VY-ZH", lastUserId));
    }
    settings->setIntegerForKey(kLastThirdLoginTypeKey, User::THIRD_LOGIN_NONE);
    settings->flush();
}

void LoginScene::refreshButton() {
    if (guestButton_) guestButton_->setVisible(User::getIntByGlobalValues("GuestLoginEnabled") != 0);
    // The raw this may dangle by the time the download reports, so the callback tests the weak
    // pointer before it touches the scene. The login callback in startLogin does the same.
    SceneDownloadManager::getInstance()->downloadDefuleSence(
        [alive = std::weak_ptr<char>(alive_), this](bool ready) {
            if (!alive.expired()) onDefaultSceneReady(ready);
        });
}

// A failure leaves the login and texture flags as they are. If both were already set when the
// download failed, a successful retry finds all three set and opens the lobby without another
// button press.
void LoginScene::onDefaultSceneReady(bool ready) {
    if (ready) {
        isDefaultSceneReady_ = true;
        checkIfCanReplaceScene();
        return;
    }
    ActivityIndicator::getInstance()->hiddenHud();
    CommonDialogLayer* dialog = ShowDialog();
    if (!dialog) return;
    const Language* language = Language::sharedLanguage();
    // Captures nothing, so it does not depend on this scene's lifetime. Both dialog buttons get
    // it, so either answer tries again.
    auto retry = [](pf::ui::Button*, CommonDialogLayer::DialogButton) { postGlobalFinish(); };
    dialog->setDialogInfo(
        language->formatByKey("LOAD_RESOURCE_FALIED", User::getStringByGlobalValues("EmailAddress")),
        language->getStringByKey("Oops"), retry, retry);
}

void LoginScene::fbLoginButtonButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(kCommonButtonSound);
    scheduleLogin(User::THIRD_LOGIN_FACEBOOK);
}

void LoginScene::gpLoginButtonButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(kCommonButtonSound);
    scheduleLogin(User::THIRD_LOGIN_GOOGLE_PLAY);
}

void LoginScene::weChatButtonButtonPressed(pf::Ref*) {
    SoundManager::getInstance()->playButtonPressed(kCommonButtonSound);
    scheduleLogin(User::THIRD_LOGIN_WECHAT);
}

// Clears the third-party login info at the press itself, not after the delay, so it is gone before
// startLogin runs.
void LoginScene::guestButtonButtonPressed(pf::Ref*) {
    LoginManager::getInstance()->clearThirdLoginInfo();
    scheduleLogin(User::THIRD_LOGIN_GUEST);
}

void LoginScene::scheduleLogin(User::ThirdLoginType type) {
    // All login buttons share one key. With Facebook pressed at 0.00 s and guest at 0.05 s, the
    // 0.1 s wait is still pending, so only the Facebook login starts.
    if (isScheduled(kPressKey)) return;
    scheduleOnce([this, type](float) { startLogin(type); }, kPressDelay, kPressKey);
}

void LoginScene::startLogin(User::ThirdLoginType type) {
    // Drops the result of an earlier attempt, so checkIfCanReplaceScene holds back until this
    // attempt reports success.
    isLoginFinished_ = false;
    if (buttonPanel_) buttonPanel_->setVisible(false);
    TextureManager::getInstance()->loadAllFileInDirectory(
        kCommonDirectory, PreloadProgress{this, alive_, &LoginScene::onResourceLoaded}, kCommonTag);
    ActivityIndicator::getInstance()->showHud(true, this);
    LoginManager::getInstance()->startLogin(
        type,
        [alive = std::weak_ptr<char>(alive_), this](bool loggedIn) {
            if (!alive.expired()) onLoginFinished(loggedIn);
        },
        false, this);
}

void LoginScene::onResourceLoaded() {
    isResourceLoaded_ = true;
    checkIfCanReplaceScene();
}

// On success the panel stays hidden and the busy indicator stays up until the other two jobs are
// done. On failure the panel returns for another try, and the preload is left to go on.
void LoginScene::onLoginFinished(bool loggedIn) {
    if (loggedIn) {
        isLoginFinished_ = true;
        checkIfCanReplaceScene();
        return;
    }
    if (buttonPanel_) buttonPanel_->setVisible(true);
    ActivityIndicator::getInstance()->hiddenHud();
}

void LoginScene::checkIfCanReplaceScene() {
    // The lobby replaces this scene only at a later step, and a repeated notification can report
    // the default machine ready again before that. handedOver_ keeps such a call from building a
    // second lobby.
    if (!isLoginFinished_ || !isResourceLoaded_ || !isDefaultSceneReady_ || handedOver_) return;
    ActivityIndicator::getInstance()->hiddenHud();
    handOverToLobby();
}

void LoginScene::handOverToLobby() {
    HomeLayer* lobby = HomeLayer::createFromLayout();
    if (!lobby) return;
    // Set only once the lobby exists, so a lobby that fails to build leaves a later call free to
    // try again.
    handedOver_ = true;
    SceneManager::getInstance()->runLayer(lobby);
}
