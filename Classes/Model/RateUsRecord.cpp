/*
 * Keeps the rating prompt's state in the key-value store, as a flag under a key that changes with
 * the app version and as the day of the last prompt.
 */
#include "Model/RateUsRecord.h"

#include "Bridge/PlatformSupport.h"
#include "Model/User.h"
#include "Utils/TimeUtil.h"
#include "pf/files/UserDefault.h"

namespace rate_us {

namespace {

constexpr const char* kShowDateKey = "RATEUS_SHOW_DATE";

std::string today() { return TimeUtil::getInstance()->getTodayTimeStr_Year_Mon_Day(); }

}  // namespace

std::string versionKey() { return "RATEUS_" + PlatformSupport::getAppVersionName(); }

bool versionRated() { return pf::UserDefault::getInstance()->getBoolForKey(versionKey(), false); }

// Opening the store already counts as rated; no result is waited for.
void openStoreAndMarkRated() {
    PlatformSupport::openShop(User::getInstance()->getAppInfo().rateUsUrl.c_str());
    auto* store = pf::UserDefault::getInstance();
    store->setBoolForKey(versionKey(), true);
    store->flush();
}

void recordShownToday() {
    auto* store = pf::UserDefault::getInstance();
    store->setStringForKey(kShowDateKey, today());
    store->flush();
}

// Whole date texts are compared, so a new day turns this false without clearing anything.
bool shownToday() { return pf::UserDefault::getInstance()->getStringForKey(kShowDateKey, "") == today(); }

}  // namespace rate_us
