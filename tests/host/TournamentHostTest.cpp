// A tournament through the desktop host: the development server with its tournaments open
// (the login and the machine entry say so), the default machine entered with its running
// tournament, the standings asked for on their rhythm and shown in the panel's dump, and
// the prize box of the ended tournament still open at the end of the run.

#include <gtest/gtest.h>

#include <string>

#include "DevelopmentFixtures.h"
#include "HostProcess.h"
#include "support/TestEnvironment.h"

namespace {

std::string openTournaments(const std::string& text) {
    return replaceAll(text, "\"OpenMatch\": false", "\"OpenMatch\": true");
}

// The dump line of the node tagged `tag` in `dump`, or "".
std::string dumpLine(const std::string& dump, int tag) {
    const std::size_t at = dump.find(" tag=" + std::to_string(tag) + " ");
    if (at == std::string::npos) return "";
    const std::size_t start = dump.rfind('\n', at);
    return dump.substr(start == std::string::npos ? 0 : start + 1, dump.find('\n', at) - start - 1);
}

TEST(HostTournament, StandingsComeOnTheirRhythmAndTheEndShowsThePrize) {
    pf::test::LoopbackServer server;
    serveDevelopmentFixtures(server);  // the standings: the "matchinfo" replies in turn
    for (const char* command : {"login", "enterscene"})
        server.setReply(std::string("/api/") + command,
                        {200, openTournaments(fixtureText(std::string(command) + ".json"))});

    pf::test::TempDir data;
    const HostRun run = runHost(playArgs(server.baseUrl(), "tests/host/tournament.play", data.path()));
    ASSERT_EQ(run.status, 0) << run.output;

    // The enter reply's standings (44 s left) ask at 40, 32 and 24 s; the third reply says
    // 8 s, which asks at once; the fourth ends the tournament.
    const std::string common = kGuestCommonParams;
    const auto requests = server.requestsTo("/api/matchinfo");
    ASSERT_EQ(requests.size(), 4u) << run.output;
    for (const auto& request : requests) EXPECT_EQ(request.body, "num=7&fieldID=1&" + common);

    // First dump: the enter reply's standings; second: the last running standings.
    const std::size_t first = run.output.find("MatchNode name=\"_matchNode\" tag=296 visible=1 pos=(0,250)");
    ASSERT_NE(first, std::string::npos) << run.output;
    const std::size_t second = run.output.find("MatchNode name=\"_matchNode\"", first + 1);
    ASSERT_NE(second, std::string::npos) << run.output;
    const std::string before = run.output.substr(first, second - first);
    const std::string after = run.output.substr(second);
    const struct {
        const std::string* dump;
        int tag;
        const char* shown;
    } cases[] = {
        {&before, 1122, "text=\"Guest\""},   {&before, 1116, "text=\"Dora\""}, {&before, 1127, "text=\"\""},
        {&before, 684, "text=\"00:00:44\""}, {&after, 1121, "text=\"1\""},     {&after, 1127, "text=\"Ava\""},
        {&after, 1116, "text=\"\""},         {&after, 683, "text=\"16\""},     {&after, 678, "text=\"5\""},
    };
    for (const auto& c : cases) {
        const std::string line = dumpLine(*c.dump, c.tag);
        EXPECT_NE(line.find(c.shown), std::string::npos) << c.tag << ": " << line;
    }
    // The prize of rank 1: 1,000,000 x 0.5 x 10000 / 44992.0586.
    EXPECT_NE(run.output.find("The tournament is over. Your prize: 111130 gold!"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("TOURNAMENT OVER"), std::string::npos);
}

}  // namespace
