/*
 * Looks up a layout entry's props by key and decodes them on request into strings, numbers,
 * vectors, colours or resources. Each public method pairs a result type with a decoder from
 * layout_values and leaves lookup and logging to decodeProp. Nothing decoded is stored, so the raw
 * props stay unchanged and each call decodes again.
 */
#include "pf/loader/LayoutNode.h"

#include "loader/LayoutValues.h"
#include "pf/base/Log.h"

namespace pf {
namespace {

// The decoded prop, or nothing; a present value of the wrong shape is logged.
template <class T, class Decode>
std::optional<T> decodeProp(const LayoutNode& node, const std::string& key, Decode decode) {
    const auto it = node.getProps().find(key);
    // A missing key is normal and returns without a log, so readers can probe for optional props
    // freely.
    if (it == node.getProps().end()) return std::nullopt;
    std::optional<T> value = decode(it->second);
    // The caller gets the same empty result as for a missing key; the log is what tells them
    // apart, and it repeats on each call for a bad value.
    if (!value) log("layout %s: bad %s", node.getSourceFile().c_str(), key.c_str());
    return value;
}

}  // namespace

std::optional<std::string> LayoutNode::propString(const std::string& key) const {
    return decodeProp<std::string>(*this, key, layout_values::toString);
}

std::optional<float> LayoutNode::propFloat(const std::string& key) const {
    return decodeProp<float>(*this, key, layout_values::toFloat);
}

std::optional<int> LayoutNode::propInt(const std::string& key) const {
    return decodeProp<int>(*this, key, layout_values::toInt);
}

std::optional<bool> LayoutNode::propBool(const std::string& key) const {
    return decodeProp<bool>(*this, key, layout_values::toBool);
}

std::optional<Vec2> LayoutNode::propVec2(const std::string& key) const {
    return decodeProp<Vec2>(*this, key, layout_values::toVec2);
}

std::optional<Size> LayoutNode::propSize(const std::string& key) const {
    return decodeProp<Size>(*this, key, layout_values::toSize);
}

std::optional<Rect> LayoutNode::propRect(const std::string& key) const {
    return decodeProp<Rect>(*this, key, layout_values::toRect);
}

std::optional<Color3B> LayoutNode::propColor3B(const std::string& key) const {
    return decodeProp<Color3B>(*this, key, layout_values::toColor3B);
}

std::optional<Color4B> LayoutNode::propColor4B(const std::string& key) const {
    return decodeProp<Color4B>(*this, key, layout_values::toColor4B);
}

std::optional<LayoutResource> LayoutNode::propResource(const std::string& key) const {
    return decodeProp<LayoutResource>(*this, key, layout_values::toResource);
}

}  // namespace pf
