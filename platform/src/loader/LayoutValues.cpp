/*
 * Turns loosely typed layout values into concrete C++ types, giving nullopt for a value of the
 * wrong shape or range instead of converting it. The scalar decoders check the value's type before
 * reading it. Pairs, rectangles and colours go through toNumbers, which checks the array's length
 * and each element, and then narrow the doubles it wrote. The functions keep no state, so they can
 * be called in any order.
 */
#include "loader/LayoutValues.h"

#include <cmath>
#include <limits>

namespace pf::layout_values {
namespace {

// Tested before asFloat or asDouble is called, so the string "12" or the value true gives nothing
// rather than being converted.
bool isNumber(const Value& value) {
    const Value::Type type = value.getType();
    return type == Value::Type::INTEGER || type == Value::Type::FLOAT || type == Value::Type::DOUBLE;
}

// The numbers of an array of exactly `minCount`..`maxCount` numbers; false otherwise.
bool toNumbers(const Value& value, std::size_t minCount, std::size_t maxCount, double* out) {
    // `out` must have room for maxCount doubles. On failure some leading slots may already be
    // written, so callers drop the buffer when this returns false.
    if (value.getType() != Value::Type::VECTOR) return false;
    const ValueVector& items = value.asValueVector();
    if (items.size() < minCount || items.size() > maxCount) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!isNumber(items[i])) return false;
        out[i] = items[i].asDouble();
    }
    return true;
}

// NaN fails both comparisons and is rejected, which keeps it away from the casts to unsigned char.
bool isByte(double v) { return v >= 0 && v <= 255; }

}  // namespace

std::optional<float> toFloat(const Value& value) {
    if (!isNumber(value)) return std::nullopt;
    return value.asFloat();
}

std::optional<int> toInt(const Value& value) {
    if (!isNumber(value)) return std::nullopt;
    const double v = value.asDouble();
    // 3.0 passes and 3.5 does not. NaN fails because it differs from itself, and infinity equals
    // its own floor but fails the range test. The range must be tested before the cast, since
    // casting an out-of-range double to int is undefined.
    if (std::floor(v) != v || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<bool> toBool(const Value& value) {
    if (value.getType() != Value::Type::BOOLEAN) return std::nullopt;
    return value.asBool();
}

std::optional<std::string> toString(const Value& value) {
    if (value.getType() != Value::Type::STRING) return std::nullopt;
    return value.asString();
}

std::optional<Vec2> toVec2(const Value& value) {
    double v[2];
    if (!toNumbers(value, 2, 2, v)) return std::nullopt;
    return Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
}

std::optional<Vec2> toScale(const Value& value) {
    // A single number is tried first, so 2 gives (2, 2), while [2, 3] falls through to toVec2.
    if (auto s = toFloat(value)) return Vec2(*s, *s);
    return toVec2(value);
}

std::optional<Size> toSize(const Value& value) {
    double v[2];
    if (!toNumbers(value, 2, 2, v)) return std::nullopt;
    return Size(static_cast<float>(v[0]), static_cast<float>(v[1]));
}

std::optional<Rect> toRect(const Value& value) {
    double v[4];
    if (!toNumbers(value, 4, 4, v)) return std::nullopt;
    return Rect(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                static_cast<float>(v[3]));
}

std::optional<Color3B> toColor3B(const Value& value) {
    double v[3];
    // A fraction inside the range is accepted and cut by the cast, so 12.7 becomes 12, while 255.5
    // is rejected.
    if (!toNumbers(value, 3, 3, v) || !isByte(v[0]) || !isByte(v[1]) || !isByte(v[2])) return std::nullopt;
    return Color3B{static_cast<unsigned char>(v[0]), static_cast<unsigned char>(v[1]),
                   static_cast<unsigned char>(v[2])};
}

std::optional<Color4B> toColor4B(const Value& value) {
    // The preset 255 is the alpha when the array has three numbers, because toNumbers leaves the
    // fourth slot alone: [10, 20, 30] gives 10, 20, 30, 255. It also means the loop below reads
    // four initialised values.
    double v[4] = {0, 0, 0, 255};
    if (!toNumbers(value, 3, 4, v)) return std::nullopt;
    for (double channel : v)
        if (!isByte(channel)) return std::nullopt;
    return Color4B{static_cast<unsigned char>(v[0]), static_cast<unsigned char>(v[1]),
                   static_cast<unsigned char>(v[2]), static_cast<unsigned char>(v[3])};
}

std::optional<unsigned char> toByte(const Value& value) {
    auto v = toFloat(value);
    if (!v || !isByte(*v)) return std::nullopt;
    return static_cast<unsigned char>(*v);
}

std::optional<LayoutResource> toResource(const Value& value) {
    // A plain string names a file. Otherwise the value must be a map whose "frame" entry is a
    // string, and other keys in that map are ignored.
    if (auto file = toString(value)) return LayoutResource{*file, false};
    if (value.getType() != Value::Type::MAP) return std::nullopt;
    const ValueMap& map = value.asValueMap();
    auto it = map.find("frame");
    if (it == map.end()) return std::nullopt;
    auto frame = toString(it->second);
    if (!frame) return std::nullopt;
    return LayoutResource{*frame, true};
}

}  // namespace pf::layout_values
