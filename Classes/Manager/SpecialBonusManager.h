#pragma once
// The free and paid dice bonuses' state.

#include <rapidjson/fwd.h>

#include <ctime>

#include "Utils/Singleton.h"

class SpecialBonusManager : public Singleton<SpecialBonusManager> {
public:
    // The most green dice a bonus shows.
    static constexpr int kMaxGreenCount = 4;

    // Schedules the free dice-bonus notification (id 100) while that bonus still counts down.
    void addLocalNotification();
    // Reads the login reply's dice-bonus object: "Gold" (int), "RemainCollectSecond" (int,
    // seconds from now to the next free collect, kept as local calendar time) and
    // "GreenCount" (int, cut to kMaxGreenCount). Typed reads: a missing member reads 0.
    void parseSpecialBonus(const rapidjson::Value& value);

    int getGold() const { return gold_; }
    // Calendar time of the next free collect (0 before the first login reply).
    std::time_t getNextCollectTime() const { return nextCollectTime_; }
    int getGreenCount() const { return greenCount_; }

private:
    int gold_ = 0;
    std::time_t nextCollectTime_ = 0;
    int greenCount_ = 0;
};
