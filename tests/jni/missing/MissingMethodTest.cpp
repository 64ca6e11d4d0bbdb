// Calls into a Java part that lacks the bridge class, a method, or whose method
// throws: nothing happens, the default comes back and no exception stays pending.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/jni/JniHelper.h"

using pf::jni::JavaStandIn;

namespace {

bool exceptionPending() { return pf::jni::getEnv()->ExceptionCheck() != JNI_FALSE; }

}  // namespace

TEST(MissingMethod, MissingMethodIsSilentNoOpReturningEmpty) {
    pf::LogRecorder::clear();
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "");
    EXPECT_FALSE(exceptionPending());
    EXPECT_FALSE(pf::LogRecorder::contains("jni:"));
    EXPECT_TRUE(JavaStandIn::takeCalls().empty()) << "nothing reached Java";
}

TEST(MissingMethod, ThrowingMethodLogsAndReturnsDefault) {
    JavaStandIn::takeCalls();
    pf::LogRecorder::clear();
    EXPECT_EQ(PlatformSupport::getUniId(), "");
    EXPECT_FALSE(exceptionPending());
    EXPECT_TRUE(pf::LogRecorder::contains("jni: exception in getUniId"));
    EXPECT_EQ(JavaStandIn::takeCalls(), std::vector<std::string>{R"({"method":"getUniId","args":[]})"});
}

TEST(MissingMethod, MissingBridgeClassIsSilentNoOp) {
    const std::string saved = pf::config().javaBridgeClass;
    pf::config().javaBridgeClass = "app/bridge/NoSuchBridge";
    pf::LogRecorder::clear();
    EXPECT_EQ(PlatformSupport::getUniId(), "");
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "");
    EXPECT_FALSE(exceptionPending());
    EXPECT_FALSE(pf::LogRecorder::contains("jni:"));
    pf::config().javaBridgeClass = saved;
    EXPECT_TRUE(JavaStandIn::takeCalls().empty()) << "the real bridge class was not called";
}

TEST(MissingMethod, MissingStandInControlsDoNothing) {
    JavaStandIn::setAnswer("getUniId", "x");
    JavaStandIn::setCallLog("/nonexistent/log");
    EXPECT_FALSE(JavaStandIn::loadAnswers("/nonexistent/answers.json"));
    EXPECT_FALSE(JavaStandIn::invokeNative("NcheckToken", {"1"}).has_value());
    EXPECT_FALSE(exceptionPending());
}
