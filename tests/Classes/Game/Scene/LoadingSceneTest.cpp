// The loading scene both ways: entering a machine (search path, column lists, preload, the
// switch to the game scene), refusing one that cannot be played, hostile enter replies, and
// leaving (the "sceneinfo" report, the 21-frame count, the lobby).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/MachineFixture.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Scene/LoginScene.h"
#include "Model/Config/SceneConfigMgr.h"
#include "Utils/Language.h"
#include "pf/base/Log.h"
#include "pf/ui/Helper.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"

namespace {

class LoadingSceneTest : public MachineFixture {
protected:
    // The step in which the preload reported 1.0 (the switch got scheduled); -1 when never.
    int stepsUntilSwitchScheduled(LoadingScene* loading) {
        return stepUntil([&] { return loading->isScheduled(LoadingScene::kSwitchKey); });
    }
    std::vector<int> columnsOf(int id, int symbol) {
        return GetSceneConfigMgr()->get(id).symbols[symbol].columnList;
    }
    static std::string machineFolder(int id) { return GameScene::machineFolder(id); }
    static std::vector<std::string> searchPaths() { return pf::FileUtils::getInstance()->getSearchPaths(); }
    // Steps until the lobby runs; the steps taken, or -1.
    int stepsUntilLobby() {
        return stepUntil([] { return runningLobby() != nullptr; });
    }
    static std::string dialogMessage() {
        pf::Scene* scene = pf::Director::getInstance()->getRunningScene();
        for (pf::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<CommonDialogLayer*>(child))
                return dialog->getMessageText() ? dialog->getMessageText()->getString() : "(no text)";
        return "";
    }
};

TEST_F(LoadingSceneTest, EnteringShowsTheGameSceneTwoSecondsAfterTheFullPreload) {
    installMachine(1);
    const rapidjson::Document reply = enterReply();
    LoadingScene* loading = enter(1, reply);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(countOf(searchPaths(), machineFolder(1)) + countOf(searchPaths(), machineFolder(1) + "/"), 1);
    ASSERT_GE(stepsUntilSwitchScheduled(loading), 0);
    // Scheduled in step P: the 2.0 s count starts in P + 1, fires in P + 120, swaps in P + 121.
    step(119);
    EXPECT_EQ(running<LoadingScene>(), loading);
    step();
    EXPECT_EQ(running<LoadingScene>(), loading);
    step();
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getSceneId(), 1);
    EXPECT_EQ(game->getSceneInfo().fieldId, "1");
    EXPECT_EQ(GameUIGlobal::getInstance()->getGameScene(), game);
}

TEST_F(LoadingSceneTest, TheEnterReplyFillsTheColumnListsOfTheMachinesSymbols) {
    installMachine(2);
    const rapidjson::Document reply = enterReply(R"({"errorcode": 0, "value": {"canEnter": true, "sceneId": 2,
        "slotAppear": [[0, 4], null, [], [0, 1, 2, 3, 4], [2, 9, -1, "3", 1]]}})");
    LoadingScene* loading = enter(2, reply);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isEntryRefused());
    EXPECT_EQ(columnsOf(2, 0), (std::vector<int>{0, 4}));
    EXPECT_EQ(columnsOf(2, 1), std::vector<int>{});  // null: unchanged
    EXPECT_EQ(columnsOf(2, 2), std::vector<int>{});  // empty: nothing appended
    EXPECT_EQ(columnsOf(2, 3), (std::vector<int>{0, 1, 2, 3, 4}));
    // Reels outside 0 to 4 and entries that are not integers are left out.
    EXPECT_EQ(columnsOf(2, 4), (std::vector<int>{2, 1}));
}

TEST_F(LoadingSceneTest, AFolderAlreadyOnTheSearchListIsNotAddedAgain) {
    installMachine(3);
    pf::FileUtils::getInstance()->addSearchPath(machineFolder(3));
    std::vector<std::string> paths = searchPaths();
    paths.push_back(machineFolder(3));
    pf::FileUtils::getInstance()->setSearchPaths(paths);
    const rapidjson::Document reply = enterReply();
    enter(3, reply);
    EXPECT_EQ(countOf(searchPaths(), machineFolder(3)), 1);
}

// Replies that leave a reel without any symbol, and a machine whose tables do not load:
// the entry is refused, the scene leaves for the lobby without a report, the folder leaves
// the search list, and the lobby shows the resource-problem dialog.
TEST_F(LoadingSceneTest, AMachineThatCannotBePlayedIsRefusedAndTheLobbyTellsWhy) {
    struct Case {
        int id;
        bool installed;
        const char* reply;
    };
    const Case cases[] = {
        {11, true, R"({"errorcode": 0})"},
        {12, true, R"({"errorcode": 0, "value": "open"})"},
        {13, true, R"({"errorcode": 0, "value": {"canEnter": true}})"},
        {14, true, R"({"errorcode": 0, "value": {"slotAppear": {"0": [0]}}})"},
        {15, true, R"({"errorcode": 0, "value": {"slotAppear": [[0, 1, 2, 3], "4", [7], [1.5]]}})"},
        {16, true, R"({"errorcode": 0, "value": {"slotAppear": [null, null, null]}})"},
        {17, false, nullptr},
    };
    for (const Case& c : cases) {
        if (c.installed) installMachine(c.id);
        const rapidjson::Document reply = c.reply ? enterReply(c.reply) : enterReply();
        server_.clearRequests();
        LoadingScene* loading = enter(c.id, reply);
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(loading->isEntryRefused()) << c.id;
        EXPECT_EQ(
            countOf(searchPaths(), machineFolder(c.id)) + countOf(searchPaths(), machineFolder(c.id) + "/"),
            0)
            << c.id;
        // Refused before the scene ran: the count runs from the scene's first step (5 %) to
        // 100 % in its 20th, the 21st asks for the lobby, which runs from the 22nd.
        EXPECT_EQ(stepsUntilLobby(), 21) << c.id;
        EXPECT_EQ(GameUIGlobal::getInstance()->getGameScene(), nullptr) << c.id;
        step(2);
        EXPECT_EQ(dialogMessage(), "The machine's files are damaged. Please download the machine again.")
            << c.id;
        // The way out reports nothing; the one "sceneinfo" is the lobby's own.
        ASSERT_GE(stepUntil([this] { return !server_.requestsTo(commandPath("sceneinfo")).empty(); }), 0)
            << c.id;
        step(5);
        EXPECT_EQ(server_.requestsTo(commandPath("sceneinfo")).size(), 1u) << c.id;
    }
}

TEST_F(LoadingSceneTest, ATournamentTextThatDoesNotParseEntersWithoutIt) {
    installMachine(4);
    const rapidjson::Document reply = enterReply();
    LoadingScene* loading = enter(4, reply, "{\"MatchInfo\": ");
    ASSERT_GE(stepsUntilSwitchScheduled(loading), 0);
    step(121);
    EXPECT_NE(running<GameScene>(), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("解析json出错:"));
}

TEST_F(LoadingSceneTest, LeavingReportsTheFieldAndShowsTheLobbyTwentyOneFramesAfterTheReply) {
    LoadingScene* loading = LoadingScene::createFromLayout();
    ASSERT_NE(loading, nullptr);
    loading->setOutGameScene(1, "7");
    runScene(loading);  // the request went out before this step; its reply comes in it
    const auto requests = server_.requestsTo(commandPath("sceneinfo"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "fieldID=7&" + commonPairs());
    auto* bar = dynamic_cast<pf::ui::LoadingBar*>(
        pf::ui::Helper::seekWidgetByTag(loading, LoadingScene::kProgressBarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    // The reply scheduled the count in that step: 20 steps of 5 %, the 21st asks for the
    // lobby, which runs from the 22nd.
    EXPECT_EQ(stepsUntilLobby(), 22);
}

TEST_F(LoadingSceneTest, LeavingGoesOnWhenTheReportIsRefusedOrNotNeeded) {
    struct Case {
        const char* fieldId;
        const char* reply;
        int steps;
    };
    const Case cases[] = {
        {"", nullptr, 21},  // the count begins in the scene's first step
        {"3", R"({"errorcode": 5, "value": "no such field"})", 22},
    };
    for (const Case& c : cases) {
        if (c.reply) server_.setReply(commandPath("sceneinfo"), json(c.reply));
        server_.clearRequests();
        LoadingScene* loading = LoadingScene::createFromLayout();
        ASSERT_NE(loading, nullptr);
        loading->setOutGameScene(1, c.fieldId);
        runScene(loading);
        EXPECT_EQ(server_.requestsTo(commandPath("sceneinfo")).size(), c.reply ? 1u : 0u) << c.fieldId;
        EXPECT_EQ(stepsUntilLobby(), c.steps) << c.fieldId;
    }
}

}  // namespace

TEST_F(LoadingSceneTest, AReportReplyNestedTooDeeplyIsAParseErrorAndTheLoginSceneFollows) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += R"({"a":)";
    deep += "1" + std::string(100000, '}');
    server_.setReply(commandPath("sceneinfo"), json(R"({"errorcode":0,"value":)" + deep + "}"));
    pf::LogRecorder::clear();
    LoadingScene* loading = LoadingScene::createFromLayout();
    ASSERT_NE(loading, nullptr);
    loading->setOutGameScene(1, "7");
    runScene(loading);
    ASSERT_GE(stepUntil([] { return pf::LogRecorder::contains("http response 解析json出错:16"); }), 0);
    EXPECT_EQ(server_.requestsTo(commandPath("sceneinfo")).size(), 1u);
    EXPECT_GE(stepUntil([] { return running<LoginScene>() != nullptr; }, 2), 0);
}
