/*
 * Turns the reply's countdown into a calendar time when it is parsed, and back into remaining
 * seconds when the notification is scheduled, so parseSpecialBonus has to run first.
 */
#include "Manager/SpecialBonusManager.h"

#include <algorithm>
#include <string>

#include "Bridge/PlatformSupport.h"
#include "Utils/JsonRead.h"
#include "Utils/Language.h"
#include "Utils/TimeUtil.h"

namespace {

constexpr int kDiceBonusNotification = 100;

std::time_t nowSeconds() { return static_cast<std::time_t>(TimeUtil::getInstance()->getCurrentSecondTime()); }

}  // namespace

void SpecialBonusManager::addLocalNotification() {
    const std::time_t now = nowSeconds();
    const long long remaining = static_cast<long long>(nextCollectTime_ - now);
    // Stops when the bonus is already due, and also before any reply, when the collect time is
    // still 0. With a collect time 60 seconds ahead, "60" is passed on.
    if (remaining < 1) return;
    const Language* language = Language::sharedLanguage();
    PlatformSupport::addLocalNotification(
        language->getStringByKey("SB_LNFCT_TITLE"), language->getStringByKey("SB_LNFCT_MSG"),
        std::to_string(static_cast<long long>(now)), std::to_string(remaining), kDiceBonusNotification);
}

void SpecialBonusManager::parseSpecialBonus(const rapidjson::Value& value) {
    gold_ = readInt(value, "Gold");
    nextCollectTime_ = nowSeconds() + readInt(value, "RemainCollectSecond");
    greenCount_ = std::min(readInt(value, "GreenCount"), kMaxGreenCount);
}
