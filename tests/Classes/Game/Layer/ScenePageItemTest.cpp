// The machine page: its two tiles, and its own tournament refresh with the one-second
// countdown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/MachineFixture.h"
#include "Game/Layer/ScenePageItem.h"
#include "Game/Node/SceneItemNode.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Text.h"

namespace {

// Builds a page from its layout, fills it through pageWith() and then drives its timers with
// step(), reading results from the tiles' text and from the remaining seconds. The tournament
// switch openMatch is turned on in the shared User for each test and put back to the default
// afterwards, before the base fixture takes down the rest.
class ScenePageItemTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        AppInfo info;
        info.openMatch = true;
        User::getInstance()->setAppInfo(info);
    }
    void TearDown() override {
        User::getInstance()->setAppInfo(AppInfo());
        MachineFixture::TearDown();
    }
    // The page is initialised and attached to the scene before setData() fills the tiles. Here
    // startIndex is the list position of the first id, and the second tile gets the next one.
    ScenePageItem* pageWith(const std::vector<int>& ids, int startIndex) {
        auto* page = dynamic_cast<ScenePageItem*>(
            pf::LayoutLoader::createNode("ScenePageItem.csb", csbNodeLoadCallback));
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        page->initAfterCreateNode();
        scene_->addChild(page);
        std::vector<SceneInfo> scenes;
        for (int id : ids) scenes.push_back(sceneInfo(id));
        page->setData(scenes, startIndex);
        return page;
    }
    // The tile must hold a Text under this tag; the result is used directly.
    static std::string timeOn(SceneItemNode* tile) {
        return dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(tile, SceneItemNode::kTimeTextTag))
            ->getString();
    }
};

TEST_F(ScenePageItemTest, APageShowsOneOrTwoTilesWithTheirListPositions) {
    ScenePageItem* one = pageWith({9}, 6);
    // Both tiles exist even for a single machine. The unused one is hidden, not removed, so its
    // visibility is what tells the two cases apart.
    ASSERT_EQ(one->getTiles().size(), 2u);
    EXPECT_TRUE(one->getTiles()[0]->isVisible());
    EXPECT_FALSE(one->getTiles()[1]->isVisible());
    EXPECT_EQ(one->getTiles()[0]->getIndex(), 6);
    ScenePageItem* two = pageWith({4, 5}, 4);
    EXPECT_TRUE(two->getTiles()[1]->isVisible());
    EXPECT_EQ(two->getTiles()[0]->getIndex(), 4);
    EXPECT_EQ(two->getTiles()[1]->getIndex(), 5);
    EXPECT_EQ(two->getTiles()[1]->getSceneInfo().sceneId, 5);
}

TEST_F(ScenePageItemTest, ItsOwnRefreshCountsTheTournamentTileDownEverySecondAndStopsAtZero) {
    ScenePageItem* page = pageWith({4, 5}, 0);
    // Machine 5 with 3 seconds left and a lottery of 100. It is the second id given to the page,
    // so its marker belongs on tile 1 and tile 0 stays without one.
    page->setMatchData(5, 3, 100);
    SceneItemNode* tile = page->getTiles()[1];
    EXPECT_TRUE(pf::findDescendantByTag(tile, SceneItemNode::kMatchMarkerTag)->isVisible());
    EXPECT_FALSE(pf::findDescendantByTag(page->getTiles()[0], SceneItemNode::kMatchMarkerTag)->isVisible());
    // The first entry is read before time moves on; each round then adds the text after 60 frames,
    // which is one second. Four rounds from 3 give 2, 1, 0 and 0 again, so the last round shows
    // that the count does not go below zero.
    std::vector<std::string> shown{timeOn(tile)};
    for (int second = 0; second < 4; ++second) {
        step(60);
        shown.push_back(timeOn(tile));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01", "00:00:00", "00:00:00"}));
    EXPECT_EQ(page->getRemainingSeconds(), 0);

    // Its 5 s request brings -1 (no countdown), which does not count.
    server_.setReply(commandPath("sceneinfo"),
                     json(R"({"errorcode":0,"value":{"SceneID":5,"TimeRemain":-1,"Lottery":100}})"));
    // Four seconds, or 240 frames, have already passed, so the request due at 5 s falls inside the
    // 120 frames allowed here. The value -1 can come only from the reply, since the countdown has
    // stopped at 0.
    ASSERT_GE(stepUntil([page] { return page->getRemainingSeconds() == -1; }, 120), 0);
    EXPECT_EQ(server_.requestsTo(commandPath("sceneinfo")).size(), 1u);
    step(120);
    // Two more seconds would have made -3 if the value were counted down like a normal one.
    EXPECT_EQ(page->getRemainingSeconds(), -1);
    EXPECT_EQ(timeOn(tile), "00:00:00");
}

TEST_F(ScenePageItemTest, ItsRequestTakesEveryReplyAsTheTournament) {
    server_.setReply(commandPath("sceneinfo"),
                     json(R"({"errorcode":0,"value":{"SceneID":4,"TimeRemain":120,"Lottery":50}})"));
    ScenePageItem* page = pageWith({4, 5}, 0);
    page->requestMatchInfo();
    // No match data was set, so the remaining time starts at 0 and any other value means the reply
    // has arrived.
    ASSERT_GE(stepUntil([page] { return page->getRemainingSeconds() != 0; }), 0);
    // The reply names machine 4, which is on tile 0, and its 120 seconds read as two minutes.
    EXPECT_EQ(timeOn(page->getTiles()[0]), "00:02:00");
    EXPECT_EQ(server_.requestsTo(commandPath("sceneinfo"))[0].body, "fieldID=1&" + commonPairs());
}

}  // namespace
