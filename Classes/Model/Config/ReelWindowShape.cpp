/*
 * Keeps the fixed list of window shapes and finds a shape's index in it, so 4 x 5 gives 1. The
 * pay-line and polyline managers size and index their tables to match this list.
 */
#include "Model/Config/ReelWindowShape.h"

const std::array<ReelWindowShape, 3>& ReelWindowShape::all() {
    static const std::array<ReelWindowShape, 3> shapes{{
        {3, 5, "Config/L3C5.json", "Config/PolylineConfig.json"},
        {4, 5, "Config/L4C5.json", "Config/PolylineConfigL4C5.json"},
        {3, 3, "Config/L3C3.json", "Config/PolylineConfigL3C3.json"},
    }};
    return shapes;
}

int ReelWindowShape::indexOf(int rows, int reels) {
    const auto& shapes = all();
    for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
        if (shapes[i].rows == rows && shapes[i].reels == reels) return i;
    }
    return -1;
}
