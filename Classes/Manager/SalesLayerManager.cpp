/*
 * Answers each offer call with a log line and keeps no state between calls.
 */
#include "Manager/SalesLayerManager.h"

#include "pf/base/Log.h"

SalesLayerManager* SalesLayerManager::getInstance() {
    static SalesLayerManager instance;
    return &instance;
}

void SalesLayerManager::showSalesData(const ShopItemData& offer) {
    // The cast makes the argument match %lld on every platform.
    pf::log("SalesLayerManager::showSalesData type %d gold %lld (offers not built yet)", offer.ShopType,
            static_cast<long long>(offer.Gold));
}

void SalesLayerManager::showCurrentSalesData() {
    pf::log("SalesLayerManager::showCurrentSalesData (offers not built yet)");
}
