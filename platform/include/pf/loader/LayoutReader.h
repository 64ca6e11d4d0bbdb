#pragma once
// The reader of "Layout" entries ("LayoutReader"). Main thread only.

#include "pf/loader/NodeReader.h"

namespace pf {

class LayoutReader : public NodeReader {
public:
    // The single instance, created on first use and never destroyed.
    static LayoutReader* getInstance();
    // A ui::Layout (panel), with the options applied; autoreleased.
    Node* createNodeWithOptions(const LayoutNode& options) override;
    // Props "bgColor" [r,g,b] (a solid background), "bgOpacity", "bgImage" (a resource),
    // "clipping"; then the common keys.
    void setPropsWithOptions(Node* node, const LayoutNode& options) override;
};

}  // namespace pf
