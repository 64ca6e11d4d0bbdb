#pragma once
// The Java bridge: access to the process's Java VM, static method lookup on the
// bridge class, exception handling and string conversions (real JNI).
//
// Threads: every function takes or returns a JNIEnv of the calling thread. getEnv()
// attaches a thread the VM does not know yet; it is detached when that thread exits.

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "pf/jni/LocalRef.h"

// Defined by the game: called once from the library-load hook (JNI_OnLoad), on the
// Java thread that loads the game library, after the VM has been stored.
void appNativeInit(JNIEnv* env);

namespace pf::jni {

// A resolved static method. `classID` is a local reference the caller owns (wrap it
// in LocalRef); `env` belongs to the calling thread.
struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Stores the process's VM (the load hook and createJavaVM call it). Thread-safe.
void setJavaVM(JavaVM* vm);
// The stored VM, or null before one is known.
JavaVM* getJavaVM();

// The calling thread's JNIEnv. A thread that is not attached is attached now and
// detached automatically when it exits. Null (and logged) when no VM is known or
// attaching fails.
JNIEnv* getEnv();

// Looks up the static method `name` with JNI signature `sig` on class `cls` (slash
// form, "app/bridge/AndroidSupport"; empty means Config::javaBridgeClass). On success
// fills `info` and returns true. When the class or method is missing, clears the
// pending Java exception, deletes the class reference and returns false; nothing is
// logged, since a missing method is an ordinary "do nothing".
bool getStaticMethodInfo(MethodInfo& info, const std::string& cls, const char* name, const char* sig);
bool getStaticMethodInfo(MethodInfo& info, const char* name, const char* sig);

// When a Java exception is pending: logs "jni: exception in <where>", clears it and
// returns true. Returns false when none is pending.
bool checkAndClearException(JNIEnv* env, const char* where);

// A new Java string (local reference, caller owns) from UTF-8 text. Goes through
// UTF-16, so NUL and characters beyond the BMP survive; each invalid byte becomes
// U+FFFD. Null only when the VM cannot allocate (an exception is then pending).
jstring newString(JNIEnv* env, const std::string& utf8);

// UTF-8 text of a Java string, surrogate pairs joined; a lone surrogate becomes
// U+FFFD. A null string gives "".
std::string toUtf8(JNIEnv* env, jstring str);

// UTF-8 texts of a Java String[] in order; null elements give "", a null array none.
std::vector<std::string> toUtf8Vector(JNIEnv* env, jobjectArray array);

// A new Java String[] (local reference, caller owns) holding `items` in order.
jobjectArray newStringArray(JNIEnv* env, const std::vector<std::string>& items);

// A jboolean is true when it is anything other than JNI_FALSE.
inline bool toBool(jboolean value) { return value != JNI_FALSE; }

// UTF-8 <-> UTF-16 conversions used by newString and toUtf8 (no VM needed).
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

// Receives the VM's own console output (JNI check warnings among it); same form as
// the "vfprintf" option of JNI_CreateJavaVM.
using VmOutputHook = jint(JNICALL*)(FILE* stream, const char* format, va_list args);

// Creates the process's one Java VM on the calling thread (which stays attached) with
// the given options ("-Djava.class.path=...", "-Xcheck:jni", ...), and stores it.
// Returns null (and logs) on failure or when a VM already exists.
JavaVM* createJavaVM(const std::vector<std::string>& options, VmOutputHook output = nullptr);

}  // namespace pf::jni
