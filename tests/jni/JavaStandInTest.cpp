// The Java stand-in driven through JNI: answers, recorded calls, the call log file and
// native invocation errors. Game calls go through PlatformSupport.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/jni/JniHelper.h"
#include "support/TestEnvironment.h"

using pf::jni::JavaStandIn;
using pf::jni::LocalRef;

namespace {

// Drives a Java class that answers the game's platform calls. A PlatformSupport getter goes
// through JNI into Java and comes back with the set or default text, and the call is kept as one
// JSON line until takeCalls removes it. Answers and recorded calls are static state shared by all
// the tests here, so the fixture resets them both before and after each one.
class JavaStandInTest : public ::testing::Test {
protected:
    void SetUp() override { JavaStandIn::reset(); }
    void TearDown() override { JavaStandIn::reset(); }
};

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as written, so the comparison with the expected log text is
    // exact on every platform. A file that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls the stand-in's static openUrl(String) directly, as a game call would.
void callOpenUrl(const std::string& url) {
    pf::jni::MethodInfo info;
    // A failed ASSERT leaves only this helper, not the calling test, and it compiles only because
    // the helper returns void.
    ASSERT_TRUE(pf::jni::getStaticMethodInfo(info, "openUrl", "(Ljava/lang/String;)V"));
    // The lookup hands over a local reference to the class; this wrapper deletes it at the end of
    // the helper, so it must outlive the call below.
    LocalRef cls(info.env, info.classID);
    LocalRef arg(info.env, pf::jni::newString(info.env, url));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, arg.get());
    EXPECT_FALSE(pf::jni::checkAndClearException(info.env, "openUrl"));
}

}  // namespace

TEST_F(JavaStandInTest, DefaultAnswersWithoutSetup) {
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "1.0.0");
    EXPECT_EQ(PlatformSupport::getUniId(), "headless-device");
}

TEST_F(JavaStandInTest, SetAnswerReachesTheGameAndTheCallIsRecorded) {
    JavaStandIn::setAnswer("getAppVersionName", "2.3.1");
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "2.3.1");
    EXPECT_EQ(JavaStandIn::takeCalls(),
              std::vector<std::string>{R"({"method":"getAppVersionName","args":[]})"});
    // Taking empties the record, so a second take finds nothing.
    EXPECT_TRUE(JavaStandIn::takeCalls().empty());
}

TEST_F(JavaStandInTest, AnswerTextSurvivesJavaUnchanged) {
    // The explicit length is needed because the text holds a NUL: 3 letters, 1 NUL, 4 emoji bytes,
    // 1 dash and 3 bytes of a Chinese character make 12.
    const std::string id("dev\0\xF0\x9F\x98\x80-\xE4\xB8\xAD", 12);
    JavaStandIn::setAnswer("getUniId", id);
    EXPECT_EQ(PlatformSupport::getUniId(), id);
}

TEST_F(JavaStandInTest, CallArgumentsAreRecordedAsEscapedJson) {
    // The argument holds quotes, a backslash, a newline and an emoji. The first three must come
    // out as JSON escapes, while the emoji stays as its four UTF-8 bytes.
    callOpenUrl("http://h/\"q\"\\\n\xF0\x9F\x98\x80");
    EXPECT_EQ(JavaStandIn::takeCalls(),
              std::vector<std::string>{"{\"method\":\"openUrl\",\"args\":[\"http://h/\\\"q\\\"\\\\\\n"
                                       "\xF0\x9F\x98\x80\"]}"});
}

TEST_F(JavaStandInTest, LoadAnswersReadsStringBooleanAndNumberValues) {
    pf::test::TempDir dir;
    dir.write("answers.json",
              R"({ "getUniId": "dev-\u00e9\"7", "getAppVersionName": 3.5, "canSendEmail": true })");
    ASSERT_TRUE(JavaStandIn::loadAnswers(dir.path() + "answers.json"));
    EXPECT_EQ(PlatformSupport::getUniId(), "dev-\xC3\xA9\"7");
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "3.5");
}

// Loading is all or nothing: in the first text the getUniId entry is good and only the second
// value is an array, yet getUniId still gives its default afterwards.
TEST_F(JavaStandInTest, BadAnswerFileChangesNothing) {
    pf::test::TempDir dir;
    const std::vector<std::string> bad = {
        R"({"getUniId": "x", "getAppVersionName": [1]})",
        R"({"getUniId": "x")",
        R"(["getUniId"])",
        R"({"getUniId": "x"} trailing)",
        "",
    };
    for (const std::string& text : bad) {
        dir.write("bad.json", text);
        EXPECT_FALSE(JavaStandIn::loadAnswers(dir.path() + "bad.json")) << text;
        EXPECT_EQ(PlatformSupport::getUniId(), "headless-device") << text;
    }
    EXPECT_FALSE(JavaStandIn::loadAnswers(dir.path() + "missing.json"));
}

TEST_F(JavaStandInTest, CallLogFileGetsEveryLineUntilStopped) {
    pf::test::TempDir dir;
    const std::string logFile = dir.path() + "calls.log";
    JavaStandIn::setCallLog(logFile);
    PlatformSupport::getUniId();
    PlatformSupport::getAppVersionName();
    JavaStandIn::setCallLog("");
    PlatformSupport::getUniId();
    EXPECT_EQ(readFile(logFile),
              "{\"method\":\"getUniId\",\"args\":[]}\n{\"method\":\"getAppVersionName\",\"args\":[]}\n");
    // Stopping the file does not stop the recording in memory: three calls were made, two of them
    // reached the file.
    EXPECT_EQ(JavaStandIn::takeCalls().size(), 3u);
}

TEST_F(JavaStandInTest, InvokeNativeRejectsUnknownNamesAndBadArguments) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"NnoSuchNative", {}},         {"getUniId", {}},  // a static, not a native
        {"NcheckToken", {}},                              // too few arguments
        {"NcheckToken", {"seven"}},                       // not an int
        {"NumShareCallBack", {"yes"}},                    // not a boolean
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(JavaStandIn::invokeNative(c.name, c.args).has_value()) << c.name;
        // A rejected call must also leave no Java exception pending, or the next JNI call of the
        // test would run with it.
        EXPECT_FALSE(pf::jni::getEnv()->ExceptionCheck()) << c.name;
    }
}
