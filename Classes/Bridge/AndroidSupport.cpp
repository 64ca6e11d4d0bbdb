/*
 * Turns plain C++ arguments into static Java calls over JNI and turns the answers back into C++
 * values. Each public function supplies a method name, a JNI signature and arguments to callStatic
 * or callVoid; both go through tryCallStatic, which finds the method, converts the arguments with
 * JavaArgs and hands them to the StaticCall of the result type. Nothing is kept between calls. The
 * signature is plain text that the compiler cannot compare with the arguments or the result type,
 * so these must be changed together.
 */
#include "Bridge/AndroidSupport.h"

#include <vector>

#include "pf/base/Log.h"
#include "pf/jni/JniHelper.h"

namespace {

using pf::jni::LocalRef;
using pf::jni::MethodInfo;

// Java values of one call's arguments; owns the Java strings it creates.
class JavaArgs {
public:
    explicit JavaArgs(JNIEnv* env) : env_(env) {}

    // The returned jvalue holds only the raw handle, while strings_ owns the reference. The value
    // is therefore usable only as long as this JavaArgs lives.
    jvalue operator()(const std::string& text) {
        jvalue value{};
        value.l = pf::jni::newString(env_, text);
        strings_.emplace_back(env_, value.l);
        return value;
    }
    // Without this overload a C string would pick the bool one, because pointer to bool is a
    // built-in conversion and wins over building a std::string. Null becomes "".
    jvalue operator()(const char* text) { return (*this)(std::string(text ? text : "")); }
    jvalue operator()(int number) {
        jvalue value{};
        value.i = number;
        return value;
    }
    // A bool matches this exactly and so does not widen to int. The distinction matters because a
    // "Z" parameter is read from the z member of jvalue and an "I" parameter from i.
    jvalue operator()(bool flag) {
        jvalue value{};
        value.z = flag ? JNI_TRUE : JNI_FALSE;
        return value;
    }

private:
    // A JNIEnv belongs to one thread, so the object must be used on the thread that obtained it.
    JNIEnv* env_;
    std::vector<LocalRef> strings_;
};

// The answer of a Java method that returns nothing.
struct NoResult {};

// The Call...MethodA of each result type. invoke makes the call and returns whether it
// returned without a Java exception; only then is `*out` set.
template <typename R>
struct StaticCall;

template <>
struct StaticCall<NoResult> {
    // There is no answer to store, so the NoResult pointer is unnamed and the exception check
    // alone decides the return value.
    static bool invoke(const MethodInfo& m, const jvalue* args, const char* name, NoResult*) {
        m.env->CallStaticVoidMethodA(m.classID, m.methodID, args);
        return !pf::jni::checkAndClearException(m.env, name);
    }
};

template <>
struct StaticCall<bool> {
    static bool invoke(const MethodInfo& m, const jvalue* args, const char* name, bool* out) {
        // The result is held in a local first because it means nothing if the method threw; `*out`
        // is written only after the exception check.
        const jboolean result = m.env->CallStaticBooleanMethodA(m.classID, m.methodID, args);
        if (pf::jni::checkAndClearException(m.env, name)) return false;
        *out = pf::jni::toBool(result);
        return true;
    }
};

template <>
struct StaticCall<std::string> {
    static bool invoke(const MethodInfo& m, const jvalue* args, const char* name, std::string* out) {
        // The reference is wrapped before the exception check so that both return paths release
        // it. The check in turn must come before toUtf8, since most JNI functions may not be
        // called while an exception is pending.
        LocalRef result(m.env, m.env->CallStaticObjectMethodA(m.classID, m.methodID, args));
        if (pf::jni::checkAndClearException(m.env, name)) return false;
        *out = pf::jni::toUtf8(m.env, static_cast<jstring>(result.get()));
        return true;
    }
};

// The one path of every Java call: calls the bridge class's static `name` with JNI
// signature `sig`, passing std::string, int and bool arguments as Java String, int and
// boolean. Returns whether the call was made (the method exists and did not throw);
// `*out` then holds its answer and is left alone otherwise. Every local reference is
// released before returning.
template <typename R, typename... Args>
bool tryCallStatic(R* out, const char* name, const char* sig, const Args&... args) {
    MethodInfo info;
    // A failed lookup ends the call before any argument is converted, so no Java string is created
    // for it.
    if (!pf::jni::getStaticMethodInfo(info, name, sig)) return false;
    // Takes over the class reference found by the lookup. info.classID stays usable in invoke
    // because cls is destroyed only when this function returns.
    LocalRef cls(info.env, info.classID);
    JavaArgs toJava(info.env);
    // The extra element keeps the array legal when there are no arguments, as C++ has no
    // zero-length arrays. Braced initialisation runs left to right, so the values keep the order
    // of the signature: the five arguments of shareWithContent fill entries 0 to 4 of six, and
    // entry 5 stays zero.
    const jvalue values[sizeof...(Args) + 1] = {toJava(args)...};
    return StaticCall<R>::invoke(info, values, name, out);
}

// tryCallStatic with R's default ("" / false) when the call cannot be made.
template <typename R, typename... Args>
R callStatic(const char* name, const char* sig, const Args&... args) {
    // The braces matter for bool, which would otherwise be uninitialised when the call fails and
    // `*out` is left alone.
    R result{};
    // The success flag is dropped here, so a caller cannot tell a failed call from a Java answer
    // of false or "". Code that needs the difference uses tryCallStatic or callVoid.
    tryCallStatic(&result, name, sig, args...);
    return result;
}

// tryCallStatic of a method that returns nothing.
template <typename... Args>
bool callVoid(const char* name, const char* sig, const Args&... args) {
    // Exists only to let the compiler deduce R as NoResult, which selects the void call.
    NoResult none;
    return tryCallStatic(&none, name, sig, args...);
}

constexpr char kNoArgs[] = "()V";
constexpr char kOneString[] = "(Ljava/lang/String;)V";
constexpr char kTwoStrings[] = "(Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

std::string AndroidSupport::getUniId() { return callStatic<std::string>("getUniId", "()Ljava/lang/String;"); }

std::string AndroidSupport::getAppVersionName() {
    return callStatic<std::string>("getAppVersionName", "()Ljava/lang/String;");
}

void AndroidSupport::idleTimerDisabled(bool keepScreenOn) {
    callVoid("idleTimerDisabled", "(Z)V", keepScreenOn);
}

void AndroidSupport::showExitGameDialog() { callVoid("showExitGameDialog", kNoArgs); }

void AndroidSupport::openUrlString(const std::string& url) { callVoid("openUrlString", kOneString, url); }

void AndroidSupport::openUrl(const std::string& url) { callVoid("openUrl", kOneString, url); }

// False covers both a Java answer of false and a call that could not be made.
bool AndroidSupport::copyStringToPasteboard(const std::string& text) {
    return callStatic<bool>("copyStringToPasteboard", "(Ljava/lang/String;)Z", text);
}

void AndroidSupport::email(const std::string& recipient, const std::string& subject,
                           const std::string& body) {
    // All three parameters have the same type, so neither the compiler nor the signature notices a
    // changed order.
    callVoid("email", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", recipient, subject, body);
}

void AndroidSupport::message(const std::string& text) { callVoid("message", kOneString, text); }

bool AndroidSupport::canSendEmail() { return callStatic<bool>("canSendEmail", "()Z"); }

bool AndroidSupport::canSendMessage() {
    const bool can = callStatic<bool>("canSendMessage", "()Z");
    // Also runs when the call could not be made, and then logs 0.
    pf::log("canSendMessage = %d", can ? 1 : 0);
    return can;
}

void AndroidSupport::initIAPBundleID(const std::string& productIds) {
    callVoid("initIAPBundleID", kOneString, productIds);
}

// Passes on callVoid's flag, unlike the other void Java calls here, so the facade can react at
// once when no purchase was started. True says nothing about the outcome of the purchase.
bool AndroidSupport::buyProduct(const std::string& productId, const std::string& priceText) {
    return callVoid("buyProduct", kTwoStrings, productId, priceText);
}

std::string AndroidSupport::getLocalPriceAndSymbol(const std::string& productId) {
    return callStatic<std::string>("getLocalPriceAndSymbol", "(Ljava/lang/String;)Ljava/lang/String;",
                                   productId);
}

void AndroidSupport::startCheckOrder() { callVoid("startCheckOrder", kNoArgs); }

void AndroidSupport::startGetGoogleShopPrices(const std::string& productIds) {
    callVoid("startGetGoogleShopPrices", kOneString, productIds);
}

void AndroidSupport::payByThird(const std::string& text) { callVoid("payByThird", kOneString, text); }

void AndroidSupport::openShopEvent(const std::string& playerId) {
    callVoid("openShopEvent", kOneString, playerId);
}

// The level travels as text, matching the second String of kTwoStrings; an int argument would need
// an "I" in the signature.
void AndroidSupport::levelUp(const std::string& playerId, const std::string& levelText) {
    callVoid("levelUp", kTwoStrings, playerId, levelText);
}

void AndroidSupport::accountLoginEvent(const std::string& playerId, const std::string& kindName) {
    callVoid("accountLoginEvent", kTwoStrings, playerId, kindName);
}

void AndroidSupport::loginToFacebook() { callVoid("loginToFacebook", kNoArgs); }

void AndroidSupport::loginToGooglePlay() { callVoid("loginToGooglePlay", kNoArgs); }

void AndroidSupport::loginToWechat() { callVoid("loginToWechat", kNoArgs); }

void AndroidSupport::showThirdLoginView() { callVoid("showThirdLoginView", kNoArgs); }

void AndroidSupport::logoutFacebook() { callVoid("logoutFacebook", kNoArgs); }

void AndroidSupport::logoutGooglePlay() { callVoid("logoutGooglePlay", kNoArgs); }

void AndroidSupport::logoutThird() { callVoid("logoutThird", kNoArgs); }

void AndroidSupport::initFacebookUserInfo() { callVoid("initFacebookUserInfo", kNoArgs); }

void AndroidSupport::requestFacebookPublishAction() {
    // Logged before the call, so the line appears even if the Java method is missing.
    pf::log("support requestFacebookPublishAction");
    callVoid("requestFacebookPublishAction", kNoArgs);
}

bool AndroidSupport::isHaveFBPublishActions() { return callStatic<bool>("isHaveFBPublishActions", "()Z"); }

void AndroidSupport::queryFacebookRequest() { callVoid("queryFacebookRequest", kNoArgs); }

void AndroidSupport::deleteFacebookRequest(const std::string& requestId) {
    callVoid("deleteFacebookRequest", kOneString, requestId);
}

void AndroidSupport::requestInvitableFriendsList() { callVoid("requestInvitableFriendsList", kNoArgs); }

void AndroidSupport::requestUsedAppFriendsList() { callVoid("requestUsedAppFriendsList", kNoArgs); }

void AndroidSupport::sendInviteFriendRequest(const std::string& friendIds) {
    callVoid("sendInviteFriendRequest", kOneString, friendIds);
}

void AndroidSupport::sendFriendGiftRequest(const std::string& friendIds) {
    callVoid("sendFriendGiftRequest", kOneString, friendIds);
}

void AndroidSupport::shareWithContent(int type, const std::string& text1, const std::string& text2,
                                      const std::string& firstName, int level) {
    // The two "I" codes at the ends stand for type and level, with the three strings between them.
    callVoid("shareWithContent", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", type, text1,
             text2, firstName, level);
}

void AndroidSupport::umShareImage(const std::string& imagePath) {
    callVoid("umShareImage", kOneString, imagePath);
}

void AndroidSupport::addLocalNotification(const std::string& title, const std::string& message,
                                          const std::string& nowSeconds, const std::string& delaySeconds,
                                          int id) {
    // Both times go over as strings and only id as an int, hence four String codes followed by one
    // "I".
    callVoid("addLocalNotification",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", title, message,
             nowSeconds, delaySeconds, id);
}
