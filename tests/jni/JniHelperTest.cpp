// Conversions, lookups, exceptions and thread attachment of the JNI helpers, against
// the real VM.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "pf/base/Log.h"
#include "pf/jni/JniHelper.h"

using namespace pf::jni;

namespace {

// U+FFFD, the Unicode replacement character, as its three UTF-8 bytes.
const std::string kReplacement = "\xEF\xBF\xBD";

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a null environment
// is reported but still returned.
JNIEnv* mainEnv() {
    JNIEnv* env = getEnv();
    EXPECT_NE(env, nullptr);
    return env;
}

// Converts UTF-8 to a Java string and back, so a difference may come from either direction; the
// surrogate tests below look at one direction each.
std::string roundTrip(JNIEnv* env, const std::string& text) {
    LocalRef javaText(env, newString(env, text));
    return toUtf8(env, static_cast<jstring>(javaText.get()));
}

// The number of live Java threads, attached native threads included.
int liveJavaThreads(JNIEnv* env) {
    LocalRef threadClass(env, env->FindClass("java/lang/Thread"));
    // The map from getAllStackTraces has one entry for each live thread, so its size is the count.
    jmethodID all = env->GetStaticMethodID(static_cast<jclass>(threadClass.get()), "getAllStackTraces",
                                           "()Ljava/util/Map;");
    LocalRef map(env, env->CallStaticObjectMethod(static_cast<jclass>(threadClass.get()), all));
    // The VM runs with JNI checks on. Going on to another JNI call without looking for an
    // exception makes it print a warning, and a printed warning fails the whole run.
    EXPECT_FALSE(env->ExceptionCheck());
    LocalRef mapClass(env, env->FindClass("java/util/Map"));
    jmethodID size = env->GetMethodID(static_cast<jclass>(mapClass.get()), "size", "()I");
    const jint count = env->CallIntMethod(map.get(), size);
    EXPECT_FALSE(env->ExceptionCheck());
    return count;
}

}  // namespace

TEST(JniHelper, Utf8RoundTripKeepsEmojiAndNul) {
    JNIEnv* env = mainEnv();
    // Texts with a NUL inside carry an explicit length, since a plain literal would stop at it:
    // "before", NUL and "after" are 6 + 1 + 5 = 12 bytes.
    const std::vector<std::string> cases = {
        "",
        "plain ascii",
        std::string("before\0after", 12),
        std::string("\0", 1),
        "emoji \xF0\x9F\x98\x80 and \xF0\x9F\x8E\xB0",
        "\xC3\xA9\xE4\xB8\xAD\xE6\x96\x87",                       // é中文
        std::string("mixed \xF0\x9F\x92\xB0\0\xE2\x82\xAC", 14),  // 💰 NUL €
    };
    for (const std::string& text : cases) EXPECT_EQ(roundTrip(env, text), text) << text;
}

TEST(JniHelper, CharacterBeyondBmpIsOneSurrogatePairInJava) {
    JNIEnv* env = mainEnv();
    LocalRef javaText(env, newString(env, "\xF0\x9F\x98\x80"));
    // Asserted first because reading two units from a shorter string would raise a Java exception.
    ASSERT_EQ(env->GetStringLength(static_cast<jstring>(javaText.get())), 2);
    jchar units[2] = {};
    env->GetStringRegion(static_cast<jstring>(javaText.get()), 0, 2, units);
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, are added to 0xD800 and its lower
    // ten bits, 0x200, to 0xDC00.
    EXPECT_EQ(units[0], 0xD83D);
    EXPECT_EQ(units[1], 0xDE00);
}

TEST(JniHelper, InvalidUtf8BytesBecomeReplacementCharacters) {
    JNIEnv* env = mainEnv();
    struct Case {
        std::string input;
        std::string expected;
    };
    // Each invalid byte gives its own replacement character, so the truncated two-byte sequence
    // gives two and the four-byte one beyond the Unicode range gives four. The first literal is
    // split because "\xFFb" would be read as one hex escape.
    const std::vector<Case> cases = {
        {"a\xFF"
         "b",
         "a" + kReplacement + "b"},
        {"\xC0\x80", kReplacement + kReplacement},                     // overlong NUL
        {"x\xE2\x82", "x" + kReplacement + kReplacement},              // truncated sequence
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // encoded surrogate
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // > U+10FFFF
        {"\x80ok", kReplacement + "ok"},  // stray continuation
    };
    for (const Case& c : cases) EXPECT_EQ(roundTrip(env, c.input), c.expected) << c.input;
}

TEST(JniHelper, LoneSurrogateFromJavaBecomesReplacementCharacter) {
    JNIEnv* env = mainEnv();
    // 0xD800 is followed by a letter instead of a low surrogate, and 0xDC00 has no high surrogate
    // before it. Each is replaced alone and the letters around them are kept.
    const jchar units[] = {u'a', 0xD800, u'b', 0xDC00};
    LocalRef javaText(env, env->NewString(units, 4));
    EXPECT_EQ(toUtf8(env, static_cast<jstring>(javaText.get())), "a" + kReplacement + "b" + kReplacement);
}

TEST(JniHelper, NullStringAndNullArrayGiveEmpty) {
    JNIEnv* env = mainEnv();
    EXPECT_EQ(toUtf8(env, nullptr), "");
    // A null array must be caught before its length is asked for, as JNI does not accept null
    // there.
    EXPECT_TRUE(toUtf8Vector(env, nullptr).empty());
}

TEST(JniHelper, StringArrayConvertsEveryElementInOrder) {
    JNIEnv* env = mainEnv();
    const std::vector<std::string> items = {"one", "", "\xF0\x9F\x98\x80", std::string("n\0l", 3)};
    LocalRef array(env, newStringArray(env, items));
    EXPECT_EQ(toUtf8Vector(env, static_cast<jobjectArray>(array.get())), items);
}

TEST(JniHelper, BooleanIsTrueWhenNotJniFalse) {
    EXPECT_FALSE(toBool(JNI_FALSE));
    EXPECT_TRUE(toBool(JNI_TRUE));
    // A jboolean is a whole byte, so native code can meet values other than 0 and 1. Comparing
    // with JNI_TRUE would turn 2 into false.
    EXPECT_TRUE(toBool(static_cast<jboolean>(2)));
}

TEST(JniHelper, FailedLookupsReturnFalseWithNoPendingException) {
    struct Case {
        const char* cls;
        const char* name;
        const char* sig;
    };
    const std::vector<Case> cases = {
        {"", "noSuchMethod", "()V"},
        {"", "getUniId", "()I"},  // exists with another signature
        {"app/bridge/NoSuchClass", "getUniId", "()Ljava/lang/String;"},
    };
    for (const Case& c : cases) {
        // A new struct for each case, so nothing found by an earlier lookup can show up in the
        // check of classID.
        MethodInfo info;
        EXPECT_FALSE(getStaticMethodInfo(info, c.cls, c.name, c.sig)) << c.cls << " " << c.name;
        // A failed JNI lookup raises a Java error such as NoSuchMethodError. The helper has to
        // clear it, because few JNI functions may be called while one is pending.
        EXPECT_FALSE(mainEnv()->ExceptionCheck()) << c.name;
        EXPECT_EQ(info.classID, nullptr);
    }
}

TEST(JniHelper, LookupOnDefaultBridgeClassFindsStaticMethod) {
    MethodInfo info;
    ASSERT_TRUE(getStaticMethodInfo(info, "getUniId", "()Ljava/lang/String;"));
    // On success the caller owns the class reference, and this wrapper deletes it.
    LocalRef cls(info.env, info.classID);
    EXPECT_EQ(info.env, mainEnv());
    EXPECT_NE(info.methodID, nullptr);
}

TEST(JniHelper, CheckAndClearExceptionLogsWhereAndClears) {
    JNIEnv* env = mainEnv();
    // The failed lookup leaves a Java exception pending on purpose; no JNI call may come between
    // it and the check below.
    EXPECT_EQ(env->FindClass("no/such/Class"), nullptr);
    pf::LogRecorder::clear();
    EXPECT_TRUE(checkAndClearException(env, "the lookup"));
    EXPECT_TRUE(pf::LogRecorder::contains("jni: exception in the lookup"));
    EXPECT_FALSE(env->ExceptionCheck());
    // With nothing pending the helper returns false and writes no log line.
    EXPECT_FALSE(checkAndClearException(env, "nothing"));
    EXPECT_FALSE(pf::LogRecorder::contains("jni: exception in nothing"));
}

TEST(JniHelper, GetEnvAttachesNewThreadAndDetachesItAtExit) {
    JNIEnv* env = mainEnv();
    const int before = liveJavaThreads(env);
    int whileAttached = 0;
    bool sameEnvTwice = false;
    // The first getEnv attaches the thread and the second must find that same attachment. The
    // results are written through references and read only after join, so the two threads never
    // touch them at once.
    std::thread worker([&] {
        JNIEnv* threadEnv = getEnv();
        // A failure here ends only the thread's function. The outer values then stay false and 0,
        // so the checks after join fail too.
        ASSERT_NE(threadEnv, nullptr);
        sameEnvTwice = getEnv() == threadEnv;
        whileAttached = liveJavaThreads(threadEnv);
    });
    worker.join();
    EXPECT_TRUE(sameEnvTwice);
    EXPECT_EQ(whileAttached, before + 1);
    // The thread detaches itself as it ends, which is done by the time join returns, so the count
    // is back where it started.
    EXPECT_EQ(liveJavaThreads(env), before);
}

TEST(JniHelper, LocalRefMoveTransfersOwnership) {
    JNIEnv* env = mainEnv();
    LocalRef first(env, newString(env, "x"));
    jobject raw = first.get();
    LocalRef second(std::move(first));
    // The source gives up its reference on a move; otherwise both wrappers would delete the same
    // one.
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), raw);
    jobject released = second.release();
    EXPECT_FALSE(second);
    EXPECT_EQ(released, raw);
    // After release no wrapper owns the reference, so the test deletes it itself.
    env->DeleteLocalRef(released);
}
