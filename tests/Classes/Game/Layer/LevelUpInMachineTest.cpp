// Inside machine 1: a level-up reported by a spin reply opens the level-up popup, which pays
// its reward once when its animation completes and then announces each open machine of the
// new level with an unlock popup; the unlock popup's buttons and automatic close; and the
// top bar's home button back to the lobby through the loading scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Reel/GameLayerFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/Layer/UnlockNewGameLayer.h"
#include "Game/Layer/UpgradeLayer.h"
#include "Game/Node/TopNode.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "pf/ui/Button.h"

namespace {

// The grid spliced as raw JSON into the reply that spinToLevelUp() builds: five groups of three
// numbers. It travels with an empty "result" list, which leaves the experience and the reward as
// the parts of the reply the test looks at.
const char kStops[] = "[[3,7,9],[4,8,10],[5,9,11],[6,10,12],[7,11,3]]";
// The "upgrade" armature's "once" movement, in frames.
constexpr int kUpgradeFrames = 90;

// Fills in the id, the needed level and the open flag that tell the machines of these tests apart.
// The field id is the same for each of them, and the remaining fields keep their SceneInfo
// defaults.
SceneInfo machine(int id, int level, bool open) {
    SceneInfo info;
    info.sceneId = id;
    info.needLevel = level;
    info.open = open;
    info.fieldId = "1";
    return info;
}

// Puts a level 1 player just below the next level inside a running machine. A test either spins
// through spinToLevelUp() or opens a popup directly, then finds the popups again with open<T>()
// among the running scene's children. The user is a singleton shared with other tests, so SetUp()
// resets it before setting values and TearDown() empties the machine list again.
class LevelUpInMachine : public GameLayerFixture {
protected:
    void SetUp() override {
        GameLayerFixture::SetUp();
        ResetUserForTest();  // with the packaged level table
        User* user = User::getInstance();
        user->setGold(kStartGold);
        user->setThirdLoginType(User::THIRD_LOGIN_GUEST);
        // The spin reply adds 25, so 90 + 25 = 115 passes the limit of 100 and the player reaches
        // level 2.
        user->setExp(90);  // level 1 needs 100
        // The positions matter as much as the levels. A rise to level 2 must pick index 0 (machine
        // 5) and index 3 (machine 8), skip index 1 because it needs level 3, and skip index 2
        // because it is closed.
        user->setValidSceneVec(
            {machine(5, 2, true), machine(6, 3, true), machine(7, 2, false), machine(8, 2, true)});
    }
    void TearDown() override {
        User::getInstance()->setValidSceneVec({});
        GameLayerFixture::TearDown();
    }
    // Looks at the direct children of the running scene and keeps those of type T, in child order.
    // The result is a snapshot of raw pointers: call it again after a step or a button press,
    // because a popup may have left the scene since.
    template <class T>
    std::vector<T*> open() const {
        std::vector<T*> found;
        for (pf::Node* child : pf::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) found.push_back(popup);
        return found;
    }
    // The reply has to be in place before spin() sends the request, hence the order of the two
    // calls. The reward is written into the JSON as a plain number.
    void spinToLevelUp(int reward) {
        replySpin(std::string(R"({"errorcode": 0, "value": {"stopSlotId": )") + kStops +
                  R"(, "result": [], "addExp": 25, "isUpgrade": true, "upgradeGold": )" +
                  std::to_string(reward) + "}}");
        spin();
    }
    // The cast gives null when the node under this tag is no TopNode, so callers check the result
    // first.
    TopNode* bar() const { return dynamic_cast<TopNode*>(pf::findDescendantByTag(hud_, 868)); }
};

TEST_F(LevelUpInMachine, TheRewardIsPaidOnceWhenTheAnimationCompletesAndUnlockPopupsFollow) {
    spinToLevelUp(5000);
    // The popup depends on the reply and on what the spin does with it, so the test waits for it
    // to appear instead of counting frames.
    ASSERT_GE(stepUntil([this] { return !open<UpgradeLayer>().empty(); }), 0);
    UpgradeLayer* upgrade = open<UpgradeLayer>()[0];
    EXPECT_EQ(upgrade->getGold(), 5000);
    EXPECT_EQ(User::getInstance()->getCurrentLevel(), 2);
    EXPECT_FALSE(upgrade->getShareButton()->isVisible());  // a guest has no share
    EXPECT_EQ(SoundManager::getInstance()->getCurrentPlayingBackgroundName(),
              "Music/Upgrade/LevelUpgrade.mp3");
    // Taken once the popup is open, so gold the spin has already moved is part of the baseline and
    // the later difference is the reward alone.
    const unsigned long long gold = User::getInstance()->getGold();
    // Stops one frame short of the end: after 89 frames nothing may be paid, and the single step
    // below, the 90th, must both pay and remove the popup. From then on the upgrade pointer is not
    // used again.
    step(kUpgradeFrames - 1);
    EXPECT_EQ(User::getInstance()->getGold(), gold);
    EXPECT_FALSE(upgrade->isPaid());
    step();
    EXPECT_EQ(User::getInstance()->getGold(), gold + 5000);
    EXPECT_TRUE(open<UpgradeLayer>().empty());
    // The machines of level 2 that are open, in list order; the closed one opens nothing.
    const std::vector<UnlockNewGameLayer*> unlocks = open<UnlockNewGameLayer>();
    ASSERT_EQ(unlocks.size(), 2u);
    // The index is the position in the list given to setValidSceneVec(), not the machine id: 0
    // stands for machine 5 and 3 for machine 8.
    EXPECT_EQ(unlocks[0]->getIndex(), 0);
    EXPECT_EQ(unlocks[1]->getIndex(), 3);
    // Outside auto-spin they wait for a button; nothing is paid again.
    step(400);
    // The 400 frames just run exceed the 300 after which an unlock popup closes itself in
    // auto-spin, so a timer running here would have shown.
    EXPECT_EQ(open<UnlockNewGameLayer>().size(), 2u);
    EXPECT_EQ(User::getInstance()->getGold(), gold + 5000);
    unlocks[1]->continueButtonPressed(nullptr);
    EXPECT_EQ(open<UnlockNewGameLayer>().size(), 1u);
}

// The popup is opened directly, without a spin, so the reward is whatever setGold() is given. One
// case ends it by the close button before a frame has run, the other lets the animation complete
// with a reward below zero.
TEST_F(LevelUpInMachine, APopupClosedAnyOtherWayOrWithANegativeRewardPaysNothing) {
    struct Case {
        const char* name;
        int reward;
        bool closeEarly;
    };
    const Case cases[] = {{"closed before the end", 5000, true}, {"negative reward", -5000, false}};
    for (const Case& c : cases) {
        UpgradeLayer* upgrade = UpgradeLayer::open();
        ASSERT_NE(upgrade, nullptr) << c.name;
        upgrade->setGold(c.reward);
        // Gold is unsigned, so the equality below also rules out that -5000 is subtracted or wraps
        // round to a huge balance.
        const unsigned long long gold = User::getInstance()->getGold();
        if (c.closeEarly) upgrade->closeButtonPressed(nullptr);
        step(kUpgradeFrames + 10);
        EXPECT_EQ(User::getInstance()->getGold(), gold) << c.name;
        EXPECT_TRUE(open<UpgradeLayer>().empty()) << c.name;
        // Unlock popups that followed are closed so that the next case starts from a clear scene.
        // The loop runs over the vector that open() returned by value, so removing popups does not
        // disturb it.
        for (UnlockNewGameLayer* unlock : open<UnlockNewGameLayer>()) unlock->continueButtonPressed(nullptr);
    }
}

TEST_F(LevelUpInMachine, OnlyAFacebookPlayerSeesTheShareButton) {
    for (User::ThirdLoginType kind : {User::THIRD_LOGIN_FACEBOOK, User::THIRD_LOGIN_GOOGLE_PLAY}) {
        User::getInstance()->setThirdLoginType(kind);
        UpgradeLayer* upgrade = UpgradeLayer::open();
        ASSERT_NE(upgrade, nullptr);
        // The Google Play round shows that being signed in is not enough: the button depends on
        // this one login kind.
        EXPECT_EQ(upgrade->getShareButton()->isVisible(), kind == User::THIRD_LOGIN_FACEBOOK) << kind;
        upgrade->closeButtonPressed(nullptr);
        for (UnlockNewGameLayer* unlock : open<UnlockNewGameLayer>()) unlock->continueButtonPressed(nullptr);
    }
    User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);
}

TEST_F(LevelUpInMachine, InAutoSpinTheUnlockPopupClosesItselfAfterFiveSeconds) {
    // The automatic close depends on this flag of the machine's hud, so it is set before the popup
    // opens and cleared again at the end.
    hud_->setIsAutoScroll(true);
    UnlockNewGameLayer* unlock = UnlockNewGameLayer::open();
    ASSERT_NE(unlock, nullptr);
    unlock->setUnlockSceneID(5, 0);
    step(300);  // 5 s: the close runs in the 300th step
    EXPECT_TRUE(open<UnlockNewGameLayer>().empty());
    hud_->setIsAutoScroll(false);
}

TEST_F(LevelUpInMachine, GoLeavesForTheLobbyOnTheUnlockedMachinesPage) {
    struct Case {
        int index;
        int page;
    };
    // Both pairs agree with whole division by three: 7 / 3 = 2 and 2 / 3 = 0. Index 7 lies beyond
    // the fixture's four machines, and page 2 is still expected for it.
    for (const Case& c : {Case{7, 2}, Case{2, 0}}) {
        UnlockNewGameLayer* unlock = UnlockNewGameLayer::open();
        ASSERT_NE(unlock, nullptr);
        unlock->setUnlockSceneID(5, c.index);
        unlock->playButtonPressed(nullptr);
        EXPECT_EQ(User::getInstance()->getCurrentPageIndex(), c.page) << c.index;
        unlock->continueButtonPressed(nullptr);
    }
    // The scene change takes effect with the next frame, so the loading scene can be seen only
    // after a step.
    step();
    EXPECT_NE(running<LoadingScene>(), nullptr);
    EXPECT_TRUE(server_.requestsTo(commandPath("sceneinfo")).empty());  // an empty field id: no report
    EXPECT_GE(stepUntil([] { return runningLobby() != nullptr; }), 0);
}

TEST_F(LevelUpInMachine, OutsideAMachineGoOnlyClosesThePopup) {
    // With no game scene registered, the popup has no machine to leave, although the GameScene
    // itself keeps running. That is why the last check can use the running scene to show that no
    // change took place.
    GameUIGlobal::getInstance()->setGameScene(nullptr);
    UnlockNewGameLayer* unlock = UnlockNewGameLayer::open();
    ASSERT_NE(unlock, nullptr);
    unlock->setUnlockSceneID(5, 4);
    unlock->playButtonPressed(nullptr);
    step();
    EXPECT_TRUE(open<UnlockNewGameLayer>().empty());
    EXPECT_NE(running<GameScene>(), nullptr);
}

TEST_F(LevelUpInMachine, TheHomeButtonGoesBackToTheLobbyThroughTheLoadingScene) {
    TopNode* top = bar();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getMode(), TopNode::kInGame);
    ASSERT_TRUE(top->getHomeButton()->isVisible());
    // Music is started first so that there is something to stop; otherwise the empty name after
    // the tap would prove nothing.
    SoundManager::getInstance()->playBackground("Music/Home/home.mp3", true);
    tapOn(top->getHomeButton());
    EXPECT_EQ(SoundManager::getInstance()->getCurrentPlayingBackgroundName(), "");
    step();
    EXPECT_NE(running<LoadingScene>(), nullptr);
    const auto requests = server_.requestsTo(commandPath("sceneinfo"));
    // Exactly one report goes out, carrying field id 1, while leaving through the unlock popup
    // sends none.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "fieldID=1&" + commonPairs());
    EXPECT_GE(stepUntil([] { return runningLobby() != nullptr; }), 0);
}

}  // namespace
