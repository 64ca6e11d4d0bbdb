#include "Manager/SalesLayerManager.h"

#include "pf/base/Log.h"

SalesLayerManager* SalesLayerManager::getInstance() {
    static SalesLayerManager instance;
    return &instance;
}

void SalesLayerManager::showSalesData(const ShopItemData& offer) {
    pf::log("SalesLayerManager::showSalesData type %d gold %d (offers not built yet)", offer.ShopType,
            offer.Gold);
}
