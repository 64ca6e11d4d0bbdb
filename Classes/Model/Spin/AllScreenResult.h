#pragma once
// The anywhere-on-screen detail of a spin result. A plain value record; a default one has
// an empty list.

#include <cstdint>
#include <vector>

struct AllScreenResult {
    // "ActiveIndex": one list per reel, left to right, of the rows of its winning cells (a
    // list may be empty).
    std::vector<std::vector<std::int32_t>> activeIndex;
};
