// The machine side of the tournaments: the HUD of the default machine's game scene with
// the loopback server's "matchinfo" and "sceneinfo" replies, driven frame by frame under
// the virtual clock — the standings seeded by the enter reply, the 8-second rhythm, the
// 30-second hosting-machine question, the prize by rank, the end and next-tournament boxes,
// the opening banner, and bad replies that are logged while the game goes on.

#include <string>
#include <vector>

#include "Classes/Game/Scene/MachineFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Hud/MatchNode.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Model/AppInfo.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/ui/Button.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Text.h"

namespace {

// The machine that enterWith enters and the default host of the standings. Several JSON texts and
// request bodies below spell the 1 out, so a change here must be made there too.
constexpr int kMachine = 1;
// One step is one frame of the virtual clock, so a number of seconds times this gives the steps to
// take.
constexpr int kStepsPerSecond = 60;

// One player record as the server writes it.
std::string player(const std::string& name, int gold, int tickets, int rank) {
    // The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
    return R"({"Name": ")" + name + R"(", "WinGold": )" + std::to_string(gold) + R"(, "Ticket": )" +
           std::to_string(tickets) + R"(, "Ranking": )" + std::to_string(rank) + "}";
}

// A standings object of tournament 7 hosted by `host`; `extra` members are appended.
std::string standings(int status, int time, int rank, int host = kMachine, const std::string& extra = "") {
    // The tests use status 0 for a running tournament and 1 for an ended one; `time` is the
    // seconds left. `rank` changes only the player's own record and the neighbour above, while the
    // list of three players stays fixed. `extra` has to start with a comma, as it follows the
    // closing bracket of that list.
    return R"({"currentMatchSceneID": )" + std::to_string(host) + R"(, "currentMatchNumber": 7, "status": )" +
           std::to_string(status) + R"(, "number": 3, "time": )" + std::to_string(time) +
           R"(, "duration": 600, "currentPlayerInfo": )" + player("Me", 500, 2, rank) +
           R"(, "previousPlayerInfo": )" + player("Ann", 900, 5, rank - 1) +
           R"(, "nextPlayerInfo": null, "totalWinGold": 1000000, "players": [)" + player("Ann", 900, 5, 1) +
           ", " + player("Me", 500, 2, 2) + ", " + player("Bob", 100, 4, 3) + "]" + extra + "}";
}

// Wraps raw JSON text as an accepted reply; a nonzero errorcode is how the tests below refuse one.
std::string reply(const std::string& value) { return R"({"errorcode": 0, "value": )" + value + "}"; }

// The placeholder keeps a label that was not found apart from one that is there but empty, which
// some tests expect.
std::string text(pf::Node* root, int tag) {
    auto* label = dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(root, tag));
    return label ? label->getString() : "<missing>";
}

// Prepares a machine with tournaments open and a default "matchinfo" reply, then lets each test
// enter it through enterWith. Standings reach the HUD in three ways: in the enter reply, through
// the loopback server, or straight through parseMatchInfo when a test needs no request.
class GameUILayerMatchTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        installMachine(kMachine);
        openTournaments(true);
        setGlobals(R"({"MathGetGoldProportion": 0.5})");
        // Answers whatever a test does not queue or replace: a running tournament with 300 seconds
        // left and the player at rank 2.
        server_.setReply(commandPath("matchinfo"), json(reply(standings(0, 300, 2))));
    }
    static void openTournaments(bool open) {
        // The settings are copied, changed in one field and written back whole, so the other
        // fields keep their values.
        AppInfo info = User::getInstance()->getAppInfo();
        info.openMatch = open;
        User::getInstance()->setAppInfo(info);
    }
    // Enters the machine with the standings `match` as the enter reply's tournament (none
    // when empty) and steps until its HUD runs.
    void enterWith(const std::string& match) {
        reply_ = enterReply();
        // An empty `match` leaves the MatchInfo member out altogether, which is how a machine
        // without a tournament is entered.
        ASSERT_NE(enter(kMachine, reply_, match.empty() ? "" : R"({"MatchInfo": )" + match + "}"), nullptr);
        ASSERT_GE(stepUntil([] { return running<GameScene>() != nullptr; }), 0);
        hud_ = running<GameScene>()->getGameUILayer();
        ASSERT_NE(hud_, nullptr);
        panel_ = hud_->getMatchNode();
        ASSERT_NE(panel_, nullptr);
        // Forgets the requests made on the way in, so that the counts in the tests start with the
        // running HUD.
        server_.clearRequests();
    }
    std::vector<std::string> bodiesTo(const char* command) const {
        std::vector<std::string> bodies;
        for (const auto& request : server_.requestsTo(commandPath(command))) bodies.push_back(request.body);
        return bodies;
    }
    // The dialog on top, or null.
    CommonDialogLayer* topDialog() const {
        // Looks only at the scene's direct children and keeps the last match, so with several
        // dialogs open the one latest in child order is returned.
        pf::Scene* scene = pf::Director::getInstance()->getRunningScene();
        CommonDialogLayer* top = nullptr;
        for (pf::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<CommonDialogLayer*>(child)) top = dialog;
        return top;
    }
    // Taps `button` once its dialog has popped in.
    void press(pf::Node* button) {
        step(kPopInSteps);
        tapOn(button);
    }
    // `data` is handed on as a bare pointer, so it must point to the type the event's listeners
    // expect. They run before this returns, which lets callers pass the address of a local.
    static void post(const char* event, void* data) {
        pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
    }
    static std::string localised(const std::string& key) {
        return Language::sharedLanguage()->getStringByKey(key);
    }

    rapidjson::Document reply_;
    // Both pointers lead into the running game scene. They are null until enterWith sets them and
    // must be fetched again after a change of scene.
    GameUILayer* hud_ = nullptr;
    MatchNode* panel_ = nullptr;
};

TEST_F(GameUILayerMatchTest, EnterReplyStandingsShowTheFedPanelAtTheLeftEdge) {
    // 1,805 seconds are 30 minutes and 5 seconds, which checks the minutes and the padding of the
    // time label together.
    enterWith(standings(0, 1805, 2));
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_EQ(panel_->getPosition().x, 0);
    EXPECT_TRUE(hud_->getIsMatchRunning());
    EXPECT_EQ(hud_->getMatchSceneId(), kMachine);
    EXPECT_EQ(hud_->getMatchNumber(), 7);
    ASSERT_EQ(hud_->getMatchPlayers().size(), 3u);
    EXPECT_EQ(hud_->getMatchPlayers()[2].name, "Bob");
    EXPECT_EQ(text(panel_, 678), "3");         // players
    EXPECT_EQ(text(panel_, 683), "11");        // 5 + 2 + 4 tickets
    EXPECT_EQ(text(panel_, 684), "00:30:05");  // time left
    EXPECT_EQ(text(panel_, 1116), "Ann");      // the player above
    EXPECT_EQ(text(panel_, 1122), "Me");       // the player
    EXPECT_EQ(text(panel_, 1123), "500");
    EXPECT_EQ(text(panel_, 1127), "");  // nobody below
}

TEST_F(GameUILayerMatchTest, WithoutATournamentHereThePanelStaysHiddenAndNothingIsAsked) {
    enterWith("");
    EXPECT_FALSE(panel_->isVisible());
    // 20 seconds cover two rounds of the 8-second rhythm but stay below the 30 seconds after which
    // the hosting machine is asked for.
    step(20 * kStepsPerSecond);
    EXPECT_TRUE(bodiesTo("matchinfo").empty());
    EXPECT_TRUE(bodiesTo("sceneinfo").empty());
}

TEST_F(GameUILayerMatchTest, StandingsAreAskedForOnTheEightSecondRhythmThenEverySecondAtZero) {
    // The server's clock has moved on by the time it answers: each reply is a second
    // below what the panel showed when it asked.
    server_.queueReply(commandPath("matchinfo"), json(reply(standings(0, 15, 2))));
    // The queue gives 15 and then 7; from the third question on, the reply below keeps the time at
    // zero.
    server_.queueReply(commandPath("matchinfo"), json(reply(standings(0, 7, 2))));
    server_.setReply(commandPath("matchinfo"), json(reply(standings(0, 0, 2))));
    enterWith(standings(0, 40, 2));
    // Standings arriving half a second later put the panel's countdown out of step with
    // the HUD's tick, as replies do.
    step(kStepsPerSecond / 2);
    // Feeds the panel directly, without a request. From 19 the countdown reaches 16, the first
    // multiple of eight, about three seconds later.
    hud_->parseMatchInfo(ParseJson(standings(0, 19, 2)));
    std::vector<int> shownAtRequest;
    std::vector<int> stepsAtRequest;
    // The five questions take about 3 + 8 + 8 + 1 + 1 = 21 seconds, so the limit of 24 leaves some
    // room and still ends the loop if one is missing.
    for (int i = 1; i <= 24 * kStepsPerSecond && shownAtRequest.size() < 5; ++i) {
        const std::size_t before = hud_->getCurrentRunningRequestCount();
        step();
        // A rise in the requests awaiting a reply marks the very step that sent one.
        if (hud_->getCurrentRunningRequestCount() > before) {
            shownAtRequest.push_back(panel_->getRemainTimeSecond());
            stepsAtRequest.push_back(i);
        }
    }
    // After the reply of 15 the panel counts down to 8 by the next question, and after the reply
    // of 7 to 0. From then on the time stays at zero and each second brings a question.
    EXPECT_EQ(shownAtRequest, (std::vector<int>{16, 8, 0, 0, 0}));
    ASSERT_EQ(stepsAtRequest.size(), 5u);
    EXPECT_EQ(stepsAtRequest[1] - stepsAtRequest[0], 8 * kStepsPerSecond);
    EXPECT_EQ(stepsAtRequest[2] - stepsAtRequest[1], 8 * kStepsPerSecond);
    EXPECT_EQ(stepsAtRequest[3] - stepsAtRequest[2], kStepsPerSecond);
    EXPECT_EQ(stepsAtRequest[4] - stepsAtRequest[3], kStepsPerSecond);
    // The fifth question was sent in the last step of the loop and needs one more to reach the
    // server's list.
    step();
    const std::vector<std::string> bodies = bodiesTo("matchinfo");
    ASSERT_EQ(bodies.size(), 5u);
    EXPECT_EQ(bodies[0], "num=7&fieldID=1&" + commonPairs());
    EXPECT_EQ(text(panel_, 684), "00:00:00");
}

TEST_F(GameUILayerMatchTest, TheHostingMachineIsAskedEveryThirtySecondsAndStartsTheStandings) {
    server_.setReply(commandPath("sceneinfo"), json(reply(R"({"SceneID": 4})")));
    enterWith("");
    // The step that ran the scene was the HUD's first. After a step the server holds every
    // request of the steps before it, while one sent in that step may still be on its way:
    // the HUD's own count of requests awaiting a reply tells what it sent there.
    step(30 * kStepsPerSecond - 2);
    // The scene's first step and these 1,798 make 1,799, one short of the 1,800 steps in 30
    // seconds.
    EXPECT_EQ(hud_->getCurrentRunningRequestCount(), 0u);
    EXPECT_TRUE(bodiesTo("sceneinfo").empty());
    step();  // 30 s in the machine: the question goes out
    EXPECT_EQ(hud_->getCurrentRunningRequestCount(), 1u);
    step();
    EXPECT_EQ(bodiesTo("sceneinfo"), (std::vector<std::string>{"fieldID=1&" + commonPairs()}));
    EXPECT_EQ(hud_->getMatchSceneId(), 4);  // another machine: nothing more
    EXPECT_TRUE(bodiesTo("matchinfo").empty());

    server_.setReply(commandPath("sceneinfo"), json(reply(R"({"SceneID": 1})")));
    // One step has passed since the first question went out, so the second leaves one step before
    // the end of these 1,800.
    step(30 * kStepsPerSecond);
    // These steps bring the answer back and carry the standings question it causes to the server.
    step(2);
    // No standings arrived yet: the tournament's number goes out as -1.
    EXPECT_EQ(bodiesTo("matchinfo"), (std::vector<std::string>{"num=-1&fieldID=1&" + commonPairs()}));
    step();
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_TRUE(hud_->getIsMatchRunning());
    // The 300 seconds of the default reply from SetUp.
    EXPECT_EQ(text(panel_, 684), "00:05:00");
}

TEST_F(GameUILayerMatchTest, PrizeIsTheRanksShareOfTheTotalWin) {
    // The pool is the total times the proportion: 1,000,000 x 0.5 = 500,000, of which rank 1 gets
    // 111,130 and rank 2 half of that. Ranks outside 1 to 50, a zero total and a zero proportion
    // give nothing. In the last row the share is far above the range of an int and is held at its
    // maximum, 2,147,483,647.
    const struct {
        long long total;
        float proportion;
        int rank;
        int prize;
    } cases[] = {
        {1000000, 0.5f, 1, 111130},
        {1000000, 0.5f, 2, 55565},
        {1000000, 0.5f, 3, 37039},
        {1000000, 0.5f, 50, 2222},
        {1000000, 0.5f, 51, 0},
        {1000000, 0.5f, 0, 0},
        {1000000, 0.5f, -3, 0},
        {1000000, 0.0f, 1, 0},
        {0, 0.5f, 1, 0},
        {9000000000000000000LL, 1.0f, 1, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUILayer::matchPrize(c.total, c.proportion, c.rank), c.prize)
            << c.total << " " << c.rank;
}

TEST_F(GameUILayerMatchTest, EndedTournamentShowsThePrizeOrNotAndOffersTheNextOne) {
    const struct {
        const char* name;
        int rank;
        const char* globals;
        int nextMachine;
        std::string firstMessage;  // "" : no box, fresh standings at once
        bool nextOfferedElsewhere;
    } cases[] = {
        {"prize, next here", 1, R"({"MathGetGoldProportion": 0.5})", kMachine,
         Language::format(localised("MATCH_REWARD"), 111130), false},
        {"prize, next elsewhere", 3, R"({"MathGetGoldProportion": 0.5})", 2,
         Language::format(localised("MATCH_REWARD"), 37039), true},
        {"rank 51, next elsewhere", 51, R"({"MathGetGoldProportion": 0.5})", 2, localised("NO_MATCH_REWARD"),
         true},
        {"no proportion, next here", 1, "{}", kMachine, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The globals are replaced before the machine is entered; "{}" leaves the prize without a
        // proportion, and then neither prize message is shown.
        setGlobals(c.globals);
        enterWith(standings(0, 300, c.rank));
        const unsigned long long gold = User::getInstance()->getGold();
        // Status 1 ends the tournament, and NewMatchSceneID names the machine that hosts the next
        // one.
        hud_->parseMatchInfo(ParseJson(
            standings(1, 0, c.rank, kMachine, ", \"NewMatchSceneID\": " + std::to_string(c.nextMachine))));
        EXPECT_FALSE(hud_->getIsMatchRunning());
        EXPECT_EQ(User::getInstance()->getGold(), gold);  // the prize is only shown
        CommonDialogLayer* box = topDialog();
        if (c.firstMessage.empty()) {
            EXPECT_EQ(box, nullptr);
        } else {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getMessageText()->getString(), c.firstMessage);
            // The boxes come one after the other: the offer of the next tournament appears only
            // once this one is confirmed.
            press(box->getConfirmButton());
        }
        // Looked up again after the press. Where the next tournament is on this machine, a null
        // here also proves that the first box is gone.
        CommonDialogLayer* next = topDialog();
        if (c.nextOfferedElsewhere) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->getMessageText()->getString(), localised("NEW_GAME_MATCH_STARTED"));
            EXPECT_EQ(next->getConfirmButton()->getTitleText(), localised("GOTO"));
            EXPECT_EQ(next->getCancelButton()->getTitleText(), localised("CONTINUE"));
            press(next->getCancelButton());
            EXPECT_FALSE(panel_->isVisible());  // the player stays, without the panel
        } else {
            EXPECT_EQ(next, nullptr);
        }
        // Gives a standings question sent by the last action time to reach the server.
        step();
        // A next tournament on this machine is asked for at once; one elsewhere that the player
        // declined is not.
        EXPECT_EQ(bodiesTo("matchinfo").size(), c.nextOfferedElsewhere ? 0u : 1u);
        EXPECT_NE(running<GameScene>(), nullptr);
        // Takes the old game scene away. Otherwise the wait in the next enterWith could be met by
        // it, and hud_ would point to the previous case's HUD.
        runScene(pf::Scene::create());
    }
}

TEST_F(GameUILayerMatchTest, GoingToTheNextTournamentLeavesThroughTheLoadingScene) {
    enterWith(standings(0, 300, 2));
    // Rank 60 lies beyond the last paid rank, so the message without a prize comes first, then the
    // offer to go to machine 3.
    hud_->parseMatchInfo(ParseJson(standings(1, 0, 60, kMachine, R"(, "NewMatchSceneID": 3)")));
    CommonDialogLayer* box = topDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMessageText()->getString(), localised("NO_MATCH_REWARD"));
    press(box->getConfirmButton());
    CommonDialogLayer* next = topDialog();
    ASSERT_NE(next, nullptr);
    press(next->getConfirmButton());
    ASSERT_GE(stepUntil([] { return running<LoadingScene>() != nullptr; }), 0);
    // Lets the question for the hosting machine, sent on the way out, reach the server before its
    // body is compared.
    step(2);
    EXPECT_EQ(bodiesTo("sceneinfo"), (std::vector<std::string>{"fieldID=1&" + commonPairs()}));
    EXPECT_GE(stepUntil([] { return runningLobby() != nullptr; }), 0);
}

TEST_F(GameUILayerMatchTest, StandingsOfAnotherMachineOnlyUpdateTheStateAndHideThePanel) {
    enterWith(standings(0, 300, 2));
    // Kept for comparison: had the panel been fed the 99 seconds below, it would show 00:01:39.
    const std::string before = text(panel_, 684);
    hud_->parseMatchInfo(ParseJson(standings(0, 99, 1, 5)));
    EXPECT_EQ(hud_->getMatchSceneId(), 5);
    EXPECT_EQ(hud_->getMatchNumber(), 7);
    EXPECT_FALSE(panel_->isVisible());
    EXPECT_EQ(text(panel_, 684), before);  // not fed
    EXPECT_EQ(hud_->getMatchPlayers().size(), 3u);
}

TEST_F(GameUILayerMatchTest, NullPlayersKeepTheRankingAndCountNoTickets) {
    enterWith(standings(0, 300, 2));
    ASSERT_EQ(text(panel_, 683), "11");
    std::string value = standings(0, 200, 2);
    // Cuts from the players list to the end of the text and closes the object again. This works
    // because the list is the last member when `extra` is empty.
    value.replace(value.find("\"players\": ["), std::string::npos, "\"players\": null}");
    hud_->parseMatchInfo(ParseJson(value));
    // The list from the enter reply survives, while the ticket total is counted anew and falls
    // from 11 to 0.
    EXPECT_EQ(hud_->getMatchPlayers().size(), 3u);
    EXPECT_EQ(panel_->getTotalTickets(), 0);
    EXPECT_EQ(text(panel_, 683), "0");
}

TEST_F(GameUILayerMatchTest, BadStandingsAreLoggedAndTheGameGoesOn) {
    enterWith(standings(0, 300, 2));
    // Each value has one member that is missing or of the wrong type, and `logged` is that
    // member's name. The tournament number is 8 instead of the 7 of the enter reply, to show that
    // the readable members are still taken.
    const struct {
        const char* name;
        std::string value;
        const char* logged;
    } cases[] = {
        {"time a text",
         R"({"currentMatchSceneID": 1, "currentMatchNumber": 8, "status": 0, "number": 3, "time": "soon",
            "duration": 600, "currentPlayerInfo": {"Name": "Me", "WinGold": 1, "Ticket": 1, "Ranking": 1},
            "previousPlayerInfo": null, "nextPlayerInfo": null, "players": []})",
         "time"},
        {"no current player", R"({"currentMatchSceneID": 1, "currentMatchNumber": 8, "status": 0, "number": 3,
            "time": 50, "duration": 600, "players": null})",
         "currentPlayerInfo"},
        {"players a text", R"({"currentMatchSceneID": 1, "currentMatchNumber": 8, "status": 0, "number": 3,
            "time": 50, "duration": 600, "currentPlayerInfo": {"Name": 5}, "players": "all"})",
         "players"},
        {"neighbour a number",
         R"({"currentMatchSceneID": 1, "currentMatchNumber": 8, "status": 0, "number": 3,
            "time": 50, "duration": 0, "currentPlayerInfo": {}, "previousPlayerInfo": 3, "players": null})",
         "previousPlayerInfo"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a name logged by an earlier one cannot satisfy the check.
        pf::LogRecorder::clear();
        server_.setReply(commandPath("matchinfo"), json(reply(c.value)));
        hud_->checkNewMatchInfo();
        // One step to send the question and one for the reply to be handled.
        step(2);
        EXPECT_TRUE(pf::LogRecorder::contains(c.logged)) << c.name;
        EXPECT_EQ(hud_->getMatchNumber(), 8) << c.name;
        EXPECT_TRUE(panel_->isVisible()) << c.name;
    }
    // A reply whose value is no object changes nothing.
    server_.setReply(commandPath("matchinfo"), json(R"({"errorcode": 0, "value": [1, 2]})"));
    hud_->checkNewMatchInfo();
    step(2);
    EXPECT_EQ(hud_->getMatchNumber(), 8);
    hud_->startButtonButtonPressed(nullptr);  // the machine still plays
    // The start button disappears when a spin begins, so the press was accepted.
    EXPECT_FALSE(hud_->getStartButton()->isVisible());
}

TEST_F(GameUILayerMatchTest, RefusedRepliesLeaveTheTournamentAsItWas) {
    enterWith(standings(0, 300, 2));
    // The refused replies carry values that differ from the current ones, 9 here and 6 below, so
    // using either would show up in the checks.
    server_.setReply(commandPath("matchinfo"),
                     json(R"({"errorcode": 3, "value": {"currentMatchNumber": 9}})"));
    server_.setReply(commandPath("sceneinfo"), json(R"({"errorcode": 3, "value": {"SceneID": 6}})"));
    hud_->checkNewMatchInfo();
    step(30 * kStepsPerSecond + 2);
    // Makes sure the hosting machine was really asked for; without that question the unchanged
    // state would prove nothing about its refusal.
    ASSERT_EQ(bodiesTo("sceneinfo").size(), 1u);
    EXPECT_EQ(hud_->getMatchNumber(), 7);
    EXPECT_EQ(hud_->getMatchSceneId(), kMachine);
    EXPECT_TRUE(hud_->getIsMatchRunning());
    EXPECT_TRUE(panel_->isVisible());
}

TEST_F(GameUILayerMatchTest, ClosedTournamentsIgnoreStandingsAndAskNothing) {
    // Must come before enterWith, so that the standings in the enter reply already meet closed
    // tournaments.
    openTournaments(false);
    enterWith(standings(0, 300, 2));
    EXPECT_FALSE(panel_->isVisible());
    // -1 stands for no known machine; the standings in the enter reply were not taken over.
    EXPECT_EQ(hud_->getMatchSceneId(), -1);
    hud_->requestMatchInfo();
    // 40 seconds exceed both the 8-second and the 30-second interval, and the direct request above
    // is dropped as well.
    step(40 * kStepsPerSecond);
    EXPECT_TRUE(bodiesTo("matchinfo").empty());
    EXPECT_TRUE(bodiesTo("sceneinfo").empty());
}

TEST_F(GameUILayerMatchTest, PanelFollowsTheBottomPanelAroundTheBonusGame) {
    enterWith(standings(0, 300, 2));
    hud_->setBottomPanelVisible(false);
    EXPECT_FALSE(panel_->isVisible());
    hud_->setShowMatchUI(true, true);  // no bottom panel: stays hidden
    EXPECT_FALSE(panel_->isVisible());
    // Bringing the bottom panel back shows the tournament panel too, without another call to
    // setShowMatchUI.
    hud_->setBottomPanelVisible(true);
    EXPECT_TRUE(panel_->isVisible());
    // Moves the panel off the left edge to tell the second argument's values apart: true keeps it
    // at 40, false puts it back at 0.
    panel_->setPositionX(40);
    hud_->setShowMatchUI(true, true);
    EXPECT_EQ(panel_->getPosition().x, 40);
    hud_->setShowMatchUI(true, false);
    EXPECT_EQ(panel_->getPosition().x, 0);
}

TEST_F(GameUILayerMatchTest, SpinClosesTheRankingList) {
    enterWith(standings(0, 300, 2));
    // Opens the list through the button's own handler, and the assertion after it makes sure there
    // is something for the spin to close.
    panel_->rankButtonButtonPressed(nullptr);
    ASSERT_TRUE(panel_->getRankListNode()->isVisible());
    hud_->startButtonButtonPressed(nullptr);
    EXPECT_FALSE(panel_->getRankListNode()->isVisible());
}

TEST_F(GameUILayerMatchTest, OpeningBannerShowsTheMachineAndClearsAfterItsAnimation) {
    enterWith("");
    // The banner's parts are children of this node, so its child count tells whether the banner is
    // showing.
    pf::Node* holder = pf::findDescendantByName(hud_, "macth");
    ASSERT_NE(holder, nullptr);
    std::string notice = R"({"Index": 3, "message": {"cmd": "OpenGameMatchNotity", "sceneID": 1}})";
    // The event's data is the address of a std::string with the JSON text, not a pointer to its
    // characters.
    post(NOTIFICATION__GAME_MATCH, &notice);
    ASSERT_EQ(holder->getChildrenCount(), 4u);  // the animation and three pictures
    std::vector<std::string> files;
    // The cast leaves out the animation, so three names remain, compared in child order; the first
    // is the picture of machine 1.
    for (pf::Node* child : holder->getChildren())
        if (auto* image = dynamic_cast<pf::ui::ImageView*>(child))
            files.push_back(image->getRenderFile().file);
    EXPECT_EQ(files, (std::vector<std::string>{"SceneIcon/SceneIcon1.png", "InGameUI/TopUI/match1.png",
                                               "InGameUI/TopUI/match2.png"}));
    EXPECT_FLOAT_EQ(pf::findDescendantByName(hud_, "MacthNode")->getScale(), 0.8f);
    // After 150 frames, which is 2.5 seconds, the animation is over and has taken the pictures
    // with it.
    step(150);
    EXPECT_EQ(holder->getChildrenCount(), 0u);

    pf::LogRecorder::clear();
    std::string broken = "{not json";
    // Text that is not JSON is logged, and the steps that follow show that the scene keeps
    // running.
    post(NOTIFICATION__GAME_MATCH, &broken);
    EXPECT_TRUE(pf::LogRecorder::contains("解析json出错"));
    step(150);
}

}  // namespace
