// The lobby's machine tile: what each state draws and what a tap on it then does, the
// download it starts and follows, the enter reply and the tournament display.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Game/Scene/MachineFixture.h"
#include "Classes/Manager/ZipBuilder.h"
#include "Game/Node/SceneItemNode.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Manager/SceneDownloadManager.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"

namespace fs = std::filesystem;

namespace {

// The strings in the tests, such as "Game7", "sceneIcon7" and "sceneid=7", spell this number out
// and have to change with it.
constexpr int kMachine = 7;

// Gives each test a player at level 5 who has bought no machines, and the helpers that build a
// tile, fake its installed package and read what it shows.
class SceneItemNodeTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        User::getInstance()->setCurrentLevel(5);
        // User is a shared instance, so purchases are cleared both before and after a test;
        // otherwise a bought machine would carry over into the next one.
        User::getInstance()->setUnlockedPaidSceneID({});
        // Log checks search everything recorded so far, so lines from the set-up or an earlier
        // test must not be found.
        pf::LogRecorder::clear();
    }
    void TearDown() override {
        User::getInstance()->setUnlockedPaidSceneID({});
        MachineFixture::TearDown();
    }

    // The starting point for the cases: needLevel 1 is below the player's 5, so the machine is not
    // locked. Tests change single fields of the copy they get.
    static SceneInfo machine() {
        SceneInfo info = sceneInfo(kMachine);
        info.sceneVersion = "1.0.0";
        info.needLevel = 1;
        info.sceneName = "Lucky Seven";
        info.buyId = "product.scene.7";
        return info;
    }
    // A tile built from its layout, on the running scene, showing `info`.
    SceneItemNode* tileFor(const SceneInfo& info, int index = 0) {
        auto* tile = dynamic_cast<SceneItemNode*>(
            pf::LayoutLoader::createNode("SceneItemNode.csb", csbNodeLoadCallback));
        EXPECT_NE(tile, nullptr);
        if (!tile) return nullptr;
        // The order matters to the tests: the tile is initialised and on the scene before setData
        // draws its state. Whatever that state depends on, such as purchases, package and globals,
        // has to be set before tileFor is called.
        tile->initAfterCreateNode();
        tile->setPosition(pf::Vec2(568, 320));
        scene_->addChild(tile);
        tile->setData(info, index);
        return tile;
    }
    static std::string packageFolder() { return SceneDownloadManager::packageDirectory() + "Game7"; }
    // The package folder with a "version" file holding `version` (none for nullptr).
    static void install(const char* version) {
        // An existing version file is not removed, so a caller who wants a package without one has
        // to delete the folder first.
        fs::create_directories(packageFolder());
        if (version) pf::FileUtils::getInstance()->writeStringToFile(version, packageFolder() + "/version");
        // Forgets remembered path lookups, so that files written just now are found.
        pf::FileUtils::getInstance()->clearFullPathCache();
    }
    // A missing node counts as not shown. It looks at the node's own flag and not at its
    // ancestors, so a node inside a hidden parent can still count as shown.
    static bool shown(SceneItemNode* tile, int tag) {
        pf::Node* node = pf::findDescendantByTag(tile, tag);
        return node && node->isVisible();
    }
    static bool shown(SceneItemNode* tile, const char* name) {
        pf::Node* node = pf::findDescendantByName(tile, name);
        return node && node->isVisible();
    }
    // A missing text gives "(none)", which keeps it apart from a text that is there but empty.
    static std::string textOf(SceneItemNode* tile, int tag) {
        auto* text = dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(tile, tag));
        return text ? text->getString() : "(none)";
    }
    static pf::ui::Button* icon(SceneItemNode* tile) {
        return dynamic_cast<pf::ui::Button*>(pf::findDescendantByTag(tile, SceneItemNode::kIconButtonTag));
    }
    // A greyed icon is recognised by this exact tint, so icon must have found the button before.
    static bool grey(SceneItemNode* tile) { return icon(tile)->getColor() == pf::Color3B{150, 150, 150}; }
    std::string dialogTitle() const {
        const std::vector<CommonDialogLayer*> dialogs = openDialogs();
        return dialogs.empty() ? "" : dialogs.back()->getTitleText()->getString();
    }
    // Collects the bodies of the enter requests the test server has received. It covers everything
    // since the requests were last cleared, so a test that repeats taps has to clear them in
    // between.
    std::vector<std::string> enterBodies() {
        std::vector<std::string> bodies;
        for (const auto& request : server_.requestsTo(commandPath("enterscene")))
            bodies.push_back(request.body);
        return bodies;
    }
    static std::string text(const char* key) { return Language::sharedLanguage()->getStringByKey(key); }
    static std::string upper(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
};

// What a tap leads to.
enum class Tap { Nothing, Update, Bubble, Paid, OfferDownload, Damaged, Enter };

TEST_F(SceneItemNodeTest, EachStateDrawsItsMarkersAndATapDoesWhatTheStateCallsFor) {
    // Each case names the change made to machine(), the package on disk and whether the machine is
    // bought, followed by the markers expected on the tile and the result of a tap. The
    // combinations also fix which state wins: a level lock hides the download marker of a machine
    // that is not installed, and so does the price of one that is not bought.
    struct Case {
        const char* what;
        std::function<void(SceneInfo&)> change;
        const char* installedVersion;  // "-" not installed, nullptr installed without version file
        bool bought;
        bool wait, lock, download, paid, greyIcon;
        Tap tap;
        const char* enteredVersion;
    };
    const Case cases[] = {
        {"closed", [](SceneInfo& m) { m.open = false; }, "1.0.0", false, true, false, false, false, true,
         Tap::Nothing, ""},
        // The host has no Java part here: the app version reads "", older than any version.
        {"app too old", [](SceneInfo& m) { m.requireMinAppVersion = "0.1"; }, "1.0.0", false, false, false,
         false, false, false, Tap::Update, ""},
        {"locked by level", [](SceneInfo& m) { m.needLevel = 6; }, "1.0.0", false, false, true, false, false,
         true, Tap::Bubble, ""},
        {"locked, not installed", [](SceneInfo& m) { m.needLevel = 6; }, "-", false, false, true, false,
         false, true, Tap::Bubble, ""},
        {"paid, not bought", [](SceneInfo& m) { m.price = 4.99f; }, "-", false, false, false, false, true,
         false, Tap::Paid, ""},
        {"paid and bought", [](SceneInfo& m) { m.price = 4.99f; }, "-", true, false, false, true, false,
         false, Tap::OfferDownload, ""},
        {"not downloaded", [](SceneInfo&) {}, "-", false, false, false, true, false, false,
         Tap::OfferDownload, ""},
        {"ready", [](SceneInfo&) {}, "1.0.0", false, false, false, false, false, false, Tap::Enter, "1.0.0"},
        // An older installed package draws nothing, not even the lock, and enters with its version.
        {"outdated package", [](SceneInfo& m) { m.needLevel = 6; }, "0.9", false, false, false, false, false,
         false, Tap::Enter, "0.9"},
        {"damaged package", [](SceneInfo&) {}, nullptr, false, false, false, false, false, false,
         Tap::Damaged, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the package of the previous case. Without this "-" would find an installed
        // machine and the damaged case would find an old version file.
        fs::remove_all(packageFolder());
        // The null test has to come first, because a std::string must not be built from a null
        // pointer. Null still leads to install, which then makes the folder alone.
        if (c.installedVersion == nullptr || std::string(c.installedVersion) != "-")
            install(c.installedVersion);
        User::getInstance()->setUnlockedPaidSceneID(c.bought ? std::vector<int>{kMachine}
                                                             : std::vector<int>{});
        SceneInfo info = machine();
        c.change(info);
        SceneItemNode* tile = tileFor(info);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(shown(tile, "Wait"), c.wait);
        EXPECT_EQ(shown(tile, SceneItemNode::kLockSignTag), c.lock);
        EXPECT_EQ(shown(tile, SceneItemNode::kLockCoverTag), c.lock);
        // The tile's own answer has to match the drawn lock. In the outdated case both are false
        // although level 6 is needed and the player has 5.
        EXPECT_EQ(tile->sceneIsLockByLevel(), c.lock);
        EXPECT_EQ(shown(tile, SceneItemNode::kDownloadMarkerTag), c.download);
        EXPECT_EQ(shown(tile, SceneItemNode::kPaidMarkerTag), c.paid);
        EXPECT_FALSE(shown(tile, SceneItemNode::kDownloadPanelTag));
        EXPECT_EQ(grey(tile), c.greyIcon);
        EXPECT_EQ(icon(tile)->getName(), "sceneIcon7");

        // Leaves just the requests that this case's tap causes for enterBodies to report.
        server_.clearRequests();
        tapOn(icon(tile));
        step(3);
        switch (c.tap) {
            case Tap::Nothing:
                EXPECT_TRUE(openDialogs().empty());
                EXPECT_FALSE(shown(tile, SceneItemNode::kLevelBubbleTag));
                break;
            case Tap::Update:
                EXPECT_EQ(dialogTitle(), "NEED UPDATE");
                EXPECT_EQ(openDialogs().back()->getConfirmButton()->getTitleText(), text("UPDATE"));
                break;
            case Tap::Bubble:
                EXPECT_TRUE(openDialogs().empty());
                EXPECT_TRUE(shown(tile, SceneItemNode::kLevelBubbleTag));
                EXPECT_EQ(textOf(tile, SceneItemNode::kLevelTextTag), "6");
                break;
            case Tap::Paid:
                // The log is not cleared between cases, but a single case taps an unbought
                // machine, so the line with its product id comes from that tap.
                EXPECT_TRUE(pf::LogRecorder::contains("paid-machine popup not built yet (product.scene.7)"));
                break;
            case Tap::OfferDownload:
                EXPECT_EQ(dialogTitle(), "DOWNLOAD REQUIRED");
                EXPECT_EQ(openDialogs().back()->getMessageText()->getString(),
                          "Lucky Seven\nwill start downloading shortly.\nMeanwhile you can play other "
                          "avaiable games.");
                break;
            case Tap::Damaged:
                EXPECT_EQ(dialogTitle(), "OOPS");
                EXPECT_EQ(openDialogs().back()->getMessageText()->getString(), text("SENCE_RES_PROBLEM"));
                // The marker was hidden before the tap, as the case's download flag says. It is
                // the tap that finds the version missing and turns the tile back into one that can
                // be downloaded.
                EXPECT_TRUE(shown(tile, SceneItemNode::kDownloadMarkerTag))
                    << "the download is offered again";
                break;
            case Tap::Enter:
                // The request reaches the server some steps after the tap, so the test steps until
                // it is there. A negative result means that it did not come in time.
                ASSERT_GE(stepUntil([this] { return !enterBodies().empty(); }), 0);
                // Compares the whole body and the number of requests at once. The version sent is
                // the installed one: the outdated package enters with 0.9 although the machine's
                // data says 1.0.0.
                EXPECT_EQ(enterBodies(),
                          std::vector<std::string>{"sceneid=7&sceneversion=" + std::string(c.enteredVersion) +
                                                   "&fieldID=1&" + commonPairs()});
                break;
        }
        // In the other states a tap must not reach the server, whatever else it opens.
        if (c.tap != Tap::Enter) {
            EXPECT_TRUE(enterBodies().empty());
        }
        // The next tile is placed at the same position, so a dialog or tile left over could take
        // its tap, and a leftover dialog would also spoil the checks for no dialog.
        for (CommonDialogLayer* dialog : openDialogs()) dialog->removeDialog();
        tile->removeFromParent();
        step(2);
    }
}

TEST_F(SceneItemNodeTest, TheLevelBubbleUnfoldsOnceAndASecondTapWhileItShowsDoesNothingMore) {
    SceneInfo info = machine();
    // The player is at level 5, so this locks the machine and a tap unfolds the level bubble.
    info.needLevel = 9;
    SceneItemNode* tile = tileFor(info);
    tapOn(icon(tile));
    step(10);
    ASSERT_TRUE(shown(tile, SceneItemNode::kLevelBubbleTag));
    // The number of actions while the bubble is showing serves as the reference. A second tap that
    // restarted the animation would add to it.
    const auto running = tile->getNumberOfRunningActions();
    tapOn(icon(tile));
    step();
    EXPECT_EQ(tile->getNumberOfRunningActions(), running) << "no new timeline";
    // "show" then "hide" end with the bubble folded away; a tap then unfolds it again.
    step(120);
    EXPECT_FALSE(shown(tile, SceneItemNode::kLevelBubbleTag));
    tapOn(icon(tile));
    step(5);
    EXPECT_TRUE(shown(tile, SceneItemNode::kLevelBubbleTag));
}

TEST_F(SceneItemNodeTest, HotAndNewBadgesFollowTheServersLists) {
    struct Case {
        const char* globals;
        bool hot, fresh;
    };
    // The lists hold ids separated by semicolons, and a missing list counts as empty. "17;70"
    // guards against searching for the digit: it contains a 7 twice but not the id 7.
    const Case cases[] = {
        {R"({"HotGameIDs":"3;7","NewGameIDs":"8"})", true, false},
        {R"({"HotGameIDs":"","NewGameIDs":"7"})", false, true},
        {R"({})", false, false},
        {R"({"HotGameIDs":"17;70"})", false, false},
    };
    install("1.0.0");
    for (const Case& c : cases) {
        // Set before the tile is built, because each case makes a new tile and checks the badges
        // it is drawn with.
        setGlobals(c.globals);
        SceneItemNode* tile = tileFor(machine());
        EXPECT_EQ(shown(tile, "hot"), c.hot) << c.globals;
        EXPECT_EQ(shown(tile, "new"), c.fresh) << c.globals;
        tile->removeFromParent();
    }
}

// Adds a package that the test server can deliver and makes sure none is installed, so that a tap
// offers the download.
class SceneItemNodeDownloadTest : public SceneItemNodeTest {
protected:
    void SetUp() override {
        SceneItemNodeTest::SetUp();
        fs::remove_all(packageFolder());
        // Noise hardly compresses, so the archive stays near 200 KB and arrives over several
        // steps, which the progress test needs. It holds no version file, so one found later was
        // written by the client.
        zip_ = test::buildZip({{"Game7/", ""}, {"Game7/big.png", test::noiseBytes(200 * 1024, 5)}});
        server_.setReply("/game/Game7/Game7.zip", {200, zip_, "application/zip"});
    }
    // Taps the tile, lets the dialog pop in and presses its DOWNLOAD button.
    void startDownload(SceneItemNode* tile) {
        tapOn(icon(tile));
        // The dialog's button is pressed after the pop-in has finished, when it has reached its
        // final place and size.
        step(kPopInSteps);
        ASSERT_EQ(dialogTitle(), "DOWNLOAD REQUIRED");
        tapOn(openDialogs().back()->getConfirmButton());
        step();
    }
    std::string zip_;
};

TEST_F(SceneItemNodeDownloadTest, ADownloadShowsItsProgressThenTheTileEntersWithTheWrittenVersion) {
    SceneItemNode* tile = tileFor(machine());
    startDownload(tile);
    EXPECT_TRUE(SceneDownloadManager::getInstance()->isSceneDownloading(kMachine));
    EXPECT_TRUE(shown(tile, SceneItemNode::kDownloadPanelTag));
    EXPECT_FALSE(shown(tile, SceneItemNode::kDownloadMarkerTag));

    // While it runs, the bar and the text follow the downloader; a new tile draws the same.
    std::vector<std::string> percents;
    auto* bar =
        dynamic_cast<pf::ui::LoadingBar*>(pf::findDescendantByTag(tile, SceneItemNode::kProgressBarTag));
    // The limit of 50 readings ends the loop if the download stalls, so the test fails at a later
    // check and does not hang.
    while (SceneDownloadManager::getInstance()->isSceneDownloading(kMachine) && percents.size() < 50) {
        const double progress = SceneDownloadManager::getInstance()->getSceneDownloadingProgress(kMachine);
        percents.push_back(textOf(tile, SceneItemNode::kPercentTextTag));
        // The text shows the progress cut to a whole number, while the bar takes the fraction as
        // well.
        EXPECT_EQ(percents.back(), std::to_string(static_cast<int>(progress)) + "%");
        EXPECT_FLOAT_EQ(bar->getPercent(), static_cast<float>(progress));
        // Strictly between the ends, so that the second tile is built while data is really
        // arriving. It has seen no earlier progress event and must take its state from the
        // download manager.
        if (progress > 0 && progress < 100) {
            SceneItemNode* other = tileFor(machine(), 2);
            EXPECT_TRUE(shown(other, SceneItemNode::kDownloadPanelTag));
            EXPECT_EQ(textOf(other, SceneItemNode::kPercentTextTag), percents.back());
            // Removed at once, as it covers the first tile, which is tapped later.
            other->removeFromParent();
        }
        step();
    }
    // A download that finished within a step or two would pass the loop without having shown any
    // movement.
    EXPECT_GE(percents.size(), 3u) << "several progress steps";
    // The version file is awaited separately, because the manager may stop reporting the download
    // before the package is fully in place.
    ASSERT_GE(stepUntil([] { return fs::exists(packageFolder() + "/version"); }), 0);
    step(2);
    EXPECT_FALSE(shown(tile, SceneItemNode::kDownloadPanelTag));
    EXPECT_FALSE(shown(tile, SceneItemNode::kDownloadMarkerTag));
    // This is the version from the machine's data. The enter request below sends the same one, so
    // the tile picks up the new package without being rebuilt.
    EXPECT_EQ(pf::FileUtils::getInstance()->getStringFromFile(packageFolder() + "/version"), "1.0.0");
    tapOn(icon(tile));
    ASSERT_GE(stepUntil([this] { return !enterBodies().empty(); }), 0);
    EXPECT_EQ(enterBodies()[0], "sceneid=7&sceneversion=1.0.0&fieldID=1&" + commonPairs());
}

TEST_F(SceneItemNodeDownloadTest, AFailedDownloadReportsItAndOffersTheDownloadAgain) {
    // Replaces the good reply from SetUp, so the request is answered but with an error status.
    server_.setReply("/game/Game7/Game7.zip", {404, "missing", "text/plain"});
    SceneItemNode* tile = tileFor(machine());
    startDownload(tile);
    ASSERT_GE(stepUntil([this] { return dialogTitle() == "DOWNLOAD ERROR"; }), 0);
    EXPECT_EQ(openDialogs().back()->getMessageText()->getString(),
              "Failed to download game 'Lucky Seven'.\nPlease try again!");
    // The tile returns to its state before the download, so the player can try again from the same
    // place.
    EXPECT_TRUE(shown(tile, SceneItemNode::kDownloadMarkerTag));
    EXPECT_FALSE(shown(tile, SceneItemNode::kDownloadPanelTag));
}

TEST_F(SceneItemNodeTest, ProgressOfAnotherMachineLeavesTheTileAlone) {
    SceneItemNode* tile = tileFor(machine());
    // The event passes a pointer to a pair of machine id and percentage as untyped data. The type
    // has to match exactly what the listener casts to, as the compiler cannot check it.
    std::pair<int, double> other{8, 42.0};
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        NOTIFICATION_SCENE_DOWNLOAD_PROGRESS, &other);
    // Checked without a step in between, since listeners run during the dispatch. Id 8 is not this
    // tile's, so its text keeps the starting value.
    EXPECT_EQ(textOf(tile, SceneItemNode::kPercentTextTag), "0%");
    std::pair<int, double> own{kMachine, 42.7};
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        NOTIFICATION_SCENE_DOWNLOAD_PROGRESS, &own);
    EXPECT_EQ(textOf(tile, SceneItemNode::kPercentTextTag), "42%");
}

TEST_F(SceneItemNodeTest, ABoughtMachineRedrawsOnThePaidEvent) {
    SceneInfo info = machine();
    info.price = 1.99f;
    SceneItemNode* tile = tileFor(info);
    EXPECT_TRUE(shown(tile, SceneItemNode::kPaidMarkerTag));
    // The purchase is recorded before the event is sent, because the redraw reads the list of
    // bought machines. With no package installed, the paid marker gives way to the download
    // marker.
    User::getInstance()->setUnlockedPaidSceneID({kMachine});
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_SCENE_PAID_SUCCESS);
    EXPECT_FALSE(shown(tile, SceneItemNode::kPaidMarkerTag));
    EXPECT_TRUE(shown(tile, SceneItemNode::kDownloadMarkerTag));
}

TEST_F(SceneItemNodeTest, TheEnterReplyOpensTheLoadingSceneOrIsOnlyLoggedWhenRefused) {
    install("1.0.0");
    installMachine(kMachine);
    // Written again so that the version file reads 1.0.0 whatever installMachine has put in the
    // folder.
    install("1.0.0");
    SceneItemNode* tile = tileFor(machine(), 7);
    // The reply carries no error code and still refuses entry, so the tile has to look at canEnter
    // as well as errorcode.
    server_.setReply(commandPath("enterscene"), json(R"({"errorcode":0,"value":{"canEnter":false}})"));
    tapOn(icon(tile));
    ASSERT_GE(stepUntil([] { return pf::LogRecorder::contains("enter scene failed"); }), 0);
    EXPECT_EQ(running<LoadingScene>(), nullptr);

    server_.setReply(commandPath("enterscene"), json(readSource("tools/devserver/fixtures/enterscene.json")));
    // Reset so that the 2 expected below can come from this tap alone. It is derived from the
    // tile's index 7: 7 / 3.0 = 2.33, cut to 2.
    User::getInstance()->setCurrentPageIndex(0);
    tapOn(icon(tile));
    ASSERT_GE(stepUntil([] { return running<LoadingScene>() != nullptr; }), 0);
    EXPECT_EQ(User::getInstance()->getCurrentPageIndex(), 2) << "7 / 3.0, cut";
    EXPECT_EQ(shares(), 0);
}

TEST_F(SceneItemNodeTest, TheTournamentDisplayShowsTimeAndPrizeAndCountsTheGrowth) {
    SceneItemNode* tile = tileFor(machine());
    EXPECT_FALSE(shown(tile, SceneItemNode::kMatchMarkerTag));
    tile->setMatchSpriteVisible(true);
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
    tile->setMatchData(3725, 1234567);
    EXPECT_TRUE(shown(tile, SceneItemNode::kMatchMarkerTag));
    EXPECT_EQ(textOf(tile, SceneItemNode::kTimeTextTag), "01:02:05");
    EXPECT_EQ(textOf(tile, SceneItemNode::kPrizeTextTag), "1,234,567") << "from 0: set at once";

    // The prize grows from a value other than 0, so it is counted up over time. After 15 steps it
    // must lie between the two amounts, and 30 steps later it must have reached the new one
    // exactly.
    tile->setMatchData(100, 2234567);
    step(15);
    const std::string midway = textOf(tile, SceneItemNode::kPrizeTextTag);
    EXPECT_NE(midway, "1,234,567");
    EXPECT_NE(midway, "2,234,567");
    step(30);
    EXPECT_EQ(textOf(tile, SceneItemNode::kPrizeTextTag), "2,234,567");
    // Counting applies to growth; a fall from 2,234,567 to 5 is shown without a step.
    tile->setMatchData(10, 5);
    EXPECT_EQ(textOf(tile, SceneItemNode::kPrizeTextTag), "5") << "a smaller prize is set at once";

    // Negative time and negative prize are both shown as zero.
    tile->setMatchData(-1, -20);
    EXPECT_EQ(textOf(tile, SceneItemNode::kTimeTextTag), "00:00:00");
    EXPECT_EQ(textOf(tile, SceneItemNode::kPrizeTextTag), "0");

    // Gives both texts values other than zero first, so that the zeros below prove that hiding the
    // display also resets it.
    tile->setMatchData(60, 300);
    tile->setMatchSpriteVisible(false);
    EXPECT_FALSE(shown(tile, SceneItemNode::kMatchMarkerTag));
    EXPECT_EQ(textOf(tile, SceneItemNode::kTimeTextTag), "00:00:00");
    EXPECT_EQ(textOf(tile, SceneItemNode::kPrizeTextTag), "0");
}

}  // namespace
