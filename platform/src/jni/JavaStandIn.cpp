/*
 * Drives static control methods of the configured Java bridge class through JNI. The public
 * methods go through callControl, which finds the Java method, runs the given lambda to convert
 * arguments and make the call, then clears and logs a Java exception. Methods that return
 * something turn a failed call into false, nullopt or an empty list; the void ones drop the
 * result.
 */
#include "pf/jni/JavaStandIn.h"

#include "pf/jni/JniHelper.h"

namespace pf::jni {

namespace {

// Calls one control method of the stand-in. `invoke` receives the method and the live
// local references of its arguments; returns false when the method is missing or threw.
template <typename Invoke>
bool callControl(const char* name, const char* sig, Invoke invoke) {
    MethodInfo info;
    if (!getStaticMethodInfo(info, name, sig)) return false;
    // getStaticMethodInfo hands over a local class reference; this object takes it and frees it on
    // return.
    LocalRef cls(info.env, info.classID);
    invoke(info);
    // The exception is checked after invoke has returned, so a lambda must not make ordinary JNI
    // calls once its Java call has thrown.
    return !checkAndClearException(info.env, name);
}

LocalRef javaString(JNIEnv* env, const std::string& text) { return LocalRef(env, newString(env, text)); }

LocalRef javaStrings(JNIEnv* env, const std::vector<std::string>& items) {
    return LocalRef(env, newStringArray(env, items));
}

}  // namespace

void JavaStandIn::setAnswer(const std::string& method, const std::string& valueText) {
    callControl("setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", [&](const MethodInfo& m) {
        // The wrappers release the Java strings when the lambda ends; on a thread attached from
        // native code no return to Java would free them.
        LocalRef a = javaString(m.env, method);
        LocalRef b = javaString(m.env, valueText);
        m.env->CallStaticVoidMethod(m.classID, m.methodID, a.get(), b.get());
    });
}

bool JavaStandIn::loadAnswers(const std::string& jsonFile) {
    bool loaded = false;
    const bool called = callControl("loadAnswers", "(Ljava/lang/String;)Z", [&](const MethodInfo& m) {
        LocalRef path = javaString(m.env, jsonFile);
        loaded = toBool(m.env->CallStaticBooleanMethod(m.classID, m.methodID, path.get()));
    });
    // called is tested too, as the value stored in loaded means nothing when Java threw.
    return called && loaded;
}

void JavaStandIn::setCallLog(const std::string& file) {
    callControl("setCallLog", "(Ljava/lang/String;)V", [&](const MethodInfo& m) {
        LocalRef path = javaString(m.env, file);
        m.env->CallStaticVoidMethod(m.classID, m.methodID, path.get());
    });
}

bool JavaStandIn::loadLibrary(const std::string& path) {
    // The Java method is void, so success here means that it was found and did not throw.
    return callControl("loadLibrary", "(Ljava/lang/String;)V", [&](const MethodInfo& m) {
        LocalRef javaPath = javaString(m.env, path);
        m.env->CallStaticVoidMethod(m.classID, m.methodID, javaPath.get());
    });
}

std::optional<std::string> JavaStandIn::invokeNative(const std::string& name,
                                                     const std::vector<std::string>& args) {
    std::string result;
    const bool called = callControl(
        "invokeNative", "(Ljava/lang/String;[Ljava/lang/String;)Ljava/lang/String;",
        [&](const MethodInfo& m) {
            LocalRef javaName = javaString(m.env, name);
            LocalRef javaArgs = javaStrings(m.env, args);
            LocalRef answer(
                m.env, m.env->CallStaticObjectMethod(m.classID, m.methodID, javaName.get(), javaArgs.get()));
            // Reading the string with an exception pending is not allowed in JNI. A null answer
            // becomes an empty string, so it differs from nullopt, which means that the call
            // failed.
            if (!m.env->ExceptionCheck()) result = toUtf8(m.env, static_cast<jstring>(answer.get()));
        });
    if (!called) return std::nullopt;
    return result;
}

void JavaStandIn::addReaction(const std::string& method, const std::string& nativeName,
                              const std::vector<std::string>& args) {
    callControl("addReaction", "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V",
                [&](const MethodInfo& m) {
                    LocalRef a = javaString(m.env, method);
                    LocalRef b = javaString(m.env, nativeName);
                    LocalRef c = javaStrings(m.env, args);
                    m.env->CallStaticVoidMethod(m.classID, m.methodID, a.get(), b.get(), c.get());
                });
}

std::vector<std::string> JavaStandIn::takeCalls() {
    std::vector<std::string> calls;
    callControl("takeCalls", "()[Ljava/lang/String;", [&](const MethodInfo& m) {
        LocalRef array(m.env, m.env->CallStaticObjectMethod(m.classID, m.methodID));
        // After a throw the list stays empty, and callControl clears the exception.
        if (!m.env->ExceptionCheck()) calls = toUtf8Vector(m.env, static_cast<jobjectArray>(array.get()));
    });
    return calls;
}

void JavaStandIn::reset() {
    callControl("reset", "()V",
                [](const MethodInfo& m) { m.env->CallStaticVoidMethod(m.classID, m.methodID); });
}

}  // namespace pf::jni
