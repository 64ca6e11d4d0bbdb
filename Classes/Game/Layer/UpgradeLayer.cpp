#include "Game/Layer/UpgradeLayer.h"

#include <new>

#include "pf/base/Log.h"

UpgradeLayer* UpgradeLayer::create() {
    auto* layer = new (std::nothrow) UpgradeLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void UpgradeLayer::setGold(int gold) {
    pf::log("UpgradeLayer::setGold %d (level-up popup not built yet)", gold);
}
