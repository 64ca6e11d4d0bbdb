// The bonus requests against the loopback server, from inside machine 1 (field id "1").

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Game/Reel/GameLayerFixture.h"
#include "Manager/BonusRequestManager.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"

namespace {

// Uses a manager of its own instead of the shared one, so renaming an event or receiving a reply
// does not touch the state other tests see. Both events are listened to from set-up on, and seen_
// collects each post as the event name, a space and the message.
class BonusRequests : public GameLayerFixture {
protected:
    void SetUp() override {
        GameLayerFixture::SetUp();
        listenTo(manager_.getURL_BONUSFAILEDCOUNT());
        listenTo(manager_.getURL_BONUSCLICKITEM());
    }
    // Records every post of `event` with the manager's message at that moment.
    void listenTo(const std::string& event) {
        listeners_.push_back(pf::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            event, [this, event](pf::EventCustom* posted) {
                // The event carries no data of its own. The body has to be fetched from the
                // manager, and at this moment, since the next reply may change the current
                // message.
                EXPECT_EQ(posted->getUserData(), nullptr);
                seen_.push_back(event + " " + manager_.getCurrentMsg());
            }));
    }
    // Callers take a result below zero to mean that the posts did not arrive within the limit of
    // 60.
    int stepUntilSeen(std::size_t count) {
        return stepUntil([&] { return seen_.size() >= count; }, 60);
    }

    BonusRequestManager manager_;
    std::vector<std::string> seen_;
};

const char kCountReply[] = R"({"errorcode": 0, "value": {"FailedCount": 1}})";
const char kPickReply[] = R"({"errorcode": 0, "value": {"Win": 5}})";

}  // namespace

TEST_F(BonusRequests, TwoRequestsInARowEachPostTheirEventWithTheirOwnBody) {
    server_.setReply(commandPath("bonusfailedcount"), json(kCountReply));
    server_.setReply(commandPath("bonus"), json(kPickReply));
    // Both in flight at once: the replies may come in either order, and each event sees
    // the body of its own reply.
    manager_.requestBonusFailedCount();
    manager_.requestClickBonusItem();
    ASSERT_GE(stepUntilSeen(2), 0);
    // Extra steps after the expected posts give a surplus one time to arrive, so the comparison
    // below also rules out double posting.
    step(5);
    // Sorting takes the arrival order out of the comparison: "URL_BONUSC..." comes before
    // "URL_BONUSF..." whichever reply was first.
    std::sort(seen_.begin(), seen_.end());
    EXPECT_EQ(seen_, (std::vector<std::string>{std::string("URL_BONUSCLICKITEM_TO_LUA ") + kPickReply,
                                               std::string("URL_BONUSFAILEDCOUNT_TO_LUA ") + kCountReply}));
    std::vector<std::string> bonusPaths;
    for (const auto& request : server_.requests()) {
        if (request.path.find("bonus") == std::string::npos) continue;
        bonusPaths.push_back(request.path);
        EXPECT_EQ(request.method, "POST");
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check; the rest of the body is left open.
        EXPECT_EQ(request.body.rfind("sceneId=1&fieldID=1&", 0), 0u) << request.body;
    }
    std::sort(bonusPaths.begin(), bonusPaths.end());
    EXPECT_EQ(bonusPaths, (std::vector<std::string>{"/api/bonus", "/api/bonusfailedcount"}));
}

TEST_F(BonusRequests, ARenamedEventCarriesTheNextReply) {
    server_.setReply(commandPath("bonus"), json(kPickReply));
    manager_.setURL_BONUSCLICKITEM("PICK_ANSWERED");
    EXPECT_EQ(manager_.getURL_BONUSCLICKITEM(), "PICK_ANSWERED");
    // The listener for the old name stays registered, so a post under that name would appear in
    // seen_ as well and fail the comparison.
    listenTo("PICK_ANSWERED");
    manager_.requestClickBonusItem();
    ASSERT_GE(stepUntilSeen(1), 0);
    step(5);
    EXPECT_EQ(seen_, (std::vector<std::string>{std::string("PICK_ANSWERED ") + kPickReply}));
    // The shared manager keeps its own names.
    EXPECT_EQ(BonusRequestManager::getInstance()->getURL_BONUSCLICKITEM(), "URL_BONUSCLICKITEM_TO_LUA");
}

TEST_F(BonusRequests, RefusedRepliesAndRequestsOutsideAMachinePostNothing) {
    server_.setReply(commandPath("bonus"), json(R"({"errorcode": 7})"));
    manager_.requestClickBonusItem();
    // There is no event to wait for, so a fixed number of steps gives the refused reply time to
    // come in.
    step(30);
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(manager_.getCurrentMsg(), "");

    // Without a game scene the manager counts as outside a machine: the request is logged and
    // dropped before it reaches the server, so the request count stays the same.
    GameUIGlobal::getInstance()->setGameScene(nullptr);
    const std::size_t before = server_.requests().size();
    manager_.requestBonusFailedCount();
    step(30);
    EXPECT_EQ(server_.requests().size(), before);
    EXPECT_TRUE(pf::LogRecorder::contains("bonusfailedcount not sent, no machine is running"));
    EXPECT_TRUE(seen_.empty());
}
