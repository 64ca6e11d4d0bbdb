#include "Manager/SpecialBonusManager.h"

#include <algorithm>

#include "Utils/JsonRead.h"
#include "Utils/TimeUtil.h"

void SpecialBonusManager::addLocalNotification() {
    // No dice bonus is counting down until the login reply hands one over.
}

void SpecialBonusManager::parseSpecialBonus(const rapidjson::Value& value) {
    gold_ = readInt(value, "Gold");
    const auto nowSeconds = static_cast<std::time_t>(TimeUtil::getInstance()->getCurrentMillTime() / 1000);
    nextCollectTime_ = nowSeconds + readInt(value, "RemainCollectSecond");
    greenCount_ = std::min(readInt(value, "GreenCount"), kMaxGreenCount);
}
