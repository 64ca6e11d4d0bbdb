#pragma once
// Stand-in of the timed-offer manager until the shop is built: it takes the offer a spin
// reply announced and logs one line; nothing is shown, held or stored, so it never holds
// an offer for the top bar to count down. One instance through getInstance(). Main thread
// only.

#include "Model/ShopItemData.h"

class SalesLayerManager {
public:
    static SalesLayerManager* getInstance();
    // Logs "SalesLayerManager::showSalesData type %d gold %lld (offers not built yet)".
    void showSalesData(const ShopItemData& offer);
    // The held offer: none (ShopType 0), since the stand-in keeps none.
    ShopItemData getCurrentShopSalesData() const { return ShopItemData(); }
    // Seconds left of the held offer: 0 without one.
    int getRemainSecond() const { return 0; }
    // Logs "SalesLayerManager::showCurrentSalesData (offers not built yet)".
    void showCurrentSalesData();
};
