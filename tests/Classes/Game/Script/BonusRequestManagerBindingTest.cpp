/*
 * Drives BonusRequestManager from Lua and checks what comes out at its edges: the machine host,
 * the log, the loopback server and the event a script listens for. A request asks the host for the
 * current machine; outside one it ends in a log line, inside one it is posted and the reply is
 * announced under an event name that the script reads from the manager. The fixture swaps the host
 * after the base SetUp and puts BonusMachine back before the base TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/Game/Script/QzBindingFixture.h"
#include "Classes/Net/HttpFixture.h"
#include "Game/Bonus/BonusMachine.h"
#include "Manager/BonusGameHost.h"
#include "Manager/BonusRequestManager.h"
#include "pf/base/Log.h"

namespace {

// A machine side that names machine 3 on field "f" and records the results it opens.
class RecordingHost : public BonusGameHost {
public:
    // The outputs are filled even when the answer is false, so whether a request goes out depends
    // on the return value.
    bool currentMachine(int& sceneId, std::string& fieldId) const override {
        sceneId = 3;
        fieldId = "f";
        return inMachine;
    }
    void openResult(int win, int multiple) override { results.emplace_back(win, multiple); }

    bool inMachine = false;
    std::vector<std::pair<int, int>> results;
};

// The game server is a loopback server; the manager's machine side is host_.
class BonusRequestManagerBindingTest : public QzScriptFixture<HttpFixture> {
protected:
    void SetUp() override {
        QzScriptFixture::SetUp();
        // setHost is static, so the swap outlives the fixture unless TearDown undoes it; host_
        // dies with the test.
        BonusRequestManager::setHost(&host_);
    }
    void TearDown() override {
        // Runs while the Lua state is still up; dropping both globals lets the collection in the
        // base TearDown free the handler. The guard is for tests that add no listener.
        run("if listener then pf.removeEventListener(listener) end listener = nil heard = nil");
        BonusRequestManager::setHost(BonusMachine::getInstance());
        QzScriptFixture::TearDown();
    }
    // The global `name` of the script state as text ("" when it is no string).
    static std::string global(const char* name) {
        lua_getglobal(state(), name);
        // Copied before the pop, because Lua guarantees the pointer only while the value is on the
        // stack. lua_isstring also accepts numbers, so 5 reads as "5".
        const std::string text = lua_isstring(state(), -1) ? lua_tostring(state(), -1) : "";
        lua_pop(state(), 1);
        return text;
    }

    RecordingHost host_;
};

TEST_F(BonusRequestManagerBindingTest, EventNamesAndMessageOfTheSharedAndOwnManagers) {
    // After C++ and Lua unescaping the name is count "q" \, so quotes and a backslash must survive
    // the round trip.
    EXPECT_EQ(run("local shared = qz.BonusRequestManager:getInstance()\n"
                  "assert(shared == qz.BonusRequestManager:getInstance())\n"
                  "assert(getmetatable(shared) == qz.BonusRequestManager)\n"
                  "local own = qz.BonusRequestManager:new()\n"
                  "assert(own ~= shared and getmetatable(own) == qz.BonusRequestManager)\n"
                  "assert(own:getURL_BONUSFAILEDCOUNT() == 'URL_BONUSFAILEDCOUNT_TO_LUA')\n"
                  "assert(own:getURL_BONUSCLICKITEM() == 'URL_BONUSCLICKITEM_TO_LUA')\n"
                  "assert(own:getCurrentMsg() == '')\n"
                  "own:setURL_BONUSFAILEDCOUNT('count \"q\" \\\\')\n"
                  "own:setURL_BONUSCLICKITEM('click')\n"
                  "assert(own:getURL_BONUSFAILEDCOUNT() == 'count \"q\" \\\\')\n"
                  "assert(own:getURL_BONUSCLICKITEM() == 'click')\n"
                  "assert(shared:getURL_BONUSCLICKITEM() ~= 'click')\n"
                  "own = nil\ncollectgarbage()\ncollectgarbage()"),
              0);
    // The streamed errors_[0] is evaluated only when the check fails, that is when the vector has
    // an element.
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    // Read from C++ after own was collected: neither its setters nor its end touched the shared
    // manager.
    EXPECT_EQ(BonusRequestManager::getInstance()->getURL_BONUSCLICKITEM(), "URL_BONUSCLICKITEM_TO_LUA");
}

TEST_F(BonusRequestManagerBindingTest, RequestsAndResultReachTheManager) {
    EXPECT_EQ(run("local bonus = qz.BonusRequestManager:getInstance()\n"
                  "bonus:requestBonusFailedCount()\n"
                  "bonus:requestClickBonusItem()\n"
                  "bonus:showBonusResultLayer(12, 3)"),
              0);
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_TRUE(
        pf::LogRecorder::contains("BonusRequestManager: bonusfailedcount not sent, no machine is running"));
    EXPECT_TRUE(pf::LogRecorder::contains("BonusRequestManager: bonus not sent, no machine is running"));
    // The result is passed on although inMachine is false; the pair fixes the order, win 12 before
    // multiple 3.
    EXPECT_EQ(host_.results, (std::vector<std::pair<int, int>>{{12, 3}}));
}

TEST_F(BonusRequestManagerBindingTest, AScriptAsksTheServerAndReadsTheReplyInItsEventHandler) {
    host_.inMachine = true;
    const std::string replyBody = R"({"errorcode": 0, "value": {"FailedCount": 2}})";
    server_.setReply(commandPath("bonusfailedcount"), json(replyBody));
    // The handler is added before the request so that the reply cannot come too early.
    ASSERT_EQ(run("local bonus = qz.BonusRequestManager:getInstance()\n"
                  "listener = pf.addEventListener(bonus:getURL_BONUSFAILEDCOUNT(), function()\n"
                  "  heard = bonus:getCurrentMsg()\n"
                  "end)\n"
                  "bonus:requestBonusFailedCount()"),
              0);
    // Ends once the handler has stored the text; the limit of 120 steps turns a lost reply into a
    // failed comparison instead of a hang.
    for (int i = 0; i < 120 && global("heard").empty(); ++i) step();
    EXPECT_EQ(global("heard"), replyBody);
    const auto requests = server_.requestsTo(commandPath("bonusfailedcount"));
    ASSERT_EQ(requests.size(), 1u);
    // Scene 3 and field "f" come from the host and precede the common pairs.
    EXPECT_EQ(requests[0].body, "sceneId=3&fieldID=f&" + commonPairs());
    EXPECT_TRUE(errors_.empty()) << errors_[0];
}

}  // namespace
