#pragma once
// One shop offer or purchase result, a plain value record. Every number starts at 0 and
// the strings empty, so a builder that sets only some fields hands on defined values.

#include <cstdint>
#include <string>

struct ShopItemData {
    // Coins the offer gives (or a purchase brought); 64-bit, as the server counts coins.
    std::int64_t Gold = 0;
    // Price in the store's currency.
    float Price = 0.0f;
    // The store product id.
    std::string BundleID;
    // The coin multiplier.
    double Gift = 0.0;
    // 0 no offer; the shop screen the purchase belongs to; 6 the random offer after a spin.
    std::int32_t ShopType = 0;
};
