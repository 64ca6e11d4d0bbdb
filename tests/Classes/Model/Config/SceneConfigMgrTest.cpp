/*
 * Checks how one slot machine's settings are put together from four JSON files in its own folder:
 * scene, symbols, bets and little games. A test writes the files with writeMachine(), calls init()
 * with the machine id and then reads the combined record through get(). The symbol and bet tables
 * are required, as are the row and reel counts, and a machine lacking one of them is refused as a
 * whole. Optional keys fall back to defaults with a log line. Bets also pass through a shared bet
 * manager, so the state left by one machine matters to the next.
 */
#include <filesystem>
#include <vector>

#include "ConfigFixture.h"
#include "Model/Config/BetConfigMgr.h"
#include "Model/Config/SceneConfigMgr.h"

namespace {

// Each test uses machine ids of its own: the managers keep every machine for the run.
class SceneConfigMgrTest : public ConfigFixture {
protected:
    // Writes all four tables of one machine. The little game table is the same for each machine,
    // with rows 3 and 7, so a scene can name either.
    void writeMachine(int id, const std::string& scene, const std::string& symbols, const std::string& bets) {
        const std::string folder = "GameRes/Game" + std::to_string(id) + "/Config/";
        write(folder + "Scene.json", scene);
        write(folder + "SlotConfig.json", symbols);
        write(folder + "BetConfig.json", bets);
        write(folder + "LittleGameConfig.json",
              R"({"3": {"BonusType": 2, "SpecialItemMultiple": 4}, "7": {"BonusType": 9}})");
    }
    // Writes a complete, loadable machine: symbols 0 to 12 plus a stray 25, and three bets out of
    // order.
    void writeMachine(int id) { writeMachine(id, kScene, symbols(13, true), kBets); }

    // Builds ids 0 to count - 1, then 25 on request. The last comma becomes the closing brace, so
    // at least one symbol is needed; the test for an empty table passes "{}" itself.
    static std::string symbols(int count, bool withExtra) {
        std::string json = "{";
        for (int id = 0; id < count; ++id) json += symbolMember(id) + ",";
        if (withExtra) json += symbolMember(25) + ",";
        json.back() = '}';
        return json;
    }
    // One "id": {...} member with its picture named after the id, such as "S4.png" for 4. The
    // remaining text fields are null.
    static std::string symbolMember(int id) {
        return "\"" + std::to_string(id) + "\": {\"SlotType\": 0, \"FileName\": \"S" + std::to_string(id) +
               R"(.png", "HitSound": null, "HitAnimation": null, "ActiveSound": null,)" +
               R"( "ActiveAnimation": null, "BigPic": null})";
    }

    static constexpr char kScene[] =
        R"({"Line": 3, "Column": 5, "WinType": 1, "MaxLine": 25, "MinLine": 1, "MaxMultipleId": 6,)"
        R"( "MinBetId": 2, "AnywhereBonus": true, "LittleGameConfigId": [3, 7]})";
    // The bets are not in ascending order, which makes the sorting visible in the loaded record.
    static constexpr char kBets[] = R"({"1": {"Bet": 1000}, "2": {"Bet": 100}, "3": {"Bet": 500}})";
};

}  // namespace

TEST_F(SceneConfigMgrTest, PutsMachineTogetherFromItsTables) {
    writeMachine(501);
    SceneConfigMgr scenes;
    ASSERT_TRUE(scenes.init(501));
    const SceneConfig& scene = scenes.get(501);
    EXPECT_EQ(scene.machineId, 501);
    EXPECT_EQ(scene.rows, 3);
    EXPECT_EQ(scene.reels, 5);
    EXPECT_EQ(scene.winType, 1);
    EXPECT_EQ(scene.maxLines, 25);
    EXPECT_EQ(scene.minLines, 1);
    EXPECT_EQ(scene.maxMultipleId, 6);
    EXPECT_EQ(scene.minBetId, 2);
    EXPECT_TRUE(scene.anywhereBonus);
    EXPECT_EQ(scene.littleGame.id, 3);  // [3, 7]: the first element only
    EXPECT_EQ(scene.littleGame.bonusType, 2);
    EXPECT_EQ(scene.littleGame.specialItemMultiple, 4);
    ASSERT_EQ(scene.symbols.size(), 13u);  // "25" is never loaded
    for (int id = 0; id < 13; ++id) EXPECT_EQ(scene.symbols[id].symbolId, id);
    EXPECT_EQ(scene.symbols[4].picture, "S4.png");
    // Rows 1000, 100, 500 come out ascending, and minBet and maxBet match the two ends of that
    // list.
    EXPECT_EQ(scene.betConfigVec, (std::vector<int>{100, 500, 1000}));
    EXPECT_EQ(scene.minBet, 100);
    EXPECT_EQ(scene.maxBet, 1000);
    // The shared bet manager holds the bets of the machine loaded last, which here is this one.
    EXPECT_EQ(GetBetConfigMgr()->getSortedBets(), scene.betConfigVec);
    EXPECT_FALSE(anyAssertion());
}

TEST_F(SceneConfigMgrTest, TwentySymbolIdsAtMost) {
    // 24 consecutive ids without a gap, so the limit of 20 is what ends the reading.
    writeMachine(502, kScene, symbols(24, false), kBets);
    SceneConfigMgr scenes;
    ASSERT_TRUE(scenes.init(502));
    EXPECT_EQ(scenes.get(502).symbols.size(), 20u);
}

TEST_F(SceneConfigMgrTest, MachineIsReadOncePerRun) {
    writeMachine(503);
    SceneConfigMgr scenes;
    ASSERT_TRUE(scenes.init(503));
    // get() hands out the stored record itself, so this write stays and must survive the second
    // init().
    scenes.get(503).symbols[0].columnList = {0, 2};  // filled by the loading scene
    write("GameRes/Game503/Config/Scene.json", "broken");
    // Succeeds although the file is now broken, because a machine already held is not read again.
    // Reading it again would also lose the column list set above.
    EXPECT_TRUE(scenes.init(503));
    EXPECT_EQ(scenes.get(503).rows, 3);
    EXPECT_EQ(scenes.get(503).symbols[0].columnList, (std::vector<int>{0, 2}));
}

TEST_F(SceneConfigMgrTest, UnknownMachineAssertsNotFoundScene) {
    SceneConfigMgr scenes;
    SceneConfig& scene = scenes.get(599);
    EXPECT_TRUE(asserted("get", "not found scene"));
    EXPECT_EQ(scene.rows, 0);
    EXPECT_TRUE(scene.symbols.empty());
    EXPECT_TRUE(scene.betConfigVec.empty());
    EXPECT_FALSE(scene.anywhereBonus);
    // Writes into the record of one miss; the next miss must not show the 4.
    scene.rows = 4;
    EXPECT_EQ(scenes.get(598).rows, 0);  // every miss answers a fresh empty record
}

TEST_F(SceneConfigMgrTest, BrokenSceneTableStoresNothing) {
    writeMachine(504, "{\"Line\": 3,", symbols(5, false), kBets);
    SceneConfigMgr scenes;
    EXPECT_FALSE(scenes.init(504));
    EXPECT_TRUE(asserted("init", ""));
    // Drops the assertion from init(), so that the next check sees what get() reports.
    pf::LogRecorder::clear();
    scenes.get(504);
    EXPECT_TRUE(asserted("get", "not found scene"));
}

// A refused machine must also be absent afterwards: init() returns false, logs the machine id, and
// get() then answers as for an unknown machine.
TEST_F(SceneConfigMgrTest, UnusableBetTableRefusesTheMachine) {
    struct Case {
        int machine;
        const char* bets;
    };
    const Case cases[] = {
        {505, R"({"1": {"Bet": )"},      // not JSON: the bet manager would keep the last machine's bets
        {506, R"({"2": {"Bet": 50}})"},  // no row "1": no bet
        {507, R"([100, 200])"},          // not a table
    };
    for (const Case& c : cases) {
        writeMachine(c.machine, kScene, symbols(5, false), c.bets);
        // A new manager for each case, with a machine id not used before, so no case is answered
        // from an earlier load.
        SceneConfigMgr scenes;
        EXPECT_FALSE(scenes.init(c.machine)) << c.bets;
        EXPECT_TRUE(logged("machine " + std::to_string(c.machine) + " has no readable bet table"));
        pf::LogRecorder::clear();
        scenes.get(c.machine);
        EXPECT_TRUE(asserted("get", "not found scene")) << c.bets;
    }
}

TEST_F(SceneConfigMgrTest, UnreadableSymbolsOrReelWindowRefuseTheMachine) {
    struct Case {
        int machine;
        std::string scene, symbols;
    };
    // The first two cases fail on the symbols while the scene is good; the last two have good
    // symbols but lack a usable row or reel count. All four end in the same log line.
    const Case cases[] = {
        {508, kScene, "{\"0\": "},  // symbol table broken
        {509, kScene, "{}"},        // no symbol
        {510, R"({"Line": "3", "Column": 5, "LittleGameConfigId": [3]})",
         symbols(5, false)},                                                    // rows wrong-typed
        {511, R"({"Line": 3, "LittleGameConfigId": [3]})", symbols(5, false)},  // reels missing
    };
    for (const Case& c : cases) {
        writeMachine(c.machine, c.scene, c.symbols, kBets);
        SceneConfigMgr scenes;
        EXPECT_FALSE(scenes.init(c.machine)) << c.machine;
        EXPECT_TRUE(logged("machine " + std::to_string(c.machine) + " has no symbols or no reel window"));
    }
}

TEST_F(SceneConfigMgrTest, WrongTypedOptionalKeysReadDefaults) {
    writeMachine(512,
                 R"({"Line": 4, "Column": 5, "WinType": "x", "AnywhereBonus": 1, "LittleGameConfigId": 3})",
                 symbols(3, false), kBets);
    SceneConfigMgr scenes;
    ASSERT_TRUE(scenes.init(512));
    const SceneConfig& scene = scenes.get(512);
    EXPECT_EQ(scene.rows, 4);
    EXPECT_EQ(scene.winType, 0);
    EXPECT_FALSE(scene.anywhereBonus);
    EXPECT_EQ(scene.littleGame.bonusType, 0);
    EXPECT_TRUE(logged("JsonRead: \"WinType\" is not an integer, default used"));
    EXPECT_TRUE(logged("JsonRead: member \"MaxLine\" is missing, default used"));
    EXPECT_TRUE(logged("machine 512 names no little game"));
}

TEST_F(SceneConfigMgrTest, IndexByBet) {
    // Works on a bare record without any manager, since the index is looked up in betConfigVec
    // alone.
    SceneConfig scene;
    scene.betConfigVec = {100, 500, 1000};
    EXPECT_EQ(scene.getIndexByBet(100), 0);
    EXPECT_EQ(scene.getIndexByBet(500), 1);
    EXPECT_EQ(scene.getIndexByBet(1000), 2);
    // A bet between two entries is not rounded to a neighbour: it answers -1, quietly. An empty
    // list also answers -1 but asserts.
    EXPECT_EQ(scene.getIndexByBet(300), -1);
    EXPECT_FALSE(anyAssertion());
    scene.betConfigVec.clear();
    EXPECT_EQ(scene.getIndexByBet(100), -1);
    EXPECT_TRUE(asserted("getIndexByBet", "betConfigVec.size() < 0"));
}

TEST_F(SceneConfigMgrTest, ShippedDefaultMachineLoads) {
    // The default machine's package unpacks to "GameRes/Game1/..." under a search path.
    std::filesystem::create_directories(dir_.path() + "GameRes");
    std::filesystem::copy(pf::test::sourceDir() + "res-src/Game1/Game1", dir_.path() + "GameRes/Game1",
                          std::filesystem::copy_options::recursive);
    // Comes after the copy and before init(), so that paths looked up earlier do not hide the
    // files just put in place.
    pf::FileUtils::getInstance()->clearFullPathCache();
    SceneConfigMgr scenes;
    ASSERT_TRUE(scenes.init(1));
    const SceneConfig& scene = scenes.get(1);
    EXPECT_EQ(scene.rows, 3);
    EXPECT_EQ(scene.reels, 5);
    EXPECT_EQ(scene.maxLines, 25);
    EXPECT_GE(scene.symbols.size(), 10u);
    EXPECT_GE(scene.betConfigVec.size(), 10u);
    // Because the list is ascending, its first entry is the smallest bet.
    EXPECT_EQ(scene.minBet, scene.betConfigVec.front());
    EXPECT_GT(scene.littleGame.bonusType, 0);
    EXPECT_FALSE(anyAssertion());
    EXPECT_FALSE(logged("JsonRead:"));
}
