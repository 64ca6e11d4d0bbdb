/*
 * Runs a NoticeInfoManager against a loopback HTTP server and follows notices from the ping reply
 * to their event listeners. The string builders make notices as JSON text, and receive scripts
 * them as a reply, pings and steps once so that the manager stores them. sendNotityInfo then hands
 * them out, and the listeners added in SetUp record them in posted_ with the frame. Two indexes in
 * the user defaults, one for scrolling text and one for special notices, tell what was already
 * dealt with, so SetUp writes them before it builds the manager.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Net/HttpFixture.h"
#include "Manager/NoticeInfoManager.h"
#include "Model/ShopItemData.h"
#include "Utils/Notifications.h"
#include "pf/base/Clock.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/FileUtils.h"
#include "pf/files/UserDefault.h"
#include "pf/scene/Scheduler.h"
#include "pf/ui/Text.h"

namespace {

// The tests turn scheduler seconds into steps with this: 5 s are 300 steps, 20 s are 1200.
constexpr int kStepsPerSecond = 60;

// One received event, with the frame so that a test can check when it came as well as what it
// held.
struct Posted {
    std::string event;
    std::string text;  // the notice's JSON text, or "Gold=<g> ShopType=<t>" for purchases
    std::uint64_t frame;
};

// `message` goes in unquoted, so it has to be a complete JSON value. Tests compare the handed-out
// text with this string character by character, so key order and spacing matter here.
std::string notice(std::int64_t index, const std::string& message, std::int64_t timestamp = 0) {
    return "{\"Index\":" + std::to_string(index) + ",\"Timestamp\":" + std::to_string(timestamp) +
           ",\"message\":" + message + "}";
}
std::string marquee(std::int64_t index) {
    return notice(index, "{\"cmd\":\"NoticeNotity\",\"message\":\"hello " + std::to_string(index) + "\"}");
}
std::string match(std::int64_t index, const std::string& field, std::int64_t timestamp) {
    return notice(index, "{\"cmd\":\"OpenGameMatchNotity\",\"fieldID\":\"" + field + "\",\"sceneID\":3}",
                  timestamp);
}
// No listener records this kind; the tests see it through the special index moving on.
std::string transfer(std::int64_t index) { return notice(index, "{\"cmd\":\"TransferNoticeNotity\"}"); }
// gotGold is above the 32-bit range, so a narrowed amount would show, and it differs from gold, so
// the amount bought can't be mistaken for the new balance.
std::string purchase(std::int64_t index, int shopType) {
    return notice(index, "{\"cmd\":\"PaySuccessNotity\",\"shopType\":" + std::to_string(shopType) +
                             ",\"gotGold\":5000000000,\"gold\":123456}");
}
// An empty vector gives "notices":[], which is a good reply without notices.
std::string pingReply(const std::vector<std::string>& notices) {
    std::string list;
    for (const std::string& item : notices) list += (list.empty() ? "" : ",") + item;
    return "{\"errorcode\":0,\"value\":{\"notices\":[" + list + "]}}";
}

class NoticeInfoManagerTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        // The first ping therefore carries index=6, and the tests number scrolling texts from 7
        // and special notices from 10 to be above both values.
        store()->setIntegerForKey(NoticeInfoManager::kLastNoticeIndexKey, 6);
        store()->setIntegerForKey(NoticeInfoManager::kLastSpecialNoticeIndexKey, 9);
        store()->flush();
        for (const char* event : {NOTIFICATION__NOTICE_MESSAGE, NOTIFICATION__GAME_MATCH}) {
            const std::string name = event;
            // The name is captured by value because the listener outlives the loop variable.
            dispatcher()->addCustomEventListener(name, [this, name](pf::EventCustom* custom) {
                posted_.push_back({name, *static_cast<std::string*>(custom->getUserData()), frame()});
            });
        }
        // This event carries a ShopItemData instead of a string, so it needs its own listener; the
        // item is flattened to text to fit into Posted.
        dispatcher()->addCustomEventListener(
            NOTIFICATION_PURCHASED_SUCCESSED, [this](pf::EventCustom* custom) {
                const auto* item = static_cast<ShopItemData*>(custom->getUserData());
                posted_.push_back(
                    {NOTIFICATION_PURCHASED_SUCCESSED,
                     "Gold=" + std::to_string(item->Gold) + " ShopType=" + std::to_string(item->ShopType),
                     frame()});
            });
        // Built last: its timers count from this frame, which the timing test relies on.
        manager_ = std::make_unique<NoticeInfoManager>();
    }
    void TearDown() override {
        // The destructor still writes the shown index to the store, so it runs before the fixture
        // is torn down.
        manager_.reset();
        // The opener is static and would outlive the test, along with the reference to a local
        // vector that one test captures in it.
        NoticeInfoManager::setPurchaseResultOpener({});
        HttpFixture::TearDown();
    }

    static pf::UserDefault* store() { return pf::UserDefault::getInstance(); }
    static pf::EventDispatcher* dispatcher() { return pf::Director::getInstance()->getEventDispatcher(); }
    // The stored settings as the file on disk holds them (only flushed values are there).
    static std::string storedOnDisk(const char* key) {
        // Reading the file rather than the store is what proves a flush. FindMember needs a JSON
        // object, so the file must exist by now; SetUp's flush writes it. The values are kept as
        // strings, hence "7" in the expectations.
        std::ifstream in(pf::FileUtils::getInstance()->getWritablePath() + "UserDefault.json");
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        rapidjson::Document document;
        document.Parse(text.c_str());
        const auto member = document.FindMember(key);
        return member == document.MemberEnd() ? "" : member->value.GetString();
    }
    // Sends a ping now and handles its reply (the next step).
    void receive(const std::vector<std::string>& notices) {
        // The reply has to be scripted before the ping leaves. Calling updatePing directly saves
        // the 1200 steps until its timer fires.
        server_.setReply(commandPath("ping"), json(pingReply(notices)));
        manager_->updatePing(0);
        step();
    }
    std::vector<std::string> textsOf(const std::string& event) const {
        std::vector<std::string> out;
        for (const Posted& item : posted_)
            if (item.event == event) out.push_back(item.text);
        return out;
    }
    std::vector<std::string> pingBodies() const {
        std::vector<std::string> out;
        for (const auto& request : server_.requestsTo(commandPath("ping"))) out.push_back(request.body);
        return out;
    }

    std::vector<Posted> posted_;
    // Held by pointer so that a test can destroy the manager midway and look at what it leaves
    // behind.
    std::unique_ptr<NoticeInfoManager> manager_;
};

TEST_F(NoticeInfoManagerTest, PingsEveryTwentySecondsAndHandsOutEveryFiveSeconds) {
    const std::uint64_t built = frame();  // the manager was built after this step
    const auto at = [built](int seconds) {
        return built + static_cast<std::uint64_t>(seconds * kStepsPerSecond);
    };
    server_.setReply(commandPath("ping"), json(pingReply({marquee(7)})));
    // Stops at step 1199, one short of 20 s, to show that the ping isn't early.
    step(20 * kStepsPerSecond - 1);
    EXPECT_TRUE(pingBodies().empty());
    step();  // 20 s: the first ping leaves; its reply is handled in the next step
    step();
    ASSERT_EQ(pingBodies(), std::vector<std::string>{"index=6&" + commonPairs()});
    EXPECT_TRUE(posted_.empty());  // the hand-outs at 5, 10, 15 and 20 s had nothing
    // The frame is now built + 1201, so this makes 299 steps and ends exactly on the 25 s hand-out
    // at built + 1500.
    step(static_cast<int>(at(25) - frame()));
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].event, NOTIFICATION__NOTICE_MESSAGE);
    EXPECT_EQ(posted_[0].frame, at(25));
    EXPECT_EQ(posted_[0].text, marquee(7));
    step(5 * kStepsPerSecond);  // not shown by a top bar yet: posted again
    ASSERT_EQ(posted_.size(), 2u);
    EXPECT_EQ(posted_[1].frame, at(30));
    // Goes from built + 1800 to built + 2399, the last step before the second ping is due.
    step(static_cast<int>(at(40) - frame()) - 1);
    EXPECT_EQ(pingBodies().size(), 1u);
    step(2);  // 40 s: the second ping
    EXPECT_EQ(pingBodies().size(), 2u);
}

TEST_F(NoticeInfoManagerTest, ScrollingTextWaitsUntilTheTopBarShowsIt) {
    // The higher index is listed first on purpose: the hand-out goes by index, not by place in the
    // reply.
    receive({marquee(8), marquee(7)});
    manager_->sendNotityInfo(0);
    manager_->sendNotityInfo(0);
    EXPECT_EQ(textsOf(NOTIFICATION__NOTICE_MESSAGE), (std::vector<std::string>{marquee(7), marquee(7)}));
    // This is the call that confirms a text as shown. It moves the index on, so 8 is next, and
    // flushes it to disk at once.
    manager_->setNomNoticeIndex(7);
    EXPECT_EQ(storedOnDisk(NoticeInfoManager::kLastNoticeIndexKey), "7");
    manager_->sendNotityInfo(0);
    EXPECT_EQ(textsOf(NOTIFICATION__NOTICE_MESSAGE).back(), marquee(8));
    manager_->setNomNoticeIndex(8);
    posted_.clear();
    manager_->sendNotityInfo(0);
    EXPECT_TRUE(posted_.empty());
}

TEST_F(NoticeInfoManagerTest, RepeatedIndexKeepsTheFirstText) {
    receive({marquee(7)});
    // Same index, different text: the stored entry must not be overwritten.
    receive({notice(7, "{\"cmd\":\"NoticeNotity\",\"message\":\"other\"}")});
    ASSERT_EQ(manager_->getNotices().size(), 1u);
    EXPECT_EQ(manager_->getNotices().at(7), marquee(7));
}

TEST_F(NoticeInfoManagerTest, TournamentOpeningsOfOtherRoomsAreNeverStored) {
    const std::int64_t now = pf::Clock::nowSeconds();
    // Both openings are fresh, so it is the field that decides: "2" is dropped on receipt, before
    // a hand-out could skip it.
    receive({match(10, "2", now), match(11, "1", now)});
    EXPECT_EQ(manager_->getNotices().count(10), 0u);
    EXPECT_EQ(manager_->getNotices().count(11), 1u);
}

TEST_F(NoticeInfoManagerTest, TournamentOpeningIsHandedOutOnlyWhileFresh) {
    struct Case {
        std::int64_t age;
        bool posted;
    };
    // The window is 0 to 300 seconds, both ends included: 301 is too old, and -1 lies in the
    // future.
    const Case cases[] = {{301, false}, {300, true}, {0, true}, {-1, false}};
    std::int64_t index = 10;
    for (const Case& c : cases) {
        posted_.clear();
        // An opening outside the window must leave the index alone. Over the four cases it goes 9,
        // 12, 13, 13, while the notices are numbered 11 to 14.
        const std::int64_t last = manager_->getSpecialNoticeIndex();
        receive({match(++index, "1", static_cast<std::int64_t>(pf::Clock::nowSeconds()) - c.age)});
        manager_->sendNotityInfo(0);
        EXPECT_EQ(textsOf(NOTIFICATION__GAME_MATCH).size(), c.posted ? 1u : 0u) << c.age;
        EXPECT_EQ(manager_->getSpecialNoticeIndex(), c.posted ? index : last) << c.age;
    }
}

TEST_F(NoticeInfoManagerTest, OneSpecialNoticePerTickAndTheIndexIsStoredAndFlushed) {
    // A starting balance other than 123456 shows that the purchase notice sets it.
    User::getInstance()->setGold(1);
    receive({transfer(10), purchase(11, 2)});
    manager_->sendNotityInfo(0);
    EXPECT_EQ(manager_->getSpecialNoticeIndex(), 10);
    EXPECT_EQ(storedOnDisk(NoticeInfoManager::kLastSpecialNoticeIndexKey), "10");
    // The purchase with index 11 came in the same reply but waits for the next tick.
    EXPECT_TRUE(textsOf(NOTIFICATION_PURCHASED_SUCCESSED).empty());
    manager_->sendNotityInfo(0);
    EXPECT_EQ(storedOnDisk(NoticeInfoManager::kLastSpecialNoticeIndexKey), "11");
    EXPECT_EQ(textsOf(NOTIFICATION_PURCHASED_SUCCESSED),
              std::vector<std::string>{"Gold=5000000000 ShopType=2"});
    // The balance comes from gold, while the posted item took gotGold.
    EXPECT_EQ(User::getInstance()->getGold(), 123456u);
    EXPECT_TRUE(openDialogs().empty());
    // Nothing is waiting any more, so a third tick must not post the purchase again.
    manager_->sendNotityInfo(0);
    EXPECT_EQ(textsOf(NOTIFICATION_PURCHASED_SUCCESSED).size(), 1u);
}

TEST_F(NoticeInfoManagerTest, PurchaseOfShopTypeThreeShowsADialogWhoseButtonPostsTheItem) {
    receive({purchase(10, 3)});
    manager_->sendNotityInfo(0);
    ASSERT_EQ(openDialogs().size(), 1u);
    CommonDialogLayer* dialog = openDialogs()[0];
    EXPECT_EQ(dialog->getMessageText()->getString(), "Purchase Success");
    // For this shop type the event is held back until the button is tapped, so the item has to
    // outlast the tick that opened the dialog.
    EXPECT_TRUE(textsOf(NOTIFICATION_PURCHASED_SUCCESSED).empty());
    step(kPopInSteps);
    tapOn(dialog->getConfirmButton());
    step();
    EXPECT_EQ(textsOf(NOTIFICATION_PURCHASED_SUCCESSED),
              std::vector<std::string>{"Gold=5000000000 ShopType=3"});
}

TEST_F(NoticeInfoManagerTest, PurchaseResultPopupTypesGoToTheInstalledOpener) {
    std::vector<int> opened;
    NoticeInfoManager::setPurchaseResultOpener(
        [&opened](const ShopItemData& item) { opened.push_back(item.ShopType); });
    // Types 1 and 6 both go to the opener, one per tick and in index order, and open no dialog of
    // their own.
    receive({purchase(10, 1), purchase(11, 6)});
    manager_->sendNotityInfo(0);
    manager_->sendNotityInfo(0);
    EXPECT_EQ(opened, (std::vector<int>{1, 6}));
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(NoticeInfoManagerTest, NoPingWhileThePreviousPingsDialogIsOpen) {
    struct Case {
        const char* what;
        pf::test::LoopbackServer::Reply reply;
    };
    // A failed request and a well-formed reply with a non-zero errorcode must block the next ping
    // in the same way.
    const Case cases[] = {
        {"transport failure", {500, "down", "text/plain"}},
        {"server error text", json(R"({"errorcode":3,"value":"busy"})")},
    };
    for (const Case& c : cases) {
        // Makes the counts of 1 and 2 below hold for each case by itself.
        server_.clearRequests();
        server_.setReply(commandPath("ping"), c.reply);
        manager_->updatePing(0);
        step();
        ASSERT_EQ(openDialogs().size(), 1u) << c.what;
        // With the dialog still open this call must send nothing, so the count stays at 1.
        manager_->updatePing(0);
        step();
        EXPECT_EQ(pingBodies().size(), 1u) << c.what;
        openDialogs()[0]->removeDialog();
        step();
        // A good reply opens no dialog, which leaves the next case free to ping.
        server_.setReply(commandPath("ping"), json(pingReply({})));
        manager_->updatePing(0);
        step();
        EXPECT_EQ(pingBodies().size(), 2u) << c.what;
        EXPECT_TRUE(openDialogs().empty()) << c.what;
    }
}

TEST_F(NoticeInfoManagerTest, IndexesBeyondThirtyTwoBitsStayDistinct) {
    // This is 4294967301, whose low 32 bits are 5, below the stored index 6. The two transfers lie
    // just above the signed 32-bit maximum and would turn negative if narrowed.
    const std::int64_t big = (std::int64_t{1} << 32) + 5;
    receive({marquee(big), transfer((std::int64_t{1} << 31) + 1), transfer((std::int64_t{1} << 31) + 2)});
    // One tick serves both kinds: it posts the scrolling text and also moves the special index on
    // by one notice.
    manager_->sendNotityInfo(0);
    EXPECT_EQ(textsOf(NOTIFICATION__NOTICE_MESSAGE), std::vector<std::string>{marquee(big)});
    EXPECT_EQ(manager_->getSpecialNoticeIndex(), (std::int64_t{1} << 31) + 1);
    manager_->sendNotityInfo(0);
    EXPECT_EQ(manager_->getSpecialNoticeIndex(), (std::int64_t{1} << 31) + 2);
    manager_->setNomNoticeIndex(big);
    posted_.clear();
    // In memory the full index is compared, so the text counts as shown although the stored value
    // is just 5.
    manager_->sendNotityInfo(0);
    EXPECT_TRUE(posted_.empty());
    EXPECT_EQ(storedOnDisk(NoticeInfoManager::kLastNoticeIndexKey), "5");  // the low 32 bits
    server_.clearRequests();
    manager_->updatePing(0);
    step();
    EXPECT_EQ(pingBodies(), std::vector<std::string>{"index=5&" + commonPairs()});
}

TEST_F(NoticeInfoManagerTest, DestructionStoresTheShownIndexAndStopsTheTimers) {
    manager_->setNomNoticeIndex(12);
    // Puts 0 over the 12 already stored, so a 12 on disk afterwards can come only from the
    // destructor.
    store()->setIntegerForKey(NoticeInfoManager::kLastNoticeIndexKey, 0);
    store()->flush();
    manager_.reset();
    EXPECT_EQ(storedOnDisk(NoticeInfoManager::kLastNoticeIndexKey), "12");
    // Goes past the 20 s mark, where a timer left scheduled would have pinged.
    step(21 * kStepsPerSecond);
    EXPECT_TRUE(pingBodies().empty());
}

}  // namespace

TEST(NoticeInfoManagerInstance, GetInstanceGivesOneManagerAndEachManagerRunsBothTimers) {
    EXPECT_EQ(Singleton<NoticeInfoManager>::getInstance(), Singleton<NoticeInfoManager>::getInstance());
    // A manager of its own: the shared one may have been built before the scheduler of
    // this test was set up.
    NoticeInfoManager manager;
    pf::Scheduler* scheduler = pf::Director::getInstance()->getScheduler();
    // A timer is looked up by its name together with its target, so both strings must match what
    // the manager registers.
    EXPECT_TRUE(scheduler->isScheduled("NoticeInfoManager::updatePing", &manager));
    EXPECT_TRUE(scheduler->isScheduled("NoticeInfoManager::sendNotityInfo", &manager));
}
