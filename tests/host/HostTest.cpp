// Runs the brannoch host as the Android application would be run, and checks what a
// launch leaves behind: its log, its exit status, the writable directory, the Java calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostProcess.h"
#include "support/TestEnvironment.h"

namespace {

TEST(Host, FastLaunchReachesTheLoginSceneAndCreatesTheDownloadDirectories) {
    pf::test::TempDir data;
    const HostRun run = runHost("--fast --frames 5 --data " + data.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("D/main: appNativeInit"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("*****------------**********-----------***********"), std::string::npos);
    EXPECT_NE(run.output.find("brannoch: 5 frames, running scene LoginScene"), std::string::npos)
        << run.output;
    for (const char* dir :
         {"Download/SceneIcon", "Download/ShareIcon", "Download/GameRes", "Download/ImageCache"})
        EXPECT_TRUE(std::filesystem::is_directory(data.path() + dir)) << dir;
}

TEST(Host, JavaAnswersAreUsedAndEveryCallIsLogged) {
    pf::test::TempDir data;
    data.write("answers.json", R"({"getAppVersionName": "1.0.3", "getUniId": "dev-01"})");
    const std::string log = data.path() + "java.log";
    const HostRun run = runHost("--fast --frames 1 --data " + data.path() + " --java " + data.path() +
                                "answers.json --java-log " + log);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(readFile(log).find(R"({"method":"getAppVersionName","args":[]})"), std::string::npos)
        << readFile(log);
}

TEST(Host, LaunchWithoutStartScriptExitsNonZero) {
    pf::test::TempDir data;
    pf::test::TempDir emptyResources;
    const HostRun run =
        runHost("--fast --frames 5 --res " + emptyResources.path() + " --data " + data.path());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("[LUA ERROR] cannot open src/main.lua"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("running scene"), std::string::npos);
}

TEST(Host, BadOptionsExitWithUsage) {
    for (const char* args : {"--frames", "--frames x", "--bogus"}) {
        const HostRun run = runHost(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage: brannoch"), std::string::npos) << args;
    }
}

}  // namespace
