#pragma once
// The level rule of the player model, apart from the level table so it can be applied to
// any table: while the experience inside the level reaches the level's need, move up one
// level and take the need off.

#include <functional>

// Applies the rule to *level and *expInLevel. `needOf(level)` is the experience that
// completes a level; `maxLevel` the table's top level, where the experience keeps
// growing. The rule also stops at a level whose need is 0 (a missing or broken table),
// so it always ends. `onLevelUp(newLevel)` runs once per level gained, after the level
// and the experience changed.
void ApplyLevelRule(int* level, unsigned long long* expInLevel, int maxLevel,
                    const std::function<unsigned long long(int)>& needOf,
                    const std::function<void(int)>& onLevelUp);
