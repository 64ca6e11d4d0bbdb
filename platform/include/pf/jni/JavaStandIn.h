#pragma once
// Driver of the Java stand-in bridge class (Config::javaBridgeClass) through JNI, for
// the host and the tests. Every call is synchronous and may come from any thread (the
// thread is attached on demand). When the stand-in class or one of its control methods
// is missing, the call does nothing and returns its default.

#include <optional>
#include <string>
#include <vector>

namespace pf::jni {

class JavaStandIn {
public:
    // Sets the answer of a static method, e.g. ("getAppVersionName", "2.3.1");
    // boolean methods read "true" or "1" as true. Takes effect for the next call.
    static void setAnswer(const std::string& method, const std::string& valueText);
    // Reads a JSON object of method name to answer (string, boolean or number values).
    // False when the file cannot be read or parsed; no answer changes then.
    static bool loadAnswers(const std::string& jsonFile);
    // Appends every later call line to `file` (empty stops the file log).
    static void setCallLog(const std::string& file);
    // Has the stand-in load a native library with System.load; the VM then runs its
    // JNI_OnLoad on this thread. False when the library cannot be loaded.
    static bool loadLibrary(const std::string& path);
    // Calls the native `name` on a Java worker thread and waits for it. Arguments are
    // texts converted by the native's parameter types (int, boolean "true"/"false",
    // String, String[] split at "&"). Returns the native's String result ("" for void
    // natives), or nullopt for an unknown native, bad arguments or a failing native.
    static std::optional<std::string> invokeNative(const std::string& name,
                                                   const std::vector<std::string>& args);
    // Makes every later call of the static `method` call the native `nativeName` with
    // `args` (as invokeNative) before it returns.
    static void addReaction(const std::string& method, const std::string& nativeName,
                            const std::vector<std::string>& args);
    // The recorded calls, one JSON line {"method":...,"args":[...]} each, in call order;
    // they are forgotten by this call.
    static std::vector<std::string> takeCalls();
    // Forgets calls, answers, reactions and the call log: back to the default answers.
    static void reset();
};

}  // namespace pf::jni
