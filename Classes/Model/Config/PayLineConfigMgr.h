#pragma once
// The pay lines as cells, one table per reel-window shape (3 x 5 "Config/L3C5.json",
// 4 x 5 "Config/L4C5.json", 3 x 3 "Config/L3C3.json"): rows "1", "2", ... each {"Line":
// [row per reel]}, the row number being the line id. Read once; a table that holds lines
// is never read again. One instance through GetPayLineConfigMgr(). Main thread.

#include <array>
#include <unordered_map>

#include "Model/Config/PayLineConfig.h"

class PayLineConfigMgr {
public:
    // Reads the shapes' tables that are still empty, in shape order. A file that is
    // missing or not a JSON object stops at once with false, leaving it and the shapes
    // after it unread; a non-integer cell reads 0 (logged). True after the third shape.
    bool init();
    // The line `lineId` of the shape. A shape without a table: a failed assertion (logged
    // only) and the one-cell line [0]. An id not in the shape's table: the failed
    // assertion "not found payline" and an empty line.
    PayLineConfig get(int lineId, int rows, int reels) const;

    // Forgets the table: the next init reads it again (tests).
    void resetForTests() { *this = PayLineConfigMgr(); }

private:
    using Table = std::unordered_map<int, PayLineConfig>;
    std::array<Table, 3> tables_;  // in ReelWindowShape::all() order
};

// The one pay-line table, created on the first call and destroyed at process exit.
PayLineConfigMgr* GetPayLineConfigMgr();
