/*
 * Maps rectangles and combines and inverts 2D affine transforms, where x' = a*x + c*y + tx and y'
 * = b*x + d*y + ty.
 */
#include "pf/base/AffineTransform.h"

#include <algorithm>

namespace pf {

// Gives the upright box around the four mapped corners. A quarter turn (a = 0, b = 1, c = -1, d =
// 0) takes the 2 by 1 box at the origin to x -1..0, y 0..2.
Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                            apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The result applies o first and then this transform: scaling by 2 after a shift of 3 gives tx =
// 6.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    AffineTransform t;
    t.a = a * o.a + c * o.b;
    t.b = b * o.a + d * o.b;
    t.c = a * o.c + c * o.d;
    t.d = b * o.c + d * o.d;
    t.tx = a * o.tx + c * o.ty + tx;
    t.ty = b * o.tx + d * o.ty + ty;
    return t;
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned instead of
    // dividing by zero.
    if (det == 0) return IDENTITY;
    AffineTransform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    // With scale 2 and tx = 10, det is 4 and the new tx is -20 / 4 = -5, so 14 maps back to 14 *
    // 0.5 - 5 = 2.
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

}  // namespace pf
