#pragma once
// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.

#include "pf/base/Geometry.h"

namespace pf {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this · other: applies `other` first, then this.
    AffineTransform concat(const AffineTransform& other) const;
    // The inverse; a singular transform (a zero scale) gives the identity, so conversions
    // degrade instead of producing NaN.
    AffineTransform inverse() const;

    static const AffineTransform IDENTITY;
};
inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace pf
