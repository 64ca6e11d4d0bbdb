#pragma once
// The JNI call layer: one static function per static Java method of the bridge class
// (pf::config().javaBridgeClass), named after it. Each looks the method up by name and
// JNI signature (given per function below), passes std::string arguments as new Java
// strings, int and bool as int and boolean, and calls it synchronously on the calling
// thread (the main thread in the game). When the class or method is missing, or the Java
// method throws, nothing happens and the default result ("" / false) is returned. Every
// local reference made for a call is released before the function returns.

#include <string>

class AndroidSupport {
public:
    // Device and application.
    // "getUniId" ()Ljava/lang/String;: the device id text.
    static std::string getUniId();
    // "getAppVersionName" ()Ljava/lang/String;: the application's version name.
    static std::string getAppVersionName();
    // "idleTimerDisabled" (Z)V: keep the screen on while `keepScreenOn`.
    static void idleTimerDisabled(bool keepScreenOn);
    // "showExitGameDialog" ()V: the platform's "leave the game?" dialog.
    static void showExitGameDialog();
    // "openUrlString" (Ljava/lang/String;)V: opens a store page.
    static void openUrlString(const std::string& url);
    // "openUrl" (Ljava/lang/String;)V: opens a web address.
    static void openUrl(const std::string& url);
    // "copyStringToPasteboard" (Ljava/lang/String;)Z: whether the text was copied.
    static bool copyStringToPasteboard(const std::string& text);

    // Mail and text messages.
    // "email" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V: recipient address
    // (may be empty), subject, body.
    static void email(const std::string& recipient, const std::string& subject, const std::string& body);
    // "message" (Ljava/lang/String;)V: a text message with `text`.
    static void message(const std::string& text);
    // "canSendEmail" ()Z.
    static bool canSendEmail();
    // "canSendMessage" ()Z; logs "canSendMessage = %d" with the answer.
    static bool canSendMessage();

    // Store.
    // "initIAPBundleID" (Ljava/lang/String;)V: the store's product ids joined by "&".
    static void initIAPBundleID(const std::string& productIds);
    // "buyProduct" (Ljava/lang/String;Ljava/lang/String;)V: product id, price text. True
    // when the call was made (the method exists and did not throw).
    static bool buyProduct(const std::string& productId, const std::string& priceText);
    // "getLocalPriceAndSymbol" (Ljava/lang/String;)Ljava/lang/String;: the store's price
    // and currency symbol text of a product.
    static std::string getLocalPriceAndSymbol(const std::string& productId);
    // "startCheckOrder" ()V: look for paid orders that were never verified.
    static void startCheckOrder();
    // "startGetGoogleShopPrices" (Ljava/lang/String;)V: product ids joined by "&".
    static void startGetGoogleShopPrices(const std::string& productIds);
    // "payByThird" (Ljava/lang/String;)V: a payment outside the store.
    static void payByThird(const std::string& text);

    // Analytics.
    // "openShopEvent" (Ljava/lang/String;)V: player id.
    static void openShopEvent(const std::string& playerId);
    // "levelUp" (Ljava/lang/String;Ljava/lang/String;)V: player id, new level (decimal).
    static void levelUp(const std::string& playerId, const std::string& levelText);
    // "accountLoginEvent" (Ljava/lang/String;Ljava/lang/String;)V: player id, login kind name.
    static void accountLoginEvent(const std::string& playerId, const std::string& kindName);

    // Logins and logouts; answers come back through the natives.
    // "loginToFacebook", "loginToGooglePlay", "loginToWechat", "showThirdLoginView" ()V.
    static void loginToFacebook();
    static void loginToGooglePlay();
    static void loginToWechat();
    static void showThirdLoginView();
    // "logoutFacebook", "logoutGooglePlay", "logoutThird" ()V.
    static void logoutFacebook();
    static void logoutGooglePlay();
    static void logoutThird();

    // Facebook account, friends and app requests.
    // "initFacebookUserInfo" ()V: asks for the account data (answered by NsetThirdUserInfo).
    static void initFacebookUserInfo();
    // "requestFacebookPublishAction" ()V; logs "support requestFacebookPublishAction" first.
    static void requestFacebookPublishAction();
    // "isHaveFBPublishActions" ()Z.
    static bool isHaveFBPublishActions();
    // "queryFacebookRequest" ()V: asks for the player's pending app requests.
    static void queryFacebookRequest();
    // "deleteFacebookRequest" (Ljava/lang/String;)V: request id.
    static void deleteFacebookRequest(const std::string& requestId);
    // "requestInvitableFriendsList", "requestUsedAppFriendsList" ()V.
    static void requestInvitableFriendsList();
    static void requestUsedAppFriendsList();
    // "sendInviteFriendRequest", "sendFriendGiftRequest" (Ljava/lang/String;)V: friend ids
    // joined by "&".
    static void sendInviteFriendRequest(const std::string& friendIds);
    static void sendFriendGiftRequest(const std::string& friendIds);

    // Sharing.
    // "shareWithContent" (ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V: share
    // type, text 1, text 2, the social account's first name, player level.
    static void shareWithContent(int type, const std::string& text1, const std::string& text2,
                                 const std::string& firstName, int level);
    // "umShareImage" (Ljava/lang/String;)V: image file path.
    static void umShareImage(const std::string& imagePath);

    // Local notifications.
    // "addLocalNotification" (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;
    // Ljava/lang/String;I)V: title, message, now and delay in seconds (decimal), id.
    static void addLocalNotification(const std::string& title, const std::string& message,
                                     const std::string& nowSeconds, const std::string& delaySeconds, int id);
};
