#pragma once
// The JNI call layer: one static function per static Java method of the bridge class
// (pf::config().javaBridgeClass). Each looks the method up by name and signature and
// calls it synchronously on the calling thread (main thread in the game). When the
// class or method is missing, or the Java method throws, nothing happens and the
// default result ("" / false) is returned.

#include <string>

class AndroidSupport {
public:
    // "getUniId" ()Ljava/lang/String;: the device id text.
    static std::string getUniId();
    // "getAppVersionName" ()Ljava/lang/String;: the application's version name.
    static std::string getAppVersionName();
    // "openUrlString" (Ljava/lang/String;)V: opens `url` (a store page) on the device.
    static void openUrlString(const std::string& url);
    // "idleTimerDisabled" (Z)V: true keeps the screen on, false lets it lock again.
    static void idleTimerDisabled(bool keepScreenOn);
    // "showExitGameDialog" ()V: the device's own "leave the game?" dialog.
    static void showExitGameDialog();
    // "initIAPBundleID" (Ljava/lang/String;)V: the store's product ids joined by "&".
    static void initIAPBundleID(const std::string& productIds);
    // "levelUp" (Ljava/lang/String;Ljava/lang/String;)V: player id, new level (decimal).
    static void levelUp(const std::string& playerId, const std::string& levelText);
    // "accountLoginEvent" (Ljava/lang/String;Ljava/lang/String;)V: player id, login kind name.
    static void accountLoginEvent(const std::string& playerId, const std::string& kindName);
    // "addLocalNotification" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;
    // Ljava/lang/String;I)V: title, message, now and delay in seconds (decimal), id.
    static void addLocalNotification(const std::string& title, const std::string& message,
                                     const std::string& nowSeconds, const std::string& delaySeconds, int id);
    // "loginToFacebook", "loginToGooglePlay", "loginToWechat", "showThirdLoginView" ()V: start
    // a social login; the answer comes back through the natives.
    static void loginToFacebook();
    static void loginToGooglePlay();
    static void loginToWechat();
    static void showThirdLoginView();
    // "initFacebookUserInfo" ()V: asks for the Facebook account data (answered by NsetThirdUserInfo).
    static void initFacebookUserInfo();
    // "requestFacebookPublishAction" ()V (logs "support requestFacebookPublishAction" first).
    static void requestFacebookPublishAction();
    // "isHaveFBPublishActions" ()Z.
    static bool isHaveFBPublishActions();
    // "queryFacebookRequest" ()V: asks for the player's pending app requests.
    static void queryFacebookRequest();
    // "deleteFacebookRequest" (Ljava/lang/String;)V.
    static void deleteFacebookRequest(const std::string& requestId);
};
