// The lobby: its machine list, its buttons and the tournament panel with its requests under
// the driven clock, its tap shortcut and the download overlay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/MachineFixture.h"
#include "Game/Layer/HomeLayer.h"
#include "Game/Layer/ScenePageItem.h"
#include "Game/Node/SceneItemNode.h"
#include "Game/Node/TopNode.h"
#include "Utils/Notifications.h"
#include "pf/graphics/Sprite.h"
#include "pf/scene/Scene.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Layout.h"
#include "pf/ui/ListView.h"
#include "pf/ui/Text.h"

namespace {

// Gives each test machines 4 to 8, the tournament switched on, and a server that names machine 7
// with 3725 s left and a pool of 1234567. User is a singleton that outlives the test, so TearDown
// puts the machines, the switch and the other-players setting back before the base fixture goes.
class HomeLayerTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        // Level 5 lies between the two levels setMachines hands out, so machines needing 1 are
        // open and one needing 9 is locked.
        User::getInstance()->setCurrentLevel(5);
        User::getInstance()->setIsOtherPlayer(false);
        setMachines(5);
        setTournamentSwitch(true);
        serveTournament(7, 3725, 1234567);
    }
    void TearDown() override {
        setMachines(0);
        setTournamentSwitch(false);
        User::getInstance()->setIsOtherPlayer(false);
        MachineFixture::TearDown();
    }
    // Machines 4, 5, 6 ... (`count` of them), open, level 1 unless `lockedId` needs level 9.
    static void setMachines(int count, int lockedId = 0) {
        std::vector<SceneInfo> scenes;
        for (int i = 0; i < count; ++i) {
            SceneInfo info = sceneInfo(4 + i);
            // The default lockedId of 0 matches no machine, as ids start at 4. setMachines(5, 7)
            // yields 4 to 8 with only 7 locked.
            info.needLevel = info.sceneId == lockedId ? 9 : 1;
            scenes.push_back(info);
        }
        User::getInstance()->setValidSceneVec(scenes);
    }
    // Replaces the whole AppInfo, so its other fields fall back to their defaults.
    static void setTournamentSwitch(bool on) {
        AppInfo info;
        info.openMatch = on;
        User::getInstance()->setAppInfo(info);
    }
    // Sets the answer for later requests; a test that needs another reply has to set it before the
    // lobby is created, because creation already sends the first request.
    void serveTournament(int sceneId, int timeRemain, int lottery) {
        server_.setReply(
            commandPath("sceneinfo"),
            json(R"({"errorcode":0,"value":{"SceneID":)" + std::to_string(sceneId) + R"(,"TimeRemain":)" +
                 std::to_string(timeRemain) + R"(,"Lottery":)" + std::to_string(lottery) + "}}"));
    }
    // A lobby built as the login builds it, running in a scene of its own.
    HomeLayer* openLobby() {
        // The request leaves during createFromLayout, while the timers and animations need the
        // running scene that follows.
        HomeLayer* lobby = HomeLayer::createFromLayout();
        EXPECT_NE(lobby, nullptr);
        if (!lobby) return nullptr;
        pf::Scene* scene = pf::Scene::create();
        scene->addChild(lobby);
        runScene(scene);
        return lobby;
    }
    std::size_t tournamentRequests() { return server_.requestsTo(commandPath("sceneinfo")).size(); }
    // Steps until the lobby holds the tournament of the first reply.
    void waitForTournament(HomeLayer* lobby) {
        // A scene id other than 0 is the sign that a reply was taken in. A fatal failure here
        // leaves only this helper, so the calling test carries on.
        ASSERT_GE(stepUntil([lobby] { return lobby->getMatchSceneId() != 0; }), 0);
    }
    // Returns null for a machine on no page, and marked() dereferences its argument, so ask only
    // for ids that are in the list.
    static SceneItemNode* tileOf(HomeLayer* lobby, int sceneId) {
        for (ScenePageItem* page : lobby->getPages())
            for (SceneItemNode* tile : page->getTiles())
                if (tile->getSceneInfo().sceneId == sceneId) return tile;
        return nullptr;
    }
    static bool marked(SceneItemNode* tile) {
        return pf::findDescendantByTag(tile, SceneItemNode::kMatchMarkerTag)->isVisible();
    }
};

TEST_F(HomeLayerTest, TheListHoldsTheSpacerTheTournamentItemAndOnePagePerTwoMachines) {
    struct Case {
        int machines;
        std::size_t pages;
        bool lastPageFull;
    };
    // The page count is half the machines rounded up: 5 machines make 3 pages, the last with a
    // single visible tile.
    const Case cases[] = {{0, 0, false}, {1, 1, false}, {2, 1, true}, {5, 3, false}, {6, 3, true}};
    for (const Case& c : cases) {
        setMachines(c.machines);
        HomeLayer* lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        const auto& items = lobby->getListView()->getItems();
        // Two items stand before the pages: the spacer at 0 and the tournament item at 1.
        ASSERT_EQ(items.size(), 2 + c.pages) << c.machines;
        EXPECT_EQ(items.at(0)->getContentSize(), pf::Size(18, 450));
        EXPECT_EQ(items.at(1), lobby->getMatchItem());
        EXPECT_EQ(lobby->getMatchItem()->getContentSize(), pf::Size(250, 450));
        const std::vector<ScenePageItem*> pages = lobby->getPages();
        ASSERT_EQ(pages.size(), c.pages);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p]->getFieldID(), "1");
            const std::vector<SceneItemNode*>& tiles = pages[p]->getTiles();
            // A page has two tiles even when one machine is left over; the spare tile is hidden,
            // not removed.
            ASSERT_EQ(tiles.size(), 2u);
            EXPECT_TRUE(tiles[0]->isVisible());
            // The index counts machines across pages. On the third page p is 2, so its first tile
            // has index 4 and shows machine 8.
            EXPECT_EQ(tiles[0]->getIndex(), static_cast<int>(2 * p)) << "list position of the machine";
            EXPECT_EQ(tiles[0]->getSceneInfo().sceneId, static_cast<int>(4 + 2 * p));
            const bool last = p + 1 == pages.size();
            EXPECT_EQ(tiles[1]->isVisible(), !last || c.lastPageFull) << c.machines;
        }
    }
}

TEST_F(HomeLayerTest, TheTournamentIsAskedAtSetUpThenEveryFiveSecondsOnceItHasBeenAnswered) {
    // The reply is held back so that the request is still under way when the busy indicator is
    // checked.
    server_.setReply(
        commandPath("sceneinfo"),
        held(R"({"errorcode":0,"value":{"SceneID":7,"TimeRemain":3725,"Lottery":1234567}})", 200));
    // Built by hand instead of with openLobby(), so that the indicator can be read before the
    // scene runs.
    HomeLayer* lobby = HomeLayer::createFromLayout();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(shares(), 1) << "the first request shows the busy indicator";
    pf::Scene* scene = pf::Scene::create();
    scene->addChild(lobby);
    runScene(scene);
    waitForTournament(lobby);
    EXPECT_EQ(shares(), 0);
    EXPECT_EQ(tournamentRequests(), 1u);
    // Later requests are answered without the delay, which keeps the spacing measured below down
    // to the timer alone.
    serveTournament(7, 3725, 1234567);
    // Then one request every 5.0 s of driven time, without the busy indicator.
    for (std::size_t asked = 2; asked <= 4; ++asked) {
        // 5.0 s is 300 steps, so for 298 steps the count must not move. The next request then has
        // 10 steps to appear, which leaves room for rounding in the timer.
        step(static_cast<int>(HomeLayer::kMatchInterval * 60) - 2);
        EXPECT_EQ(tournamentRequests(), asked - 1);
        ASSERT_GE(stepUntil([&] { return tournamentRequests() == asked; }, 10), 0) << asked;
        EXPECT_FALSE(indicatorShowing());
    }
    for (const auto& request : server_.requestsTo(commandPath("sceneinfo")))
        EXPECT_EQ(request.body, "fieldID=1&" + commonPairs());
}

TEST_F(HomeLayerTest, WithNoMachineTheReplyChangesNothingAndNoTimerStarts) {
    setMachines(0);
    HomeLayer* lobby = openLobby();
    ASSERT_GE(stepUntil([this] { return tournamentRequests() == 1; }), 0);
    // Twelve seconds span two full intervals, so a running timer would have added requests by now.
    step(12 * 60);
    EXPECT_EQ(tournamentRequests(), 1u);
    EXPECT_EQ(lobby->getMatchSceneId(), 0);
    EXPECT_EQ(lobby->getMatchPrizeText()->getString(), "0");
    EXPECT_EQ(lobby->getMatchCountdownText()->getString(), "00:00:00");
}

TEST_F(HomeLayerTest, TheItemCountsThePrizeUpShowsTheTimeAndTheTournamentMachinesTileIsMarked) {
    HomeLayer* lobby = openLobby();
    waitForTournament(lobby);
    EXPECT_EQ(lobby->getMatchCountdownText()->getString(), "01:02:05");
    EXPECT_EQ(lobby->getMatchIcon()->getRenderFile().file, "SceneIcon/SceneIcon7.png");
    EXPECT_NE(lobby->getMatchPrizeText()->getString(), "1,234,567") << "counting from 0 over 0.5 s";
    // 31 steps are just over the 0.5 s of the count, so the final number must stand.
    step(31);
    EXPECT_EQ(lobby->getMatchPrizeText()->getString(), "1,234,567");
    // The setup's machines are 4 to 8, so these four are all the tiles besides the tournament's
    // own.
    for (int id : {4, 5, 6, 8}) EXPECT_FALSE(marked(tileOf(lobby, id))) << id;
    ASSERT_TRUE(marked(tileOf(lobby, 7)));
    auto* tileTime =
        dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(tileOf(lobby, 7), SceneItemNode::kTimeTextTag));
    EXPECT_EQ(tileTime->getString(), "01:02:05");

    // A smaller pool is set at once; a negative pool and time show 0 and 00:00:00.
    lobby->setMatchData(7, 59, 1000);
    EXPECT_EQ(lobby->getMatchPrizeText()->getString(), "1,000");
    EXPECT_EQ(lobby->getMatchCountdownText()->getString(), "00:00:59");
    lobby->setMatchData(7, -1, -5);
    EXPECT_EQ(lobby->getMatchPrizeText()->getString(), "0");
    EXPECT_EQ(lobby->getMatchCountdownText()->getString(), "00:00:00");
    // The same text object is read again: setMatchData updates the tile in place and does not
    // rebuild it.
    EXPECT_EQ(tileTime->getString(), "00:00:00");

    // With the tournament switch off no tile is marked; the item still shows the values.
    setTournamentSwitch(false);
    lobby->setMatchData(7, 3725, 20);
    EXPECT_FALSE(marked(tileOf(lobby, 7)));
    EXPECT_EQ(lobby->getMatchCountdownText()->getString(), "01:02:05");
}

TEST_F(HomeLayerTest, ATapOnTheItemTapsTheTournamentTileAndALockUnfoldsTheLevelHintOnce) {
    // Machine 7 is both the tournament's and the locked one, needing level 9 against the player's
    // 5.
    setMachines(5, 7);
    HomeLayer* lobby = openLobby();
    waitForTournament(lobby);
    SceneItemNode* tile = tileOf(lobby, 7);
    ASSERT_TRUE(tile->sceneIsLockByLevel());
    EXPECT_FALSE(lobby->getLevelHint()->isVisible());
    tapOn(lobby->getMatchItem());
    step(2);
    EXPECT_TRUE(pf::findDescendantByTag(tile, SceneItemNode::kLevelBubbleTag)->isVisible())
        << "the tile's own tap";
    EXPECT_TRUE(lobby->getLevelHint()->isVisible());
    // The hint unfolds along its x scale; after these steps it must be fully open, which the next
    // tap relies on.
    step(30);
    EXPECT_FLOAT_EQ(lobby->getLevelHint()->getScaleX(), 1.0f);
    // Tapped while the hint is open: a restarted animation would start from a smaller x scale, so
    // a scale still at 1 shows the tap left it alone.
    tapOn(lobby->getMatchItem());
    step(2);
    EXPECT_FLOAT_EQ(lobby->getLevelHint()->getScaleX(), 1.0f) << "a second tap does not restart the hint";
    // Once its time is over the hint is hidden and its x scale is back at 0, the state from which
    // it can unfold again.
    step(160);
    EXPECT_FALSE(lobby->getLevelHint()->isVisible());
    EXPECT_FLOAT_EQ(lobby->getLevelHint()->getScaleX(), 0.0f);
}

TEST_F(HomeLayerTest, TheDownloadOfTheTournamentMachineShowsItsPercentOverTheIcon) {
    HomeLayer* lobby = openLobby();
    waitForTournament(lobby);
    auto* dispatcher = pf::Director::getInstance()->getEventDispatcher();
    pf::ui::ImageView* icon = lobby->getMatchIcon();
    // Finds the overlay as the icon's child sprite that has children itself, its percent text. It
    // searches afresh on each call, so null means that no overlay exists at that moment.
    const auto overlay = [icon]() -> pf::Sprite* {
        for (pf::Node* child : icon->getChildren())
            if (auto* sprite = dynamic_cast<pf::Sprite*>(child); sprite && !sprite->getChildren().empty())
                return sprite;
        return nullptr;
    };
    // The events carry a pointer to a pair of machine id and percent. Machine 5 is not the
    // tournament's, so its progress must leave the icon alone.
    std::pair<int, double> other{5, 30.0};
    dispatcher->dispatchCustomEvent(NOTIFICATION_SCENE_DOWNLOAD_PROGRESS, &other);
    EXPECT_EQ(overlay(), nullptr);
    // Counted before the first overlay exists, so one more child after two progress events proves
    // that the second reused it.
    const std::size_t children = icon->getChildren().size();
    // The fraction is cut off, not rounded: 42.9 shows as 42%.
    std::pair<int, double> own{7, 42.9};
    dispatcher->dispatchCustomEvent(NOTIFICATION_SCENE_DOWNLOAD_PROGRESS, &own);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getOpacity(), 210);
    EXPECT_FLOAT_EQ(overlay()->getScale(), 0.7f);
    auto* percent = dynamic_cast<pf::ui::Text*>(overlay()->getChildren().at(0));
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->getString(), "42%");
    own.second = 77.0;
    dispatcher->dispatchCustomEvent(NOTIFICATION_SCENE_DOWNLOAD_PROGRESS, &own);
    EXPECT_EQ(icon->getChildren().size(), children + 1) << "one overlay";
    EXPECT_EQ(percent->getString(), "77%");
    own.second = 100.0;
    // Finishing removes the overlay, and the percent text goes with it, so that pointer must not
    // be used from here on.
    dispatcher->dispatchCustomEvent(NOTIFICATION_SCENE_DOWNLOAD_FINISH, &own);
    EXPECT_EQ(overlay(), nullptr);
    own.second = 5.0;
    dispatcher->dispatchCustomEvent(NOTIFICATION_SCENE_DOWNLOAD_PROGRESS, &own);
    ASSERT_NE(overlay(), nullptr) << "the next progress builds it anew";
    // An error clears the overlay just as a finish does.
    dispatcher->dispatchCustomEvent(NOTIFICATION_SCENE_DOWNLOAD_ERROR, &own);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(HomeLayerTest, TheOtherPlayersSettingResizesTheListAtOnce) {
    HomeLayer* lobby = openLobby();
    EXPECT_EQ(lobby->getListView()->getContentSize(), pf::Size(1136, 450));
    // No step follows: the list must react to the setting itself. It becomes 220 narrower (1136 to
    // 916) and the spacer shrinks to nothing.
    User::getInstance()->setIsOtherPlayer(true);
    EXPECT_EQ(lobby->getListView()->getContentSize(), pf::Size(916, 450));
    EXPECT_EQ(lobby->getListView()->getItems().at(0)->getContentSize(), pf::Size(0, 0));
    User::getInstance()->setIsOtherPlayer(false);
    EXPECT_EQ(lobby->getListView()->getContentSize(), pf::Size(1136, 450));
}

TEST_F(HomeLayerTest, TheShopButtonFollowsTheServersSwitch) {
    struct Case {
        const char* globals;
        bool shown;
    };
    // A missing ShopControl counts as on; only "0" hides the button here. The globals are set
    // before each lobby is built, and every round builds a new one.
    for (const Case& c :
         {Case{"{}", true}, Case{R"({"ShopControl":"0"})", false}, Case{R"({"ShopControl":"1"})", true}}) {
        setGlobals(c.globals);
        HomeLayer* lobby = openLobby();
        EXPECT_EQ(pf::findDescendantByTag(lobby, HomeLayer::kShopButtonTag)->isVisible(), c.shown)
            << c.globals;
        EXPECT_FALSE(pf::findDescendantByTag(lobby, HomeLayer::kButton707Tag)->isVisible());
        EXPECT_FALSE(pf::findDescendantByTag(lobby, HomeLayer::kFieldPanelTag)->isVisible());
    }
}

TEST_F(HomeLayerTest, ARoomShowsItsOwnMachinesAndAnUnknownRoomChangesNothing) {
    FieldConfig room;
    room.fieldId = "2";
    // The ids are out of numeric order on purpose of the check below: the page must follow the
    // room's order, 6 before 4.
    room.sceneIds = {6, 4};
    User::getInstance()->setFieldMap({{"2", room}});
    HomeLayer* lobby = openLobby();
    // Neither "9" nor the empty id is in the room map, so the three pages of the five machines
    // must stay.
    lobby->setShowExactlyField("9", 4, 10, 10);
    lobby->setShowExactlyField("", 4, 10, 10);
    EXPECT_EQ(lobby->getPages().size(), 3u);
    // A known room replaces the pages and passes its tournament along: machine 6 with 65 s left,
    // shown as 00:01:05, and its tile marked.
    lobby->setShowExactlyField("2", 6, 65, 300);
    ASSERT_EQ(lobby->getPages().size(), 1u);
    EXPECT_EQ(lobby->getPages()[0]->getFieldID(), "2");
    EXPECT_EQ(lobby->getPages()[0]->getTiles()[0]->getSceneInfo().sceneId, 6);
    EXPECT_EQ(lobby->getPages()[0]->getTiles()[1]->getSceneInfo().sceneId, 4);
    EXPECT_EQ(lobby->getMatchCountdownText()->getString(), "00:01:05");
    EXPECT_TRUE(marked(lobby->getPages()[0]->getTiles()[0]));
    ASSERT_NE(lobby->getTopNode(), nullptr);
    EXPECT_EQ(lobby->getTopNode()->getMode(), TopNode::kSelectScene);
    lobby->enterSelectField();
    EXPECT_EQ(lobby->getTopNode()->getMode(), TopNode::kSelectField);
    // TearDown does not reset the room map, so it is emptied here to keep it out of later tests.
    User::getInstance()->setFieldMap({});
}

TEST_F(HomeLayerTest, TheAnimatedWayToTheMachinesFoldsThePanelAwayAndGrowsTheList) {
    HomeLayer* lobby = openLobby();
    auto* panel = dynamic_cast<pf::ui::Widget*>(pf::findDescendantByTag(lobby, HomeLayer::kFieldPanelTag));
    // The panel starts hidden, so it is shown first to give the animation something to fold away.
    panel->setVisible(true);
    lobby->enterSelectScene(5, 30, 70, true);
    // Both widgets refuse touches from the first frame until the animation ends, so no tap can
    // land on a half-scaled list or panel.
    EXPECT_FALSE(lobby->getListView()->isTouchEnabled());
    EXPECT_FALSE(panel->isTouchEnabled());
    EXPECT_FLOAT_EQ(lobby->getListView()->getScale(), 0.0f);
    EXPECT_EQ(lobby->getMatchCountdownText()->getString(), "00:00:30");
    // Ten steps land in the middle of the growth; with the 15 below, 25 steps must be enough to
    // finish it.
    step(10);
    EXPECT_GT(lobby->getListView()->getScale(), 0.0f);
    EXPECT_LT(lobby->getListView()->getScale(), 1.0f);
    step(15);
    EXPECT_FALSE(panel->isVisible());
    // The folded panel is hidden and its scale put back to 1, so it has its full size when shown
    // again.
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(lobby->getListView()->getScale(), 1.0f);
    EXPECT_TRUE(lobby->getListView()->isTouchEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(lobby->getTopNode()->getMode(), TopNode::kSelectScene);
}

}  // namespace
