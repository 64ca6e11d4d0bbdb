// The simulated players beside the reels, built from the packaged layouts over a table of
// the test's own: the six drawn players, their coin changes and replacements on their
// timers under the driven clock, the visibility setting, a too small table, and the
// write-back into the writable directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/OtherPlayer/OtherPlayerLayer.h"
#include "Game/OtherPlayer/OtherPlayerNode.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/Config/EasyUserConfigMgr.h"
#include "Model/User.h"
#include "Utils/StringUtil.h"
#include "pf/base/Random.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureAnimation.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kFramesPerSecond = 60;

class OtherPlayerLayerTest : public SceneFixture {
protected:
    // The table and the machines must be in place before build(), which draws the players. The
    // write-back file is removed first because one test expects that none exists after a layer
    // that never ran, and a file left by an earlier test would fail it.
    void SetUp() override {
        SceneFixture::SetUp();
        ResetUserForTest();
        pf::Random::reseed();
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
        std::filesystem::remove(EasyUserConfigMgr::writeBackPath());
        // Ten players leave four free beside the six shown, so replacements have someone to bring
        // in.
        writeTable(10, 500000);
        // The closed machine stands between the two open ones, so a layer that failed to filter
        // would show its name.
        User::getInstance()->setValidSceneVec(
            {machine(3, "Lucky Three", true), machine(4, "Closed", false), machine(5, "Big Five", true)});
    }
    void TearDown() override {
        // Balances the retain in build(); the pointer stays null when a test never built the layer
        // or the load failed.
        if (layer_) layer_->release();
        GetEasyUserConfigMgr()->resetForTests();
        SceneFixture::TearDown();
    }

    // A table of `count` players "p<id>" with `gold` coins each.
    void writeTable(int count, unsigned long long gold) {
        // For two players with 7 coins the text is {"1": {"Name": "p1", "Gold": 7, "HeadPic": 1,
        // "GameID": 1}, "2": {"Name": "p2", ...}}.
        std::string text = "{";
        for (int id = 1; id <= count; ++id)
            text += (id > 1 ? ", \"" : "\"") + std::to_string(id) + "\": {\"Name\": \"p" +
                    std::to_string(id) + "\", \"Gold\": " + std::to_string(gold) +
                    ", \"HeadPic\": 1, \"GameID\": 1}";
        dir_.write("Config/EasyUser.json", text + "}");
        // A test may write a second table over the one from SetUp, so both the cached path and the
        // manager's loaded table are dropped; otherwise the next build() could still see the old
        // players.
        pf::FileUtils::getInstance()->clearFullPathCache();
        GetEasyUserConfigMgr()->resetForTests();
    }
    static SceneInfo machine(int id, const std::string& name, bool open) {
        SceneInfo info;
        info.sceneId = id;
        info.sceneName = name;
        info.open = open;
        return info;
    }
    // The layer built from its layout and put on the scene.
    OtherPlayerLayer* build() {
        // The layer is initialised before it enters the scene. The extra retain keeps it readable
        // after removeFromParent, since some tests still ask for its timers and tiles then.
        layer_ = dynamic_cast<OtherPlayerLayer*>(
            pf::LayoutLoader::createNode("OtherPlayerLayer.csb", csbNodeLoadCallback));
        // An ASSERT macro cannot be used in a function that returns a value, so a failed load is
        // recorded here and returned as null, and callers stop on it with ASSERT_NE.
        EXPECT_NE(layer_, nullptr);
        if (!layer_) return nullptr;
        layer_->retain();
        layer_->initAfterCreateNode();
        scene_->addChild(layer_);
        return layer_;
    }
    // A missing or differently typed widget gives "(none)", so the comparison fails with a
    // readable text instead of a null access.
    static std::string text(OtherPlayerNode* tile, int tag) {
        auto* widget = dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(tile, tag));
        return widget ? widget->getString() : "(none)";
    }
    static std::string picture(OtherPlayerNode* tile) {
        auto* image =
            dynamic_cast<pf::ui::ImageView*>(pf::findDescendantByTag(tile, OtherPlayerNode::kPictureTag));
        return image ? image->getRenderFile().file : "(none)";
    }
    // Shown and free ids together are the table, each once.
    void expectIdsPartitionTheTable(int count, const std::string& when) const {
        // A multiset keeps duplicates: an id both shown and free would be in it twice and differ
        // from the expected list, where a plain set would hide it.
        std::multiset<int> ids(layer_->getFreeIds().begin(), layer_->getFreeIds().end());
        std::set<int> shown;
        for (const auto& player : layer_->getShownPlayers()) {
            ids.insert(player.id);
            shown.insert(player.id);
        }
        EXPECT_EQ(shown.size(), 6u) << when;
        std::multiset<int> all;
        for (int id = 1; id <= count; ++id) all.insert(id);
        EXPECT_EQ(ids, all) << when;
    }

    OtherPlayerLayer* layer_ = nullptr;
    pf::test::TempDir dir_;
};

TEST_F(OtherPlayerLayerTest, SixDifferentPlayersAreShownAtOpenMachines) {
    ASSERT_NE(build(), nullptr);
    ASSERT_EQ(layer_->getTiles().size(), 6u);
    expectIdsPartitionTheTable(10, "after the draw");
    for (std::size_t i = 0; i < 6; ++i) {
        OtherPlayerNode* tile = layer_->getTiles()[i];
        ASSERT_NE(tile, nullptr);
        const int id = layer_->getShownPlayers()[i].id;
        EXPECT_EQ(text(tile, OtherPlayerNode::kNameTextTag), "p" + std::to_string(id));
        EXPECT_EQ(text(tile, OtherPlayerNode::kGoldTextTag), "500,000");
        // The player id picks among the open machines by its remainder, 0 for the first and 1 for
        // the second: player 7 plays at "Big Five" and has picture 7 % 40 + 1 = 8.
        EXPECT_EQ(text(tile, OtherPlayerNode::kSceneTextTag), id % 2 == 0 ? "Lucky Three" : "Big Five");
        EXPECT_EQ(picture(tile), "headPic/head_pic" + std::to_string(id % 40 + 1) + ".png");
        EXPECT_FALSE(tile->getFlag());
    }
    EXPECT_TRUE(layer_->isVisible());
}

TEST_F(OtherPlayerLayerTest, PictureIndexWrapsAtForty) {
    writeTable(40, 1000);
    ASSERT_NE(build(), nullptr);
    for (std::size_t i = 0; i < 6; ++i) {
        const int id = layer_->getShownPlayers()[i].id;
        // With 40 players the formula id % 40 + 1 gives 40 for player 39 and wraps to 1 for player
        // 40; the check holds for whichever six are drawn.
        EXPECT_EQ(layer_->getTiles()[i]->getPicIndex(), id == 40 ? 1 : id + 1) << id;
    }
}

TEST_F(OtherPlayerLayerTest, CoinsChangeOnTheirTimerWithinTheBoundsAndAgreeWithTheShownPlayers) {
    ASSERT_NE(build(), nullptr);
    std::vector<long long> before;
    for (OtherPlayerNode* tile : layer_->getTiles()) before.push_back(tile->getCurrentGold());
    int firstChange = -1;
    int changes = 0;
    // 19 s stays short of the first replacement pass at 20 s, so the differences seen in this loop
    // come from coin draws alone.
    for (int frame = 1; frame <= 19 * kFramesPerSecond; ++frame) {
        step();
        for (std::size_t i = 0; i < 6; ++i) {
            const long long gold = layer_->getTiles()[i]->getCurrentGold();
            if (gold == before[i]) continue;
            // A draw may add or take coins, so the bounds are checked on the size of the change.
            const long long change = gold > before[i] ? gold - before[i] : before[i] - gold;
            EXPECT_GE(change, 1000) << frame;
            EXPECT_LE(change, 10000) << frame;
            // The tile and the layer's own record must agree in the same frame, because the record
            // is what gets written back on leaving.
            EXPECT_EQ(static_cast<unsigned long long>(gold), layer_->getShownPlayers()[i].config.gold)
                << frame;
            if (firstChange < 0) firstChange = frame;
            ++changes;
            before[i] = gold;
        }
    }
    EXPECT_GE(firstChange, kFramesPerSecond) << "the first draw comes after 1 s at the earliest";
    // The extra frame allows for a draw due at 5 s firing on the frame after it, 301 at the
    // latest.
    EXPECT_LE(firstChange, 5 * kFramesPerSecond + 1);
    // Even with the longest gap between draws they fall near 5, 10 and 15 s, which makes three
    // within 19 s.
    EXPECT_GE(changes, 3) << "a draw every 1 to 5 s";
    // A coin text counts towards its new amount over several frames, so it is given a second
    // before being compared.
    step(kFramesPerSecond);
    for (OtherPlayerNode* tile : layer_->getTiles())
        EXPECT_EQ(text(tile, OtherPlayerNode::kGoldTextTag), ToEuropeNumberString(tile->getCurrentGold()));
}

TEST_F(OtherPlayerLayerTest, PlayersAreReplacedEveryTwentySecondsAfterFiveSecondsOfFinding) {
    ASSERT_NE(build(), nullptr);
    std::vector<int> replaced;
    int passes = 0;
    const auto start = director()->getTotalFrames();
    // 66 s is an upper limit that still lets the pass at 60 s happen; the loop normally ends as
    // soon as the third pass is checked.
    while (director()->getTotalFrames() - start < 66 * kFramesPerSecond && passes < 3) {
        step();
        const auto frame = director()->getTotalFrames() - start;
        // An empty `replaced` means no pass is being followed. While it holds tiles, the loop only
        // steps until the layer's waiting list is empty, then checks that those tiles show their
        // new players and clears it for the next pass.
        if (layer_->getAwaitingTiles().empty() || !replaced.empty()) {
            if (!replaced.empty() && layer_->getAwaitingTiles().empty()) {
                for (int tile : replaced) {
                    OtherPlayerNode* node = layer_->getTiles()[static_cast<std::size_t>(tile)];
                    const int id = layer_->getShownPlayers()[static_cast<std::size_t>(tile)].id;
                    EXPECT_EQ(text(node, OtherPlayerNode::kNameTextTag), "p" + std::to_string(id)) << frame;
                    EXPECT_FALSE(node->getFlag()) << frame;
                }
                replaced.clear();
            }
            continue;
        }
        ++passes;
        // Passes keep to multiples of 1200 frames, so the 5 s of finding do not push the next one
        // back.
        EXPECT_EQ(frame % (20 * kFramesPerSecond), 0) << "a pass every 20 s, at frame " << frame;
        replaced = layer_->getAwaitingTiles();
        EXPECT_LE(replaced.size(), 3u);
        EXPECT_EQ(std::set<int>(replaced.begin(), replaced.end()).size(), replaced.size())
            << "a tile chosen twice is replaced once";
        for (int tile : replaced) {
            OtherPlayerNode* node = layer_->getTiles()[static_cast<std::size_t>(tile)];
            EXPECT_EQ(text(node, OtherPlayerNode::kNameTextTag), "finding...");
            EXPECT_EQ(text(node, OtherPlayerNode::kSceneTextTag), "finding...");
            EXPECT_EQ(text(node, OtherPlayerNode::kGoldTextTag), "0");
            EXPECT_EQ(picture(node), "headPic/head_pic0.png");
            EXPECT_TRUE(node->getFlag());
        }
        // The ids also add up while tiles are still finding: none is lost or doubled between the
        // old player and the new.
        expectIdsPartitionTheTable(10, "pass " + std::to_string(passes));
        // Stops at frame 299 after the pass; the next step of the loop is the 300th, where the
        // replacement falls due.
        step(5 * kFramesPerSecond - 1);
        EXPECT_FALSE(layer_->getAwaitingTiles().empty()) << "still finding just before 5 s";
    }
    EXPECT_EQ(passes, 3);
}

TEST_F(OtherPlayerLayerTest, ASpareFreeTableReplacesNobody) {
    // All six players are shown and none is free, so the pass at 20 s has nobody to bring in.
    writeTable(6, 1000);
    ASSERT_NE(build(), nullptr);
    std::vector<int> ids;
    for (const auto& player : layer_->getShownPlayers()) ids.push_back(player.id);
    step(21 * kFramesPerSecond);
    EXPECT_TRUE(layer_->getAwaitingTiles().empty());
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(layer_->getShownPlayers()[i].id, ids[i]);
}

TEST_F(OtherPlayerLayerTest, FewerThanSixPlayersLeaveTheLayerHiddenAndQuiet) {
    writeTable(5, 1000);
    ASSERT_NE(build(), nullptr);
    EXPECT_FALSE(layer_->isSimulating());
    EXPECT_FALSE(layer_->isVisible());
    EXPECT_FALSE(layer_->isScheduled("randomGold"));
    EXPECT_FALSE(layer_->isScheduled("randomOtherPlayer"));
    // Turning the setting on must not reveal a layer whose simulation never started.
    User::getInstance()->setIsOtherPlayer(true);
    EXPECT_FALSE(layer_->isVisible());
    // Long enough for several coin draws and a replacement pass, had they been scheduled.
    step(30 * kFramesPerSecond);
    layer_->removeFromParent();
    EXPECT_FALSE(std::filesystem::exists(EasyUserConfigMgr::writeBackPath()));
}

TEST_F(OtherPlayerLayerTest, WithoutAnOpenMachineTheMachineNameIsEmpty) {
    User::getInstance()->setValidSceneVec({machine(4, "Closed", false)});
    ASSERT_NE(build(), nullptr);
    for (OtherPlayerNode* tile : layer_->getTiles())
        EXPECT_EQ(text(tile, OtherPlayerNode::kSceneTextTag), "");
}

TEST_F(OtherPlayerLayerTest, TheSettingHidesAndShowsTheRunningSimulation) {
    // Set before build(), so the layer has to take the setting up when it starts and not only when
    // it changes.
    User::getInstance()->setIsOtherPlayer(false);
    ASSERT_NE(build(), nullptr);
    EXPECT_FALSE(layer_->isVisible());
    // Draws come at most 5 s apart, so 10 s bring at least one change away from 500,000.
    step(10 * kFramesPerSecond);
    std::vector<long long> reached;
    for (OtherPlayerNode* tile : layer_->getTiles()) reached.push_back(tile->getCurrentGold());
    EXPECT_NE(reached, std::vector<long long>(6, 500000)) << "the timers run while hidden";
    User::getInstance()->setIsOtherPlayer(true);
    EXPECT_TRUE(layer_->isVisible());
    // No frame is stepped after showing, so the texts must already stand at the amounts reached
    // while hidden.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(text(layer_->getTiles()[i], OtherPlayerNode::kGoldTextTag),
                  ToEuropeNumberString(reached[i]));
    User::getInstance()->setIsOtherPlayer(false);
    EXPECT_FALSE(layer_->isVisible());
}

TEST_F(OtherPlayerLayerTest, LeavingWritesTheShownPlayersIntoTheWritableDirectoryOnly) {
    const std::filesystem::path inWorkingDir = std::filesystem::current_path() / "Config" / "EasyUser.json";
    // The working directory may hold such a file already, so the test compares its presence before
    // and after instead of demanding that it is absent.
    const bool wasThere = std::filesystem::exists(inWorkingDir);
    ASSERT_NE(build(), nullptr);
    step(12 * kFramesPerSecond);
    // A copy, because leaving the scene clears the layer and the written text is compared with the
    // players as they stood.
    const auto shown = layer_->getShownPlayers();
    layer_->removeFromParent();
    EXPECT_TRUE(layer_->getTiles().empty());
    EXPECT_FALSE(layer_->isScheduled("randomGold"));
    EXPECT_FALSE(layer_->isScheduled("randomOtherPlayer"));
    const std::string path = EasyUserConfigMgr::writeBackPath();
    // rfind from position 0 can match only at the very start, so this asks whether the path begins
    // with the writable directory.
    EXPECT_EQ(path.rfind(pf::FileUtils::getInstance()->getWritablePath(), 0), 0u);
    const std::string written = pf::FileUtils::getInstance()->getStringFromFile(path);
    // The written form has no spaces, unlike the table the test wrote, as in
    // "7":{"Name":"p7","Gold":503000. Matching id, name and coins in one string ties the amount to
    // its player.
    for (const auto& player : shown)
        EXPECT_NE(
            written.find("\"" + std::to_string(player.id) + "\":{\"Name\":\"p" + std::to_string(player.id) +
                         "\",\"Gold\":" + std::to_string(player.config.gold)),
            std::string::npos)
            << player.id << " in " << written;
    EXPECT_EQ(std::filesystem::exists(inWorkingDir), wasThere);
}

TEST_F(OtherPlayerLayerTest, ATileKeepsItsCoinsWhenAChangeWouldLeaveTheBounds) {
    auto* tile = dynamic_cast<OtherPlayerNode*>(
        pf::LayoutLoader::createNode("OtherPlayerNode.csb", csbNodeLoadCallback));
    ASSERT_NE(tile, nullptr);
    tile->initAfterCreateNode();
    scene_->addChild(tile);
    tile->setCurrentGold(5000);
    tile->reSetOtherPlayer();
    // 5000 - 8000 would be below zero. The whole change is refused rather than cut to fit, and
    // neither coin animation appears.
    tile->addGold(-8000);
    EXPECT_EQ(tile->getCurrentGold(), 5000);
    ASSERT_NE(tile->getReduceGoldArmature(), nullptr);
    EXPECT_FALSE(tile->getReduceGoldArmature()->isVisible());
    EXPECT_FALSE(tile->getAddGoldArmature()->isVisible());
    // Raised by hand so that the later check can show the accepted change lowering it again.
    tile->setFlag(true);
    tile->addGold(3000);
    EXPECT_EQ(tile->getCurrentGold(), 8000);
    EXPECT_TRUE(tile->getAddGoldArmature()->isVisible());
    EXPECT_EQ(tile->getAddGoldArmature()->getAnimation()->getCurrentMovementID(), "once");
    // Just over half a second, enough for the text to count from 5,000 to 8,000.
    step(31);
    EXPECT_EQ(text(tile, OtherPlayerNode::kGoldTextTag), "8,000");
    EXPECT_FALSE(tile->getFlag());
    // Refused at the upper end as well: 1,000,008,000 is beyond the limit, so the coins stay at
    // 8000.
    tile->addGold(1000000000);
    EXPECT_EQ(tile->getCurrentGold(), 8000);
}

TEST_F(OtherPlayerLayerTest, ACoinDrawMeetingAPendingReplacementEndsWithoutTheNextDraw) {
    ASSERT_NE(build(), nullptr);
    // Called directly instead of waiting for its timer, whose delay is random.
    layer_->randomGold(0);
    EXPECT_TRUE(layer_->isScheduled("changeGoldSche")) << "an ordinary draw schedules the next";
    // Both timers are removed so that a timer found later can only come from the calls made below.
    layer_->unschedule("changeGoldSche");
    layer_->unschedule("randomGold");
    step(kFramesPerSecond);  // the coins counted
    // Held by reference, so the loop sees the waiting list change as passes run.
    const auto& awaiting = layer_->getAwaitingTiles();
    // Tiles are chosen at random, so passes are repeated until tile 0 is among the waiting ones;
    // 200 only keeps the loop finite.
    for (int pass = 0; pass < 200 && std::find(awaiting.begin(), awaiting.end(), 0) == awaiting.end(); ++pass)
        layer_->randomOtherPlayer(0);
    ASSERT_NE(std::find(awaiting.begin(), awaiting.end(), 0), awaiting.end());
    // With tile 0 waiting for its replacement the draw stops without scheduling a successor, so
    // the chain of draws depends on the replacement to start it again.
    layer_->randomGold(0);
    EXPECT_FALSE(layer_->isScheduled("changeGoldSche")) << "the draw ended at its first pass";
    EXPECT_FALSE(layer_->isScheduled("randomGold"));
    step(5 * kFramesPerSecond + 1);
    EXPECT_TRUE(layer_->getAwaitingTiles().empty());
    EXPECT_TRUE(layer_->isScheduled("randomGold")) << "the replacement schedules the next draw";
    expectIdsPartitionTheTable(10, "after the replacements");
}

}  // namespace
