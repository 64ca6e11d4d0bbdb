// The bonus pick game through the desktop host, seen in the trace and the scene dump: a
// bonus result starts the downloaded template, the taps send one "bonus" request a new
// pick, the result popup shows prizes x bet x multiple, and the machine resumes with the
// total paid once.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "TraceReader.h"
#include "support/TestEnvironment.h"

namespace {

// The prizes of the first two "bonus" replies x bet 100 x the bonus result's multiple 10.
constexpr unsigned long long kBonusTotal = (5 + 10) * 100 * 10;

// The trace's entries of these kinds as "kind name", in order.
std::vector<std::string> traceOf(const std::string& text, const std::vector<std::string>& kinds) {
    std::vector<std::string> lines;
    // Entries are the outer loop, so the lines keep the trace's order whatever the order of
    // `kinds`. A kind listed twice would give its entries twice.
    for (const rapidjson::Document& entry : readTrace(text))
        for (const std::string& wanted : kinds)
            if (traceText(entry, "kind") == wanted) lines.push_back(wanted + " " + traceText(entry, "name"));
    return lines;
}

// Keeps the spin and bonus lines and drops the rest, such as the login's, so the comparison does
// not depend on them. The matches are substrings: "api/bonus" also lets "api/bonusfailedcount"
// through, and "BONUS" takes in both URL_BONUS... events.
std::vector<std::string> bonusSteps(const std::vector<std::string>& lines) {
    std::vector<std::string> steps;
    for (const std::string& line : lines)
        if (line.find("BONUS") != std::string::npos || line.find("api/bonus") != std::string::npos ||
            line.find("LITTLEGAME") != std::string::npos || line.find("api/spin") != std::string::npos)
            steps.push_back(line);
    return steps;
}

}  // namespace

TEST(HostBonusPlay, PicksAskTheServerInTurnAndTheResultIsPaidOnce) {
    pf::test::LoopbackServer server;
    // Zero cycles queue nothing from the fixture folders, so the spin and bonus replies are just
    // the ones set up below.
    serveDevelopmentFixtures(server, 0);
    // The queued reply answers the first spin and starts the bonus; the standing reply set next
    // answers the spin after it, which wins nothing.
    server.queueReply("/api/spin", {200, fixtureText("spin/07-bonus.json")});
    server.setReply("/api/spin", {200, fixtureText("spin/01-no-win.json")});
    for (const std::string& file : fixtureFolderFiles("bonus"))
        server.queueReply("/api/bonus", {200, readFile(file)});
    pf::test::TempDir data;
    const std::string tracePath = data.path() + "/bonus.trace";
    const HostRun run = runHost(playArgs(server.baseUrl(), "tests/host/bonus-play.play", data.path()) +
                                " --trace " + tracePath);
    // Stops here on a failed run, before the trace is read; the host's output is shown as the
    // reason.
    ASSERT_EQ(run.status, 0) << run.output;

    const std::vector<std::string> trace = traceOf(readFile(tracePath), {"request", "reply", "event"});
    // Three picks are asked for, each request going out only after the previous reply has been
    // handed over as an event. The total counts the prizes of the first two, 5 and 10; the third
    // adds nothing and the finish event follows it. The second api/spin comes only after that
    // event, which shows the machine waits for the game to end.
    EXPECT_EQ(bonusSteps(trace), (std::vector<std::string>{
                                     "request api/spin",
                                     "reply api/spin",
                                     "request api/bonusfailedcount",
                                     "reply api/bonusfailedcount",
                                     "event URL_BONUSFAILEDCOUNT_TO_LUA",
                                     "request api/bonus",
                                     "reply api/bonus",
                                     "event URL_BONUSCLICKITEM_TO_LUA",
                                     "request api/bonus",
                                     "reply api/bonus",
                                     "event URL_BONUSCLICKITEM_TO_LUA",
                                     "request api/bonus",
                                     "reply api/bonus",
                                     "event URL_BONUSCLICKITEM_TO_LUA",
                                     "event NOTIFICATION_LITTLEGAME_FINISHED",
                                     "request api/spin",
                                     "reply api/spin",
                                 }));
    const std::string common = kGuestCommonParams;
    // Both commands send the same body, with no pick in it. The loop would pass on an empty list,
    // but the trace compared above already shows that requests were made.
    for (const char* path : {"/api/bonusfailedcount", "/api/bonus"})
        for (const auto& request : server.requestsTo(path))
            EXPECT_EQ(request.body, "sceneId=1&fieldID=1&" + common) << path;

    EXPECT_NE(run.output.find(R"(name="_pickWin" tag=600 visible=1)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(R"(text="15")"), std::string::npos);
    EXPECT_NE(run.output.find(R"(name="_formulaText" tag=217 visible=1)"), std::string::npos);
    EXPECT_NE(run.output.find(R"(text="15,000 = 15 X 100 X 10")"), std::string::npos);
    // The first spin costs 2500 and the bonus pays 15 x 100 x 10 = 15,000, so the gold ends 12,500
    // above the login amount. The second spin must then lower it by exactly one stake; a bonus
    // paid twice would show up there as 15,000 too much.
    const unsigned long long afterBonus = kLoginGold - kStake + kBonusTotal;
    EXPECT_NE(run.output.find("spin 1: stake 2500, win " + std::to_string(kBonusTotal) + ", gold " +
                              std::to_string(afterBonus)),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("spin 2: stake 2500, win 0, gold " + std::to_string(afterBonus - kStake)),
              std::string::npos);
}
