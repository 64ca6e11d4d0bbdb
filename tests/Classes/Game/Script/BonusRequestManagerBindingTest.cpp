#include <gtest/gtest.h>

#include "Classes/Game/Script/QzBindingFixture.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Manager/BonusRequestManager.h"
#include "pf/base/Log.h"

namespace {

using BonusRequestManagerBindingTest = QzBindingFixture;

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
    GameUIGlobal::getInstance()->setGameScene(nullptr);
    EXPECT_EQ(run("local bonus = qz.BonusRequestManager:getInstance()\n"
                  "bonus:requestBonusFailedCount()\n"
                  "bonus:requestClickBonusItem()\n"
                  "bonus:showBonusResultLayer(12, 3)"),
              0);
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_TRUE(
        pf::LogRecorder::contains("BonusRequestManager: bonusfailedcount not sent, no machine is running"));
    EXPECT_TRUE(pf::LogRecorder::contains("BonusRequestManager: bonus not sent, no machine is running"));
    EXPECT_TRUE(pf::LogRecorder::contains("BonusRequestManager: no machine to show the bonus result 12 x3"));
}

}  // namespace
