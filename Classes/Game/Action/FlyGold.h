#pragma once
// A burst of animated coins that fly from one point to another, after which the player's
// gold is set to a new total (a total, not an amount to add). The coins remove
// themselves. Main thread only.
//
// Timing: each coin waits a random d / 10 s (d from 0 to int(duration × 10 / 2)), shows,
// flies to `to` in `duration` seconds and removes itself; coin 0's landing sets the gold
// (once per call). When coin 0 goes before it lands (its parent is destroyed or cleaned
// up during the flight), the gold is set then instead, so the model never keeps a stale
// balance.

#include <cstdint>

#include "pf/base/Geometry.h"

namespace pf {
class Node;
}

// `count` coins of the armature "one_gold" ("Particle/"), added to `parent` around `from`
// (x within ±60, y within ±30), flying to `to` (both in the parent's coordinates); the
// gold becomes `gold` as above. A count of 0 or less, or a null parent, does nothing.
void flyGold(pf::Node* parent, const pf::Vec2& from, const pf::Vec2& to, std::uint64_t gold, int count,
             float duration);
