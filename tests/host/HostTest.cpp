// Runs the brannoch host as the Android application would be run, and checks what a
// launch leaves behind: its log, its exit status, the writable directory, the Java calls.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "HostProcess.h"
#include "support/TestEnvironment.h"

namespace {

// A loopback port nothing listens on: bound once to find a free one, then closed.
int closedPort() {
    // The socket is never put into the listening state, so even before the close a connection to
    // its port would be refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port at 0, which asks the system to pick a free one in bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    // Reads back the port the system chose; until this call the address still holds 0. The result
    // is in network byte order, hence the ntohs below.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The folder starts out empty, so the four directories checked at the end can only come from the
// launch itself.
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
    // Answers for two Java methods, handed to the host with --java. The log must then show the
    // version call as one JSON object with its method and arguments.
    data.write("answers.json", R"({"getAppVersionName": "1.0.3", "getUniId": "dev-01"})");
    const std::string log = data.path() + "java.log";
    const HostRun run = runHost("--fast --frames 1 --data " + data.path() + " --java " + data.path() +
                                "answers.json --java-log " + log);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(readFile(log).find(R"({"method":"getAppVersionName","args":[]})"), std::string::npos)
        << readFile(log);
}

TEST(Host, AResourceFolderThatCannotServeIsNamed) {
    pf::test::TempDir data;
    pf::test::TempDir noScript;
    // The folder and its src exist, which leaves main.lua as the one thing missing. This separates
    // the second case from the first, where the folder itself is absent.
    noScript.write("src/other.lua", "");
    struct Case {
        std::string res;
        std::string message;
    };
    // The first path is passed without a final slash but the message shows one: the host completes
    // the folder name before it checks it.
    const Case cases[] = {
        {noScript.path() + "missing", "brannoch: --res " + noScript.path() + "missing/ is not a folder"},
        {noScript.path(), "brannoch: --res " + noScript.path() + " has no src/main.lua"},
    };
    for (const Case& c : cases) {
        const HostRun run = runHost("--fast --frames 5 --res " + c.res + " --data " + data.path());
        // Status 2 and no "running scene" line together show that the host gave up before it ran a
        // scene.
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("running scene"), std::string::npos);
    }
}

TEST(Host, AnUnwritableJavaCallLogIsAnError) {
    pf::test::TempDir data;
    // The log's parent directory does not exist, so opening the file fails with the system's "No
    // such file or directory", which the message must pass on.
    const std::string log = data.path() + "no-such-dir/java.log";
    const HostRun run = runHost("--fast --frames 5 --data " + data.path() + " --java-log " + log);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(
        run.output.find("brannoch: cannot write the Java call log " + log + ": No such file or directory"),
        std::string::npos)
        << run.output;
}

TEST(Host, HelpListsTheOptionsWithTheirDefaults) {
    const HostRun run = runHost("--help");
    EXPECT_EQ(run.status, 0) << run.output;
    // The line break and two spaces before each option tie the match to the start of a help line;
    // a mention inside another option's description does not count.
    for (const char* option : {"--res DIR", "--data DIR", "--server URL", "--java FILE", "--java-log FILE",
                               "--play FILE", "--frames N", "--fast", "--help"})
        EXPECT_NE(run.output.find(std::string("\n  ") + option), std::string::npos) << option;
    EXPECT_NE(run.output.find("(default " + pf::test::sourceDir() + "res/)"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("/.local/share/brannoch/)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("(default http://"), std::string::npos) << run.output;
    // Help must be printed without starting the game, so the launch's first log line may not
    // appear.
    EXPECT_EQ(run.output.find("appNativeInit"), std::string::npos);
}

TEST(Host, ARunAgainstADeadServerEndsShowingTheOpenDialogAndShutsDownCleanly) {
    pf::test::TempDir data;
    // The run lasts 60 frames, enough for the refused connection to be reported and its dialog to
    // open.
    const HostRun run =
        runHost("--fast --frames 60 --server http://127.0.0.1:" + std::to_string(closedPort()) + "/ --data " +
                data.path());
    EXPECT_EQ(run.status, 0) << run.output;
    // Both lines are matched as one string, so the dialog line must directly follow the summary of
    // the frames.
    EXPECT_NE(run.output.find("brannoch: 60 frames, running scene LoginScene\n"
                              "brannoch: open dialog \"CONNECTION LOST\": "),
              std::string::npos)
        << run.output;
    // The dialog is still open when the host ends, so this covers a shutdown with a popup on
    // screen.
    EXPECT_EQ(run.output.find("Assert failed"), std::string::npos) << run.output;
}

TEST(Host, BadOptionsExitWithUsage) {
    // An option without its value, a value that is not a number and an unknown option all end the
    // same way.
    for (const char* args : {"--frames", "--frames x", "--bogus"}) {
        const HostRun run = runHost(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage: brannoch"), std::string::npos) << args;
    }
}

}  // namespace
