#pragma once
// The pay-line detail of a spin result: which line won and which of its cells belong to
// the win. A plain value record; a default one has line id 0 and empty lists.

#include <cstdint>
#include <vector>

struct SingleLineResult {
    // "LineId": the pay line, 1-based (as the pay-line tables and line nodes count).
    std::int32_t lineId = 0;
    // "PayLineConfig": for each reel, left to right, the visible row the line passes through.
    std::vector<std::int32_t> payLineConfig;
    // "IsSlotActive": for each reel, whether its cell on the line is part of the win.
    std::vector<bool> isSlotActive;
};
