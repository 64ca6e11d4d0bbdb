// A big win through the desktop host, seen in the trace: its celebration opens 1.4 s after
// the win with its sound, holds the series and closes itself 10 s after its "enter"; the
// home button of a later one closes it at once and ends the auto-spin series.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "TraceReader.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kEnterFrames = 90;   // the packaged "big_win" armature's "enter"
constexpr int kDelayFrames = 84;   // 1.4 s at 60 frames a second
constexpr int kCloseFrames = 600;  // 10 s

TEST(HostWinCelebration, ABigWinClosesItselfAndTheHomeButtonOfTheNextEndsTheSeries) {
    pf::test::LoopbackServer server;
    serveDevelopmentFixtures(server, 0);
    for (const char* outcome : {"08-big-win", "01-no-win", "08-big-win"})
        server.queueReply("/api/spin", {200, fixtureText(std::string("spin/") + outcome + ".json")});
    server.setReply("/api/spin", {200, fixtureText("spin/01-no-win.json")});
    pf::test::TempDir data;
    const std::string tracePath = data.path() + "/big-win.trace";
    const HostRun run =
        runHost(playArgs(server.baseUrl(), "tests/host/big-win.play", data.path()) + " --trace " + tracePath);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(server.requestsTo("/api/spin").size(), 3u) << "the home button ended the series";
    const unsigned long long won = 2 * 250 * 100;
    EXPECT_NE(
        run.output.find("spins 3: staked " + std::to_string(3 * kStake) + ", won " + std::to_string(won)),
        std::string::npos)
        << run.output;

    const std::vector<rapidjson::Document> trace = readTrace(readFile(tracePath));
    const auto stopped = traceFrames(trace, "event", "NOTIFICATION_ALL_SCROLLNODE_STOP");
    const auto shown = traceFrames(trace, "event", "NOTIFICATION_SHOWUI_IN_GAMESCENE");
    const auto removed = traceFrames(trace, "event", "NOTIFICATION_REMOVEUI_IN_GAMESCENE");
    const auto sounds = traceFrames(trace, "sound", "Music/Bigwin/bigWin.mp3", "playEffect");
    const auto stops = traceFrames(trace, "event", "NOTIFICATION_STOP_AUTOSPIN");
    ASSERT_EQ(stopped.size(), 3u);
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(removed.size(), 2u);
    // The first: 1.4 s after its spin's win, with the sound; closed by itself.
    EXPECT_EQ(shown[0], stopped[0] + kDelayFrames);
    EXPECT_EQ(sounds, (std::vector<long>{shown[0], shown[1]}));
    EXPECT_EQ(removed[0], shown[0] + kEnterFrames + kCloseFrames);
    // The second: 1.4 s after the third spin's win; its home button closes it at once,
    // posting the stop of the series in the same frame.
    EXPECT_EQ(shown[1], stopped[2] + kDelayFrames);
    EXPECT_LT(removed[1], shown[1] + kEnterFrames + kCloseFrames);
    EXPECT_EQ(stops, std::vector<long>{removed[1]});
}

}  // namespace
