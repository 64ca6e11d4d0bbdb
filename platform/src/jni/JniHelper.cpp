/*
 * Connects native threads and strings with the Java VM. getEnv gives the calling thread its
 * environment, attaching the thread when needed and arranging its detach at thread exit; method
 * lookup builds on it. Text passes between UTF-8 and UTF-16 through the converters here, with
 * U+FFFD in place of invalid input. The VM pointer is shared by all threads and has to be set, by
 * setJavaVM or createJavaVM, before getEnv can work.
 */
#include "pf/jni/JniHelper.h"

#include <pthread.h>

#include <atomic>

#include "pf/base/Config.h"
#include "pf/base/Log.h"

namespace pf::jni {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};
pthread_key_t g_detachKey;
pthread_once_t g_detachKeyOnce = PTHREAD_ONCE_INIT;

constexpr char32_t kReplacement = 0xFFFD;

void detachAtThreadExit(void* vm) { static_cast<JavaVM*>(vm)->DetachCurrentThread(); }

void createDetachKey() { pthread_key_create(&g_detachKey, detachAtThreadExit); }

JNIEnv* attachCurrentThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("jni: cannot attach thread");
        return nullptr;
    }
    // The key has to exist before a value is set for it; pthread_once makes it once for all
    // threads.
    pthread_once(&g_detachKeyOnce, createDetachKey);
    // pthread runs a key's destructor only for a non-null value, so storing vm is what makes
    // detachAtThreadExit run for this thread. Threads that were already attached do not get here
    // and are not detached.
    pthread_setspecific(g_detachKey, vm);
    return env;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point at `i`, advancing `i`; an invalid sequence yields U+FFFD and
// skips only its first byte, so the next valid character is kept.
char32_t decodeUtf8(const std::string& s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        // length counts the bytes after the lead, and minimum is the smallest value that needs
        // this form. E2 82 AC starts with 2, then gives 0x82 and 0x20AC.
        length = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    if (i + length > s.size()) return kReplacement;
    for (int k = 0; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(s[i + k]);
        // i still points just after the lead byte: C3 41 gives U+FFFD, and the 41 is then read as
        // A.
        if (!isContinuation(byte)) return kReplacement;
        cp = (cp << 6) | (byte & 0x3F);
    }
    // Overlong forms such as C0 80, values past U+10FFFF and surrogates fit the bit pattern but
    // are invalid UTF-8.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    i += length;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* getJavaVM() { return g_vm.load(); }

// The returned pointer belongs to the calling thread and must not be used on another one.
JNIEnv* getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) {
        log("jni: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED) return attachCurrentThread(vm);
    log("jni: GetEnv failed (%d)", static_cast<int>(status));
    return nullptr;
}

// On success info.classID is a local reference that the caller has to release; on failure info is
// unchanged.
bool getStaticMethodInfo(MethodInfo& info, const std::string& cls, const char* name, const char* sig) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    const std::string& className = cls.empty() ? config().javaBridgeClass : cls;
    jclass classID = env->FindClass(className.c_str());
    if (!classID) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, name, sig);
    if (!methodID) {
        env->ExceptionClear();
        env->DeleteLocalRef(classID);
        return false;
    }
    info = MethodInfo{env, classID, methodID};
    return true;
}

bool getStaticMethodInfo(MethodInfo& info, const char* name, const char* sig) {
    return getStaticMethodInfo(info, std::string(), name, sig);
}

bool checkAndClearException(JNIEnv* env, const char* where) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    log("jni: exception in %s", where);
    return true;
}

std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // The byte count is enough: a four-byte character becomes two units and an invalid byte one.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
            continue;
        }
        // U+1F600 gives v = 0xF600, whose upper ten bits make D83D and lower ten DE00.
        const char32_t v = cp - 0x10000;
        out += static_cast<char16_t>(0xD800 + (v >> 10));
        out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            // The low surrogate was used up with the high one; without this step it would come out
            // again as U+FFFD.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

jstring newString(JNIEnv* env, const std::string& utf8) {
    const std::u16string utf16 = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
    // NewStringUTF expects modified UTF-8, which encodes characters above U+FFFF differently,
    // hence the UTF-16 call.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::string toUtf8(JNIEnv* env, jstring str) {
    if (!str) return "";
    const jsize length = env->GetStringLength(str);
    std::u16string utf16(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(str, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

std::vector<std::string> toUtf8Vector(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> out;
    if (!array) return out;
    const jsize length = env->GetArrayLength(array);
    out.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        // The element's reference is freed before the next one is fetched, so a long array does
        // not fill the local reference table.
        LocalRef element(env, env->GetObjectArrayElement(array, i));
        out.push_back(toUtf8(env, static_cast<jstring>(element.get())));
    }
    return out;
}

// The array is returned as a local reference for the caller to release, or null when it cannot be
// created.
jobjectArray newStringArray(JNIEnv* env, const std::vector<std::string>& items) {
    LocalRef stringClass(env, env->FindClass("java/lang/String"));
    if (!stringClass) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()),
                                             static_cast<jclass>(stringClass.get()), nullptr);
    if (!array) return nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        LocalRef item(env, newString(env, items[i]));
        if (!item) break;
        env->SetObjectArrayElement(array, static_cast<jsize>(i), item.get());
    }
    return array;
}

JavaVM* createJavaVM(const std::vector<std::string>& options, VmOutputHook output) {
    if (getJavaVM()) {
        log("jni: a Java VM already exists");
        return nullptr;
    }
    std::vector<JavaVMOption> vmOptions;
    for (const std::string& option : options) {
        // The options keep pointers into the caller's strings, so the loop variable must be a
        // reference; a copy would be gone before the VM is created.
        vmOptions.push_back(JavaVMOption{const_cast<char*>(option.c_str()), nullptr});
    }
    if (output) {
        vmOptions.push_back(JavaVMOption{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(output)});
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        log("jni: cannot create the Java VM (%d)", static_cast<int>(status));
        return nullptr;
    }
    // Stored on success only; the VM attaches the creating thread, so getEnv works there at once.
    setJavaVM(vm);
    return vm;
}

}  // namespace pf::jni
