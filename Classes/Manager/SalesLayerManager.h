#pragma once
// Stand-in of the timed-offer manager until the shop is built: it takes the offer a spin
// reply announced and logs one line; nothing is shown and no date is stored. One
// instance through getInstance(). Main thread only.

#include "Model/ShopItemData.h"

class SalesLayerManager {
public:
    static SalesLayerManager* getInstance();
    // Logs "SalesLayerManager::showSalesData type %d gold %lld (offers not built yet)".
    void showSalesData(const ShopItemData& offer);
};
