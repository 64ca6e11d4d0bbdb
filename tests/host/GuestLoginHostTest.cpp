// A whole guest login through the desktop host: the host process talks to a loopback game
// server that answers from the development server's fixtures and serves its download
// files, plays tools/guest-login.play and must reach the lobby.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

// Checks the same login from three sides: the requests the server received, the files left in the
// player folder and the calls written to the Java log.
TEST(HostGuestLogin, AGuestLoginThroughTheHostReachesTheLobby) {
    pf::test::LoopbackServer server;
    serveDevelopmentFixtures(server);
    pf::test::TempDir data;
    const std::string javaLog = data.path() + "java.log";
    const HostRun run =
        runHost(playArgs(server.baseUrl(), "tools/guest-login.play", data.path()) + " --java-log " + javaLog);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("HomeLayer: lobby with "), std::string::npos) << run.output;

    // The parameters without "c", the guest's id: the client has no id to send until the login
    // reply arrives. From enterbonusversion on, the bodies carry the full kGuestCommonParams.
    const std::string common = "a=28&b=1.0.0&d=ANDROID&e=ZH";
    // Comparing the whole list fixes the order of the commands and also fails on an extra or
    // repeated one.
    EXPECT_EQ(
        apiPaths(server.requests()),
        (std::vector<std::string>{"/api/global", "/api/login", "/api/enterbonusversion", "/api/sceneinfo"}));
    ASSERT_EQ(server.requestsTo("/api/login").size(), 1u);
    EXPECT_EQ(server.requestsTo("/api/global")[0].body, common);
    EXPECT_EQ(server.requestsTo("/api/login")[0].body,
              "deviceId=headless-device&thirdLoginType=0&thirdUserId=&" + common);
    EXPECT_EQ(server.requestsTo("/api/enterbonusversion")[0].body, kGuestCommonParams);
    // The default machine's package and icon are each fetched once; the checks below look at where
    // they end up on disk.
    EXPECT_EQ(server.requestsTo("/game/Game1/Game1.zip").size(), 1u);
    EXPECT_EQ(server.requestsTo("/game/Game1/SceneIcon1.png").size(), 1u);

    EXPECT_TRUE(fs::is_directory(data.path() + "Download/GameRes/Game1"));
    EXPECT_EQ(readFile(data.path() + "Download/GameRes/Game1/version"), "1.0.0");
    EXPECT_TRUE(fs::is_regular_file(data.path() + "Download/SceneIcon/SceneIcon1.png"));
    // The downloaded script must match its source byte for byte; the version stored beside it is
    // checked next.
    EXPECT_EQ(readFile(data.path() + "Download/GameRes/EnterBonus.lua"),
              readFile(pf::test::sourceDir() + "res-src/downloads/file/EnterBonus.lua"));
    EXPECT_EQ(readFile(data.path() + "Download/GameRes/EnterBonusVersion"), "1");
    EXPECT_NE(readFile(javaLog).find(R"({"method":"accountLoginEvent","args":["dev-guest-1","GUEST"]})"),
              std::string::npos)
        << readFile(javaLog);
}

TEST(HostGuestLogin, TheLoginFollowsTheServersRedirectAndFinishesThere) {
    // The game server has to be up before the first one is scripted, because its address goes into
    // the first server's reply.
    pf::test::LoopbackServer game;
    serveDevelopmentFixtures(game);
    pf::test::LoopbackServer first;
    // The version the Java stand-in reports by default, so the client switches servers.
    first.setReply("/api/global",
                   {200, R"({"errorcode": 0, "value": {"GlobalValues": {"CheckVersion": "1.0.0",
        "RightServer": ")" + game.baseUrl() +
                             R"(", "GuestLoginEnabled": 0}}})"});
    pf::test::TempDir data;
    const HostRun run = runHost(playArgs(first.baseUrl(), "tools/guest-login.play", data.path()));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("HomeLayer: lobby with "), std::string::npos) << run.output;
    // The first server sees the global command and nothing more. The login must not reach it once
    // the redirect is known.
    EXPECT_EQ(apiPaths(first.requests()), std::vector<std::string>{"/api/global"});
    EXPECT_EQ(first.requestsTo("/api/global")[0].body, "a=28&b=1.0.0&d=ANDROID&e=ZH");
    // The sequence starts over on the new server, so global is asked a second time there before
    // the login.
    EXPECT_EQ(
        apiPaths(game.requests()),
        (std::vector<std::string>{"/api/global", "/api/login", "/api/enterbonusversion", "/api/sceneinfo"}));
    EXPECT_TRUE(fs::is_directory(data.path() + "Download/GameRes/Game1"));
}

}  // namespace

// The host survives a reply of the login sequence nested 100,000 arrays deep: the parse
// error is logged and the process runs on to the end of its frames.
TEST(HostGuestLogin, DeeplyNestedRepliesAreLoggedAndTheHostRunsOn) {
    // The brackets balance, so the text is well-formed JSON and its depth is the one unusual thing
    // about it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Each round breaks one command's reply and leaves the others as the fixtures have them. The
    // server and the player folder are new each time, so no download or request count carries
    // over.
    for (const char* command : {"global", "login", "enterbonusversion"}) {
        pf::test::LoopbackServer server;
        serveDevelopmentFixtures(server);
        // This has to come after serveDevelopmentFixtures, whose own reply for the command it
        // replaces.
        server.setReply(std::string("/api/") + command, {200, R"({"errorcode":0,"value":)" + deep + "}"});
        pf::test::TempDir data;
        // The guest button appears once the global values are in. With a broken global reply the
        // script therefore must not wait for it and just runs its 120 frames.
        const bool afterGlobal = std::string(command) != "global";
        data.write("login.play",
                   afterGlobal ? "wait _guestButton\ntap _guestButton\nframes 120\n" : "frames 120\n");
        const HostRun run = runHost("--fast --server " + server.baseUrl() + " --play " + data.path() +
                                    "login.play --data " + data.path());
        ASSERT_EQ(run.status, 0) << command << "\n" << run.output;
        EXPECT_NE(run.output.find("http response 解析json出错:16"), std::string::npos) << command;
        // One request shows that the run got as far as the broken command and did not repeat it
        // after the parse error.
        EXPECT_EQ(server.requestsTo(std::string("/api/") + command).size(), 1u) << command;
    }
}
