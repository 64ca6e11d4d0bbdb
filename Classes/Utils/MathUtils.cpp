/*
 * Stateless geometry and random helpers. The rectangle tests reduce to pointInPolygon on the four
 * corners, and the rotation angle is a per-quadrant arctangent followed by a fixed turn. The
 * random choices all draw through the two-argument randomInt.
 */
#include "Utils/MathUtils.h"

#include <cmath>

#include "pf/base/Log.h"
#include "pf/base/Random.h"

namespace {

// `t` is a ratio of sides, not an angle. RawAngle passes positive ratios only, so the result lies
// between 0 and 90.
float Degrees(float t) { return std::atan(t) * 180.0f / 3.1415927f; }

// The angle before the final -270 turn, by quadrant of (dx, dy).
float RawAngle(float dx, float dy) {
    // Angles grow clockwise (y up) from the negative x axis: (-1, 0) is 0, (0, 1) is 90, (1, 0) is
    // 180, (0, -1) is 270, and (1, 1) is 45 + 90 = 135. The axis cases are answered directly,
    // which avoids dividing by zero; two equal points give 0.
    if (dx >= 0 && dy < 0) return dx == 0 ? 270.0f : Degrees(-dy / dx) + 180.0f;
    if (dx > 0 && dy >= 0) return dy == 0 ? 180.0f : Degrees(dx / dy) + 90.0f;
    if (dx <= 0 && dy > 0) return dx == 0 ? 90.0f : Degrees(dy / -dx);
    return dy == 0 ? 0.0f : Degrees(dx / dy) + 270.0f;
}

// The four corners of the rectangle of `size` centred on `centre`.
std::vector<pf::Vec2> Corners(const pf::Vec2& centre, const pf::Size& size) {
    const float hw = size.width / 2, hh = size.height / 2;
    return {{centre.x - hw, centre.y - hh},
            {centre.x + hw, centre.y - hh},
            {centre.x + hw, centre.y + hh},
            {centre.x - hw, centre.y + hh}};
}

}  // namespace

int MathUtils::randomInt(int a, int b) { return pf::Random::randomInt(a, b); }

int MathUtils::randomInt(int a) { return randomInt(1, a); }

pf::Vec2 MathUtils::pointRotationByPoint(const pf::Vec2& p, const pf::Vec2& v) {
    // Mirrors `v` through `p`, which is a half turn: p (5, 5) and v (2, 3) give (8, 7).
    return {2 * p.x - v.x, 2 * p.y - v.y};
}

float MathUtils::getRotationAngleByPosition(const pf::Vec2& p, const pf::Vec2& o) {
    // Seen from `o`, a point straight below gives 0, right -90, above -180 and left -270.
    return RawAngle(p.x - o.x, p.y - o.y) - 270.0f;
}

float MathUtils::getDistanceByTwoPoint(const pf::Vec2& p, const pf::Vec2& o) {
    // Widened to double before squaring, so large float differences do not overflow.
    const double dx = static_cast<double>(p.x) - o.x, dy = static_cast<double>(p.y) - o.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool MathUtils::pointInPolygon(const pf::Vec2& point, const pf::Vec2* vertices, int count) {
    if (!vertices || count <= 0) return false;
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        const pf::Vec2& a = vertices[i];
        // The modulo joins the last vertex to the first, so callers need not repeat it.
        const pf::Vec2& b = vertices[(i + 1) % count];
        // A horizontal edge would divide by zero below.
        if (a.y == b.y) continue;
        // The lower end of an edge counts and the upper does not, so a ray through a vertex where
        // the outline passes from below to above meets one edge, not two.
        if (point.y < std::fmin(a.y, b.y) || point.y >= std::fmax(a.y, b.y)) continue;
        // The x where the edge reaches the point's height; each crossing to the right flips the
        // result. In the square (0, 0) to (4, 4), point (1, 2) has one at x = 4 and none at 0, so
        // it is inside.
        const double x = static_cast<double>(point.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x;
        if (x > point.x) inside = !inside;
    }
    return inside;
}

bool MathUtils::pointOutPolygon(const pf::Vec2& point, const pf::Vec2* vertices, int count) {
    return !pointInPolygon(point, vertices, count);
}

bool MathUtils::rectInPolygon(const pf::Vec2& centre, const pf::Size& size, const pf::Vec2* vertices,
                              int count) {
    for (const pf::Vec2& corner : Corners(centre, size))
        if (!pointInPolygon(corner, vertices, count)) return false;
    return true;
}

bool MathUtils::rectOutPolygon(const pf::Vec2& centre, const pf::Size& size, const pf::Vec2* vertices,
                               int count) {
    // Not the negation of rectInPolygon: with corners on both sides of the outline both return
    // false. Without vertices this one returns true.
    for (const pf::Vec2& corner : Corners(centre, size))
        if (pointInPolygon(corner, vertices, count)) return false;
    return true;
}

pf::Rect MathUtils::getBoundingBoxByPosition(const pf::Vec2& centre, const pf::Size& size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

bool MathUtils::rateCheck(float rate) {
    PF_ASSERT(rate >= 0 && rate <= 1, "rateCheck: rate outside [0, 1]");
    // The rate is compared as a percentage: 0.25 passes for draws up to 25.
    return rate * 100 >= static_cast<float>(randomInt(0, 100));
}

pf::Rect MathUtils::rectFlipY(const pf::Rect& rect) {
    // Mirrors the rectangle about its left edge: x 10 with width 4 becomes x 6, so its right edge
    // lies at 10.
    return {rect.origin.x - rect.size.width, rect.origin.y, rect.size.width, rect.size.height};
}

int MathUtils::getRandomInVector(const std::vector<int>& values) {
    if (values.empty()) {
        PF_ASSERT(false, "getRandomInVector: empty vector");
        return 0;
    }
    return values[static_cast<std::size_t>(randomInt(0, static_cast<int>(values.size()) - 1))];
}

bool MathUtils::isIdInVector(const pf::ValueVector& values, int id) {
    for (const pf::Value& value : values)
        if (value.asInt() == id) return true;
    return false;
}

float MathUtils::getTimeScale(const pf::Vec2& a, const pf::Vec2& b) {
    const float distance = getDistanceByTwoPoint(a, b);
    if (distance == 0) return 2.0f;  // no movement: no horizontal share
    // Runs from 1 for a horizontal move to 2 for a vertical one: (0, 0) to (3, 4) gives 2 - 3 / 5
    // = 1.4.
    return 2.0f - std::fabs(b.x - a.x) / distance;
}
