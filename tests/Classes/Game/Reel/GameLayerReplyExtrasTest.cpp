// What a "spin" reply carries besides the reels: experience, the level-up reward and the
// timed offer, each handed to its screen (the level-up popup opens; offers are a stand-in
// that logs).

#include <gtest/gtest.h>

#include "Classes/Game/Reel/GameLayerFixture.h"
#include "Game/Layer/UpgradeLayer.h"
#include "Utils/TimeUtil.h"
#include "pf/base/Log.h"

namespace {

const char kStops[] = "[[3,7,9],[4,8,10],[5,9,11],[6,10,12],[7,11,3]]";

using GameLayerReplyExtras = GameLayerFixture;

// The reward of the level-up popup open on the running scene; -1 when none is open.
int openUpgradeReward() {
    for (pf::Node* child : pf::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* upgrade = dynamic_cast<UpgradeLayer*>(child)) return upgrade->getGold();
    return -1;
}

}  // namespace

TEST_F(GameLayerReplyExtras, LevelUpAndOfferReachTheirScreensAsTheSwitchesAndTheDateSay) {
    const std::string today = TimeUtil::getInstance()->getTodayTimeStr_Year_Mon_Day();
    struct Case {
        const char* name;
        const char* globals;
        const char* storedDate;  // "RandomSpinSales"; "today" for today's date text
        const char* extras;
        bool levelUp;
        bool offer;
    };
    const Case cases[] = {
        {"level-up, switch not sent", "{}", "", R"("isUpgrade": true, "upgradeGold": 5000)", true, false},
        {"level-up, switch off", R"({"UpgradeRewardControl": "0"})", "",
         R"("isUpgrade": true, "upgradeGold": 5000)", false, false},
        {"offer", "{}", "", R"("isUpgrade": false, "Sales": {"Gold": 9, "Price": 0.99, "ShopType": 6})",
         false, true},
        {"offer of type 0", "{}", "", R"("isUpgrade": false, "Sales": {"Gold": 9, "ShopType": 0})", false,
         false},
        {"offer already taken today", "{}", "today",
         R"("isUpgrade": false, "Sales": {"Gold": 9, "ShopType": 6})", false, false},
    };
    for (const Case& c : cases) {
        setGlobals(c.globals);
        pf::UserDefault::getInstance()->setStringForKey(
            "RandomSpinSales", std::string(c.storedDate) == "today" ? today : c.storedDate);
        replySpin(std::string(R"({"errorcode": 0, "value": {"stopSlotId": )") + kStops +
                  R"(, "result": [], "addExp": 40, )" + c.extras + "}}");
        pf::LogRecorder::clear();
        const unsigned long long exp = User::getInstance()->getExp();
        spin();
        step(2);
        EXPECT_EQ(User::getInstance()->getExp(), exp + 40) << c.name;
        EXPECT_EQ(openUpgradeReward(), c.levelUp ? 5000 : -1) << c.name;
        EXPECT_EQ(pf::LogRecorder::contains("SalesLayerManager::showSalesData type 6 gold 9"), c.offer)
            << c.name;
        step(260);
    }
}
