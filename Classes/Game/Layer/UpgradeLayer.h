#pragma once
// Stand-in of the level-up popup until the lobby screens are built: it takes the reward
// gold the spin reply announced and logs one line; nothing is shown and no gold is added
// (the popup itself never adds the reward either). Main thread only.

#include "pf/scene/Layer.h"

class UpgradeLayer : public pf::Layer {
public:
    // An empty layer, autoreleased.
    static UpgradeLayer* create();
    // Logs "UpgradeLayer::setGold %d (level-up popup not built yet)".
    void setGold(int gold);
};
