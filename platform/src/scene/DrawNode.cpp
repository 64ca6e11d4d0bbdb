/*
 * Records shapes as entries in primitives_, in call order, and computes the box that encloses
 * them. The rectangle and raw-pointer helpers pass through the vector form of drawPolygon, which
 * turns away an empty point list. Each entry added here therefore has at least one point, and
 * getPrimitiveBounds depends on that when it reads points[0].
 */
#include "pf/scene/DrawNode.h"

#include <algorithm>

namespace pf {

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    primitives_.push_back({Kind::DOT, {position}, radius, color, color});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    primitives_.push_back({Kind::SEGMENT, {from, to}, radius, color, color});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    primitives_.push_back({Kind::LINE, {from, to}, lineWidth_, color, color});
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (points.empty()) return;
    primitives_.push_back({Kind::POLYGON, points, borderWidth, fill, borderColor});
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count <= 0) return;
    drawPolygon(std::vector<Vec2>(points, points + count), fill, borderWidth, borderColor);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawPolygon({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, color, 0,
                color);
}

// The box is seeded from the first point without padding; the loop visits that point again and
// applies its pad. Only dots and segments grow by their width, so line widths and polygon borders
// do not count. A single dot at (10, 10) with radius 3 gives Rect(7, 7, 6, 6).
Rect DrawNode::getPrimitiveBounds() const {
    if (primitives_.empty()) return Rect();
    float minX = primitives_[0].points[0].x, maxX = minX;
    float minY = primitives_[0].points[0].y, maxY = minY;
    for (const Primitive& p : primitives_) {
        const bool round = p.kind == Kind::DOT || p.kind == Kind::SEGMENT;
        const float pad = round ? p.width : 0;
        for (const Vec2& v : p.points) {
            minX = std::min(minX, v.x - pad), maxX = std::max(maxX, v.x + pad);
            minY = std::min(minY, v.y - pad), maxY = std::max(maxY, v.y + pad);
        }
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace pf
