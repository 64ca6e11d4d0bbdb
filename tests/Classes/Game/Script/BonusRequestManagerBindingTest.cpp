#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/Game/Script/QzBindingFixture.h"
#include "Game/Bonus/BonusMachine.h"
#include "Manager/BonusGameHost.h"
#include "Manager/BonusRequestManager.h"
#include "pf/base/Log.h"

namespace {

// A machine side that names machine 3 on field "f" and records the results it opens.
class RecordingHost : public BonusGameHost {
public:
    bool currentMachine(int& sceneId, std::string& fieldId) const override {
        sceneId = 3;
        fieldId = "f";
        return inMachine;
    }
    void openResult(int win, int multiple) override { results.emplace_back(win, multiple); }

    bool inMachine = false;
    std::vector<std::pair<int, int>> results;
};

class BonusRequestManagerBindingTest : public QzBindingFixture {
protected:
    void SetUp() override {
        QzBindingFixture::SetUp();
        BonusRequestManager::setHost(&host_);
    }
    void TearDown() override {
        BonusRequestManager::setHost(BonusMachine::getInstance());
        QzBindingFixture::TearDown();
    }

    RecordingHost host_;
};

TEST_F(BonusRequestManagerBindingTest, EventNamesAndMessageOfTheSharedAndOwnManagers) {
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
    EXPECT_TRUE(errors_.empty()) << errors_[0];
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
    EXPECT_EQ(host_.results, (std::vector<std::pair<int, int>>{{12, 3}}));
}

}  // namespace
