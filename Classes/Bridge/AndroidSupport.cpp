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

    jvalue operator()(const std::string& text) {
        jvalue value{};
        value.l = pf::jni::newString(env_, text);
        strings_.emplace_back(env_, value.l);
        return value;
    }
    jvalue operator()(const char* text) { return (*this)(std::string(text ? text : "")); }
    jvalue operator()(int number) {
        jvalue value{};
        value.i = number;
        return value;
    }
    jvalue operator()(bool flag) {
        jvalue value{};
        value.z = flag ? JNI_TRUE : JNI_FALSE;
        return value;
    }

private:
    JNIEnv* env_;
    std::vector<LocalRef> strings_;
};

// The Call...MethodA of each result type, and its result when the call cannot be made.
template <typename R>
struct StaticCall;

template <>
struct StaticCall<void> {
    static void invoke(const MethodInfo& m, const jvalue* args, const char* name) {
        m.env->CallStaticVoidMethodA(m.classID, m.methodID, args);
        pf::jni::checkAndClearException(m.env, name);
    }
};

template <>
struct StaticCall<bool> {
    static bool invoke(const MethodInfo& m, const jvalue* args, const char* name) {
        const jboolean result = m.env->CallStaticBooleanMethodA(m.classID, m.methodID, args);
        if (pf::jni::checkAndClearException(m.env, name)) return false;
        return pf::jni::toBool(result);
    }
};

template <>
struct StaticCall<std::string> {
    static std::string invoke(const MethodInfo& m, const jvalue* args, const char* name) {
        LocalRef result(m.env, m.env->CallStaticObjectMethodA(m.classID, m.methodID, args));
        if (pf::jni::checkAndClearException(m.env, name)) return "";
        return pf::jni::toUtf8(m.env, static_cast<jstring>(result.get()));
    }
};

// Calls the bridge class's static `name` with JNI signature `sig`, passing std::string,
// int and bool arguments as Java String, int and boolean. Returns R's default when the
// method is missing or throws; every local reference is released before returning.
template <typename R, typename... Args>
R callStatic(const char* name, const char* sig, const Args&... args) {
    MethodInfo info;
    if (!pf::jni::getStaticMethodInfo(info, name, sig)) return R();
    LocalRef cls(info.env, info.classID);
    JavaArgs toJava(info.env);
    const jvalue values[sizeof...(Args) + 1] = {toJava(args)...};
    return StaticCall<R>::invoke(info, values, name);
}

}  // namespace

std::string AndroidSupport::getUniId() { return callStatic<std::string>("getUniId", "()Ljava/lang/String;"); }

std::string AndroidSupport::getAppVersionName() {
    return callStatic<std::string>("getAppVersionName", "()Ljava/lang/String;");
}

void AndroidSupport::openUrlString(const std::string& url) {
    callStatic<void>("openUrlString", "(Ljava/lang/String;)V", url);
}

void AndroidSupport::idleTimerDisabled(bool keepScreenOn) {
    callStatic<void>("idleTimerDisabled", "(Z)V", keepScreenOn);
}

void AndroidSupport::showExitGameDialog() { callStatic<void>("showExitGameDialog", "()V"); }

void AndroidSupport::initIAPBundleID(const std::string& productIds) {
    callStatic<void>("initIAPBundleID", "(Ljava/lang/String;)V", productIds);
}

void AndroidSupport::levelUp(const std::string& playerId, const std::string& levelText) {
    callStatic<void>("levelUp", "(Ljava/lang/String;Ljava/lang/String;)V", playerId, levelText);
}

void AndroidSupport::accountLoginEvent(const std::string& playerId, const std::string& kindName) {
    callStatic<void>("accountLoginEvent", "(Ljava/lang/String;Ljava/lang/String;)V", playerId, kindName);
}

void AndroidSupport::addLocalNotification(const std::string& title, const std::string& message,
                                          const std::string& nowSeconds, const std::string& delaySeconds,
                                          int id) {
    callStatic<void>("addLocalNotification",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", title,
                     message, nowSeconds, delaySeconds, id);
}

void AndroidSupport::loginToFacebook() { callStatic<void>("loginToFacebook", "()V"); }

void AndroidSupport::loginToGooglePlay() { callStatic<void>("loginToGooglePlay", "()V"); }

void AndroidSupport::loginToWechat() { callStatic<void>("loginToWechat", "()V"); }

void AndroidSupport::showThirdLoginView() { callStatic<void>("showThirdLoginView", "()V"); }

void AndroidSupport::initFacebookUserInfo() { callStatic<void>("initFacebookUserInfo", "()V"); }

void AndroidSupport::requestFacebookPublishAction() {
    pf::log("support requestFacebookPublishAction");
    callStatic<void>("requestFacebookPublishAction", "()V");
}

bool AndroidSupport::isHaveFBPublishActions() { return callStatic<bool>("isHaveFBPublishActions", "()Z"); }

void AndroidSupport::queryFacebookRequest() { callStatic<void>("queryFacebookRequest", "()V"); }

void AndroidSupport::deleteFacebookRequest(const std::string& requestId) {
    callStatic<void>("deleteFacebookRequest", "(Ljava/lang/String;)V", requestId);
}
