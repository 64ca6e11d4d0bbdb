#pragma once
// Strict decoding of layout values (numbers, flags, pairs, colours, resources) shared by
// the layout parser and the option getters. Each gives nothing for a value of another
// shape; numbers must be JSON numbers, flags JSON booleans.

#include <optional>
#include <string>

#include "pf/base/Geometry.h"
#include "pf/base/Value.h"
#include "pf/loader/LayoutNode.h"

namespace pf::layout_values {

std::optional<float> toFloat(const Value& value);
// A number with no fractional part that fits an int.
std::optional<int> toInt(const Value& value);
std::optional<bool> toBool(const Value& value);
std::optional<std::string> toString(const Value& value);
// [x, y].
std::optional<Vec2> toVec2(const Value& value);
// A number s (both axes) or [sx, sy].
std::optional<Vec2> toScale(const Value& value);
// [w, h].
std::optional<Size> toSize(const Value& value);
// [x, y, w, h].
std::optional<Rect> toRect(const Value& value);
// [r, g, b], each 0..255.
std::optional<Color3B> toColor3B(const Value& value);
// [r, g, b] or [r, g, b, a], each 0..255.
std::optional<Color4B> toColor4B(const Value& value);
// A number 0..255.
std::optional<unsigned char> toByte(const Value& value);
// "file" or {"frame": "name"}.
std::optional<LayoutResource> toResource(const Value& value);

}  // namespace pf::layout_values
