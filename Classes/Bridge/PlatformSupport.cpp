#include "Bridge/PlatformSupport.h"

#include "Bridge/AndroidSupport.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"

namespace {

std::function<void()>& socialLoginClearer() {
    static std::function<void()> clearer;
    return clearer;
}

// A failed login: back to guest, then `event` with a pointer to the result.
void reportLoginFailure(const char* event, int result) {
    if (socialLoginClearer())
        socialLoginClearer()();
    else
        pf::log("PlatformSupport: no social login clearer installed");
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, &result);
}

}  // namespace

void PlatformSupport::setSocialLoginClearer(std::function<void()> clearer) {
    socialLoginClearer() = std::move(clearer);
}

std::string PlatformSupport::getUniId() { return AndroidSupport::getUniId(); }

std::string PlatformSupport::getAppVersionName() { return AndroidSupport::getAppVersionName(); }

void PlatformSupport::openShop(const char* url) { AndroidSupport::openUrlString(url ? url : ""); }

void PlatformSupport::idleTimerDisabled(bool keepScreenOn) {
    pf::Director::getInstance()->performOnMainThread(
        [keepScreenOn] { AndroidSupport::idleTimerDisabled(keepScreenOn); });
}

void PlatformSupport::showExitGameDialog() { AndroidSupport::showExitGameDialog(); }

void PlatformSupport::initIAPBundleID(const std::vector<std::string>& productIds) {
    std::string joined;
    for (std::size_t i = 0; i < productIds.size(); ++i) joined += (i ? "&" : "") + productIds[i];
    AndroidSupport::initIAPBundleID(joined);
}

void PlatformSupport::levelUp(const std::string& playerId, const std::string& levelText) {
    AndroidSupport::levelUp(playerId, levelText);
}

void PlatformSupport::accountLoginEvent(const std::string& playerId, const std::string& kindName) {
    AndroidSupport::accountLoginEvent(playerId, kindName);
}

void PlatformSupport::addLocalNotification(const std::string& title, const std::string& message,
                                           const std::string& nowSeconds, const std::string& delaySeconds,
                                           int id) {
    AndroidSupport::addLocalNotification(title, message, nowSeconds, delaySeconds, id);
}

void PlatformSupport::loginToFacebook() { AndroidSupport::loginToFacebook(); }

void PlatformSupport::loginToGooglePlay() { AndroidSupport::loginToGooglePlay(); }

void PlatformSupport::loginToWechat() { AndroidSupport::loginToWechat(); }

void PlatformSupport::showThirdLoginView() { AndroidSupport::showThirdLoginView(); }

void PlatformSupport::initFacebookUserInfo() { AndroidSupport::initFacebookUserInfo(); }

void PlatformSupport::requestFacebookPublishAction() {
    pf::log("PlatformSupport::requestFacebookPublishAction");
    AndroidSupport::requestFacebookPublishAction();
}

bool PlatformSupport::isHaveFBPublishActions() { return AndroidSupport::isHaveFBPublishActions(); }

void PlatformSupport::queryFacebookRequest() { AndroidSupport::queryFacebookRequest(); }

void PlatformSupport::deleteFacebookRequest(const std::string& requestId) {
    AndroidSupport::deleteFacebookRequest(requestId);
}

void PlatformSupport::notifyFBLoginFinishToGame(int result) {
    if (result == 0) {
        initFacebookUserInfo();
        return;
    }
    reportLoginFailure(NOTIFICATION_FACEBOOK_LOGIN_FINISH, result);
}

void PlatformSupport::notifyGPLoginFinishToGame(int result) {
    if (result != 0) reportLoginFailure(NOTIFICATION_GOOGLE_LOGIN_FINISH, result);
}

void PlatformSupport::notifyWechatLoginFinishToGame(int result) {
    if (result != 0) reportLoginFailure(NOTIFICATION_WECHAT_LOGIN_FINISH, result);
}

void PlatformSupport::notifyThirdLoginFinishToGame(int result) {
    if (result != 0) reportLoginFailure(NOTIFICATION_THIRD_LOGIN_FINISH, result);
}

void PlatformSupport::notifyFBPublishActionResultToGame(int result) {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS, &result);
}
