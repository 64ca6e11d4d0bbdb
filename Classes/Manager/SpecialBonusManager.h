#pragma once
// The free and paid dice bonuses' state.

#include "Utils/Singleton.h"

class SpecialBonusManager : public Singleton<SpecialBonusManager> {
public:
    // Schedules the free dice-bonus notification (id 100) while that bonus still counts down.
    void addLocalNotification();
};
