/*
 * Feeds small JSON objects to MatchPlayer::parseMatchPlayer and compares the fields it fills. The
 * first test covers well-formed records and the conversion of the ticket number. The second covers
 * records that are still read although a key is absent or has the wrong type: the parser logs the
 * key's name and the field takes an empty value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/Model/UserTestSupport.h"
#include "Model/MatchPlayer.h"
#include "pf/base/Log.h"

namespace {

// Ticket is a JSON number that may have a fraction. It is cut toward zero, not rounded down, so
// -2.5 gives -2. A value outside int is clamped: 1e20 gives INT_MAX.
TEST(MatchPlayer, ReadsItsFourFieldsAndTruncatesTheTickets) {
    const struct {
        const char* json;
        const char* name;
        int winGold;
        int ticket;
        int ranking;
    } cases[] = {
        {R"({"Name": "Ann", "WinGold": 900, "Ticket": 3.9, "Ranking": 1})", "Ann", 900, 3, 1},
        {R"({"Name": "Bob", "WinGold": 0, "Ticket": -2.5, "Ranking": 50})", "Bob", 0, -2, 50},
        {R"({"Name": "Cy", "WinGold": 1, "Ticket": 7, "Ranking": 2})", "Cy", 1, 7, 2},
        {R"({"Name": "Di", "WinGold": 1, "Ticket": 1e20, "Ranking": 2})", "Di", 1, INT_MAX, 2},
        {R"({"Name": "Ed", "WinGold": 1, "Ticket": -1e20, "Ranking": 2})", "Ed", 1, INT_MIN, 2},
    };
    for (const auto& c : cases) {
        MatchPlayer player;
        player.parseMatchPlayer(ParseJson(c.json));
        EXPECT_EQ(player.name, c.name);
        EXPECT_EQ(player.winGold, c.winGold) << c.json;
        EXPECT_EQ(player.ticket, c.ticket) << c.json;
        EXPECT_EQ(player.ranking, c.ranking) << c.json;
    }
}

TEST(MatchPlayer, MissingOrMistypedKeysAreLoggedAndReadAsEmpty) {
    const struct {
        const char* json;
        const char* logged;
    } cases[] = {
        {R"({"WinGold": 900, "Ticket": 3, "Ranking": 1})", "Name"},
        {R"({"Name": 5, "WinGold": 900, "Ticket": 3, "Ranking": 1})", "Name"},
        {R"({"Name": "A", "WinGold": "lots", "Ticket": 3, "Ranking": 1})", "WinGold"},
        {R"({"Name": "A", "WinGold": 1, "Ticket": null, "Ranking": 1})", "Ticket"},
        {R"({"Name": "A", "WinGold": 1, "Ticket": 3, "Ranking": 2.5})", "Ranking"},
        {R"([1, 2])", "Name"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, because several cases expect the same key name and an older line
        // would satisfy the check.
        pf::LogRecorder::clear();
        MatchPlayer player;
        player.parseMatchPlayer(ParseJson(c.json));
        EXPECT_TRUE(pf::LogRecorder::contains(c.logged)) << c.json;
    }
    MatchPlayer empty;
    empty.parseMatchPlayer(ParseJson("{}"));
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.winGold, 0);
    EXPECT_EQ(empty.ticket, 0);
    EXPECT_EQ(empty.ranking, 0);
}

}  // namespace
