#pragma once
// The platform facade the rest of the game calls: forwards to the Java part through
// AndroidSupport, adding a busy indicator, an event or a check where an operation needs
// one. When the Java part lacks a method every call does nothing and answers "", false or
// an empty LocalPrice; the events a call posts itself are still posted. Vectors go to Java
// as one text with "&" between the elements (nothing escaped).
//
// Timing: every call and every event it posts happens before it returns, except
// idleTimerDisabled, whose Java call runs at the next frame step. Answers the Java part
// gives later arrive through the natives, on the main thread at the frame step after.
// Main thread only.

#include <string>
#include <vector>

#include "Bridge/LocalPrice.h"
#include "Bridge/ThirdUserInfo.h"

class PlatformSupportDelegate;

// What a shareWithContent call shares.
enum FBShareType {
    FB_SHARE_LEVEL_UP = 0,
    FB_SHARE_BONUS_GAME = 1,
    FB_SHARE_DICE_BONUS = 2,
};

class PlatformSupport {
public:
    // Installs the game's side of the facade (not owned; it must outlive every later call).
    // Null puts the default back (see PlatformSupportDelegate).
    static void setDelegate(PlatformSupportDelegate* delegate);

    // Device and application.
    // The device id text.
    static std::string getUniId();
    // The application's version name.
    static std::string getAppVersionName();
    // Keeps the screen on (or lets it sleep); the Java call is made at the next frame step.
    static void idleTimerDisabled(bool keepScreenOn);
    // The platform's "leave the game?" dialog.
    static void showExitGameDialog();
    // Opens the store page `url` through the Java "openUrlString" (null as "").
    static void openShop(const char* url);
    // Opens the web address `url` through the Java "openUrl" (null as "").
    static void openUrl(const char* url);
    // Copies `text` to the clipboard; the Java answer is dropped.
    static void copyStringToPasteboard(const std::string& text);

    // Mail and text messages.
    static void email(const std::string& recipient, const std::string& subject, const std::string& body);
    static void message(const std::string& text);
    static bool canSendEmail();
    // Logs "canSendMessage = %d" with the answer.
    static bool canSendMessage();

    // Store.
    // Tells the store which product ids exist.
    static void initIAPBundleID(const std::vector<std::string>& productIds);
    // Puts the busy indicator up (through the delegate), then asks the store to sell
    // `productId`; the answer comes through NbuyProductSuccess or NbuyProductFailed. When
    // the Java call cannot be made, NOTIFICATION_PURCHASED_FAILED (no user data) is posted
    // at once, so the indicator's holder takes it down.
    static void buyProduct(const std::string& productId, const std::string& priceText);
    // The store's price of `productId`: the Java answer split at "-" (empty pieces dropped,
    // pieces trimmed) into price and symbol; a missing piece gives an empty field.
    static LocalPrice getLocalPriceAndSymbol(const std::string& productId);
    // Looks for unverified paid orders; repaired ones come back through NrepairOrderSuccess.
    static void startCheckOrder();
    // A payment outside the store.
    static void payByThird(const std::string& text);

    // Analytics: the shop was opened, a level was reached, a login was made.
    static void openShopEvent(const std::string& playerId);
    static void levelUp(const std::string& playerId, const std::string& levelText);
    static void accountLoginEvent(const std::string& playerId, const std::string& kindName);

    // Social logins; the Java part answers through the natives (NnotifyXxxLoginFinishToGame,
    // NsetThirdUserInfo), which post the matching login-finish event on the main thread.
    static void loginToFacebook();
    static void loginToGooglePlay();
    static void loginToWechat();
    static void showThirdLoginView();
    // Logouts: the Java call, then NOTIFICATION_GOOGLE_LOGOUT_FINISH,
    // NOTIFICATION_FACEBOOK_LOGOUT_FINISH or NOTIFICATION_THIRD_LOGOUT_FINISH (no user
    // data). logoutWechat makes no Java call and posts NOTIFICATION_WECHAT_LOGOUT_FINISH.
    static void logoutGooglePlay();
    static void logoutFacebook();
    static void logoutThird();
    static void logoutWechat();

    // Login results from the Java part, on the main thread. A non-zero result is a failure:
    // back to guest with an empty account (through the delegate), then the kind's
    // login-finish event is posted with a pointer to the result. Zero posts nothing (the
    // account arrives through NsetThirdUserInfo); for Facebook it asks for the account data.
    static void notifyFBLoginFinishToGame(int result);
    static void notifyGPLoginFinishToGame(int result);
    static void notifyWechatLoginFinishToGame(int result);
    static void notifyThirdLoginFinishToGame(int result);

    // Facebook account, friends and app requests.
    // Asks the Java part for the Facebook account data.
    static void initFacebookUserInfo();
    // Logs "PlatformSupport::requestFacebookPublishAction", then asks for the publish
    // permission (answered as NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS).
    static void requestFacebookPublishAction();
    // Posts NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS with a pointer to `result`.
    static void notifyFBPublishActionResultToGame(int result);
    static bool isHaveFBPublishActions();
    // Asks for the pending app requests (answered as NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH).
    static void queryFacebookRequest();
    static void deleteFacebookRequest(const std::string& requestId);
    // Ask for the friends (answered as NOTIFICATION_REQUEST_INVITABLE_FRIENDS and
    // NOTIFICATION_REQUEST_USEDAPP_FRIENDS).
    static void requestInvitableFriendsList();
    static void requestUsedAppFriendsList();
    // Send an invitation or a gift to the friends' ids (answered as
    // NOTIFICATION_INVITE_FRIEND_SUCCESS and NOTIFICATION_SEND_FREECOIN_SUCCESS).
    static void sendInviteFriendRequest(const std::vector<ThirdUserInfo>& friends);
    static void sendFriendGiftRequest(const std::vector<ThirdUserInfo>& friends);

    // Sharing.
    // Shares `text1` and `text2` with the account's first name and the player's level (both
    // read through the delegate); nothing when the publish permission was refused (a
    // non-zero publish result).
    static void shareWithContent(FBShareType type, const std::string& text1, const std::string& text2);
    // Shares the captured picture `imagePath` (answered as NOTIFICATION_UMSHARE_FINISH).
    static void umShareWithCapture(const std::string& imagePath);

    // Schedules local notification `id` on the device: `title` and `message` shown
    // `delaySeconds` (decimal text) after `nowSeconds` (decimal text, epoch seconds).
    static void addLocalNotification(const std::string& title, const std::string& message,
                                     const std::string& nowSeconds, const std::string& delaySeconds, int id);
};
