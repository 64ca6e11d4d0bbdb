#pragma once
// Random numbers and small 2D geometry helpers. Static functions only; randomness
// comes from the engine's one generator (pf::Random), main thread only.

#include <vector>

#include "pf/base/Geometry.h"
#include "pf/base/Value.h"

class MathUtils {
public:
    MathUtils() = delete;

    // Uniform integer in [a, b], both ends included. b < a asserts and gives a.
    static int randomInt(int a, int b);
    // randomInt(1, a).
    static int randomInt(int a);
    // v reflected through p: (2p.x - v.x, 2p.y - v.y).
    static pf::Vec2 pointRotationByPoint(const pf::Vec2& p, const pf::Vec2& v);
    // Direction from o to p in degrees: 0 straight down, -90 right, -180 up, -270 left
    // (and for p == o).
    static float getRotationAngleByPosition(const pf::Vec2& p, const pf::Vec2& o);
    // Euclidean distance, computed in double precision.
    static float getDistanceByTwoPoint(const pf::Vec2& p, const pf::Vec2& o);
    // Even-odd rule over the `count` vertices; a point on a left or bottom edge counts as
    // inside, on a right or top edge as outside. No vertices: never inside.
    static bool pointInPolygon(const pf::Vec2& point, const pf::Vec2* vertices, int count);
    static bool pointOutPolygon(const pf::Vec2& point, const pf::Vec2* vertices, int count);
    // All four corners centre +- size/2 inside (respectively outside) the polygon.
    static bool rectInPolygon(const pf::Vec2& centre, const pf::Size& size, const pf::Vec2* vertices,
                              int count);
    static bool rectOutPolygon(const pf::Vec2& centre, const pf::Size& size, const pf::Vec2* vertices,
                               int count);
    // The rectangle of `size` centred on `centre`.
    static pf::Rect getBoundingBoxByPosition(const pf::Vec2& centre, const pf::Size& size);
    // True with probability (floor(rate * 100) + 1) / 101; a rate outside [0, 1] asserts
    // and is still used.
    static bool rateCheck(float rate);
    // The rectangle moved left by its width: origin (x - width, y), same size.
    static pf::Rect rectFlipY(const pf::Rect& rect);
    // A uniformly chosen element; an empty vector asserts and gives 0.
    static int getRandomInVector(const std::vector<int>& values);
    // True when some element, read as an int, equals id.
    static bool isIdInVector(const pf::ValueVector& values, int id);
    // 2 - |b.x - a.x| / distance(a, b): 1 for a horizontal move, 2 for a vertical one
    // (and for a == b).
    static float getTimeScale(const pf::Vec2& a, const pf::Vec2& b);
};
