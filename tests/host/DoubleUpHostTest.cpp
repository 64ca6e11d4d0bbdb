// The double-up through the desktop host against the development server's replies: a
// won spin, its win doubled on red and on heart, collected, then one more spin; the guesses
// the trace shows the host sending and the gold after, as the outcomes decide it.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "TraceReader.h"
#include "pf/base/JsonParse.h"
#include "support/TestEnvironment.h"

namespace {

// The line wins of one spin outcome of the development list.
unsigned long long lineWin(const std::string& file) {
    // A result of WinType 1 pays its WinMultiple times the bet, so a multiple of 5 adds 5 x 100 =
    // 500. Results of other types add nothing here.
    rapidjson::Document reply;
    pf::parseJson(&reply, readFile(file));
    unsigned long long win = 0;
    for (const auto& result : reply["value"]["result"].GetArray())
        if (result["WinType"].GetInt() == 1)
            win += static_cast<unsigned long long>(result["WinMultiple"].GetInt()) * kBet;
    return win;
}

TEST(HostDoubleUp, AWinDoubledTwiceAndCollectedIsPaidAsTheServerDecided) {
    pf::test::LoopbackServer server;
    serveDevelopmentFixtures(server);
    pf::test::TempDir data;
    const std::string trace = data.path() + "trace.jsonl";
    const HostRun run =
        runHost(playArgs(server.baseUrl(), "tests/host/double-up.play", data.path()) + " --trace " + trace);
    ASSERT_EQ(run.status, 0) << run.output;

    // Both lists are in name order, the order in which the server queues its replies, so spins[1]
    // answers the second spin and doubles[0] the first guess.
    const std::vector<std::string> spins = spinFixtureFiles();
    const std::vector<std::string> doubles = fixtureFolderFiles("double");
    ASSERT_GE(spins.size(), 3u);
    ASSERT_GE(doubles.size(), 2u);
    const unsigned long long win = lineWin(spins[1]);
    ASSERT_GT(win, 0u) << "the second outcome wins";
    // The expected amounts below hold only if both guesses win and neither reply ends the
    // double-up, so the fixtures are checked first.
    for (int i = 0; i < 2; ++i) {
        rapidjson::Document outcome;
        pf::parseJson(&outcome, readFile(doubles[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(outcome["value"]["win"].GetBool()) << "the first two guesses win";
        ASSERT_FALSE(outcome["value"]["finish"].GetBool());
    }

    const std::vector<rapidjson::Document> text = readTrace(readFile(trace));
    const auto guesses = traceEntries(text, "request", "api/double");
    ASSERT_EQ(guesses.size(), 2u) << readFile(trace);
    const std::string common = std::string("&fieldID=1&") + kGuestCommonParams;
    // The first guess stakes the spin's win. Red doubles it, so the second guess must stake win *
    // 2: with a win of 500 the two bodies carry 500 and 1000.
    EXPECT_EQ(traceText(*guesses[0], "body"), "sceneID=1&poker=1&doublegold=" + std::to_string(win) + common);
    EXPECT_EQ(traceText(*guesses[1], "body"),
              "sceneID=1&poker=2&doublegold=" + std::to_string(win * 2) + common);
    const auto replies = traceEntries(text, "reply", "api/double");
    ASSERT_EQ(replies.size(), 2u);
    for (const rapidjson::Value* reply : replies) EXPECT_EQ((*reply)["status"].GetInt(), 200);
    // Two guesses were made, yet the finish event may come just once.
    EXPECT_EQ(traceEntries(text, "event", "NOTIFICATION_DOUBLE_FINISH").size(), 1u);
    EXPECT_EQ(traceFrames(text, "sound", "Music/Double/DoN_flip_card.mp3", "playEffect").size(), 2u)
        << "one card turned a guess";

    // Two stakes of 2500 leave 95000, plus the second spin's win. No win is added for the first
    // spin, so the sum relies on that outcome paying nothing.
    const unsigned long long afterTwo = kLoginGold - 2 * kStake + win;
    const unsigned long long doubled = win * 2 * 4;  // red pays 2 times, heart 4 times
    // The undoubled win is already in afterTwo and is taken out before the doubled one goes in.
    // With a win of 500: 95500 - 500 + 4000 - 2500 = 96500, plus the third spin's own line win.
    const unsigned long long afterThree = afterTwo - win + doubled - kStake + lineWin(spins[2]);
    EXPECT_NE(run.output.find("spin 2: stake " + std::to_string(kStake) + ", win " + std::to_string(win) +
                              ", gold " + std::to_string(afterTwo)),
              std::string::npos)
        << run.output;
    // The newline closes the number, so a longer amount that merely begins with the same digits
    // does not match.
    EXPECT_NE(run.output.find(", gold " + std::to_string(afterThree) + "\n"), std::string::npos)
        << "gold after the third spin: " << afterThree << "\n"
        << run.output;
    EXPECT_NE(run.output.find("spins 3: staked"), std::string::npos);
    EXPECT_NE(run.output.find("gold " + std::to_string(kLoginGold) + " -> " + std::to_string(afterThree)),
              std::string::npos);
}

}  // namespace
