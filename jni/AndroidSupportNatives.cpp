// Natives of the Java bridge class (JAVA_BRIDGE_PACKAGE.AndroidSupport). Each converts
// its Java arguments on the calling Java thread, then queues a closure that runs on the
// main thread at the next frame step, in call order; the closure posts the native's
// event. User data points to a copy owned by the closure, valid during the dispatch.

#include <jni.h>

#include <functional>
#include <string>
#include <utility>

#include "BuildSettings.h"
#include "Utils/Notifications.h"
#include "pf/Director.h"
#include "pf/EventDispatcher.h"
#include "pf/JniHelper.h"

namespace {

constexpr bool sameText(const char* a, const char* b) {
    return *a == *b && (*a == '\0' || sameText(a + 1, b + 1));
}
// JNI names a native Java_<package with "_" for ".">_<class>_<method>; the exports
// below are spelled for this package.
static_assert(sameText(JAVA_BRIDGE_PACKAGE, "app.bridge"),
              "the Java_app_bridge_AndroidSupport_ exports must follow JAVA_BRIDGE_PACKAGE");

void runOnMain(std::function<void()> closure) {
    pf::Director::getInstance()->performOnMainThread(std::move(closure));
}

void post(const char* event, void* userData = nullptr) {
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, userData);
}

// Queues posting `event` with a pointer to the closure's own copy of `value`.
template <typename T>
void postWithValue(const char* event, T value) {
    runOnMain([event, value]() mutable { post(event, &value); });
}

void postWithoutData(const char* event) {
    runOnMain([event] { post(event); });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NdeleteFacebookRequest(JNIEnv* env, jclass,
                                                                             jstring requestId) {
    postWithValue(NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH, pf::jni::toUtf8(env, requestId));
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NsendInviteFriendRequest(JNIEnv*, jclass) {
    postWithoutData(NOTIFICATION_INVITE_FRIEND_SUCCESS);
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NbuyProductFailed(JNIEnv* env, jclass, jstring reason) {
    std::string text = pf::jni::toUtf8(env, reason);
    if (text.empty()) {
        postWithoutData(NOTIFICATION_PURCHASED_FAILED);
        return;
    }
    postWithValue(NOTIFICATION_PURCHASED_FAILED, std::move(text));
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NumShareCallBack(JNIEnv*, jclass, jboolean result) {
    static_assert(sizeof(bool) == 1, "the share result is passed as one byte");
    postWithValue(NOTIFICATION_UMSHARE_FINISH, pf::jni::toBool(result));
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NcheckToken(JNIEnv*, jclass, jint result) {
    postWithValue(NOTIFICATION_LOGIN_CHECK_TOKEN, static_cast<int>(result));
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NthirdPaySuccess(JNIEnv*, jclass) {
    postWithoutData(NOTIFICATION_THIRD_PAY_SUCCESS);
}

JNIEXPORT void JNICALL Java_app_bridge_AndroidSupport_NthirdPayFailed(JNIEnv*, jclass) {
    postWithoutData(NOTIFICATION_THIRD_PAY_FAILED);
}

}  // extern "C"
