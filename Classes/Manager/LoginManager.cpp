/*
 * Drives a login from the platform's sign-in to the one callback that ends it. Four step flags and
 * the list of missing scene icons hold what is still outstanding; finish events, server replies
 * and download reports update them and call checkIfLoginFinish, which ends the attempt when
 * nothing is left. endAttempt is the way out for a step that cannot succeed. startLogin comes
 * first, since it resets this state and stores the callback. The global settings and the share
 * reward use the same reply handler but do not touch the flags.
 */
#include "Manager/LoginManager.h"

#include <algorithm>

#include "Bridge/PlatformSupport.h"
#include "Manager/SceneDownloadManager.h"
#include "Manager/SpecialBonusManager.h"
#include "Net/BusyIndicator.h"
#include "Net/MessageDialogs.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/FileUtils.h"
#include "pf/scene/Director.h"

namespace {

// File and line handed to logAssert for an unparsable reply. They are fixed values and do not
// follow edits to this source.
constexpr char kSourceFile[] = "Classes/Manager/LoginManager";
constexpr int kParseErrorLine = 104;
// The channel whose QR-code share picture is fetched at every login.
constexpr int kQrCodeChannel = 28;
// Compared exactly with FBRequestInfo::data. Requests with the first value are deleted and
// reported to the server at login; those with the second count as gifts.
constexpr char kInviteFriends[] = "INVITE FRIENDS";
constexpr char kSendFreeCoins[] = "SEND_FREE_COINS";
constexpr char kEnterBonusScript[] = "EnterBonus.lua";
constexpr const char* kFacebookSharePictures[] = {"DICEBONUS", "BONUSGAME", "LEVELUP"};
// A platform login result that ends the attempt without a message.
constexpr int kResultCancelled = 1;
// The share-gold code read when the reply carries none: not one the server sends.
constexpr int kUnknownShareResult = -1;

const rapidjson::Value& nullValue() {
    // Static, because memberOrNull hands out a reference to it that has to outlive the call.
    static const rapidjson::Value value;
    return value;
}

// Member `key` of `object`, or JSON null when there is none.
const rapidjson::Value& memberOrNull(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* member = findMember(object, key);
    return member ? *member : nullValue();
}

std::string writablePath() { return pf::FileUtils::getInstance()->getWritablePath(); }

std::string iconName(int sceneId) { return "SceneIcon" + std::to_string(sceneId) + ".png"; }

// For scene 7 this gives the download base followed by "Game7/SceneIcon7.png". dropPendingPicture
// builds the same string again to find the entry of a finished download, so the format has to stay
// the same for both.
std::string iconUrl(int sceneId) {
    return getDownUrlBase() + "Game" + std::to_string(sceneId) + "/" + iconName(sceneId);
}

std::string iconSavePath(int sceneId) { return writablePath() + "Download/SceneIcon/" + iconName(sceneId); }

// Holds the version text of the installed script. handleEnterBonusVersion compares it with the
// server's, and onEnterBonusDownloaded rewrites it.
std::string enterBonusVersionPath() { return writablePath() + "Download/GameRes/EnterBonusVersion"; }

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Creates the folder W + `relative` when it is missing (downloads need their folder).
void ensureWritableFolder(const std::string& relative) {
    auto* files = pf::FileUtils::getInstance();
    const std::string folder = writablePath() + relative;
    if (!files->isDirectoryExist(folder) && !files->createDirectory(folder))
        pf::log("LoginManager: cannot create %s", folder.c_str());
}

const char* loginKindName(User::ThirdLoginType type) {
    switch (type) {
        case User::THIRD_LOGIN_GUEST:
            return "GUEST";
        case User::THIRD_LOGIN_FACEBOOK:
            return "FACEBOOK";
        case User::THIRD_LOGIN_GOOGLE_PLAY:
            return "GOOGLEPLAY";
        case User::THIRD_LOGIN_WECHAT:
            return "WECHAT";
        // The remaining kinds, such as THIRD_LOGIN_NONE and THIRD_LOGIN_PLATFORM_VIEW, have no
        // name here.
        default:
            return "";
    }
}

// The int result a login-finish event points to; none (logged) without user data.
bool readResult(pf::EventCustom* event, int* result) {
    // The event must point to an int that is valid during the dispatch; the value is copied out
    // below.
    const auto* data = static_cast<const int*>(event->getUserData());
    if (!data) {
        pf::log("LoginManager: %s without a result ignored", event->getEventName().c_str());
        return false;
    }
    *result = *data;
    return true;
}

// A message dialog with the one button "OK".
void showMessage(std::string text, std::string title) {
    MessageDialogs::Message message;
    message.message = std::move(text);
    message.title = std::move(title);
    MessageDialogs::get()->openMessage(message);
}

void showDialog(const std::string& messageKey, const std::string& titleKey) {
    const Language* language = Language::sharedLanguage();
    showMessage(language->getStringByKey(messageKey), language->getStringByKey(titleKey));
}

pf::EventDispatcher* dispatcher() { return pf::Director::getInstance()->getEventDispatcher(); }

}  // namespace

LoginManager::LoginManager() : hudParentWatch_("LoginManager.hudParent") {
    // Built first, the indicator outlives this singleton at process exit, when the
    // handler's destructor gives back the shares of requests still pending.
    BusyIndicator::get();
    addListeners();
}

LoginManager::~LoginManager() {
    // Gives back the references taken in addListeners. Unlike removeListeners, it does not call
    // the dispatcher.
    for (pf::EventListener* listener : listeners_) listener->release();
}

void LoginManager::addListeners() {
    using Handler = std::function<void(pf::EventCustom*)>;
    // Adapts a method that takes the result code to an event handler. An event without a result is
    // dropped before the method runs, so it changes no step flag.
    auto withResult = [this](void (LoginManager::*handler)(int)) -> Handler {
        return [this, handler](pf::EventCustom* event) {
            int result = 0;
            if (readResult(event, &result)) (this->*handler)(result);
        };
    };
    // Google and Facebook logouts end in the same reset; the Facebook one also drops the request
    // list, which belonged to the account that left.
    const std::pair<const char*, Handler> early[] = {
        {NOTIFICATION_GOOGLE_LOGOUT_FINISH, [this](pf::EventCustom*) { fbLogoutFinished(); }},
        {NOTIFICATION_GOOGLE_LOGIN_FINISH, withResult(&LoginManager::gpLoginFinished)},
        {NOTIFICATION_FACEBOOK_LOGOUT_FINISH,
         [this](pf::EventCustom*) {
             fbRequestInfos_.clear();
             fbLogoutFinished();
         }},
        {NOTIFICATION_FACEBOOK_LOGIN_FINISH, withResult(&LoginManager::fbLoginFinished)},
        {NOTIFICATION_WECHAT_LOGIN_FINISH, withResult(&LoginManager::WechatLoginFinished)},
        {NOTIFICATION_THIRD_LOGIN_FINISH, withResult(&LoginManager::ThirdLoginFinished)},
        {NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS,
         [this](pf::EventCustom* event) {
             int result = 0;
             if (!readResult(event, &result)) return;
             // Any result, a refusal included, completes this step: the permission does not decide
             // whether the login succeeds.
             User::getInstance()->setRequestPublishActionResult(result);
             isPublishActionChecked_ = true;
             checkIfLoginFinish();
         }},
        {NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH,
         [this](pf::EventCustom* event) {
             const auto* requests = static_cast<const std::vector<FBRequestInfo>*>(event->getUserData());
             isFBRequestQueried_ = true;
             // The list is copied out of the event, and an event without data counts as no
             // requests. Invitations are handled before the check below, which may end the attempt
             // and run the callback.
             fbRequestInfos_ = requests ? *requests : std::vector<FBRequestInfo>();
             deleteInviteFriendRequest();
             checkIfLoginFinish();
         }},
    };
    for (const auto& [name, handler] : early) {
        pf::EventListenerCustom* listener = pf::EventListenerCustom::create(name, handler);
        // Lower fixed priorities run first, so at -1 the login state is updated before listeners
        // with a higher number hear the same event.
        dispatcher()->addEventListenerWithFixedPriority(listener, -1);
        // The extra reference keeps the pointer in listeners_ valid whatever the dispatcher does
        // with its own; removeListeners and the destructor give it back.
        listener->retain();
        listeners_.push_back(listener);
    }
    const std::pair<const char*, Handler> ordinary[] = {
        {NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH,
         [this](pf::EventCustom* event) {
             const auto* requestId = static_cast<const std::string*>(event->getUserData());
             if (requestId) removeFriendSendFreeCoinByRequestID(*requestId);
         }},
        {NOTIFICATION_CHECK_SHARE_GOLD, [this](pf::EventCustom*) { requestShareGold(); }},
    };
    for (const auto& [name, handler] : ordinary) {
        pf::EventListenerCustom* listener = dispatcher()->addCustomEventListener(name, handler);
        listener->retain();
        listeners_.push_back(listener);
    }
}

void LoginManager::removeListeners() {
    for (pf::EventListener* listener : listeners_) {
        // Taken out of the dispatcher while the manager's own reference still holds the listener.
        dispatcher()->removeEventListener(listener);
        listener->release();
    }
    listeners_.clear();
}

void LoginManager::resetForTests() {
    // Removing before adding leaves one registration per event, however often this is called.
    removeListeners();
    addListeners();
    setHudParent(nullptr);
    clearSteps();
    pendingSceneIcons_.clear();
    pendingSharePics_.clear();
    fbRequestInfos_.clear();
    loginCallback_ = nullptr;
    showHudFlag_ = false;
    enterBonusVersion_.clear();
    redirects_ = 0;
}

void LoginManager::setHudParent(pf::Node* node) {
    // A scene-graph listener ends with its node's destruction: while one is registered
    // under the watch name, the node lives.
    dispatcher()->removeCustomEventListeners(hudParentWatch_);
    // The old watch is gone by now. Left in place, it would keep the listener count above zero and
    // make getHudParent take a destroyed new node for a living one.
    hudParent_ = node;
    if (!node) return;
    // Registered without a handler, as it exists just to be counted by getHudParent.
    addNodeEventListener(node, hudParentWatch_, nullptr);
}

pf::Node* LoginManager::getHudParent() const {
    // A count of zero means the node was destroyed, so the stored pointer is not given out.
    if (!hudParent_ || dispatcher()->getListenerCount(hudParentWatch_) == 0) return nullptr;
    return hudParent_;
}

// Starts a fresh attempt and abandons one still under way, whose callback is replaced without
// being called. The old indicator share goes back before the new one is taken, so the attempt
// holds at most one. The lists and flags are emptied before the switch, because several kinds
// preset flags there.
void LoginManager::startLogin(User::ThirdLoginType type, LoginCallback callback, bool showHud,
                              pf::Node* node) {
    if (showHudFlag_) BusyIndicator::get()->hiddenHud();  // the abandoned login's share
    if (showHud) BusyIndicator::get()->showHud(true, node);
    showHudFlag_ = showHud;
    setHudParent(node);
    loginCallback_ = std::move(callback);
    pendingSceneIcons_.clear();
    pendingSharePics_.clear();
    clearSteps();
    // Set before the switch: sendLoginToOurServer reads the kind from User, and a guest login
    // sends at once.
    User::getInstance()->setThirdLoginType(type);
    switch (type) {
        case User::THIRD_LOGIN_GUEST:
            // The two Facebook steps do not apply to a guest and count as done. What remains is
            // the login reply, the scene icons and the bonus script.
            isPublishActionChecked_ = isFBRequestQueried_ = true;
            sendLoginToOurServer();
            break;
        case User::THIRD_LOGIN_FACEBOOK:
            // No flag is preset here; fbLoginFinished and the two Facebook events complete those
            // steps.
            PlatformSupport::loginToFacebook();
            break;
        case User::THIRD_LOGIN_GOOGLE_PLAY:
            isPublishActionChecked_ = isFBRequestQueried_ = true;
            PlatformSupport::loginToGooglePlay();
            break;
        case User::THIRD_LOGIN_WECHAT:
            isPublishActionChecked_ = isFBRequestQueried_ = true;
            PlatformSupport::loginToWechat();
            break;
        case User::THIRD_LOGIN_PLATFORM_VIEW:
            isPublishActionChecked_ = isFBRequestQueried_ = true;
            PlatformSupport::showThirdLoginView();
            break;
        default:
            pf::log("LoginManager: login kind %d is not known", static_cast<int>(type));
            break;
    }
}

void LoginManager::getGlobal() {
    // Reset here and not in requestGlobal, so the repeats sent by handleGlobalReply add up towards
    // kMaxRedirects.
    redirects_ = 0;
    requestGlobal();
}

void LoginManager::requestGlobal() {
    sendHttpMessageWhileShowHUD(getCommandURL("global"), "", true, true, 0);
}

void LoginManager::clearThirdLoginInfo() {
    User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);
    User::getInstance()->setThirdUserInfo(ThirdUserInfo());
}

void LoginManager::fbLogoutFinished() { clearThirdLoginInfo(); }

// On success the server login and the query for Facebook requests are both under way at once, and
// their answers may come in either order. The publish permission is a third step with three cases:
// already granted, asked for now, or not to be asked for.
void LoginManager::fbLoginFinished(int result) {
    fbRequestInfos_.clear();
    if (result == 0) {
        sendLoginToOurServer();
        PlatformSupport::queryFacebookRequest();
        if (PlatformSupport::isHaveFBPublishActions()) {
            User::getInstance()->setRequestPublishActionResult(0);
            isPublishActionChecked_ = true;
        } else if (User::getInstance()->canRequestFacebookPublishActionPermission()) {
            // This step stays open until the NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS event
            // arrives.
            PlatformSupport::requestFacebookPublishAction();
        } else {
            isPublishActionChecked_ = true;
        }
    } else {
        // With no step left open and the icon list emptied by startLogin, the check below ends the
        // attempt at once.
        setAllSteps();
        if (result != kResultCancelled) showLoginErrorDialog();
    }
    checkIfLoginFinish();
}

void LoginManager::gpLoginFinished(int result) { onPlatformLoginResult(result); }

void LoginManager::WechatLoginFinished(int result) { onPlatformLoginResult(result); }

void LoginManager::ThirdLoginFinished(int result) { onPlatformLoginResult(result); }

void LoginManager::onPlatformLoginResult(int result) {
    if (result == 0) {
        sendLoginToOurServer();
    } else {
        // Two flags are enough: for the kinds that come here startLogin has already set the other
        // two.
        isLoginReplied_ = isEnterBonusReady_ = true;
        if (result != kResultCancelled) showLoginErrorDialog();
    }
    checkIfLoginFinish();
}

void LoginManager::showLoginErrorDialog() {
    clearThirdLoginInfo();
    // Has to follow clearThirdLoginInfo, which sets the kind to guest; in the reverse order the
    // failed login would be left as a guest one.
    User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_NONE);
    showDialog("An error occurred.", "Oops");
}

void LoginManager::clearSteps() {
    isPublishActionChecked_ = isLoginReplied_ = isFBRequestQueried_ = isEnterBonusReady_ = false;
}

void LoginManager::setAllSteps() {
    isPublishActionChecked_ = isLoginReplied_ = isFBRequestQueried_ = isEnterBonusReady_ = true;
}

// Ends the attempt when the four flags are up and no scene icon is pending; otherwise it does
// nothing, so it may be called after any progress. Share pictures are not part of the test and so
// do not hold up a login.
void LoginManager::checkIfLoginFinish() {
    if (!isPublishActionChecked_ || !isLoginReplied_ || !isFBRequestQueried_) return;
    if (!pendingSceneIcons_.empty() || !isEnterBonusReady_) return;
    // Cleared before the callback runs. Late reports then find the flags down and cannot end the
    // attempt twice, and a login started from inside the callback keeps the flags it sets.
    clearSteps();
    if (showHudFlag_) {
        showHudFlag_ = false;
        BusyIndicator::get()->hiddenHud();
    }
    // Success is judged by the user id that User holds, not by the platform's result code.
    callCallback(!User::getInstance()->getUserId().empty());
    if (User::getInstance()->getThirdLoginType() == User::THIRD_LOGIN_FACEBOOK)
        dispatcher()->dispatchCustomEvent(NOTIFICATION_LOGIN_WITH_FACEBOOK);
}

// Gives up without waiting for the open steps. The lists are emptied so that late picture reports
// find no entry, and the callback gets false whatever user id is stored.
void LoginManager::endAttempt() {
    pf::log("LoginManager: the login cannot go on");
    clearSteps();
    pendingSceneIcons_.clear();
    pendingSharePics_.clear();
    if (showHudFlag_) {
        showHudFlag_ = false;
        BusyIndicator::get()->hiddenHud();
    }
    callCallback(false);
}

void LoginManager::callCallback(bool loggedIn) {
    if (!loginCallback_) return;
    // The callback leaves the member before it is called, so it runs once and may itself call
    // startLogin, which stores a new one. The explicit null is needed because a moved-from
    // std::function has no specified content.
    const LoginCallback callback = std::move(loginCallback_);
    loginCallback_ = nullptr;
    callback(loggedIn);
}

// Adds the Facebook gifts to the free coins from the login reply. With two gifts, one invitation
// and three free-coin entries the result is 5.
int LoginManager::getFBRequestGiftInfoCount() const {
    const auto gifts = std::count_if(fbRequestInfos_.begin(), fbRequestInfos_.end(),
                                     [](const FBRequestInfo& info) { return info.data == kSendFreeCoins; });
    return static_cast<int>(gifts) + static_cast<int>(User::getInstance()->getFreeCoinsInfos().size());
}

void LoginManager::removeFriendSendFreeCoinByRequestID(const std::string& id) {
    const auto found = std::find_if(fbRequestInfos_.begin(), fbRequestInfos_.end(),
                                    [&id](const FBRequestInfo& info) { return info.requestId == id; });
    // An id that is not in the list, for instance one already removed, is ignored.
    if (found != fbRequestInfos_.end()) fbRequestInfos_.erase(found);
}

void LoginManager::sendLoginToOurServer() {
    // The kind and the platform's user id are read from User at this moment, so both have to be
    // stored there before the call.
    const User* user = User::getInstance();
    const std::string body = BuildHttpPostParams({
        {"deviceId", PlatformSupport::getUniId()},
        {"thirdLoginType", std::to_string(static_cast<int>(user->getThirdLoginType()))},
        {"thirdUserId", user->getThirdUserInfo().id},
    });
    sendHttpMessage(getCommandURL("login"), body);
}

// The requests a login cannot do without. A failure of any other request handled here leaves the
// attempt running.
bool LoginManager::isLoginStepTag(const std::string& tag) const {
    return tag == getCommandURL("login") || tag == getCommandURL("enterbonusversion");
}

void LoginManager::handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*,
                                     const rapidjson::Value& reply, const std::string& tag) {
    // A reply without "value" is passed on as JSON null, so the handlers below still run and the
    // login step is still marked as answered. Replies with a tag not listed are ignored.
    const rapidjson::Value& value = memberOrNull(reply, "value");
    if (tag == getCommandURL("login")) {
        handleLoginReply(value);
    } else if (tag == getCommandURL("loginbyshare")) {
        handleShareGoldReply(value);
    } else if (tag == getCommandURL("enterbonusversion")) {
        handleEnterBonusVersion(value);
    } else if (tag == getCommandURL("global")) {
        handleGlobalReply(value);
    }
}

void LoginManager::handleHttpRawMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const std::string&,
                                        const std::string& tag, int parseError) {
    const std::string message = "解析json出错:" + std::to_string(parseError);
    pf::logAssert(kSourceFile, "handleHttpMessage", kParseErrorLine, message.c_str());
    // Without this the step's flag would stay down and the attempt would wait for a reply that has
    // already come.
    if (isLoginStepTag(tag)) endAttempt();
}

void LoginManager::handleHttpErrorcode(const std::string& tag, int errorcode) {
    if (!isLoginStepTag(tag)) return;
    pf::log("LoginManager: %s refused with errorcode %d", tag.c_str(), errorcode);
    // The framework gave back one indicator share for the refused step. When the attempt
    // holds its own, that was it; otherwise it was the caller's, which the caller gives
    // back itself on false, so it is taken again for the caller: one request, one share.
    if (showHudFlag_)
        showHudFlag_ = false;
    else
        BusyIndicator::get()->showHud(false, getHudParent());
    endAttempt();
}

void LoginManager::handleHttpError(pf::net::HttpClient*, pf::net::HttpResponse*, MessageDetail& record) {
    // A share is given back here even for a message sent without its own; the retry below takes
    // that one again, so the number of shares ends where it was.
    BusyIndicator::get()->hiddenHud();
    // The dialog's action runs after this method has returned, when the referenced record may be
    // gone.
    const MessageDetail copy = record;
    showReconnectDialog([this, copy] {
        if (!copy.sentWithoutHud()) {
            resendMessage(copy);
            return;
        }
        BusyIndicator::get()->showHud(true, getHudParent());
        sendHttpMessage(copy.url, copy.params);
    });
}

void LoginManager::handleLoginReply(const rapidjson::Value& value) {
    pf::log("登陆成功");
    User* user = User::getInstance();
    user->parseUserInfo(memberOrNull(value, "user"));
    user->parseAppInfo(memberOrNull(value, "app"));
    user->parseFieldMap(memberOrNull(value, "fieldList"));
    user->parseSceneVec(memberOrNull(value, "sceneList"));
    SceneDownloadManager::getInstance()->writeMissingVersions();
    user->parseFreeCoinInfo(memberOrNull(value, "freeCoin"));
    user->parseUserCoinInfo(memberOrNull(value, "userCoin"));
    user->parseAllBundleID(memberOrNull(value, "AllBundleID"));
    SpecialBonusManager::getInstance()->parseSpecialBonus(memberOrNull(value, "SpecialBonus"));
    user->parseFortuneWheels(memberOrNull(value, "fortuneWheel"));
    if (user->getLoginTime() == 1)
        PlatformSupport::accountLoginEvent(user->getUserId(), loginKindName(user->getThirdLoginType()));
    // The icons are queued before the final check, which therefore sees them. A download that
    // fails at once may call checkIfLoginFinish from inside the steps below; isEnterBonusReady_ is
    // still down then, so the attempt cannot end before the script version is settled.
    isLoginReplied_ = true;
    queueMissingIcons();
    startDownloadIcon();
    queueSharePictures();
    startDownloadSharePic();
    startUpdateEnterBonusFile();
    checkIfLoginFinish();
}

void LoginManager::queueMissingIcons() {
    auto* files = pf::FileUtils::getInstance();
    for (const SceneInfo& info : User::getInstance()->getValidSceneVec()) {
        // An id of -1 marks an entry without an icon to fetch.
        if (info.sceneId == -1) continue;
        // The relative name is looked up through the search paths. "Download" is one of them, so
        // for scene 7 a file saved earlier as "Download/SceneIcon/SceneIcon7.png" is found and not
        // fetched again.
        if (files->isFileExist("SceneIcon/" + iconName(info.sceneId))) continue;
        pendingSceneIcons_.push_back(info);
    }
}

void LoginManager::startDownloadIcon() {
    if (pendingSceneIcons_.empty()) return;
    ensureWritableFolder("Download/SceneIcon");
    // A copy: a failing download may drop its entry while the list is walked.
    const std::vector<SceneInfo> icons = pendingSceneIcons_;
    for (const SceneInfo& info : icons) downloadFile(iconUrl(info.sceneId), iconSavePath(info.sceneId));
}

void LoginManager::queueSharePictures() {
    const std::string base = getDownUrlBase();
    if (User::getInstance()->getThirdLoginType() == User::THIRD_LOGIN_FACEBOOK) {
        auto* files = pf::FileUtils::getInstance();
        for (const char* name : kFacebookSharePictures) {
            const std::string file = std::string(name) + ".png";
            // Checked at the full save path, so a copy elsewhere in the search paths does not
            // count.
            if (!files->isFileExist(writablePath() + "Download/ShareIcon/" + file))
                pendingSharePics_.push_back(base + "file/" + file);
        }
    }
    // Queued for all login kinds and without a file check; the name comes out as
    // "QRCODEandroid28.png".
    pendingSharePics_.push_back(base + "file/QRCODEandroid" + std::to_string(kQrCodeChannel) + ".png");
}

void LoginManager::startDownloadSharePic() {
    pf::log("startDownloadSharePic");
    ensureWritableFolder("Download/ShareIcon");
    // A copy for the same reason as in startDownloadIcon: a failure reported at once erases from
    // the member list.
    const std::vector<std::string> urls = pendingSharePics_;
    for (const std::string& url : urls) {
        pf::log("downloadUrl = %s", url.c_str());
        // Takes what follows the last slash: "file/LEVELUP.png" gives "LEVELUP.png". Without a
        // slash, npos + 1 wraps to 0 and the whole text is used.
        const std::string name = url.substr(url.rfind('/') + 1);
        const std::string savePath = writablePath() + "Download/ShareIcon/" + name;
        pf::log("writepath = %s", savePath.c_str());
        downloadFile(url, savePath);
    }
}

void LoginManager::startUpdateEnterBonusFile() { sendHttpMessage(getCommandURL("enterbonusversion"), ""); }

void LoginManager::handleEnterBonusVersion(const rapidjson::Value& value) {
    // Kept in a member because it is written to disk only after the script has arrived.
    enterBonusVersion_ = asString(value, "enterbonusversion value");
    auto* files = pf::FileUtils::getInstance();
    const std::string path = enterBonusVersionPath();
    // Equality is the whole test: a missing file or any other text, even a higher version, leads
    // to a download.
    if (files->isFileExist(path) && files->getStringFromFile(path) == enterBonusVersion_) {
        isEnterBonusReady_ = true;
        checkIfLoginFinish();
        return;
    }
    downloadEnterBonusFile();
}

void LoginManager::downloadEnterBonusFile() {
    pf::log("downloading enter bonus file");
    ensureWritableFolder("Download/GameRes");
    // The address contains the script's name, by which dropPendingPicture tells this download from
    // the pictures.
    downloadFile(getDownUrlBase() + "file/" + kEnterBonusScript,
                 writablePath() + "Download/GameRes/" + kEnterBonusScript);
}

void LoginManager::handleHttpDownloadMessage(const std::string& url) {
    if (contains(url, getDownUrlBase())) {
        pf::log("%s download finished", url.c_str());
        // False means the finished file was the bonus script, which leads on to its version
        // record.
        if (!dropPendingPicture(url)) onEnterBonusDownloaded();
    }
    checkIfLoginFinish();
}

// Sorts a download by its URL and takes a picture off its list. True stands for a picture and
// false for the bonus script, which the caller has to handle itself.
bool LoginManager::dropPendingPicture(const std::string& url) {
    if (contains(url, "SceneIcon")) {
        const auto found =
            std::find_if(pendingSceneIcons_.begin(), pendingSceneIcons_.end(),
                         [&url](const SceneInfo& info) { return iconUrl(info.sceneId) == url; });
        if (found != pendingSceneIcons_.end()) pendingSceneIcons_.erase(found);
        // True even when no entry matched: a report that arrives after the list was emptied must
        // not be taken for the script.
        return true;
    }
    if (contains(url, kEnterBonusScript)) return false;
    const auto found = std::find(pendingSharePics_.begin(), pendingSharePics_.end(), url);
    if (found != pendingSharePics_.end()) pendingSharePics_.erase(found);
    // Whatever is neither an icon nor the script is treated as a share picture.
    return true;
}

void LoginManager::onEnterBonusDownloaded() {
    // The script is in place (renamed over the old one): only now is its version current.
    auto* files = pf::FileUtils::getInstance();
    const std::string path = enterBonusVersionPath();
    if (files->isFileExist(path)) files->removeFile(path);
    if (!files->writeStringToFile(enterBonusVersion_, path))
        pf::log("LoginManager: cannot write %s", path.c_str());
    // Set even if the version could not be written. The script itself is usable, and at the next
    // login the missing or different version causes another download.
    isEnterBonusReady_ = true;
}

void LoginManager::handleHttpDownloadFailed(const std::string& url) {
    pf::log("LoginManager: %s could not be downloaded", url.c_str());
    // A lost picture is dropped from its list and the login goes on without it; a lost script ends
    // the attempt.
    if (!dropPendingPicture(url)) {
        endAttempt();
        return;
    }
    checkIfLoginFinish();
}

void LoginManager::handleGlobalReply(const rapidjson::Value& value) {
    // Stored first, because the two values below are read back from User.
    User::getInstance()->setGlobalValues(memberOrNull(value, "GlobalValues"));
    const std::string rightServer = User::getStringByGlobalValues("RightServer");
    const std::string checkVersion = User::getStringByGlobalValues("CheckVersion");
    // A redirect is considered when the server names exactly this app version. Otherwise the
    // answer is final and the finish event goes out directly.
    if (checkVersion == PlatformSupport::getAppVersionName()) {
        if (redirects_ < kMaxRedirects && isAcceptableRedirect(rightServer)) {
            // Counted before the repeat, so servers that point at each other stop after
            // kMaxRedirects rounds.
            ++redirects_;
            setRightServer(rightServer);
            requestGlobal();
            // The finish event is held back; the reply to the repeated request brings it. A
            // redirect that is not followed falls through to the event with the values just
            // stored.
            return;
        }
        pf::log("LoginManager: redirect to \"%s\" not followed (%d followed already)", rightServer.c_str(),
                redirects_);
    }
    dispatcher()->dispatchCustomEvent(NOTIFICATION_GETGLOBAL_FINISH);
}

void LoginManager::requestShareGold() {
    const User* user = User::getInstance();
    const std::string actionId = user->getFBShareActionID();
    const std::string actionType = user->getFBShareActionType();
    // Both parts are needed to claim a reward. handleShareGoldReply empties them, so a later check
    // sends nothing until a new share is recorded.
    if (actionId.empty() || actionType.empty()) return;
    const std::string body = BuildHttpPostParams({{"actiontype", actionType}, {"actionid", actionId}});
    sendHttpMessageWhileShowHUD(getCommandURL("loginbyshare"), body, true, true, 0);
}

void LoginManager::handleShareGoldReply(const rapidjson::Value& value) {
    User* user = User::getInstance();
    // Cleared whatever the code says, so a refused share is not claimed again either.
    user->setFBShareActionID("");
    user->setFBShareActionType("");
    // A missing or non-integer code is no success: it takes the unknown codes' branch.
    const int resultCode = readInt(value, "ResultCode", kUnknownShareResult);
    const int gold = readInt(value, "Gold");
    const Language* language = Language::sharedLanguage();
    switch (resultCode) {
        case 0:
            showMessage(language->formatByKey("You got %d gold from shared link", gold),
                        language->getStringByKey("Congratulations"));
            // Adds the reward to the local balance; the other codes leave it unchanged.
            user->addSignedGold(gold);
            break;
        case 2:
            showDialog("The shared link has been collected", "You came late");
            break;
        case 3:
            showDialog("You have already collected the shared link gold", "Oops");
            break;
        // Any other code, kUnknownShareResult included, ends without a message.
        default:
            break;
    }
}

// Deletes the invitations from Facebook and gathers their senders in one string. Requests with
// other data, such as gifts, stay untouched.
void LoginManager::deleteInviteFriendRequest() {
    std::string from;
    for (const FBRequestInfo& info : fbRequestInfos_) {
        if (info.data != kInviteFriends) continue;
        PlatformSupport::deleteFacebookRequest(info.requestId);
        // The comma goes in front of every sender but the first: "11" and "12" become "11,12".
        from += (from.empty() ? "" : ",") + info.fromId;
    }
    sendToOurServerInvitedFriendLoginIn(from);
}

void LoginManager::sendToOurServerInvitedFriendLoginIn(const std::string& from) {
    // No invitation was found, so there is nothing to tell the server.
    if (from.empty()) return;
    sendHttpMessage(getCommandURL("invitedfriendloginin"), BuildHttpPostParams({{"from", from}}));
}
