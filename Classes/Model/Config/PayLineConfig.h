#pragma once
// One pay line as cells: for each reel, left to right, the row the line passes through
// (row 0 is the lowest visible row). A plain value record, copied by value.

#include <vector>

struct PayLineConfig {
    // "Line": one row per reel.
    std::vector<int> cells;
};
