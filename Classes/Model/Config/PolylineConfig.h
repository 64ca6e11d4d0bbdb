#pragma once
// One pay line as a drawing: the points of a polyline in the reel window's own coordinates
// (x from the left edge, y from the top edge), in drawing order, and its colour. A default
// one has no points and the colour (0, 0, 0, 0).

#include <vector>

#include "pf/base/Geometry.h"

struct PolylineConfig {
    std::vector<pf::Vec2> points;
    // The colour of the line's last point.
    pf::Color4B color{0, 0, 0, 0};
};
