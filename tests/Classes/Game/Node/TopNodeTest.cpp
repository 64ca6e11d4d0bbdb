// The top bar built from its packaged layout on a running scene: its counters, the
// experience bar, the badges, the switches and the shortcut row, the ticker, the home
// button's modes, the free-spin panel, the head picture and the buttons that open screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Model/UserTestSupport.h"
#include "Classes/Net/HttpFixture.h"
#include "Game/Layer/HttpLayer.h"
#include "Game/Layer/SettingLayer.h"
#include "Game/Node/MarqueeText.h"
#include "Game/Node/TopNode.h"
#include "Game/Web/WebImageView.h"
#include "Manager/LoginManager.h"
#include "Manager/NoticeInfoManager.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "Utils/StringUtil.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Layout.h"
#include "pf/ui/LoadingBar.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

// The tests drive the bar from outside: they change the user or post a custom event, let frames
// pass with step(), and read the result from widgets found by their layout tag. One step is a
// sixtieth of a second, so step(30) covers half a second. Values and switches that the bar should
// show from the start are set before buildBar, while later changes must reach a bar that is
// already running. The user, login and notice managers are singletons that outlive a bar, so their
// state is cleared by the fixture or put back by the test that changed it.
class TopNodeTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        ResetUserForTest();
        // Pending requests count towards the gift badge, so leftovers from another test would
        // change its number.
        LoginManager::getInstance()->getFBRequestInfos().clear();
    }
    void TearDown() override {
        LoginManager::getInstance()->getFBRequestInfos().clear();
        HttpFixture::TearDown();
    }
    // A bar built from "TopNode.csb", set up and running at the top of the scene.
    TopNode* buildBar() {
        auto* bar = dynamic_cast<TopNode*>(pf::LayoutLoader::createNode("TopNode.csb", csbNodeLoadCallback));
        EXPECT_NE(bar, nullptr);
        if (!bar) return nullptr;
        // The set-up is a separate step after loading, done here before the bar joins the running
        // scene.
        bar->initAfterCreateNode();
        bar->setPosition(pf::Vec2(0, 550));  // where the holders place it: the top 90 points
        scene_->addChild(bar);
        return bar;
    }
    // Gives null both for an unknown tag and for a widget of another type. text() dereferences the
    // result directly, so it may only be used with tags of pf::ui::Text widgets; the level and
    // free-spin numbers are TextBMFont and are read through tagged().
    template <class T>
    static T* tagged(pf::Node* bar, int tag) {
        return dynamic_cast<T*>(pf::findDescendantByTag(bar, tag));
    }
    static std::string text(pf::Node* bar, int tag) { return tagged<pf::ui::Text>(bar, tag)->getString(); }
    // The data pointer is handed on untyped, so it must point to what the listener of that event
    // expects, such as a std::string for a notice, and stay alive during the dispatch.
    static void post(const char* event, void* data = nullptr) {
        pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
    }
};

TEST_F(TopNodeTest, SetUpShowsThePlayersValuesAndHidesTheHomeButtonAndOffer) {
    User* user = User::getInstance();
    // Set before the bar exists, so the checks below prove that set-up reads the current values
    // without waiting for a change.
    user->setGold(1234567);
    user->setTicket(2500);
    user->setNickName("Ada");
    user->setCurrentLevel(7);
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(text(bar, 261), "1,234,567");
    EXPECT_EQ(text(bar, 56), "2,500");
    EXPECT_EQ(text(bar, 236), "Ada");
    EXPECT_EQ(tagged<pf::ui::TextBMFont>(bar, 331)->getString(), "7");
    EXPECT_EQ(text(bar, 104), "FREE SPINS");
    EXPECT_EQ(bar->getMode(), TopNode::kSelectField);
    EXPECT_FALSE(bar->getHomeButton()->isVisible());
    EXPECT_FALSE(tagged<pf::ui::Button>(bar, 45)->isVisible());  // no offer held
    // 1303 is the free-spin panel and 29 the settings menu; both start hidden.
    EXPECT_FALSE(tagged<pf::Node>(bar, 1303)->isVisible());
    EXPECT_FALSE(tagged<pf::Node>(bar, 29)->isVisible());
    EXPECT_FALSE(tagged<pf::Node>(bar, 52)->isVisible());  // tournaments closed
    ASSERT_NE(bar->getNoticeTicker(), nullptr);
    // The ticker takes its place from the layout node with tag 213.
    EXPECT_EQ(bar->getNoticeTicker()->getPosition(), tagged<pf::Node>(bar, 213)->getPosition());
}

TEST_F(TopNodeTest, GoldAndTicketsCountUpButDropAtOnceAndANewChangeStartsFromTheShownNumber) {
    struct Case {
        const char* name;
        int tag;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*set)(unsigned long long);
    };
    const Case cases[] = {
        {"gold", 261, [](unsigned long long v) { User::getInstance()->setGold(v); }},
        {"tickets", 56, [](unsigned long long v) { User::getInstance()->setTicket(v); }},
    };
    for (const Case& c : cases) {
        // Set before the bar is built, so the bar starts out at 1000 and the two changes that
        // follow are measured from a known number.
        c.set(1000);
        TopNode* bar = buildBar();
        ASSERT_NE(bar, nullptr);
        c.set(400);
        EXPECT_EQ(text(bar, c.tag), "400") << c.name;  // down: at once
        c.set(2400);
        // The label still shows the old number because no frame has passed since the change.
        EXPECT_EQ(text(bar, c.tag), "400") << c.name;
        step(15);  // half of the 0.5 s count
        const std::uint64_t midway = EuropeStringToNum(text(bar, c.tag));
        EXPECT_GT(midway, 400u) << c.name;
        EXPECT_LT(midway, 2400u) << c.name;
        // One frame is enough to tell the two starting points apart. An even count from midway,
        // about 1400, stays above it, while one begun again from 400 would reach only 400 + 9600 /
        // 30 = 720 and fail the check.
        c.set(10000);  // restarts from the number shown now
        step(1);
        EXPECT_GE(EuropeStringToNum(text(bar, c.tag)), midway) << c.name;
        step(30);
        EXPECT_EQ(text(bar, c.tag), "10,000") << c.name;
        // Takes this bar out before the next case builds its own.
        bar->removeFromParent();
    }
}

TEST_F(TopNodeTest, ExperienceBarFillsAndRunsThroughALevelWrapWithinItsTime) {
    User* user = User::getInstance();  // level 1 needs 100, level 2 needs 300
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    pf::ui::LoadingBar* exp = bar->getExpBar();
    auto* fill = tagged<pf::ui::Layout>(bar, 214);
    user->addExp(50);
    // 25 frames are about 0.42 s, just past the 0.4 s the bar takes to fill.
    step(25);
    EXPECT_FLOAT_EQ(exp->getPercent(), 50);
    // The fill is a separate layout whose width has to follow the bar's percentage.
    EXPECT_FLOAT_EQ(fill->getContentSize().width, exp->getContentSize().width * 0.5f);

    // The total is 50 + 110 = 160: 100 completes level 1 and 60 carries over.
    user->addExp(110);  // level 2 with 60 of 300: 20 %
    std::vector<float> seen;
    bool wrapped = false;
    // 24 frames make up exactly 0.4 s. Each frame's percentage is compared with the one before;
    // since experience was only added, a drop can only be the jump from the full bar to the start
    // of the next level.
    for (int i = 0; i < 24; ++i) {
        step();
        if (!seen.empty() && exp->getPercent() < seen.back()) wrapped = true;
        seen.push_back(exp->getPercent());
    }
    EXPECT_TRUE(wrapped);
    // The limit is 95 and not 100 because a frame need not fall on the very moment the bar is
    // full.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 95);  // ran up towards 100 first
    EXPECT_EQ(exp->getNumberOfRunningActions(), 0u);             // all within 0.4 s
    EXPECT_NEAR(exp->getPercent(), 20, 0.01);
    EXPECT_EQ(tagged<pf::ui::TextBMFont>(bar, 331)->getString(), "2");
    EXPECT_NEAR(fill->getContentSize().width, exp->getContentSize().width * 0.2f, 0.01);
}

TEST_F(TopNodeTest, ExperienceTargetIsClampedAndAFullBarDroppingToZeroIsSetAtOnce) {
    User* user = User::getInstance();
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    pf::ui::LoadingBar* exp = bar->getExpBar();
    // 500 of the 100 needed would be 500 %, which has to be cut to 100.
    user->setExpInCurrentLevel(500);  // five times the level's need
    bar->refreshExp(false);
    EXPECT_FLOAT_EQ(exp->getPercent(), 100);
    user->setCurrentLevel(9999);  // no such level: no need, a full bar
    user->setExpInCurrentLevel(0);
    bar->refreshExp(false);
    EXPECT_FLOAT_EQ(exp->getPercent(), 100);
    // Level 1 with no experience gives a target of 0 %, reached from the full bar left by the step
    // before. Even with animation asked for, no action may be started.
    user->setCurrentLevel(1);
    bar->refreshExp(true);  // 100 % to 0 %: nothing to run through
    EXPECT_FLOAT_EQ(exp->getPercent(), 0);
    EXPECT_EQ(exp->getNumberOfRunningActions(), 0u);
}

TEST_F(TopNodeTest, BadgesShowTheCountUpTo99AndDotsFrom100) {
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    struct Case {
        std::size_t n;
        bool shown;
        const char* text;
    };
    const Case cases[] = {
        {0, false, ""}, {1, true, "1"}, {99, true, "99"}, {100, true, "..."}, {250, true, "..."}};
    for (const Case& c : cases) {
        // Only the number of entries matters, so default-constructed ones will do. Both lists get
        // the same length, which lets one loop check both badges.
        User::getInstance()->setUserCoinsInfos(std::vector<FreeCoinsInfo>(c.n));
        User::getInstance()->setFreeCoinsInfos(std::vector<FreeCoinsInfo>(c.n));
        post(NOTIFICATION_REFRESH_TOP_NODE_USERCOIN_COUNT);
        post(NOTIFICATION_REFRESH_GIFT_COUNT);
        // In each badge the label's tag is the badge's own tag plus one.
        for (int badge : {264, 1058}) {
            EXPECT_EQ(tagged<pf::Node>(bar, badge)->isVisible(), c.shown) << c.n << " badge " << badge;
            if (c.shown) {
                EXPECT_EQ(text(bar, badge + 1), c.text) << c.n << " badge " << badge;
            }
        }
    }
    // Pending social gifts count with the server's.
    User::getInstance()->setFreeCoinsInfos(std::vector<FreeCoinsInfo>(98));
    LoginManager::getInstance()->getFBRequestInfos().push_back({"SEND_FREE_COINS", "f1", "Friend", "r1"});
    // Only the coin gift is counted: 98 + 1 = 99. If the invitation counted as well, the sum would
    // be 100 and the label would show "...".
    LoginManager::getInstance()->getFBRequestInfos().push_back({"INVITE FRIENDS", "f2", "Other", "r2"});
    post(NOTIFICATION_REFRESH_GIFT_COUNT);
    EXPECT_EQ(text(bar, 1059), "99");
}

TEST_F(TopNodeTest, SwitchedOffButtonsHideAndTheShortcutRowClosesUp) {
    // The switches are in place before the bar is built, as the row is laid out from them during
    // set-up.
    setGlobals(R"({"ShopControl": "0", "FriendControl": "0", "GiftControl": "1"})");
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(tagged<pf::Node>(bar, 38)->isVisible());
    EXPECT_FALSE(tagged<pf::Node>(bar, 247)->isVisible());
    EXPECT_FALSE(tagged<pf::Node>(bar, 1988)->isVisible());
    std::vector<float> xs;
    // Positions are collected in child order and hidden buttons are skipped. The visible ones must
    // stand exactly 70 apart from 0, so a gap left by a hidden button would show up as a step of
    // 140.
    for (pf::Node* child : pf::findDescendantByName(bar, "Buts")->getChildren())
        if (child->isVisible()) xs.push_back(child->getPosition().x);
    // Piggy, lucky, gift, transfer, talk and settings; friends and the offer take no slot.
    EXPECT_EQ(xs, (std::vector<float>{0, 70, 140, 210, 280, 350}));
}

TEST_F(TopNodeTest, TheTickerShowsNoticesAndMarksThemShownWith64BitIndexes) {
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    NoticeInfoManager* notices = NoticeInfoManager::getInstance();
    // A starting value that differs from every index below, so that a shown notice is seen to move
    // it.
    notices->setNomNoticeIndex(7);
    struct Case {
        const char* json;
        std::size_t queued;  // messages queued after the notice
        std::int64_t index;  // the manager's last shown index after it
    };
    // The cases build on one another, as they share one bar: a rejected notice must leave both the
    // queue and the index as the case before left them. The indexes lie above 4294967296, so
    // keeping only 32 bits would turn 5000000001 into 705032705.
    const Case cases[] = {
        {R"({"Index": 5000000001, "message": {"cmd": "NoticeNotity", "message": "hello"}})", 1, 5000000001},
        {"not json", 1, 5000000001},
        {R"({"Index": "9", "message": {"message": 12}})", 1, 5000000001},  // wrong types: nothing shown
        {R"({"Index": 5000000002, "message": {"message": "again"}})", 2, 5000000002},
    };
    for (const Case& c : cases) {
        pf::LogRecorder::clear();
        std::string payload = c.json;
        post(NOTIFICATION__NOTICE_MESSAGE, &payload);
        EXPECT_EQ(bar->getNoticeTicker()->getQueuedCount(), c.queued) << c.json;
        EXPECT_EQ(notices->getNomNoticeIndex(), c.index) << c.json;
    }
    // Sent once more because the loop clears the log before each case, which wiped the line
    // written for the earlier broken message.
    std::string broken = "not json";
    post(NOTIFICATION__NOTICE_MESSAGE, &broken);
    EXPECT_TRUE(pf::LogRecorder::contains("解析json出错:"));
    // The manager outlives this test, so the index is put back by hand.
    notices->setNomNoticeIndex(0);
}

TEST_F(TopNodeTest, TheHomeButtonFollowsTheMode) {
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    // Records from before the first call, so the count of 0 below shows that a freshly set-up bar
    // posts nothing, and the later 1 comes from the tap alone.
    EventRecorder selected({NOTIFICATION_SELECT_FIELD});
    pf::LogRecorder::clear();
    bar->returnToHomeLayer();  // mode 0: the assertion line only
    EXPECT_TRUE(pf::LogRecorder::contains("homeButtonButtonPressed"));
    EXPECT_EQ(selected.count(NOTIFICATION_SELECT_FIELD), 0);
    bar->setIsSelectScene();
    EXPECT_TRUE(bar->getHomeButton()->isVisible());
    step(30);
    tapOn(bar->getHomeButton());
    EXPECT_EQ(selected.count(NOTIFICATION_SELECT_FIELD), 1);
    bar->setIsSelectField();
    EXPECT_FALSE(bar->getHomeButton()->isVisible());
    // The home button is hidden again just above, so this proves that the in-game mode shows it by
    // itself.
    bar->setIsInGame();
    EXPECT_TRUE(bar->getHomeButton()->isVisible());
    EXPECT_TRUE(tagged<pf::Node>(bar, 958)->isVisible());
}

TEST_F(TopNodeTest, FreeSpinPanelMovesInThenCountsAsShownAndAnEarlyHideDoesNothing) {
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    bar->setIsInGame();
    pf::Node* panel = tagged<pf::Node>(bar, 1303);
    bar->showFreeSpin(8);
    // The number appears and the home button is locked at once, before the panel has moved in.
    EXPECT_EQ(tagged<pf::ui::TextBMFont>(bar, 652)->getString(), "8");
    EXPECT_FALSE(bar->getHomeButton()->isTouchEnabled());
    step(20);
    // Only 20 of the 30 frames of the move have passed. The 11 further steps then show that this
    // call did not stop the panel on its way in.
    bar->hideFreeSpin();  // not shown yet: ignored
    EXPECT_FALSE(bar->isFreeSpinShown());
    step(11);
    EXPECT_TRUE(bar->isFreeSpinShown());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), pf::Vec2(0, -125));
    // A panel that is already shown takes a new number through setFreeCount only, so the 3 is
    // dropped and the 8 stays.
    bar->showFreeSpin(3);  // already shown: nothing
    EXPECT_EQ(tagged<pf::ui::TextBMFont>(bar, 652)->getString(), "8");
    bar->setFreeCount(5);
    EXPECT_EQ(tagged<pf::ui::TextBMFont>(bar, 652)->getString(), "5");
    bar->hideFreeSpin();
    // The home button works again as soon as hiding starts, while the panel still needs half a
    // second to move from -125 back to -40.
    EXPECT_TRUE(bar->getHomeButton()->isTouchEnabled());
    step(31);
    EXPECT_FALSE(bar->isFreeSpinShown());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), pf::Vec2(0, -40));
}

TEST_F(TopNodeTest, HeadPictureFollowsTheLoginKind) {
    User* user = User::getInstance();
    user->setThirdLoginType(User::THIRD_LOGIN_GUEST);
    // For a guest the index picks one of the pictures shipped with the game: 3 gives
    // head_pic3.png.
    user->setHeadIndex(3);
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    auto* head = tagged<WebImageView>(bar, 958);
    EXPECT_EQ(head->getRenderFile().file, "headPic/head_pic3.png");
    ThirdUserInfo account;
    account.id = "fb42";
    account.isSilhouette = true;
    user->setThirdUserInfo(account);
    user->setThirdLoginType(User::THIRD_LOGIN_FACEBOOK);
    // The account and the login kind are set first, because the handler of this event reads them
    // to choose the picture. A silhouette account gets a local file, so nothing is fetched.
    post(NOTIFICATION_FACEBOOK_LOGIN_FINISH);
    EXPECT_EQ(head->getRenderFile().file, "Friend/HeadImage.jpg");
    EXPECT_FALSE(head->isWaitingForImage());
    account.isSilhouette = false;  // a picture of its own: fetched into the cache under the account id
    account.pictureUrl = server_.baseUrl() + "pictures/fb42.jpg";
    user->setThirdUserInfo(account);
    post(NOTIFICATION_REFRESH_USER_HEADPIC);
    EXPECT_EQ(head->getUrl(), account.pictureUrl);
    // Checks only that the fetch has begun; the test does not wait for the picture to arrive.
    EXPECT_TRUE(head->isWaitingForImage());
    // This class's own TearDown does not reset the user, so the login kind is put back here.
    user->setThirdLoginType(User::THIRD_LOGIN_GUEST);
}

TEST_F(TopNodeTest, FetchedScreensGoThroughTheFetchLayerAndTheOthersThroughTheirOperations) {
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    // Exactly one of the two strings is set in each case, and a null command sends the check to
    // the log instead of the fetch layer.
    struct Case {
        int tag;
        const char* command;  // fetched first, or null
        const char* logged;   // the screen's own line otherwise
    };
    const Case cases[] = {
        {38, "shopitem", nullptr},
        {91, "freecoins", nullptr},
        {42, "pig", nullptr},
        {98, nullptr, "TalkLayer: shout box not built yet"},
        {178, nullptr, "LuckyWheelLayer: lucky wheel not built yet"},
        {1919, nullptr, "GiftLayer: gift page not built yet (tab -1)"},
        {1988, nullptr, "FriendsLayer: friends page not built yet"},
        {958, nullptr, "PersonalInformationLayer: profile page not built yet"},
    };
    step(30);
    for (const Case& c : cases) {
        pf::LogRecorder::clear();
        // Looked up as a plain widget because the head picture, tag 958, is an image view and not
        // a button.
        auto* widget = tagged<pf::ui::Widget>(bar, c.tag);
        ASSERT_NE(widget, nullptr) << c.tag;
        // Buttons that the current state hides could not be tapped otherwise.
        widget->setVisible(true);
        tapOn(widget);
        if (!c.command) {
            EXPECT_TRUE(pf::LogRecorder::contains(c.logged)) << c.tag;
            continue;
        }
        HttpLayer* fetch = nullptr;
        // A fetch layer is added as a child of the bar. Each round removes its own below, so the
        // one found here belongs to the latest tap.
        for (pf::Node* child : bar->getChildren())
            if (auto* layer = dynamic_cast<HttpLayer*>(child)) fetch = layer;
        ASSERT_NE(fetch, nullptr) << c.tag;
        EXPECT_EQ(fetch->getUrl(), commandUrl(c.command)) << c.tag;
        fetch->removeFromParent();
        ActivityIndicator::getInstance()->resetForTests();  // its busy indicator would take the next tap
    }
}

TEST_F(TopNodeTest, TheSettingsButtonOpensTheSettingsPage) {
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    step(30);
    tapOn(tagged<pf::ui::Widget>(bar, 40));
    // A reference to the manager's live stack; exactly one entry shows that the tap opened the
    // page and nothing else.
    const auto& shown = UIStackManager::getInstance()->getStack();
    ASSERT_EQ(shown.size(), 1u);
    auto* page = dynamic_cast<SettingLayer*>(shown.back());
    ASSERT_NE(page, nullptr);
    // The page hangs on the scene and not on the bar, unlike the fetch layers.
    EXPECT_EQ(page->getParent(), scene_);
    EXPECT_NE(page->getSoundCheckBox(), nullptr);  // set up
}

}  // namespace

namespace {

TEST_F(TopNodeTest, TheIdleAnimationReplaysEveryThreeSecondsWithoutPilingUp) {
    TopNode* bar = buildBar();
    ASSERT_NE(bar, nullptr);
    pf::Node* shine = pf::findDescendantByName(bar, "_shine");
    ASSERT_NE(shine, nullptr);
    step(30);
    const float midway = shine->getPosition().x;
    EXPECT_GT(midway, -40);                           // "animation0" moves the shine across the piggy
    // Long enough for several three-second rounds. If each replay left its old timeline running,
    // the count below would grow with every round.
    step(600);                                        // 10 s: four more plays
    EXPECT_EQ(bar->getNumberOfRunningActions(), 2u);  // the repeat and the latest timeline only
}

}  // namespace
