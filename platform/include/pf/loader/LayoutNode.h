#pragma once
// One node entry of a layout file, parsed once and kept immutable in the loader's cache.
// Readers get it as their options: the common keys every node may carry, decoded at
// parse time (each one absent unless the file sets it), the kind's "props" kept as
// values and decoded on demand, and the child entries in file order.
//
// Entries are owned by the cached file they come from; a reader must not keep a
// reference after createNodeWithOptions returns. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "pf/base/Geometry.h"
#include "pf/base/Value.h"

namespace pf {

// A resource named by a layout: a local file ("a.png") or a sprite frame ({"frame": n}).
struct LayoutResource {
    std::string name;
    bool frame = false;
};

// A widget's "callback": {"type": "Click" | "Touch", "name": ...}.
struct LayoutCallbackBinding {
    std::string type;
    std::string name;
};

// The "layout" section: how the layout pass places the node in its parent. A margin
// that is present also pins its edge.
struct LayoutComponentOptions {
    std::optional<Vec2> percentPosition, percentSize;
    std::optional<bool> usePercentPosition, usePercentSize;
    std::optional<float> leftMargin, rightMargin, topMargin, bottomMargin;
    std::optional<bool> stretchWidth, stretchHeight, centerHorizontal, centerVertical;
};

// The keys every node may carry.
struct LayoutCommonOptions {
    std::optional<std::string> name;
    std::optional<int> tag, actionTag, z;
    std::optional<Vec2> position, anchor, scale;
    std::optional<Size> size;
    std::optional<bool> ignoreAnchor, visible;
    std::optional<float> rotation;
    std::optional<unsigned char> opacity;
    std::optional<Color3B> color;
    std::optional<bool> cascadeOpacity, cascadeColor, flipX, flipY;
    std::optional<bool> touchEnabled, enabled;
    std::optional<LayoutCallbackBinding> callback;
    std::optional<std::string> customProperty;
    std::optional<LayoutComponentOptions> layout;
};

class LayoutNode {
public:
    // The stock kind ("Node", "Button", "ProjectNode" ...).
    const std::string& getKind() const { return kind_; }
    // The game class, or "" when the entry names none.
    const std::string& getClassName() const { return className_; }
    // The layout file this entry comes from, as the caller named it (for messages).
    const std::string& getSourceFile() const { return sourceFile_; }
    // A ProjectNode's nested layout file ("file" or props "file"); "" for other kinds.
    const std::string& getNestedFile() const { return nestedFile_; }
    const LayoutCommonOptions& getCommon() const { return common_; }
    // The children, in file order.
    const std::vector<LayoutNode>& getChildren() const { return children_; }

    // --- The kind's "props" ---------------------------------------------------------
    const ValueMap& getProps() const { return props_; }
    bool hasProp(const std::string& key) const { return props_.count(key) != 0; }
    // Each getter gives nothing when the key is absent; a value of the wrong shape is
    // logged ("layout %s: bad %s") and gives nothing too.
    std::optional<std::string> propString(const std::string& key) const;
    std::optional<float> propFloat(const std::string& key) const;
    std::optional<int> propInt(const std::string& key) const;
    std::optional<bool> propBool(const std::string& key) const;
    // [x, y].
    std::optional<Vec2> propVec2(const std::string& key) const;
    // [w, h].
    std::optional<Size> propSize(const std::string& key) const;
    // [x, y, w, h].
    std::optional<Rect> propRect(const std::string& key) const;
    // [r, g, b].
    std::optional<Color3B> propColor3B(const std::string& key) const;
    // [r, g, b] or [r, g, b, a] (alpha 255 when absent).
    std::optional<Color4B> propColor4B(const std::string& key) const;
    // "file" or {"frame": "name"}.
    std::optional<LayoutResource> propResource(const std::string& key) const;

private:
    friend class LayoutParser;

    std::string kind_;
    std::string className_;
    std::string sourceFile_;
    std::string nestedFile_;
    LayoutCommonOptions common_;
    ValueMap props_;
    std::vector<LayoutNode> children_;
};

}  // namespace pf
