#pragma once
// The platform facade the rest of the game calls: forwards to the Java part through
// AndroidSupport, adding a busy indicator, an event or a check where an operation needs
// one. Main thread.

#include <functional>
#include <string>
#include <vector>

class PlatformSupport {
public:
    // The device id text ("" when the Java part cannot answer).
    static std::string getUniId();
    // The application's version name ("" when the Java part cannot answer).
    static std::string getAppVersionName();
    // Opens the store page `url` through the Java "openUrlString" (a null url as "").
    static void openShop(const char* url);
    // Keeps the screen on (true) or lets it lock (false): the Java "idleTimerDisabled",
    // called on the main thread's next tick, not at once.
    static void idleTimerDisabled(bool keepScreenOn);
    // The device's exit dialog (the back key of the lobby and of a machine).
    static void showExitGameDialog();
    // Tells the store which product ids exist: "initIAPBundleID" with the ids joined by "&".
    static void initIAPBundleID(const std::vector<std::string>& productIds);
    // Analytics: the player `playerId` reached level `levelText` (decimal).
    static void levelUp(const std::string& playerId, const std::string& levelText);
    // Analytics: the player `playerId` logged in with the login kind named `kindName`.
    static void accountLoginEvent(const std::string& playerId, const std::string& kindName);
    // Schedules local notification `id` on the device: `title` and `message` shown
    // `delaySeconds` (decimal text) after `nowSeconds` (decimal text, epoch seconds).
    static void addLocalNotification(const std::string& title, const std::string& message,
                                     const std::string& nowSeconds, const std::string& delaySeconds, int id);

    // Social logins; the Java part answers through the natives (NnotifyXxxLoginFinishToGame,
    // NsetThirdUserInfo), which post the matching login-finish event on the main thread.
    static void loginToFacebook();
    static void loginToGooglePlay();
    static void loginToWechat();
    static void showThirdLoginView();
    // Asks the Java part for the Facebook account data.
    static void initFacebookUserInfo();
    // Logs "PlatformSupport::requestFacebookPublishAction", then asks for the publish
    // permission (answered as NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS).
    static void requestFacebookPublishAction();
    static bool isHaveFBPublishActions();
    // Asks for the pending app requests (answered as NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH).
    static void queryFacebookRequest();
    static void deleteFacebookRequest(const std::string& requestId);

    // Login results from the Java part, on the main thread. A non-zero result is a failure:
    // back to guest with an empty account, then the kind's login-finish event is posted now
    // with a pointer to the result. Zero posts nothing (the account arrives through
    // NsetThirdUserInfo); for Facebook it asks for the account data.
    static void notifyFBLoginFinishToGame(int result);
    static void notifyGPLoginFinishToGame(int result);
    static void notifyWechatLoginFinishToGame(int result);
    static void notifyThirdLoginFinishToGame(int result);
    // Posts NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS now with a pointer to `result`.
    static void notifyFBPublishActionResultToGame(int result);
    // What "back to guest" does on a failed social login, run before the event is posted.
    // The login manager installs it when the library loads; unset, it is skipped (logged).
    static void setSocialLoginClearer(std::function<void()> clearer);
};
