#pragma once
// A node of vector primitives. Headless: primitives are recorded in call order and
// readable; nothing is drawn. The content size is not changed by drawing. Main
// thread only.

#include <vector>

#include "pf/scene/Node.h"

namespace pf {

class DrawNode : public Node {
public:
    enum class Kind { DOT, SEGMENT, LINE, POLYGON };

    struct Primitive {
        Kind kind;
        std::vector<Vec2> points;  // in this node's space
        float width;               // dot / segment radius, line width, polygon border width
        Color4F fill;              // dot, segment and polygon fill; line colour
        Color4F border;            // polygon border
    };

    static DrawNode* create();

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A segment with round ends of `radius`.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A line of the current line width.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A polygon (closed); no points: nothing is recorded.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    // A filled rectangle between two corners (recorded as a polygon without border).
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Removes every primitive.
    void clear() { primitives_.clear(); }

    // Width of lines drawn from now on (1 by default).
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }

    const std::vector<Primitive>& getPrimitives() const { return primitives_; }
    // Axis-aligned bounds of every primitive (dots and segments with their radius);
    // an empty rect when there is none.
    Rect getPrimitiveBounds() const;

private:
    std::vector<Primitive> primitives_;
    float lineWidth_ = 1;
};

}  // namespace pf
