// A level-up through the desktop host: a spin reply that reaches level 2 opens the level-up
// popup, whose reward is paid once at the end of its animation, then the unlock popup of the
// machine that level opens; back in play, the top bar's home button leaves through the
// loading scene, which reports the machine's room, to the lobby.

#include <gtest/gtest.h>

#include <string>

#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "support/TestEnvironment.h"

namespace {

TEST(HostLevelUp, TheRewardIsPaidOnceTheUnlockPopupFollowsAndHomeLeadsToTheLobby) {
    pf::test::LoopbackServer server;
    serveDevelopmentFixtures(server, 0);
    // Machine 3 opens at level 2; every spin loses and brings the player to level 2.
    server.setReply("/api/login",
                    {200, replaceAll(fixtureText("login.json"), "\"NeedLevel\": 10", "\"NeedLevel\": 2")});
    server.setReply(
        "/api/spin",
        {200, replaceAll(replaceAll(fixtureText("spin/01-no-win.json"), "\"addExp\": 25", "\"addExp\": 100"),
                         "\"isUpgrade\": false", "\"isUpgrade\": true, \"upgradeGold\": 5000")});
    pf::test::TempDir data;
    const std::string tracePath = data.path() + "level-up.trace";
    const HostRun run = runHost(playArgs(server.baseUrl(), "tests/host/level-up.play", data.path()) +
                                " --trace " + tracePath);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string trace = readFile(tracePath);

    // The stake of 25 lines x 100 went; the reward of 5000 came once (the spin log counts
    // it with the spin's gain).
    EXPECT_NE(run.output.find("spins 1: staked 2500, won 5000, gold 100000 -> 102500"), std::string::npos)
        << run.output;
    const std::size_t music = trace.find(R"(Music/Upgrade/LevelUpgrade.mp3","op":"playBackgroundMusic")");
    const std::size_t unlock = trace.find(R"(Music/Unlock/Unlock.mp3","op":"playEffect")");
    ASSERT_NE(music, std::string::npos) << trace;
    ASSERT_NE(unlock, std::string::npos) << trace;
    EXPECT_LT(music, unlock);
    // Home from the machine: the room is reported, the loading scene runs, the lobby follows.
    const std::size_t game = trace.find(R"("kind":"scene","name":"GameScene")");
    ASSERT_NE(game, std::string::npos);
    const std::size_t report = trace.find(R"("name":"api/sceneinfo","body":"fieldID=1&)", game);
    const std::size_t loading = trace.find(R"("kind":"scene","name":"LoadingScene")", game);
    ASSERT_NE(report, std::string::npos) << trace.substr(game);
    ASSERT_NE(loading, std::string::npos);
    EXPECT_LT(report, loading);
    EXPECT_NE(trace.find(R"("kind":"scene","name":"Scene")", loading), std::string::npos);
}

}  // namespace
