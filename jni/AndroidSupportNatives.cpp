// Natives of the Java bridge class (JAVA_BRIDGE_PACKAGE.AndroidSupport). Each converts
// its Java arguments on the calling Java thread, then queues a closure that runs on the
// main thread at the next frame step, in call order; the closure updates the player model,
// calls the platform facade or posts the native's event. User data points to a copy owned
// by the closure, valid during the dispatch. NgetUserID alone answers at once, on the
// calling thread.

#include <jni.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Bridge/FBRequestInfo.h"
#include "Bridge/PlatformSupport.h"
#include "Bridge/SentFreeCoin.h"
#include "Bridge/SocialJson.h"
#include "Bridge/ThirdUserInfo.h"
#include "BuildSettings.h"
#include "Manager/OrderRequestManager.h"
#include "Manager/SpecialBonusManager.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/jni/JniHelper.h"
#include "pf/scene/Director.h"

namespace {

// Recursive so that the static_assert below can evaluate it at compile time. It stops at the first
// difference or at the shared terminator, so "app" and "app.bridge" differ at the fourth
// character.
constexpr bool sameText(const char* a, const char* b) {
    return *a == *b && (*a == '\0' || sameText(a + 1, b + 1));
}
// JNI names a native Java_<package with "_" for ".">_<class>_<method>; the exports
// below are spelled for this package.
static_assert(sameText(JAVA_BRIDGE_PACKAGE, "app.bridge"),
              "the Java_app_bridge_AndroidSupport_ exports must follow JAVA_BRIDGE_PACKAGE");

// The closure may run after the native has returned, so it must own everything it uses: no JNIEnv,
// no jstring and no reference to a local.
void runOnMain(std::function<void()> closure) {
    pf::Director::getInstance()->performOnMainThread(std::move(closure));
}

// Call on the main thread only, from inside a queued closure. Without user data the listeners get
// a null pointer.
void post(const char* event, void* userData = nullptr) {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, userData);
}

// Queues posting `event` with a pointer to the closure's own copy of `value`.
template <typename T>
void postWithValue(const char* event, T value) {
    // The lambda is mutable because user data is a non-const void*, which cannot take the address
    // of a const capture. Listeners must cast to a pointer to exactly T and copy what they want to
    // keep. The event name is captured as a bare pointer, so it has to outlive the queue, as the
    // notification constants do.
    runOnMain([event, value]() mutable { post(event, &value); });
}

void postWithoutData(const char* event) {
    runOnMain([event] { post(event); });
}

// The social account from the Java part stored in the player model, then the login-finish
// event of the login kind in progress (Google Play, WeChat, otherwise Facebook) with a
// success result.
void storeThirdUserInfo(ThirdUserInfo info) {
    // The account is stored before the event goes out, so a listener that reads the player model
    // already finds the new one. success is a local, so its address is good only until post
    // returns.
    User* user = User::getInstance();
    user->setThirdUserInfo(std::move(info));
    int success = 0;
    switch (user->getThirdLoginType()) {
        case User::THIRD_LOGIN_GOOGLE_PLAY:
            user->setThirdLoginType(User::THIRD_LOGIN_GOOGLE_PLAY);
            post(NOTIFICATION_GOOGLE_LOGIN_FINISH, &success);
            break;
        case User::THIRD_LOGIN_WECHAT:
            user->setThirdLoginType(User::THIRD_LOGIN_WECHAT);
            post(NOTIFICATION_WECHAT_LOGIN_FINISH, &success);
            break;
        // Any kind other than the two above is overwritten with Facebook, so the stored kind
        // agrees with the event that follows.
        default:
            user->setThirdLoginType(User::THIRD_LOGIN_FACEBOOK);
            post(NOTIFICATION_FACEBOOK_LOGIN_FINISH, &success);
            break;
    }
}

// Queues the friend list of `json`: parsed on the main thread, then `event` with a
// pointer to the list (nothing when the text is not JSON).
void postFriendList(JNIEnv* env, jstring json, const char* nativeName, const char* event) {
    // The capture converts the text now, on the Java thread, because env and the jstring belong to
    // this call. nativeName is kept as a bare pointer, so callers pass string literals. The list
    // lives on the closure's stack and is gone once the dispatch ends.
    runOnMain([text = pf::jni::toUtf8(env, json), nativeName, event] {
        std::vector<ThirdUserInfo> friends;
        if (SocialJson::parseFriends(text, nativeName, &friends)) post(event, &friends);
    });
}

}  // namespace

extern "C" {

// The result code goes to the facade unchanged; this native posts no event itself. The two login
// natives below work the same way for their own login kinds.
JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NnotifyFBLoginFinishToGame(JNIEnv*, jclass,
                                                                                 jint result) {
    runOnMain([result] { PlatformSupport::notifyFBLoginFinishToGame(static_cast<int>(result)); });
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NnotifyGPLoginFinishToGame(JNIEnv*, jclass,
                                                                                 jint result) {
    runOnMain([result] { PlatformSupport::notifyGPLoginFinishToGame(static_cast<int>(result)); });
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NnotifyWechatLoginFinishToGame(JNIEnv*, jclass,
                                                                                     jint result) {
    runOnMain([result] { PlatformSupport::notifyWechatLoginFinishToGame(static_cast<int>(result)); });
}

// Reports the outcome of a publish action through the facade, in the same way as the login
// results.
JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NnotifyFBPublishActionResultToGame(JNIEnv*, jclass,
                                                                                         jint result) {
    runOnMain([result] { PlatformSupport::notifyFBPublishActionResultToGame(static_cast<int>(result)); });
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NsetThirdUserInfo(JNIEnv* env, jclass, jstring id,
                                                                        jstring firstName, jstring lastName,
                                                                        jstring pictureUrl,
                                                                        jboolean silhouette) {
    // All fields are gathered into one value first, so the main thread stores a complete account
    // in one step and never sees a half-filled one.
    ThirdUserInfo info;
    info.id = pf::jni::toUtf8(env, id);
    info.firstName = pf::jni::toUtf8(env, firstName);
    info.lastName = pf::jni::toUtf8(env, lastName);
    info.pictureUrl = pf::jni::toUtf8(env, pictureUrl);
    info.isSilhouette = pf::jni::toBool(silhouette);
    // Mutable lets the closure move the account out of its capture; that leaves the capture spent,
    // which is fine because the closure runs once.
    runOnMain([info = std::move(info)]() mutable { storeThirdUserInfo(std::move(info)); });
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NqueryFacebookRequest(JNIEnv* env, jclass,
                                                                            jstring json) {
    // Parsing waits for the main thread, so only the text conversion costs the Java thread time.
    // Listeners get a pointer to the request vector; when the parser reports failure, no event is
    // posted.
    runOnMain([text = pf::jni::toUtf8(env, json)] {
        std::vector<FBRequestInfo> requests;
        if (SocialJson::parseAppRequests(text, &requests))
            post(NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, &requests);
    });
}

// Differs from the next native only in the event and in the name handed to the parser.
JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NrequestInvitableFriendsList(JNIEnv* env, jclass,
                                                                                   jstring json) {
    postFriendList(env, json, "NrequestInvitableFriendsList", NOTIFICATION_REQUEST_INVITABLE_FRIENDS);
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NrequestUsedAppFriendsList(JNIEnv* env, jclass,
                                                                                 jstring json) {
    postFriendList(env, json, "NrequestUsedAppFriendsList", NOTIFICATION_REQUEST_USEDAPP_FRIENDS);
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NcreateWithFacebookAction(JNIEnv* env, jclass,
                                                                                jstring actionType,
                                                                                jstring actionId) {
    // The action type and id are stored in every case, but the event is posted only once a player
    // id is known. An action that arrives before that just stays in the player model.
    runOnMain([type = pf::jni::toUtf8(env, actionType), id = pf::jni::toUtf8(env, actionId)] {
        User* user = User::getInstance();
        user->setFBShareActionType(type);
        user->setFBShareActionID(id);
        if (!user->getUserId().empty()) post(NOTIFICATION_CHECK_SHARE_GOLD);
    });
}

// Answered on the calling Java thread from the lock-guarded copy of the player id.
JNIEXPORT jstring JNICALL Java_app_bridge_AndroidSupport_NgetUserID(JNIEnv* env, jclass) {
    // Does not wait for the queue, so the answer can predate changes whose closures have yet to
    // run.
    return pf::jni::newString(env, User::getInstance()->getUserIdCopy());
}

// The user data is a std::string holding the request id.
JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NdeleteFacebookRequest(JNIEnv* env, jclass,
                                                                             jstring requestId) {
    postWithValue(NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH, pf::jni::toUtf8(env, requestId));
}

// Carries no data: listeners learn only that the invitation went out.
JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NsendInviteFriendRequest(JNIEnv*, jclass) {
    postWithoutData(NOTIFICATION_INVITE_FRIEND_SUCCESS);
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NsendFriendGiftRequest(JNIEnv* env, jclass,
                                                                             jobjectArray recipientIds,
                                                                             jstring requestId) {
    // Recipients and request id travel together in one struct, and listeners receive a pointer to
    // a SentFreeCoin.
    SentFreeCoin sent;
    sent.recipientIds = pf::jni::toUtf8Vector(env, recipientIds);
    sent.requestId = pf::jni::toUtf8(env, requestId);
    postWithValue(NOTIFICATION_SEND_FREECOIN_SUCCESS, std::move(sent));
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NbuyProductFailed(JNIEnv* env, jclass, jstring reason) {
    std::string text = pf::jni::toUtf8(env, reason);
    // Listeners of this event must handle two forms: null user data when there is no reason text,
    // otherwise a pointer to a std::string with the reason.
    if (text.empty()) {
        postWithoutData(NOTIFICATION_PURCHASED_FAILED);
        return;
    }
    postWithValue(NOTIFICATION_PURCHASED_FAILED, std::move(text));
}

// Hands the product id and token to the order manager on the main thread. No purchase event is
// posted here.
JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NbuyProductSuccess(JNIEnv* env, jclass,
                                                                         jstring productId, jstring token) {
    runOnMain([id = pf::jni::toUtf8(env, productId), token = pf::jni::toUtf8(env, token)] {
        OrderRequestManager::getInstance()->requestOrderForAndroid(id, token, false);
    });
}

// Passes on only the product id; the order manager does the rest on the main thread.
JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NrepairOrderSuccess(JNIEnv* env, jclass,
                                                                          jstring productId) {
    runOnMain([id = pf::jni::toUtf8(env, productId)] {
        OrderRequestManager::getInstance()->repairOrderSuccess(id);
    });
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NreslutGoogleShopPrices(JNIEnv* env, jclass,
                                                                              jstring prices) {
    // The price text is stored as received, with no parsing or check here.
    runOnMain([text = pf::jni::toUtf8(env, prices)] { User::getInstance()->setAPIShopPrices(text); });
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NumShareCallBack(JNIEnv*, jclass, jboolean result) {
    // Listeners read the user data through a bool pointer, so the size of bool is part of the
    // contract with them.
    static_assert(sizeof(bool) == 1, "the share result is passed as one byte");
    postWithValue(NOTIFICATION_UMSHARE_FINISH, pf::jni::toBool(result));
}

// The user data is an int. The cast fixes T as int, whatever type jint is on the platform.
JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NcheckToken(JNIEnv*, jclass, jint result) {
    postWithValue(NOTIFICATION_LOGIN_CHECK_TOKEN, static_cast<int>(result));
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NaddLocalNotification(JNIEnv*, jclass) {
    // Both calls share one closure, so they run back to back in this order, with no other queued
    // work between them.
    runOnMain([] {
        SpecialBonusManager::getInstance()->addLocalNotification();
        User::getInstance()->addLocalNotification();
    });
}

// This event and the failure event below carry null user data, so the event name alone tells the
// outcome.
JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NthirdPaySuccess(JNIEnv*, jclass) {
    postWithoutData(NOTIFICATION_THIRD_PAY_SUCCESS);
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NthirdPayFailed(JNIEnv*, jclass) {
    postWithoutData(NOTIFICATION_THIRD_PAY_FAILED);
}

}  // extern "C"
