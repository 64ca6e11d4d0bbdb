#pragma once
// The reel-window shapes that have pay-line tables, in loading order, with their files.

#include <array>

struct ReelWindowShape {
    int rows;
    int reels;
    const char* payLineFile;   // cells of every line
    const char* polylineFile;  // drawings of every line

    // 3 x 5, 4 x 5, 3 x 3 (rows x reels), in that order.
    static const std::array<ReelWindowShape, 3>& all();
    // Index in all() of the shape, -1 when no table has it.
    static int indexOf(int rows, int reels);
};
