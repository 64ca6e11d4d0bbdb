// Slot-machine play through the desktop host against the development server's replies:
// guest login, "enter" of the default machine, ten spins, leaving to the lobby; the
// requests' bodies and the player's gold after every spin, as the outcomes decide it. And
// the run command's own play, from the lobby tile through its series back home.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "TraceReader.h"
#include "support/TestEnvironment.h"

namespace {

struct Spin {
    unsigned long long stake = 0;
    unsigned long long win = 0;
    unsigned long long gold = 0;
};

// What the outcomes of the spin list, taken in turn, do to the gold: a spin costs lines x
// bet unless a free spin is left; its line results pay their multiples x bet; a free-spin
// result adds its multiple of free spins. The bonus pick game of the development template,
// played to its end, pays the prizes of the server's "bonus" replies (5, 10, then the miss
// that ends it) x bet x the result's multiple.
constexpr unsigned long long kBonusPrizes = 5 + 10;  // tools/devserver/fixtures/bonus/

std::vector<Spin> expectedSpins(int count) {
    const std::vector<std::string> files = spinFixtureFiles();
    std::vector<Spin> spins;
    unsigned long long gold = kLoginGold;
    int freeLeft = 0;
    for (int i = 0; i < count; ++i) {
        rapidjson::Document reply;
        reply.Parse(readFile(files[static_cast<std::size_t>(i) % files.size()]).c_str());
        Spin spin;
        if (freeLeft > 0)
            --freeLeft;
        else
            spin.stake = kStake;
        for (const auto& result : reply["value"]["result"].GetArray()) {
            const int type = result["WinType"].GetInt();
            const int multiple = result["WinMultiple"].GetInt();
            if (type == 1) spin.win += static_cast<unsigned long long>(multiple) * kBet;
            if (type == 2) spin.win += kBonusPrizes * kBet * static_cast<unsigned long long>(multiple);
            if (type == 3) freeLeft += multiple;
        }
        gold = gold - spin.stake + spin.win;
        spin.gold = gold;
        spins.push_back(spin);
    }
    return spins;
}

// The host's log holds the first `count` spins' lines as the outcomes decide them and the
// series' summary.
void expectSpinLines(const std::string& output, int count) {
    const std::vector<Spin> spins = expectedSpins(count);
    for (std::size_t i = 0; i < spins.size(); ++i) {
        const std::string line = "spin " + std::to_string(i + 1) + ": stake " +
                                 std::to_string(spins[i].stake) + ", win " + std::to_string(spins[i].win) +
                                 ", gold " + std::to_string(spins[i].gold);
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    }
    EXPECT_NE(output.find("spins " + std::to_string(count) + ": staked"), std::string::npos);
}

TEST(HostMachinePlay, TenSpinsAgainstTheDevelopmentServerPayAsTheOutcomesSay) {
    pf::test::LoopbackServer server;
    serveDevelopmentFixtures(server);
    pf::test::TempDir data;
    const HostRun run = runHost(playArgs(server.baseUrl(), "tests/host/ten-spins.play", data.path()));
    ASSERT_EQ(run.status, 0) << run.output;

    expectSpinLines(run.output, 10);

    const std::string common = kGuestCommonParams;
    const auto enter = server.requestsTo("/api/enterscene");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].body, "sceneid=1&sceneversion=1.0.0&fieldID=1&" + common);
    const auto spinRequests = server.requestsTo("/api/spin");
    ASSERT_EQ(spinRequests.size(), 10u);
    for (const auto& request : spinRequests)
        EXPECT_EQ(request.body, "sceneId=1&line=25&bet=100&fieldID=1&betreel=1&" + common);
    // The lobby asks for the tournament when it is built, the way out reports the room.
    const auto sceneInfo = server.requestsTo("/api/sceneinfo");
    ASSERT_GE(sceneInfo.size(), 3u);
    for (const auto& request : sceneInfo) EXPECT_EQ(request.body, "fieldID=1&" + common);
    const std::vector<std::string> paths = apiPaths(server.requests());
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "/api/sceneinfo");
    EXPECT_NE(run.output.find("HomeLayer: lobby with "), run.output.rfind("HomeLayer: lobby with "))
        << "the lobby came back";
}

TEST(HostMachinePlay, TheRunCommandsPlayPaysItsSeriesAndComesBackToTheLobby) {
    pf::test::LoopbackServer server;
    serveDevelopmentFixtures(server);
    pf::test::TempDir data;
    const std::string tracePath = data.path() + "run.trace";
    const HostRun run =
        runHost(playArgs(server.baseUrl(), "tools/machine-play.play", data.path()) + " --trace " + tracePath);
    ASSERT_EQ(run.status, 0) << run.output;
    expectSpinLines(run.output, 25);

    // Home from the machine goes through the loading scene to the lobby, and the series'
    // three bonus games each ended once.
    const std::vector<rapidjson::Document> trace = readTrace(readFile(tracePath));
    std::vector<std::string> scenes;
    for (const rapidjson::Value* entry : traceEntries(trace, "scene"))
        scenes.push_back(traceText(*entry, "name"));
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 3, scenes.end()),
              (std::vector<std::string>{"GameScene", "LoadingScene", "Scene"}));
    EXPECT_EQ(traceEntries(trace, "event", "NOTIFICATION_LITTLEGAME_FINISHED").size(), 3u);
    EXPECT_TRUE(traceEntries(trace, "request", "api/enterscene").size() == 1u)
        << "entered once, from the tile";
}

}  // namespace
