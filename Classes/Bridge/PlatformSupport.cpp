/*
 * Puts the game's own behaviour around the raw Java calls of AndroidSupport. Requests go down,
 * many of them unchanged, others after joining lists into one text, consulting the delegate or
 * raising an indicator. Results come back up through the notify functions, which reset the login
 * on failure and post events to the game's listeners. The one piece of shared state is g_delegate,
 * through which the account, the level and the purchase indicator are reached.
 */
#include "Bridge/PlatformSupport.h"

#include "Bridge/AndroidSupport.h"
#include "Bridge/PlatformSupportDelegate.h"
#include "Utils/Notifications.h"
#include "Utils/StringUtil.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"

namespace {

// A function-local static is built on first use, so it is ready when the initialiser of g_delegate
// below asks for it.
PlatformSupportDelegate& defaultDelegate() {
    static PlatformSupportDelegate answersAsGuest;
    return answersAsGuest;
}

// Never null: it starts at the default, and setDelegate replaces null with the default. That is
// why the functions below use it without a check.
PlatformSupportDelegate* g_delegate = &defaultDelegate();

// Listeners run inside this call. userData may therefore point to a local variable of the caller,
// but a listener that needs the value later must copy it.
void post(const char* event, void* userData = nullptr) {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, userData);
}

// A failed login: back to guest, then `event` with a pointer to the result.
void reportLoginFailure(const char* event, int result) {
    // The account is cleared before the event so that listeners already see the guest state.
    g_delegate->clearThirdLoginInfo();
    // Points to this function's own parameter, which is gone once the function returns.
    post(event, &result);
}

// The separator goes before each element but the first, so "a", "b", "c" give "a&b&c", one element
// stays as it is and an empty list gives "". An element that itself contains "&" cannot be told
// apart from two elements.
std::string joinWithAmpersand(const std::vector<std::string>& items) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? "&" : "") + items[i];
    return joined;
}

// Keeps only the id of each friend, in the order of the list, because the Java methods take ids
// alone.
std::string joinIds(const std::vector<ThirdUserInfo>& friends) {
    std::vector<std::string> ids;
    ids.reserve(friends.size());
    for (const ThirdUserInfo& person : friends) ids.push_back(person.id);
    return joinWithAmpersand(ids);
}

}  // namespace

void PlatformSupport::setDelegate(PlatformSupportDelegate* delegate) {
    g_delegate = delegate ? delegate : &defaultDelegate();
}

std::string PlatformSupport::getUniId() { return AndroidSupport::getUniId(); }

std::string PlatformSupport::getAppVersionName() { return AndroidSupport::getAppVersionName(); }

void PlatformSupport::idleTimerDisabled(bool keepScreenOn) {
    // The flag is captured by value because the lambda runs after this function has returned.
    pf::Director::getInstance()->performOnMainThread(
        [keepScreenOn] { AndroidSupport::idleTimerDisabled(keepScreenOn); });
}

void PlatformSupport::showExitGameDialog() { AndroidSupport::showExitGameDialog(); }

// Null is replaced here because building a std::string from a null pointer is undefined behaviour.
void PlatformSupport::openShop(const char* url) { AndroidSupport::openUrlString(url ? url : ""); }

void PlatformSupport::openUrl(const char* url) { AndroidSupport::openUrl(url ? url : ""); }

void PlatformSupport::copyStringToPasteboard(const std::string& text) {
    AndroidSupport::copyStringToPasteboard(text);
}

void PlatformSupport::email(const std::string& recipient, const std::string& subject,
                            const std::string& body) {
    AndroidSupport::email(recipient, subject, body);
}

void PlatformSupport::message(const std::string& text) { AndroidSupport::message(text); }

bool PlatformSupport::canSendEmail() { return AndroidSupport::canSendEmail(); }

bool PlatformSupport::canSendMessage() { return AndroidSupport::canSendMessage(); }

void PlatformSupport::initIAPBundleID(const std::vector<std::string>& productIds) {
    AndroidSupport::initIAPBundleID(joinWithAmpersand(productIds));
}

void PlatformSupport::buyProduct(const std::string& productId, const std::string& priceText) {
    // Must come before the Java call: if that call fails, the failure event is posted within this
    // same function, and its listeners expect an indicator that is already up.
    g_delegate->showPurchaseHud();
    // True means only that the request reached Java, so the indicator stays up until the store's
    // answer arrives.
    if (AndroidSupport::buyProduct(productId, priceText)) return;
    pf::log("PlatformSupport::buyProduct: the store cannot be reached for %s", productId.c_str());
    post(NOTIFICATION_PURCHASED_FAILED);
}

LocalPrice PlatformSupport::getLocalPriceAndSymbol(const std::string& productId) {
    // "4.99-USD" gives the price "4.99" and the symbol "USD". A text without "-" fills only the
    // price, an empty answer leaves both fields empty, and pieces after the second are ignored.
    const std::vector<std::string> pieces =
        SplitString(AndroidSupport::getLocalPriceAndSymbol(productId), '-', false, true);
    LocalPrice price;
    if (!pieces.empty()) price.price = pieces[0];
    if (pieces.size() > 1) price.symbol = pieces[1];
    return price;
}

void PlatformSupport::startCheckOrder() { AndroidSupport::startCheckOrder(); }

void PlatformSupport::payByThird(const std::string& text) { AndroidSupport::payByThird(text); }

void PlatformSupport::openShopEvent(const std::string& playerId) { AndroidSupport::openShopEvent(playerId); }

void PlatformSupport::levelUp(const std::string& playerId, const std::string& levelText) {
    AndroidSupport::levelUp(playerId, levelText);
}

void PlatformSupport::accountLoginEvent(const std::string& playerId, const std::string& kindName) {
    AndroidSupport::accountLoginEvent(playerId, kindName);
}

void PlatformSupport::loginToFacebook() { AndroidSupport::loginToFacebook(); }

void PlatformSupport::loginToGooglePlay() { AndroidSupport::loginToGooglePlay(); }

void PlatformSupport::loginToWechat() { AndroidSupport::loginToWechat(); }

void PlatformSupport::showThirdLoginView() { AndroidSupport::showThirdLoginView(); }

void PlatformSupport::logoutGooglePlay() {
    AndroidSupport::logoutGooglePlay();
    // Posted whether or not the Java call could be made, since AndroidSupport reports nothing
    // back; the other logouts work the same way.
    post(NOTIFICATION_GOOGLE_LOGOUT_FINISH);
}

void PlatformSupport::logoutFacebook() {
    AndroidSupport::logoutFacebook();
    post(NOTIFICATION_FACEBOOK_LOGOUT_FINISH);
}

void PlatformSupport::logoutThird() {
    AndroidSupport::logoutThird();
    post(NOTIFICATION_THIRD_LOGOUT_FINISH);
}

void PlatformSupport::logoutWechat() { post(NOTIFICATION_WECHAT_LOGOUT_FINISH); }

void PlatformSupport::notifyFBLoginFinishToGame(int result) {
    if (result == 0) {
        // A successful login has no account data yet, so it is requested here and no login event
        // is posted at this point.
        initFacebookUserInfo();
        return;
    }
    reportLoginFailure(NOTIFICATION_FACEBOOK_LOGIN_FINISH, result);
}

void PlatformSupport::notifyGPLoginFinishToGame(int result) {
    // Unlike Facebook, success needs no further request here, so zero is simply ignored; the
    // WeChat and third-party versions below do the same.
    if (result != 0) reportLoginFailure(NOTIFICATION_GOOGLE_LOGIN_FINISH, result);
}

void PlatformSupport::notifyWechatLoginFinishToGame(int result) {
    if (result != 0) reportLoginFailure(NOTIFICATION_WECHAT_LOGIN_FINISH, result);
}

void PlatformSupport::notifyThirdLoginFinishToGame(int result) {
    if (result != 0) reportLoginFailure(NOTIFICATION_THIRD_LOGIN_FINISH, result);
}

void PlatformSupport::initFacebookUserInfo() { AndroidSupport::initFacebookUserInfo(); }

void PlatformSupport::requestFacebookPublishAction() {
    pf::log("PlatformSupport::requestFacebookPublishAction");
    AndroidSupport::requestFacebookPublishAction();
}

void PlatformSupport::notifyFBPublishActionResultToGame(int result) {
    // The result is posted for success and failure alike, so listeners must read the value.
    post(NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS, &result);
}

bool PlatformSupport::isHaveFBPublishActions() { return AndroidSupport::isHaveFBPublishActions(); }

void PlatformSupport::queryFacebookRequest() { AndroidSupport::queryFacebookRequest(); }

void PlatformSupport::deleteFacebookRequest(const std::string& requestId) {
    AndroidSupport::deleteFacebookRequest(requestId);
}

void PlatformSupport::requestInvitableFriendsList() { AndroidSupport::requestInvitableFriendsList(); }

void PlatformSupport::requestUsedAppFriendsList() { AndroidSupport::requestUsedAppFriendsList(); }

void PlatformSupport::sendInviteFriendRequest(const std::vector<ThirdUserInfo>& friends) {
    // An empty list is not filtered out: Java is still called, with "".
    AndroidSupport::sendInviteFriendRequest(joinIds(friends));
}

void PlatformSupport::sendFriendGiftRequest(const std::vector<ThirdUserInfo>& friends) {
    AndroidSupport::sendFriendGiftRequest(joinIds(friends));
}

void PlatformSupport::shareWithContent(FBShareType type, const std::string& text1, const std::string& text2) {
    // With the default delegate the result is 1, so nothing is shared until the game installs its
    // own.
    if (g_delegate->getRequestPublishActionResult() != 0) return;
    // Java receives the enum's number, for example 2 for FB_SHARE_DICE_BONUS, so renumbering
    // FBShareType changes what the Java method gets.
    AndroidSupport::shareWithContent(static_cast<int>(type), text1, text2,
                                     g_delegate->getThirdUserInfo().firstName, g_delegate->getCurrentLevel());
}

void PlatformSupport::umShareWithCapture(const std::string& imagePath) {
    AndroidSupport::umShareImage(imagePath);
}

void PlatformSupport::addLocalNotification(const std::string& title, const std::string& message,
                                           const std::string& nowSeconds, const std::string& delaySeconds,
                                           int id) {
    AndroidSupport::addLocalNotification(title, message, nowSeconds, delaySeconds, id);
}
