/*
 * Turns experience into levels one need at a time: with needs of 100, 150 and 200, 270 at level 1
 * ends as 20 at level 3.
 */
#include "Model/LevelRule.h"

void ApplyLevelRule(int* level, unsigned long long* expInLevel, int maxLevel,
                    const std::function<unsigned long long(int)>& needOf,
                    const std::function<void(int)>& onLevelUp) {
    unsigned long long need = needOf(*level);
    while (*expInLevel >= need) {
        if (need == 0 || *level >= maxLevel) return;
        ++*level;
        *expInLevel -= need;
        onLevelUp(*level);
        need = needOf(*level);
    }
}
