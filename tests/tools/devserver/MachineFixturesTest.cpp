// The development server's machine replies fit the default machine's package: every "spin"
// outcome stops each reel on symbols that may stand there, its results name real pay lines
// and cells, and the list covers every kind of outcome the game presents.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

// Reads the spin and enter replies and the machine's configuration from the source tree and checks
// them against each other, without running a server. Machine holds the configuration both tests
// measure against. checkSpin walks one reply, hands each result to the single-line or all-screen
// check, and returns the kinds of outcome it found. The last test merges these over all files to
// see that no kind is missing. The checks carry the file name along, so a failure points to the
// reply at fault.
rapidjson::Document readJson(const std::string& relative) {
    std::ifstream in(pf::test::sourceDir() + relative);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    EXPECT_FALSE(document.HasParseError()) << relative;
    return document;
}

std::vector<std::string> spinFixtures() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(pf::test::sourceDir() + "tools/devserver/fixtures/spin"))
        if (entry.path().extension() == ".json")
            files.push_back("tools/devserver/fixtures/spin/" + entry.path().filename().string());
    // Directory iteration has no fixed order; sorting keeps the order of failures the same from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Each test loads its own copy from disk. A rapidjson document cannot be copied, so the helpers
// take the machine by const reference.
struct Machine {
    rapidjson::Document scene = readJson("res-src/Game1/Game1/Config/Scene.json");
    rapidjson::Document symbols = readJson("res-src/Game1/Game1/Config/SlotConfig.json");
    rapidjson::Document lines = readJson("res/res/Config/L3C5.json");
    rapidjson::Document enter = readJson("tools/devserver/fixtures/enterscene.json");
    int rows() const { return scene["Line"].GetInt(); }
    int reels() const { return scene["Column"].GetInt(); }
    int maxLines() const { return scene["MaxLine"].GetInt(); }
    // Whether symbol `id` may stand on `reel`, as the enter reply's "slotAppear" says.
    bool mayStand(int id, int reel) const {
        const auto& appear = enter["value"]["slotAppear"];
        // The range check comes first because rapidjson asserts on an index past the end. The id
        // must also be a key of SlotConfig.json, so both files have to know the symbol.
        if (id < 0 || id >= static_cast<int>(appear.Size()) || !symbols.HasMember(std::to_string(id).c_str()))
            return false;
        for (const auto& r : appear[id].GetArray())
            if (r.GetInt() == reel) return true;
        return false;
    }
};

// The kinds of outcome a reply holds, and its line win in bets per line.
struct Outcome {
    // A set, so a reply counts once for a kind however many of its results show it.
    std::set<std::string> kinds;
    // Sum of "WinMultiple" over the results of "WinType" 1; bonus and free results add nothing.
    long long lineMultiple = 0;
};

// Returns void because ASSERT_* needs it; a failed one leaves only this check, and checkSpin goes
// on with the next result. "LineId" starts at 1, and its range is checked before it serves as a
// key into the line table.
void checkSingleLine(const Machine& machine, const rapidjson::Value& detail, const std::string& where) {
    const int id = detail["LineId"].GetInt();
    ASSERT_TRUE(id >= 1 && id <= machine.maxLines()) << where;
    const auto& rows = machine.lines[std::to_string(id).c_str()]["Line"];
    const auto& config = detail["PayLineConfig"];
    // Equal sizes are required before the loop, which indexes both lists with the same k.
    ASSERT_EQ(config.Size(), rows.Size()) << where;
    for (rapidjson::SizeType k = 0; k < config.Size(); ++k)
        EXPECT_EQ(config[k].GetInt(), rows[k].GetInt()) << where;
    EXPECT_EQ(detail["IsSlotActive"].Size(), static_cast<rapidjson::SizeType>(machine.reels())) << where;
}

// The outer list goes by reel and the inner one holds row numbers from 0. It may cover fewer reels
// than the machine has, so a win that stops early passes.
void checkAllScreen(const Machine& machine, const rapidjson::Value& detail, const std::string& where) {
    const auto& active = detail["ActiveIndex"];
    ASSERT_LE(active.Size(), static_cast<rapidjson::SizeType>(machine.reels())) << where;
    for (const auto& reel : active.GetArray())
        for (const auto& row : reel.GetArray())
            EXPECT_TRUE(row.GetInt() >= 0 && row.GetInt() < machine.rows()) << where;
}

// Checks one reply and sorts its results into kinds. Mostly EXPECT_*, so one bad value does not
// hide the others, and the function can still return its Outcome.
Outcome checkSpin(const Machine& machine, const std::string& file) {
    Outcome outcome;
    const rapidjson::Document reply = readJson(file);
    EXPECT_EQ(reply["errorcode"].GetInt(), 0) << file;
    const auto& value = reply["value"];
    const auto& stops = value["stopSlotId"];
    EXPECT_EQ(stops.Size(), static_cast<rapidjson::SizeType>(machine.reels())) << file;
    // "stopSlotId" is a list per reel with one symbol id per row; the position in the outer list
    // is the reel number mayStand() needs.
    for (rapidjson::SizeType reel = 0; reel < stops.Size(); ++reel) {
        EXPECT_EQ(stops[reel].Size(), static_cast<rapidjson::SizeType>(machine.rows())) << file;
        for (const auto& id : stops[reel].GetArray())
            EXPECT_TRUE(machine.mayStand(id.GetInt(), static_cast<int>(reel)))
                << file << " reel " << reel << " id " << id.GetInt();
    }
    EXPECT_TRUE(value["addExp"].IsUint64()) << file;
    EXPECT_TRUE(value["isUpgrade"].IsBool()) << file;
    int lineResults = 0;
    for (const auto& result : value["result"].GetArray()) {
        const int type = result["WinType"].GetInt();
        EXPECT_TRUE(type >= 1 && type <= 3) << file;
        EXPECT_TRUE(result["SameCount"].IsInt() && result["WinMultiple"].IsInt()) << file;
        const bool single = result["IsSingleLineResult"].GetBool();
        if (single)
            checkSingleLine(machine, result["SingleLineResult"], file);
        else
            checkAllScreen(machine, result["AllScreenResult"], file);
        if (type == 2) outcome.kinds.insert("bonus");
        if (type == 3) outcome.kinds.insert("free");
        // From here on only line wins count. A reply with one line win and a free-spin award is
        // therefore both "one line" and "free", and a single all-screen win is both "all-screen"
        // and "one line".
        if (type != 1) continue;
        ++lineResults;
        outcome.lineMultiple += result["WinMultiple"].GetInt();
        if (!single) outcome.kinds.insert("all-screen");
    }
    // Needs an empty list: a reply with nothing but a bonus is "bonus", not "no win".
    if (value["result"].Empty()) outcome.kinds.insert("no win");
    if (lineResults == 1) outcome.kinds.insert("one line");
    if (lineResults > 1) outcome.kinds.insert("several lines");
    return outcome;
}

TEST(MachineFixtures, EveryEnterReplyListIsARealSymbolOnRealReels) {
    const Machine machine;
    const auto& value = machine.enter["value"];
    EXPECT_TRUE(value["canEnter"].GetBool());
    EXPECT_EQ(value["sceneId"].GetInt(), 1);
    const auto& appear = value["slotAppear"];
    // The list is indexed by symbol id, so its length must equal the number of configured symbols;
    // mayStand() then finds a reel list for each id from 0 up.
    ASSERT_EQ(appear.Size(), machine.symbols.MemberCount());
    for (rapidjson::SizeType id = 0; id < appear.Size(); ++id) {
        EXPECT_FALSE(appear[id].Empty()) << id;
        for (const auto& reel : appear[id].GetArray())
            EXPECT_TRUE(reel.GetInt() >= 0 && reel.GetInt() < machine.reels()) << id;
    }
    for (int reel = 0; reel < machine.reels(); ++reel) {
        int count = 0;
        // Adds 1 for each symbol allowed on this reel. There must be at least as many as rows,
        // enough to fill the reel without repeating a symbol.
        for (rapidjson::SizeType id = 0; id < appear.Size(); ++id)
            count += machine.mayStand(static_cast<int>(id), reel);
        EXPECT_GE(count, machine.rows()) << "reel " << reel;
    }
}

TEST(MachineFixtures, SpinOutcomesAreValidAndCoverEveryKind) {
    const Machine machine;
    const std::vector<std::string> files = spinFixtures();
    // Stops here when no file is found, instead of reporting each kind as missing.
    ASSERT_FALSE(files.empty());
    // The stake at the machine's lowest bet with every line played, in bets per line.
    const long long stakeInBets = machine.maxLines();
    // Counts, for each kind, the number of replies that show it.
    std::multiset<std::string> seen;
    for (const std::string& file : files) {
        const Outcome outcome = checkSpin(machine, file);
        seen.insert(outcome.kinds.begin(), outcome.kinds.end());
        // The higher limit is tested first, so a mega win is not counted as big too. With 20
        // lines, for instance, big would start at 160 and mega at 300.
        if (outcome.lineMultiple >= 15 * stakeInBets)
            seen.insert("mega");
        else if (outcome.lineMultiple >= 8 * stakeInBets)
            seen.insert("big");
    }
    for (const char* kind : {"no win", "one line", "several lines", "all-screen", "bonus", "big", "mega"})
        EXPECT_GE(seen.count(kind), 1u) << kind;
    // As a reply adds "free" at most once, this takes two separate files.
    EXPECT_GE(seen.count("free"), 2u) << "a free-spin award and a retrigger";
}

}  // namespace
