#pragma once
// A store price of one product as the Java part shows it. A plain value record; both
// fields are empty when the store has no price.

#include <string>

struct LocalPrice {
    std::string price;
    // The currency symbol.
    std::string symbol;
};
