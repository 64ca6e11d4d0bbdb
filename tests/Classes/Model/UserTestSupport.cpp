/*
 * Records custom events and puts the player singleton back to known values so that a test can
 * start from the same state. A recorder registers a listener for each name with the director's
 * dispatcher, gathers the posted names in one list and unregisters on destruction. The reset
 * belongs before the recorder, or the reset's own events would be counted.
 */
#include "Classes/Model/UserTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Model/Config/UpgradeConfigMgr.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/scene/Director.h"

namespace {

pf::EventDispatcher* dispatcher() { return pf::Director::getInstance()->getEventDispatcher(); }

}  // namespace

EventRecorder::EventRecorder(const std::vector<std::string>& names) {
    // The callback captures this, so the recorder has to stay at one address while its listeners
    // are registered.
    for (const std::string& name : names)
        listeners_.push_back(dispatcher()->addCustomEventListener(
            name, [this, name](pf::EventCustom*) { events_.push_back(name); }));
}

EventRecorder::~EventRecorder() {
    for (pf::EventListenerCustom* listener : listeners_) dispatcher()->removeEventListener(listener);
}

int EventRecorder::count(const std::string& name) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), name));
}

std::vector<std::string> UserRefreshEvents() {
    return {NOTIFICATION_REFRESH_USER_GOLD,    NOTIFICATION_REFRESH_USER_TICKET,
            NOTIFICATION_REFRESH_USER_EXP,     NOTIFICATION_REFRESH_USER_NICKNAME,
            NOTIFICATION_REFRESH_USER_HEADPIC, NOTIFICATION_REFRESH_USER_LEVEL,
            NOTIFICATION_OTHER_PLAYER,         NOTIFICATION_LOCK_SCREEN_IN_AUTO_STATUS_CHANGE};
}

void ResetUserForTest() {
    // The level table is loaded before the user is touched. A failing ASSERT_TRUE returns from
    // this function only: the user keeps its old values and the calling test runs on.
    GetUpgradeConfigMgr()->resetForTests();
    ASSERT_TRUE(GetUpgradeConfigMgr()->init());
    User* user = User::getInstance();
    user->setUserId("");
    user->setCurrentLevel(1);
    user->setExpInCurrentLevel(0);
    user->setUnlockedPaidSceneID({});
    user->setFortuneWheels({});
    user->setFortuneWheelTimes(0);
    user->setFreeCoinsInfos({});
    user->setUserCoinsInfos({});
    user->setValidSceneVec({});
    user->setFieldMap({});
    user->setAgency("");
    user->setRechargedGold(0);
    user->setAppInfo(AppInfo());
    user->setGlobalValues(rapidjson::Value(rapidjson::kObjectType));
    user->setAPIShopPrices("");
    user->setIsOtherPlayer(true);
    // Balances go back through their setters; their events fire before any recorder exists.
    user->setGold(0);
    user->setTicket(0);
    user->setExp(0);
}

rapidjson::Document ParseJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    // EXPECT does not stop the test, so the document is returned even after a parse error.
    EXPECT_FALSE(doc.HasParseError()) << text.substr(0, 200);
    return doc;
}
