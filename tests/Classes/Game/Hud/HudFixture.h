#pragma once
// Fixture of the machine HUD tests, on the scene fixture: a HUD built by the layout
// loader from a small "GameUILayer.csb" of the test's own (every tag the HUD binds), the
// machine table of the package machine (id -1, no game scene held) with bets and lines set
// per test, the player model reset, and a reel layer stand-in that counts an auto-spin
// series down the way the reel layer does and records what the HUD asks of it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/Hud/AutoScrollTimesNode.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Hud/ReelLayerControl.h"
#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Game/Popup/FreeSpinResultLayer.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Model/Config/SceneConfigMgr.h"
#include "Model/User.h"
#include "Reader/LayoutReaderRegistry.h"
#include "Utils/Notifications.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/TouchInjector.h"
#include "pf/files/FileUtils.h"
#include "pf/files/UserDefault.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "support/TestEnvironment.h"

// The reel layer as the HUD sees it: startGame keeps n - 1 spins left and ends the
// auto-spin mode when none are left.
class FakeReels : public ReelLayerControl {
public:
    // Asked for 25 it keeps 24 and leaves auto mode on. Asked for 1 it keeps 0 and switches the
    // mode off before returning, so the HUD has already left auto mode while the last spin of a
    // series still runs.
    void startGame(bool quick, int n) override {
        starts.emplace_back(quick, n);
        autoTimes = n - 1;
        if (autoTimes == 0 && hud) hud->setIsAutoScroll(false);
    }
    void stopGame(bool normal) override { stops.push_back(normal); }
    // Set by the test, it decides whether a press on the stop button becomes a request at once or
    // stays pending.
    bool isGetResultFromServer() const override { return resultIn; }
    int getAutoScrollTimes() override { return autoTimes; }
    void showAllPayLines(int lines) override { shownLines.push_back(lines); }

    // Not owned, and null until buildHud() sets it, hence the check in startGame().
    GameUILayer* hud = nullptr;
    // The quick flag and the spin count of each start, in order. Building a new HUD does not empty
    // these records, so a test with several HUDs clears those it compares.
    std::vector<std::pair<bool, int>> starts;
    std::vector<bool> stops;
    std::vector<int> shownLines;
    bool resultIn = false;
    int autoTimes = 0;
};

class HudFixture : public SceneFixture {
protected:
    // init() and setMachine() must use the same id, or the bets of a test would go to another
    // machine's entry.
    static constexpr int kMachine = -1;

    // The order matters: files are written before the caches are cleared, stored settings are
    // removed before a HUD can read them, and setMachine() comes last so that its values replace
    // those loaded from the files.
    void SetUp() override {
        ResetUserForTest();
        // Taken before the test's directory is added, so that TearDown() can restore the list
        // without it.
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
        writeFiles();
        // A path or layout cached by an earlier test could otherwise be used in place of the files
        // just written.
        pf::FileUtils::getInstance()->clearFullPathCache();
        pf::LayoutLoader::purgeCache();
        // Lines or a bet stored by an earlier test would change the stake the tests count on.
        pf::UserDefault::getInstance()->deleteValueForKey("SceneLine-1");
        pf::UserDefault::getInstance()->deleteValueForKey("SceneBet");
        SceneFixture::SetUp();
        // A failure here ends SetUp() and the test body is not run, but TearDown() still is.
        ASSERT_TRUE(GetSceneConfigMgr()->init(kMachine));
        // 25 lines at the lowest bet 10 give the stake of 250 that the spin tests expect.
        setMachine({10, 20, 50, 100}, 1, 25);
    }
    void TearDown() override {
        // The scene goes first, while its files can still be found. Purging the layouts afterwards
        // keeps the small test HUD from being served to later tests under the same file name.
        SceneFixture::TearDown();
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        pf::LayoutLoader::purgeCache();
    }

    // The machine's bets (ascending) and line limits.
    static void setMachine(const std::vector<int>& bets, int minLines, int maxLines) {
        // A reference, so the changes go into the machine table itself and not into a copy.
        SceneConfig& config = GetSceneConfigMgr()->get(kMachine);
        config.betConfigVec = bets;
        // front() and back() may not be called on an empty list, so no bets give 0 for both
        // limits.
        config.minBet = bets.empty() ? 0 : bets.front();
        config.maxBet = bets.empty() ? 0 : bets.back();
        config.minLines = minLines;
        config.maxLines = maxLines;
    }
    // Server global values from a JSON object text.
    static void setGlobals(const std::string& json) { User::getInstance()->setGlobalValues(ParseJson(json)); }

    // Builds the HUD from the layout, sets it up and puts it on the scene.
    GameUILayer* buildHud() {
        // Null when the layout cannot be built or its root is not a GameUILayer.
        hud_ =
            dynamic_cast<GameUILayer*>(pf::LayoutLoader::createNode("GameUILayer.csb", csbNodeLoadCallback));
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // recorded here and the next line leaves.
        EXPECT_NE(hud_, nullptr);
        if (!hud_) return nullptr;
        reels_.hud = hud_;
        hud_->setReelLayer(&reels_);
        hud_->initAfterCreateNode();
        scene_->addChild(hud_);
        return hud_;
    }
    GameUILayer* buildHudWithGold(unsigned long long gold) {
        // Set before the HUD is built, so that it starts with this amount.
        User::getInstance()->setGold(gold);
        return buildHud();
    }

    static void post(const char* event, void* data = nullptr) {
        // The handlers have run when this returns, so a test can check the result on the next
        // line.
        pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
    }
    // The reel layer's events of one spin up to the end of its results, with `win` paid
    // after the reels stopped (0: nothing paid).
    void finishSpin(long long win = 0) {
        // Follows the order of a real spin: the stop button is released, the reels stop, the win
        // is paid, the spin button is released, and then the next round is decided.
        post(NOTIFICATION_CAN_PRESS_STOPBUTTON);
        post(NOTIFICATION_ALL_SCROLLNODE_STOP);
        if (win != 0) hud_->addTotalWin(win, true, true);
        post(NOTIFICATION_SCATTER_FINISHED);
        // In a series or a chain of free spins this starts the next spin, which is then already
        // running when finishSpin() returns.
        post(NOTIFICATION_CAN_SPIN_NEXT_ROUND);
    }
    pf::ui::Button* button(int tag) const {
        // Null when no node under the HUD has the tag or the node is not a button.
        return dynamic_cast<pf::ui::Button*>(pf::findDescendantByTag(hud_, tag));
    }
    // Whether the spin button is shown and enabled and the stop button hidden.
    bool isReady() const {
        return hud_->getStartButton()->isVisible() && hud_->getStartButton()->isEnabled() &&
               !hud_->getStopButton()->isVisible();
    }
    // The popups open on the scene (the not-enough-gold box among them).
    std::size_t openPopups() const { return UIStackManager::getInstance()->getStack().size(); }
    // The box last opened, or null.
    static PopupUILayer* lastPopup() {
        const auto& stack = UIStackManager::getInstance()->getStack();
        return stack.empty() ? nullptr : stack.back();
    }
    // Also null when the popup on top is of another type, as is the free-spin version below.
    static CommonDialogLittleLayer* lastBox() { return dynamic_cast<CommonDialogLittleLayer*>(lastPopup()); }
    static FreeSpinResultLayer* lastFreeSpinResult() {
        return dynamic_cast<FreeSpinResultLayer*>(lastPopup());
    }
    static void closeAllPopups() {
        // Ends only because removeUI() takes the popup off the stack at once.
        while (!UIStackManager::getInstance()->getStack().empty())
            UIStackManager::getInstance()->getStack().back()->removeUI();
    }
    static unsigned long long gold() { return User::getInstance()->getGold(); }

    GameUILayer* hud_ = nullptr;
    FakeReels reels_;

private:
    // Writes the smallest set of files that the machine table and the layout loader read. The
    // single bet of 10 and the lines given here are replaced by setMachine() at the end of
    // SetUp().
    void writeFiles() {
        const std::string config = "GameRes/Game-1/Config/";
        dir_.write(
            config + "Scene.json",
            R"({"Line": 3, "Column": 5, "WinType": 1, "MaxLine": 25, "MinLine": 1, "MaxMultipleId": 1,)"
            R"( "MinBetId": 1, "AnywhereBonus": false, "LittleGameConfigId": [1]})");
        dir_.write(config + "SlotConfig.json",
                   R"({"0": {"SlotType": 0, "FileName": "S0.png", "HitSound": null, "HitAnimation": null,)"
                   R"( "ActiveSound": null, "ActiveAnimation": null, "BigPic": null}})");
        dir_.write(config + "BetConfig.json", R"({"1": {"Bet": 10}})");
        dir_.write(config + "LittleGameConfig.json", R"({"1": {"BonusType": 1}})");
        dir_.write("GameUILayer.csb", kHudLayout);
        dir_.write("BetLevelEnoughNode.csb",
                   R"({"layout": 1, "root": {"kind": "Node"}, "timeline": {"duration": 30,)"
                   R"( "animations": [{"name": "betDaiLog", "start": 0, "end": 29}], "tracks": []}})");
    }

    // Tests and HUD find nodes by these tags and names, so a changed one breaks lookups and not
    // the parsing. Button 520 starts hidden in the same place as button 62. The two panel
    // animations last 10 frames each, 0 to 9 and 10 to 19, which is why the chooser tests wait 12
    // steps for a slide.
    static constexpr char kHudLayout[] = R"({ "layout": 1,
  "root": { "kind": "Layer", "class": "GameUILayer", "size": [1136, 640], "children": [
    { "kind": "Node", "class": "AutoScrollTimesNode", "tag": 32, "visible": false, "position": [900, 300], "children": [
      { "kind": "Button", "tag": 22, "position": [0, 0], "callback": { "type": "Click", "name": "timesButton25" },
        "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 23, "position": [0, 60], "callback": { "type": "Click", "name": "timesButton50" },
        "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 24, "position": [0, 120], "callback": { "type": "Click", "name": "timesButton100" },
        "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 25, "position": [0, 180], "callback": { "type": "Click", "name": "timesButton200" },
        "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 148, "position": [0, 240], "callback": { "type": "Click", "name": "timesButtonUntilBonus" },
        "props": { "normal": "Common/btnGreen.png" } } ] },
    { "kind": "Text", "tag": 137, "position": [100, 600], "props": { "text": "0" } },
    { "kind": "TextBMFont", "tag": 36, "position": [300, 600], "props": { "text": "0" } },
    { "kind": "TextBMFont", "tag": 49, "position": [500, 600], "props": { "text": "0" } },
    { "kind": "Layout", "tag": 83, "size": [1136, 110], "children": [
      { "kind": "Button", "tag": 54, "position": [60, 50], "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 55, "position": [160, 50], "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 58, "position": [260, 50], "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 60, "position": [360, 50], "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 61, "position": [460, 50], "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 34, "position": [560, 50], "props": { "normal": "Common/btnGreen.png" },
        "children": [ { "kind": "Text", "name": "bottomText", "props": { "text": "" } } ] },
      { "kind": "Button", "tag": 62, "position": [760, 50], "props": { "normal": "Common/btnGreen.png" } },
      { "kind": "Button", "tag": 520, "position": [760, 50], "visible": false, "props": { "normal": "Common/btnRed.png" } },
      { "kind": "Button", "tag": 1486, "position": [960, 50], "props": { "normal": "Common/btnGreen.png" } } ] },
    { "kind": "Sprite", "tag": 1644, "position": [960, 150] },
    { "kind": "Layout", "tag": 84, "size": [1136, 90], "position": [0, 550], "children": [
      { "kind": "Node", "class": "TopNode", "tag": 868, "children": [
        { "kind": "Button", "name": "_homeButton", "position": [40, 40], "props": { "normal": "Common/btnGreen.png" } } ] } ] },
    { "kind": "Node", "tag": 907 },
    { "kind": "Node", "tag": 914 },
    { "kind": "Node", "tag": 296 },
    { "kind": "Node", "name": "BetLevelEnoughNode", "children": [
      { "kind": "Text", "name": "Text_25", "props": { "text": "" } },
      { "kind": "Text", "name": "Text_26", "props": { "text": "" } } ] } ] },
  "timeline": { "duration": 20, "speed": 1.0, "animations": [
      { "name": "showAutoScrollTimes", "start": 0, "end": 9 },
      { "name": "hideAutoScrollTimes", "start": 10, "end": 19 } ], "tracks": [] } })";

    // Holds the files that the added search path points to, so it has to exist as long as the test
    // runs.
    pf::test::TempDir dir_;
    std::vector<std::string> savedPaths_;
};
